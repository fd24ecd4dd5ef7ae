#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/living/SAICommand.h"
#include "Actor/src/world/TWorldObjectMap.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameState.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

using LivingObjTest = LivingTest;

TEST_F(LivingObjTest, BuildClampsTheHitPointsOfTheRecord) {
  const struct {
    float hp, maxHp, minHp;
    float expectedHp, expectedMin;
  } rows[] = {
      {0.0f, 250.0f, -1.0f, 250.0f, -1.0f},    // no hit points: full
      {300.0f, 250.0f, -1.0f, 250.0f, -1.0f},  // above the maximum
      {50.0f, 250.0f, 0.0f, 50.0f, -1.0f},     // a min HP of 0 is not taken
      {20.0f, 250.0f, 30.0f, 30.0f, 30.0f},    // below a positive min HP
  };
  for (const auto& row : rows) {
    // A new object for each row, so no hit points or id carry over from the row before.
    CTestLiving object;
    SLivingObjInit init;
    init.m_fHP = row.hp;
    init.m_fMaxHP = row.maxHp;
    init.m_fMinHP = row.minHp;
    ASSERT_EQ(object.Build(&init), 0);
    EXPECT_EQ(object.GetHP(), row.expectedHp) << row.hp;
    EXPECT_EQ(object.GetMinHP(), row.expectedMin) << row.hp;
    EXPECT_NE(object.GetCRID(), kNoCRID);
  }
  CTestLiving object;
  // A record of the plain base type is accepted, but it carries no hit points, so the object stays
  // at its default of 100.
  SActorBaseInit notLiving;
  EXPECT_EQ(object.Build(&notLiving), 0);
  EXPECT_EQ(object.GetHP(), 100.0f);
  // Values below the minimum are raised to it: with no positive minimum given, -5 ends at -1.
  object.SetHP(-5.0f);
  EXPECT_EQ(object.GetHP(), -1.0f);
}

TEST_F(LivingObjTest, MonstersAndBombsNeedARoomSeatForTheirIds) {
  CTestLiving monster(GAMEOBJ_TYPE_MONSTER);
  SLivingObjInit init;
  // Without a room there is no seat to take an id from, so Build returns a failure status and the
  // object is left without an id.
  EXPECT_EQ(monster.Build(&init), int32_t(0x80004005u));
  EXPECT_EQ(monster.GetCRID(), kNoCRID);

  g_GameNeighbours.room = &m_room;
  m_room.m_nLocalSeat = 2;
  CTestLiving bomb(GAMEOBJ_TYPE_BOMB);
  ASSERT_EQ(bomb.Build(&init), 0);
  // Seat 2's ids start two strides above the base. The id must lie in the half-open range from
  // there up to the seat's size.
  const CRID seatBase = kCRIDSeatBase + 2 * kCRIDSeatStride;
  EXPECT_GE(bomb.GetCRID(), seatBase);
  EXPECT_LT(bomb.GetCRID(), seatBase + kCRIDSeatSize);
}

TEST_F(LivingObjTest, ADeathWithoutDelayBuriesAtOnceAndASecondDeathChangesNothing) {
  CTestLiving* object = Make();
  // With a delay of 0 the burial happens inside this call: the object is hidden and stands among
  // the dead when it returns.
  object->Die(0.0f, 2);
  EXPECT_TRUE(object->IsDead());
  EXPECT_TRUE(object->IsBuried());
  EXPECT_TRUE(m_dead->Contains(object));
  EXPECT_FALSE(object->IsVisible());
  // The object is already dead, so neither the new kind 7 nor the new delay is taken. The delay of
  // -1 means that no burial is pending.
  object->Die(5.0f, 7);
  EXPECT_EQ(object->GetDeathKind(), 2);
  EXPECT_EQ(object->GetBuryDelay(), -1.0f);
}

TEST_F(LivingObjTest, TheBurialDelayRunsInUnscaledTime) {
  StartRunning();
  m_system->StartTimeScaleEasing(0.5f, 1.0f / 30.0f);
  m_system->Update(0.01f);
  // The steps below rely on this scale, so the test stops here if it is not in force.
  ASSERT_EQ(m_system->GetTimeScale(), 0.5f);
  CTestLiving* object = Make();
  // Each step of 0.5 is divided by the scale of 0.5 and takes a full second off the delay. Two
  // steps leave 1.0 of the 3 seconds, and the third buries the object.
  object->Die(3.0f, 2);
  // Steps of one second of game time come in scaled by 0.5.
  object->UpdateLifeState(0.5f);
  object->UpdateLifeState(0.5f);
  EXPECT_FALSE(object->IsBuried());
  EXPECT_NEAR(object->GetBuryDelay(), 1.0f, 1e-5f);
  object->UpdateLifeState(0.5f);
  EXPECT_TRUE(object->IsBuried());
}

TEST_F(LivingObjTest, TheWorldObjectStepTellsOfADeathOnlyOnce) {
  CTestLiving* object = Make();
  for (int frame = 0; frame < 10; ++frame) StepWorldObject(object, 0.1f);
  EXPECT_EQ(object->m_nDeathHooks, 0);
  // The ten frames after this cover only one of the 5 seconds, so the object is dead and unburied
  // in each of them, and the hook must still fire just once.
  object->Die(5.0f, 2);
  for (int frame = 0; frame < 10; ++frame) StepWorldObject(object, 0.1f);
  EXPECT_EQ(object->m_nDeathHooks, 1);
}

TEST_F(LivingObjTest, BuryingALivingObjectOnlyWarns) {
  CRecordingConsole listener;
  GetConsole()->SetListener(&listener);
  // The fixture's recording console is taken out, so the warning reaches the listener instead.
  IDebugConsole::Install(nullptr);
  CTestLiving* object = Make(GAMEOBJ_TYPE_TASK);
  object->Activate();
  object->Bury();
  // Both are put back before the checks: the listener is a local object that the console must not
  // keep, and a failing ASSERT would leave the test early.
  GetConsole()->SetListener(nullptr);
  IDebugConsole::Install(&m_console);
  EXPECT_FALSE(object->IsBuried());
  EXPECT_TRUE(object->IsVisible());
  EXPECT_FALSE(m_dead->Contains(object));
  ASSERT_EQ(listener.m_Lines.size(), 1u);
  EXPECT_NE(listener.m_Lines[0].find("ObjType=50, CRID=" + std::to_string(int(object->GetCRID()))), std::string::npos);
}

TEST_F(LivingObjTest, CylinderAndSphereTests) {
  CTestLiving* object = Make();
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  object->SetPosition(origin);
  // Ten units aside and ten below. With no extra radius the object's own width covers the side
  // distance, so only the vertical margin decides: 5 is too little, 10 is enough.
  const float tenBelow[3] = {10.0f, -10.0f, 0.0f};
  EXPECT_FALSE(object->IsInCylinder(tenBelow, 0.0f, 5.0f));
  EXPECT_TRUE(object->IsInCylinder(tenBelow, 0.0f, 10.0f));
  const float farBelow[3] = {100.0f, -10.0f, 0.0f};
  EXPECT_FALSE(object->IsInCylinder(farBelow, 0.0f, 10.0f));
  // The object's own radius does not span 100 units, but 36 more closes the gap.
  EXPECT_TRUE(object->IsInCylinder(farBelow, 36.0f, 10.0f));
  // The radius of 100 rules out the side distance as the cause. The margin of 10 that helped below
  // the object does not help above it.
  const float aboveHead[3] = {0.0f, 64.5f, 0.0f};
  EXPECT_FALSE(object->IsInCylinder(aboveHead, 100.0f, 10.0f));
  // The distance is the square root of 3 * 1600, about 69.28. Failing with 5 and passing with 6
  // puts the object's own reach between 63.28 and 64.28.
  const float diagonal[3] = {40.0f, 40.0f, 40.0f};  // 69.3 away
  EXPECT_FALSE(object->IsInSphere(diagonal, 5.0f));
  EXPECT_TRUE(object->IsInSphere(diagonal, 6.0f));
}

TEST_F(LivingObjTest, ABrainIsMadeByTheBattleAndGoesWithItsObject) {
  g_GameNeighbours.battle = &m_battle;
  CTestLiving* object = Make();
  // The battle has no robot to hand out yet, so nothing is made and a failure status comes back.
  EXPECT_EQ(object->CreateAI(1, 2), int32_t(0x80004005u));
  auto* brain = new CRecordingBrain(&m_calls);
  // A brain whose Build fails must not stay attached: CreateAI releases it, passes on its status
  // and leaves GetAI null.
  brain->m_nBuildStatus = -7;
  m_battle.m_pNextRobot = brain;
  EXPECT_EQ(object->CreateAI(1, 2), -7);
  EXPECT_EQ(object->GetAI(), nullptr);
  m_battle.m_pNextRobot = new CRecordingBrain(&m_calls);
  ASSERT_EQ(object->CreateAI(3, 4), 0);
  object->SendAICommand(SAICommand(9, 8, 7), 1);
  object->LogicFrame(0.1f);
  object->UpdateLifeState(0.1f);
  object->RemoteAIFrame(0.1f);  // the brain runs here: no remote step
  // Releasing the object releases its brain too, so the test never deletes the brains it made. The
  // list shows one Release for each of them.
  object->Release();
  EXPECT_EQ(object->GetAI(), nullptr);
  EXPECT_EQ(CallsStartingWith("brain "),
            (CallList{"brain Build 1 2", "brain Release", "brain Build 3 4", "brain Command 9 8 7 0 0 flag 1", "brain Update",
                      "brain SecondStep", "brain Release"}));
}

TEST_F(LivingObjTest, ARemoteBrainsObjectTellsNobodyOfItsSuicide) {
  InstallAll();
  CTestLiving local(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = &local;
  CTestLiving* mine = Make(GAMEOBJ_TYPE_OTHER);
  mine->SetAI(new CRecordingBrain(&m_calls));
  CTestLiving* theirs = Make(GAMEOBJ_TYPE_OTHER);
  // The second argument marks a brain that runs elsewhere. Its object dies here as well but sends
  // no message, since the machine running the brain is the one to report.
  theirs->SetAI(new CRecordingBrain(&m_calls, true));
  mine->Suicide(4);
  theirs->Suicide(4);
  EXPECT_TRUE(mine->IsDead());
  EXPECT_TRUE(theirs->IsDead());
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  const CRecordingRoom::SMessage& message = m_room.m_Messages[0];
  EXPECT_EQ(message.id, 508);
  EXPECT_EQ(message.target, -1);
  // The body is five bytes: the id with its low byte first, then the kind of death, 4.
  const uint32_t id = mine->GetCRID();
  EXPECT_EQ(message.body,
            (std::vector<uint8_t>{uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), 4}));
}

TEST_F(LivingObjTest, TheInitRecordStreamsWithoutItsMinimum) {
  SLivingObjInit init;
  init.m_fHP = 80.0f;
  init.m_fMaxHP = 120.0f;
  init.m_fMinHP = 5.0f;
  init.m_nValue = 9;
  init.m_vStartPoint[2] = -4.0f;
  init.m_nStartPointW = 3;
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  init.Serialize(out);
  out.EndWrite(false);
  // Seven values of four bytes: two hit point values, m_nValue, three coordinates and the W. The
  // minimum is left out, so the reader keeps its default of -1 and not the 5.0 set above.
  ASSERT_EQ(ring.GetCount(), 28u);
  SLivingObjInit back;
  CSerializer in;
  in.BeginRead(&ring, false);
  back.Serialize(in);
  EXPECT_FALSE(in.IsFailed());
  EXPECT_EQ(back.m_fHP, 80.0f);
  EXPECT_EQ(back.m_fMaxHP, 120.0f);
  EXPECT_EQ(back.m_fMinHP, -1.0f);
  EXPECT_EQ(back.m_nValue, 9);
  EXPECT_EQ(back.m_vStartPoint[2], -4.0f);
  EXPECT_EQ(back.m_nStartPointW, 3);
}

TEST_F(LivingObjTest, ABrainRunningHereReportsItsActions) {
  InstallAll();
  CTestLiving local(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = &local;
  CTestLiving* mine = Make();
  mine->SetAI(new CRecordingBrain(&m_calls));
  CTestLiving* theirs = Make();
  theirs->SetAI(new CRecordingBrain(&m_calls, true));
  mine->ReportActionStart(true);
  mine->ReportActionEnd(false);
  theirs->ReportActionStart(true);
  ASSERT_EQ(m_room.m_Messages.size(), 2u);
  const uint32_t id = mine->GetCRID();
  const std::vector<uint8_t> idBytes = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
  std::vector<uint8_t> start = idBytes;
  // The start message is ten bytes long: four of id, the event, the flag, and the action as a
  // four-byte number. The end message stops after its flag.
  start.insert(start.end(), {1, 1, 7, 0, 0, 0});  // event 1, flag, the brain's action 7
  std::vector<uint8_t> end = idBytes;
  end.insert(end.end(), {2, 0});
  EXPECT_EQ(m_room.m_Messages[0].id, 504);
  EXPECT_EQ(m_room.m_Messages[0].body, start);
  EXPECT_EQ(m_room.m_Messages[1].body, end);
}

// A battle state's design (floor limit 0 without a level record) over an
// empty scene, and a physics scene when asked for.
class OutOfSceneTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    // An ASSERT inside the lambda leaves only the lambda. The check for a level design after it is
    // what stops SetUp when no state was made.
    Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
    ASSERT_NE(GetLevelDesign(), nullptr);
  }
  void TearDown() override {
    // The scene belongs to the physics system, so it goes first. Both calls also run for the test
    // that never made a scene.
    ReleasePxScene();
    ShutdownPhysX();
    LivingTest::TearDown();
  }
  // A static box 20 units thick under y = 0, found by the filter's rays.
  void AddFloor() {
    ASSERT_EQ(InitPhysX(), 0);
    ASSERT_EQ(CreatePxScene(), 0);
    // PhysX takes half sizes for a box, so a half height of 10 around y = -10 spans -20 to 0.
    physx::PxRigidStatic* floor = GetPxPhysics()->createRigidStatic(physx::PxTransform(physx::PxVec3(0, -10, 0)));
    physx::PxShape* shape = floor->createShape(physx::PxBoxGeometry(1000, 10, 1000), *GetPxDefaultMaterial());
    ASSERT_NE(shape, nullptr);
    shape->setQueryFilterData(physx::PxFilterData(0, 0, 0, 0x1000));
    // Rays see only actors that are in the scene, so the floor cannot be hit before this.
    GetPxScene()->addActor(*floor);
  }
};

TEST_F(OutOfSceneTest, NoGroundInThreeTriesLeavesThePointAlone) {
  CTestLiving* object = Make();
  float point[3] = {1.0f, -1000.0f, 2.0f};
  EXPECT_FALSE(object->FixOutOfScene(point));
  EXPECT_EQ(point[1], -1000.0f);
  // This point is above the floor limit of 0, so there is nothing to correct and the answer is
  // false again.
  float above[3] = {1.0f, 5.0f, 2.0f};
  EXPECT_FALSE(object->FixOutOfScene(above));
}

TEST_F(OutOfSceneTest, TheThirdRayUpFindsTheFloorAndTheFallIsReported) {
  AddFloor();
  CTestLiving* player = Make(GAMEOBJ_TYPE_PLAYER);
  float tooDeep[3] = {1.0f, -600.0f, 2.0f};  // three rays of 192 reach -24
  EXPECT_FALSE(player->FixOutOfScene(tooDeep));
  // Rays of 192 go up in turn from -500 to -308, -116 and 76. The third one passes the floor's
  // underside at -20.
  float point[3] = {1.0f, -500.0f, 2.0f};
  std::string log;
  bool fixed = false;
  log = Quietly([&] { fixed = player->FixOutOfScene(point); });
  ASSERT_TRUE(fixed);
  // The box's underside, within the physics layer's collision margin.
  EXPECT_NEAR(point[1], -20.0f, 0.25f);
  EXPECT_EQ(point[0], 1.0f);
  // Only the successful correction is reported; the try from -600 left no event.
  ASSERT_EQ(m_platform.m_Events.size(), 1u);
  // The expected text uses the height actually found, because the collision margin keeps it from
  // being exactly -20.
  char expected[128];
  std::snprintf(expected, sizeof expected,
                "error_outScene|localplayer levelID=-1,x=1.000,z=2.000, y=%.3f, old_y=-500.000", double{point[1]});
  EXPECT_EQ(m_platform.m_Events[0], expected);
}

}  // namespace
