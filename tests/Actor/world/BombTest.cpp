/*
 * Takes bombs through their life in a physics world: creation from init data, a throw or another
 * device's message, then the fuse, its outcome and the removal. Init fills the creation data,
 * Create hands it to the dynamic object manager, and Run alternates physics steps with steps of
 * the bomb and trap managers. Results are read from the damage queue, the room double's messages
 * and the recorded calls. Run does not flush the dead-object list, so a dead bomb stays in its
 * manager until a test flushes the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Actor/src/world/CBombObj.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/SThrowBombPara.h"
#include "Actor/src/world/WorldMessages.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace {

// The ids from kGrenade to kFlash run in step with dummy ids 5 to 8, and Init relies on that;
// kNotThrown falls outside the pattern.
enum : int32_t { kGrenade = 40004, kIncendiary = 40005, kAlarm = 40006, kFlash = 40007, kNotThrown = 40008 };
constexpr int32_t kSenderNetId = 7;
constexpr int kSeat = 2;
constexpr float kDt = 0.1f;

class BombTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle(kSeat);
    g_GameNeighbours.battleWorld = &m_world;
    SDummyRow grenade{5};
    grenade.blastRadius = 3.0f;
    grenade.blastDamage = 100;
    grenade.falloff = 0.5f;
    grenade.fuse = 2.0f;
    grenade.pitchOffset = 10.0f;
    // Each copy keeps the grenade's radius, falloff and pitch offset unless it is changed here, so
    // an edit to the grenade row reaches the other bombs too.
    SDummyRow incendiary = grenade;
    incendiary.id = 6;
    incendiary.trap = 9003;
    SDummyRow alarm = grenade;
    alarm.id = 7;
    alarm.blastDamage = 0;
    alarm.fuse = 1.0f;
    alarm.actor = "p_3rd_demo_alarmbomb.actor";
    SDummyRow flash = grenade;
    flash.id = 8;
    flash.blastDamage = 0;
    flash.actor = "p_3rd_demo_flashbomb.actor";
    LoadDummyRows({grenade, incendiary, alarm, flash});
    LoadItemRows({{kGrenade, 0, 5}, {kIncendiary, 0, 6}, {kAlarm, 1, 7}, {kFlash, 2, 8}, {kNotThrown, 3, 5}});
    LoadTrapRows({{9003, 0.5f, 4.0f, 8.0f, 0.6f}});
    m_dynamics = std::make_unique<CDynamicObjManager>();
    m_traps = std::make_unique<CTrapObjManager>();
    m_dynamics->Init();
    m_traps->Init();
  }
  // The base flushes the dead-object list first, because releasing a dead bomb takes it out of its
  // manager, which must still exist then. TearDown calls this before the physics world is shut
  // down.
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    Quietly([&] {
      m_traps.reset();
      m_dynamics.reset();
    });
  }

  SBombObjInit Init(int32_t item, const float* at, int32_t thrower = -1) {
    SBombObjInit init;
    init.m_nItemID = item;
    // For kAlarm this gives 40006 - 40004 + 5 = 7. kNotThrown would come out as 9, which has no
    // row, so it borrows the grenade's 5.
    init.m_nDummyID = item == kNotThrown ? 5 : item - kGrenade + 5;
    for (int i = 0; i < 3; ++i) init.m_vPos[i] = at[i];
    // The same seconds as the fuse in the item's dummy row; a new fuse has to be changed in both
    // places.
    init.m_fLifeTime = item == kAlarm ? 1.0f : 2.0f;
    init.m_nThrowerID = thrower;
    init.m_nEquipID = item;
    return init;
  }
  CBombObj* Create(const SBombObjInit& init) {
    CBombObj* bomb = nullptr;
    // With -1 for the id, the bomb gets one from the local seat's range and is announced to the
    // room.
    Quietly([&] { bomb = m_dynamics->CreateBomb(&init, -1); });
    return bomb;
  }
  // Steps the world objects and the physics world for the seconds.
  void Run(float seconds) {
    // The small margin absorbs the rounding of summed tenths, so 2.5 seconds make 25 steps and not
    // 26.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) {
      GetPxScene()->simulate(kDt);
      // Waits for the physics step to finish, so the managers below work with the bodies' new
      // positions.
      GetPxScene()->fetchResults(true);
      Quietly([&] {
        m_dynamics->Step(kDt);
        m_traps->Step(kDt);
      });
    }
  }

  CRecordingBattleWorld m_world{&m_calls};
  std::unique_ptr<CDynamicObjManager> m_dynamics;
  std::unique_ptr<CTrapObjManager> m_traps;
};

TEST_F(BombTest, AGrenadeIsAnnouncedAndItsCopyFromTheMessageExplodesAtScaleOne) {
  CTestLiving* thrower = Make(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = thrower;
  m_battle.m_PlayersByNetId[kSenderNetId] = thrower;
  // Puts the sender in seat 2, the seat whose id range the announced bomb's id comes from.
  m_room.m_Seats[kSenderNetId] = kSeat;
  const float high[3] = {0.0f, 50.0f, 0.0f};
  SBombObjInit init = Init(kGrenade, high, int32_t(thrower->GetCRID()));
  init.m_nAttackerLevel = 3;
  init.m_fDamageScale = 2.0f;
  init.m_nCamp = kCampBlue;
  CBombObj* bomb = Create(init);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->GetType(), GAMEOBJ_TYPE_BOMB);
  const CRID seatBase = kCRIDSeatBase + kSeat * kCRIDSeatStride;
  EXPECT_GE(bomb->GetCRID(), seatBase);
  EXPECT_LT(bomb->GetCRID(), seatBase + kCRIDSeatSize);
  EXPECT_EQ(bomb->GetTeam(), kCampBlue);
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  // A copy, so the body stays valid for the replay below whatever happens to the room's list.
  const CRecordingRoom::SMessage message = m_room.m_Messages[0];
  EXPECT_EQ(message.id, kMsgSyncCreateBomb);
  EXPECT_EQ(message.target, -1);
  EXPECT_EQ(message.body, WriteCreateBombBody(int32_t(bomb->GetCRID()), init));
  int32_t id = -1;
  SBombObjInit back;
  ASSERT_TRUE(ReadCreateBombBody(message.body.data(), uint32_t(message.body.size()), &id, &back));
  EXPECT_EQ(id, int32_t(bomb->GetCRID()));
  EXPECT_EQ(back.m_nItemID, kGrenade);
  EXPECT_EQ(back.m_nDummyID, 5);
  EXPECT_EQ(back.m_vPos[1], 50.0f);
  EXPECT_EQ(back.m_fLifeTime, 2.0f);
  EXPECT_EQ(back.m_nCamp, kCampBlue);
  EXPECT_EQ(back.m_nThrowerID, init.m_nThrowerID);
  EXPECT_EQ(back.m_nAttackerLevel, 3);
  // The scale of 2 set above does not travel, so a bomb made from the message deals the row's
  // plain damage.
  EXPECT_EQ(back.m_fDamageScale, 1.0f);

  // The original explodes at twice the row's damage where it lands.
  const float landing[3] = {0.0f, 12.8f, 0.0f};
  CTestLiving* target = Target(GAMEOBJ_TYPE_MONSTER, landing);
  Run(2.5f);
  EXPECT_TRUE(bomb->IsExploded());
  const float doubled = PendingFor(target);
  // Scale 2 on the row's 100 gives 200 at the centre. With a falloff of 0.5 over 192 units, the
  // tolerance of 8 lets the bomb come to rest about 11 units from the target.
  EXPECT_NEAR(doubled, 200.0f, 8.0f);

  // Another device makes the same bomb from the message, and it sends
  // nothing itself.
  m_queue->Clear();
  // Releases the exploded bomb and empties the manager, so that Find below can only return the
  // copy under the same id.
  Quietly([&] { m_dead->Flush(); });
  EXPECT_EQ(m_dynamics->GetCount(), 0);
  int made = 0;
  const std::string log =
      Quietly([&] { made = OnSyncCreateBomb(kSenderNetId, message.body.data(), uint32_t(message.body.size())); });
  ASSERT_EQ(made, 1) << log;
  auto* copy = dynamic_cast<CBombObj*>(m_dynamics->Find(id));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDamageScale(), 1.0f);
  EXPECT_EQ(m_room.m_Messages.size(), 1u);
  // Twice the two-second fuse, so a second explosion would show up as a second record.
  Run(4.0f);
  EXPECT_EQ(PendingCount(target), 1);
  EXPECT_NEAR(PendingFor(target), doubled / 2.0f, 4.0f);
}

TEST_F(BombTest, TheFuseEndsInOneBlastAndTheTrapLandsOnTheGroundNotTheCeiling) {
  // A ceiling above the bomb that answers the same queries as the floor, so a search for the
  // ground that took the wrong surface would put the trap near y = 100.
  AddQuad({-2000, 100, -2000, 2000, 100, -2000, 2000, 100, 2000, -2000, 100, 2000}, kWorldWord | kEntityWord);
  const float under[3] = {0.0f, 50.0f, 0.0f};
  const float near[3] = {20.0f, 12.8f, 0.0f};
  CTestLiving* target = Target(GAMEOBJ_TYPE_MONSTER, near);
  CBombObj* bomb = Create(Init(kIncendiary, under));
  ASSERT_NE(bomb, nullptr);
  Run(1.9f);
  EXPECT_FALSE(bomb->IsDead());
  EXPECT_EQ(m_traps->GetCount(), 0);
  // Brings the total from 1.9 to 2.1 seconds, just past the fuse of 2.
  Run(0.2f);
  EXPECT_TRUE(bomb->IsDead());
  EXPECT_TRUE(bomb->IsExploded());
  // The failure code E_FAIL: a bomb that has exploded refuses to do so again.
  EXPECT_EQ(bomb->TryExplode(), int32_t(0x80004005u));
  ASSERT_EQ(m_traps->GetCount(), 1);
  const CTrapObj* trap = m_traps->GetTraps().begin()->second;
  EXPECT_NEAR(trap->GetPositionRef()[1], 12.8f, 0.1f);
  EXPECT_EQ(trap->GetDesc().m_nId, 9003);
  EXPECT_EQ(trap->GetTeam(), bomb->GetTeam());
  // One blast from the bomb; the trap's ticks add their own records.
  const int blasts = PendingCount(target);
  EXPECT_EQ(blasts, 1);
  // 50 is what the falloff leaves at the very edge of the blast; at about 20 units the amount is
  // near 93.
  EXPECT_GT(PendingFor(target), 50.0f);
}

TEST_F(BombTest, AFlashBombFlashesOnlyWhereTheLocalPlayerCanSeeIt) {
  CTestLiving* player = Make(GAMEOBJ_TYPE_PLAYER);
  m_battle.m_pLocalPlayer = player;
  m_battle.m_bLocalPlayer = true;
  const float eye[3] = {0.0f, 30.0f, 0.0f};
  for (int i = 0; i < 3; ++i) m_battle.m_afEye[i] = eye[i];
  Engine::CCamera3D* camera = State()->GetSceneManager()->GetCamera();
  camera->SetViewport(0, 0, 960, 640);
  camera->SetPerspective(60.0f, 1.5f, 1.0f, 10000.0f);
  camera->SetPosition(eye);
  camera->SetDirection(1.0f, 0.0f, 0.0f);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  camera->Update();
  const float open[3] = {300.0f, 20.0f, 0.0f};
  // Both bombs lie straight ahead of the camera, so the view direction cannot tell them apart;
  // only the wall at x = 500 stands between the eye and this one.
  const float behindTheWall[3] = {700.0f, 20.0f, 0.0f};
  CBombObj* seen = Create(Init(kFlash, open));
  CBombObj* hidden = Create(Init(kFlash, behindTheWall));
  ASSERT_NE(seen, nullptr);
  ASSERT_NE(hidden, nullptr);
  Run(2.5f);
  EXPECT_TRUE(seen->IsExploded());
  EXPECT_TRUE(hidden->IsExploded());
  EXPECT_EQ(CallsStartingWith("world StartScreenFlash").size(), 1u);
  // The flash row's blast damage is 0, so exploding commits no record.
  EXPECT_TRUE(m_queue->GetPending().empty());
}

TEST_F(BombTest, AnAlarmBombWithoutBlastLuresTheMonstersEverySecondAndNeverExplodes) {
  const float at[3] = {100.0f, 10.0f, 0.0f};
  CTestLiving* monster = Target(GAMEOBJ_TYPE_MONSTER, at);
  monster->SetAI(new CRecordingBrain(&m_calls));
  CBombObj* bomb = Create(Init(kAlarm, at));
  ASSERT_NE(bomb, nullptr);
  SDamagePara hit;
  hit.m_fDamage = 500.0f;
  // The hit is far above any hit points given here, yet the bomb goes on to live out its fuse.
  EXPECT_EQ(bomb->ApplyDamage(hit), 0);
  Run(5.5f);
  // The fuse of one second ends the bomb without an explosion, unlike the flash bomb, whose row
  // has no damage either.
  EXPECT_TRUE(bomb->IsDead());
  EXPECT_FALSE(bomb->IsExploded());
  EXPECT_TRUE(m_queue->GetPending().empty());
  // A lure each time its one-second timer has run down, also after the fuse.
  const std::string lure = "brain Command 1 -1 " + std::to_string(int32_t(bomb->GetCRID())) + " 0 0 flag 0";
  // In 5.5 seconds the timer runs down at about 1, 2, 3, 4 and 5 seconds. The later lures come
  // from a dead bomb that its manager still steps, as nothing flushes the dead-object list.
  EXPECT_EQ(CallsStartingWith(lure).size(), 5u);
}

TEST_F(BombTest, AThrowTurnsByTheRowUsesTheItemAndRefusesWhatIsNotAThrowable) {
  CTestLiving* thrower = Make(GAMEOBJ_TYPE_PLAYER, 100.0f, kCampRed);
  m_battle.m_PassiveSkills = {17};
  SThrowBombPara para;
  para.m_pThrower = thrower;
  para.m_vPos[1] = 300.0f;
  para.m_vDir[0] = 0.0f;
  para.m_vDir[1] = 1.0f;
  para.m_vDir[2] = 0.0f;
  para.m_fSpeed = 1.0f;
  int32_t status = -1;
  Quietly([&] { status = m_dynamics->ThrowBomb(kGrenade, &para); });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(m_dynamics->GetCount(), 1);
  auto* bomb = dynamic_cast<CBombObj*>(m_dynamics->GetObjects().begin()->second);
  ASSERT_NE(bomb, nullptr);
  // Straight up, turned by the row's pitch offset of 10 degrees.
  const physx::PxVec3 velocity = bomb->GetBody()->getLinearVelocity().getNormalized();
  const float rad80 = 80.0f * 3.14159265f / 180.0f;
  // Read before any physics step, so gravity has not bent the direction yet. Straight up is 90
  // degrees; less 10 leaves 80, which tilts the throw towards +z with y about 0.985 and z about
  // 0.174.
  EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
  EXPECT_NEAR(velocity.y, std::sin(rad80), 1e-4f);
  EXPECT_NEAR(velocity.z, std::cos(rad80), 1e-4f);
  EXPECT_EQ(bomb->GetTeam(), kCampRed);
  EXPECT_EQ(bomb->GetThrowerID(), int32_t(thrower->GetCRID()));
  EXPECT_EQ(CallsStartingWith("battle ConsumePlayerItem"), CallList{"battle ConsumePlayerItem 40004"});
  EXPECT_EQ(CallsStartingWith("battle UsePlayerPassiveSkill"), CallList{"battle UsePlayerPassiveSkill 17 1"});

  Quietly([&] { status = m_dynamics->ThrowBomb(kNotThrown, &para); });
  // An item that is not a throwable still returns 0, so a caller cannot tell from the status that
  // no bomb was made; a missing thrower does give a failure code.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(m_dynamics->GetCount(), 1);
  para.m_pThrower = nullptr;
  EXPECT_EQ(m_dynamics->ThrowBomb(kGrenade, &para), int32_t(0x80004005u));
}

TEST_F(BombTest, ABombWhoseBuildFailsIsDeletedAndNotKept) {
  const float at[3] = {0.0f, 10.0f, 0.0f};
  m_room.m_nLocalSeat = -1;  // no seat: no id for a bomb
  EXPECT_EQ(Create(Init(kGrenade, at)), nullptr);
  m_room.m_nLocalSeat = kSeat;
  SBombObjInit unknown = Init(kGrenade, at);
  // Changed after Init, so the dummy id stays a valid 5 and only the item lookup can fail.
  unknown.m_nItemID = 12345;
  EXPECT_EQ(Create(unknown), nullptr);
  EXPECT_EQ(m_dynamics->GetCount(), 0);
  EXPECT_EQ(m_dynamics->CreateBomb(nullptr, -1), nullptr);
  // What is not a throwable builds an inert bomb that stays.
  SBombObjInit inert = Init(kNotThrown, at);
  CBombObj* kept = Create(inert);
  ASSERT_NE(kept, nullptr);
  // Init gave it two seconds, but without a throwable's kind the lifetime is not switched on.
  EXPECT_EQ(kept->HasLifeTime(), 0);
}

TEST_F(BombTest, ALifetimeRunsOnlyWhenSwitchedOnAndEndsInOneDeath) {
  const float at[3] = {0.0f, 10.0f, 0.0f};
  CBombObj* bomb = Create(Init(kNotThrown, at));  // no fuse of its own
  ASSERT_NE(bomb, nullptr);
  bomb->SetLifeTime(0.5f);
  // A full second passes, twice the lifetime, without any effect while the switch is off.
  for (int i = 0; i < 5; ++i) bomb->UpdateLifeState(0.2f);
  EXPECT_FALSE(bomb->IsDead());
  bomb->SetHasLifeTime(true);
  bomb->UpdateLifeState(0.2f);
  bomb->UpdateLifeState(0.2f);
  // Only 0.4 seconds have counted since the switch, so the second before it was not charged; the
  // next step makes 0.6 and passes 0.5.
  EXPECT_FALSE(bomb->IsDead());
  bomb->UpdateLifeState(0.2f);
  EXPECT_TRUE(bomb->IsDead());
  EXPECT_EQ(bomb->GetDeathKind(), 2);
  EXPECT_TRUE(m_dead->Contains(bomb));
  // The dead-object list's release takes it out of the manager.
  EXPECT_EQ(m_dynamics->GetCount(), 1);
  Quietly([&] { m_dead->Flush(); });
  EXPECT_EQ(m_dynamics->GetCount(), 0);
  CDynamicObj stranger;
  // Removing an object the manager does not hold is answered with 1.
  EXPECT_EQ(m_dynamics->Remove(&stranger), 1);
}

}  // namespace
