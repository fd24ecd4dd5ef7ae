// Monsters moving on the test bed's floor through their capsules, their
// locomotion and hit reactions, the health bar, and the move states a
// simulating device sends and a mirror follows (bytes replayed).
#include <cmath>

#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "ai/monster/MonsterTestBed.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Runs spawned monsters frame by frame and checks what they show and send: position against the
// capsule, animations against the brain's locomotion flags, hits, the health bar, attacks and
// turrets. Simulating monsters write move states that the tests read back from the room's messages
// and hand to mirrors, which follow them instead of deciding for themselves. The tests set the
// clock, the brain flags and the tables by hand, and they must do so before the call that reads
// them. A frame, kFrame, is a thirtieth of a second, and 64 units are a metre.
const uint32_t kWalk = Engine::HashName("walk");
const uint32_t kRun = Engine::HashName("run");
const uint32_t kHitLeg = Engine::HashName("hit_leg");

// The plain hit of the living-object tests with its hit part replaced, since the part selects the
// reaction.
SDamagePara HitOn(int part, float amount, CLivingObj* attacker) {
  SDamagePara record = LivingTest::Hit(amount, attacker);
  record.m_nHitPart = part;
  return record;
}

// The step offset of 19.2 units is 0.3 metres. Lifting the capsule's foot by 100 units is a rise
// of 1.5625 metres, so MoveStep must keep the old height and bring the capsule back down to it as
// well; otherwise the next step would meet the same rise again. The 20010 in the message is
// monster 2001 at sub-level 0.
TEST_F(MonsterTest, ARiseBeyondTheStepOffsetIsRefused) {
  g_GameSettings.f_Zombie_StepOffset = 19.2f;
  CMonster* monster = Spawn(2001);
  ASSERT_FLOAT_EQ(monster->GetStepOffset(), 19.2f);
  const float y = monster->GetPositionRef()[1];
  physx::PxExtendedVec3 foot = monster->GetCapsuleController()->getFootPosition();
  foot.y += 100.0;
  monster->GetCapsuleController()->setFootPosition(foot);
  monster->MoveStep(kFrame);
  EXPECT_TRUE(Printed("AI(20010)在Y方向上的移动位移（1.562500米）大于了可跨越的高度（0.300000米），y位置强制不更改了!!"));
  EXPECT_FLOAT_EQ(monster->GetPositionRef()[1], y);
  EXPECT_NEAR(monster->GetCapsuleController()->getFootPosition().y, y, 0.001);
}

TEST_F(MonsterTest, AGroundedDropIsLimitedToTheSpeedOfAFrame) {
  // A flying walker: placing it does not snap it to the ground.
  LoadMonsterRows({{3301, {{6, "1"}, {7, "120"}}}});
  CMonster* monster = Spawn(3301);
  const float still[3] = {0.0f, 0.0f, 0.0f};
  // A step without movement lets the controller touch the floor, which sets the downward collision
  // flag that makes the monster count as grounded.
  monster->Move(still, kFrame);
  ASSERT_NE(monster->GetCapsuleController()->getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN, 0);
  const float foot = static_cast<float>(monster->GetCapsuleController()->getFootPosition().y);
  const float above[3] = {0.0f, foot + 10.0f, 0.0f};
  // Calling the base class version moves the actor alone and leaves the capsule on the floor,
  // which creates the gap of 10 units to drop through.
  monster->CActor::SetPosition(above);
  monster->MoveStep(kFrame);
  // At 120 units a second a frame allows 4 units, so 10 above the foot becomes 6 and not 0.
  EXPECT_NEAR(monster->GetPositionRef()[1], foot + 6.0f, 0.01f);
}

TEST_F(MonsterTest, AMonsterWithoutCapsuleKeepsToTheGround) {
  // The three rows differ in column 6, the movement kind: empty for a walker, 1 for a flyer and 2
  // for a kind that stays put. The 0 in column 8 is what leaves them without a capsule.
  LoadMonsterRows({{3302, {{8, "0"}}}, {3303, {{8, "0"}, {6, "1"}}}, {3304, {{8, "0"}, {6, "2"}}}});
  struct SCase {
    int32_t id;
    float y;
  };
  for (const SCase& c : {SCase{3302, 0.64f}, SCase{3303, 50.0f}, SCase{3304, 0.0f}}) {
    SCOPED_TRACE(c.id);
    CMonster* monster = Spawn(c.id, 100.0f);
    ASSERT_EQ(monster->GetCapsuleController(), nullptr);
    const float up[3] = {10.0f, 50.0f, 0.0f};
    // The vector is a displacement, not a speed: x goes from 100 to 110. The walker is brought
    // back to 0.64 units, a hundredth of a metre, while the flyer keeps its 50.
    monster->Move(up, kFrame);
    EXPECT_NEAR(monster->GetPositionRef()[1], c.y, 0.001f);
    // Another movement kind does not move.
    EXPECT_FLOAT_EQ(monster->GetPositionRef()[0], c.id == 3304 ? 100.0f : 110.0f);
  }
}

TEST_F(MonsterTest, LocomotionAnimationsFollowTheBrain) {
  CMonster* monster = Spawn(2001);
  CMonsterTestBrain* brain = BrainOf(0);
  // The notices carry no arguments; the monster looks the flags up in its brain, so they have to
  // be set before each call.
  brain->m_uLocomotion = IAIBrain::kMoving;
  monster->OnStartMove();
  EXPECT_NE(monster->IsSkillPlaying(kWalk), 0);
  // The walking flag stays set beside the running one, and the run animation must replace the
  // walk, not play with it.
  brain->m_uLocomotion |= IAIBrain::kRunning;
  monster->OnRunChanged();
  EXPECT_EQ(monster->IsSkillPlaying(kWalk), 0);
  EXPECT_NE(monster->IsSkillPlaying(kRun), 0);
  // Turning still: the move stops but the animation goes on.
  brain->m_uLocomotion = IAIBrain::kTurning | IAIBrain::kRunning;
  monster->OnStopMove();
  EXPECT_NE(monster->IsSkillPlaying(kRun), 0);
  brain->m_uLocomotion = 0;
  monster->OnStopTurn();
  EXPECT_EQ(monster->IsSkillPlaying(kRun), 0);
  EXPECT_EQ(monster->GetMoveState(), 0);
  // Dead monsters ignore the notices.
  Quietly([&] { monster->Die(5.0f, 2); });
  // The flag alone would start the walk, so its absence below shows that death blocks the notice.
  brain->m_uLocomotion = IAIBrain::kMoving;
  monster->OnStartMove();
  EXPECT_EQ(monster->IsSkillPlaying(kWalk), 0);
  EXPECT_EQ(monster->GetMoveState(), 1);
}

TEST_F(MonsterTest, AHitPausesTheBrainForItsReactionAndAnnouncesTheBoss) {
  SLevelInfoDesc level;
  // A compound id: monster 3401 at sub-level 0. The match makes the spawned monster the level's
  // target, whose blood changes are announced.
  level.m_nTargetMonsterId = 34010;
  m_battle.m_pRulesLevel = &level;
  g_GameOption.SetGore(1);
  LoadMonsterRows({{3401,
                    {{2, "m_demo_melee.actor"}, {31, "hit"}, {32, "hit_leg"}, {59, "blood_head"}, {60, "blood_body"}}}});
  CMonster* monster = Spawn(3401);
  monster->CActor::Update(0.0f);
  // Drops the calls made while spawning, so that the exact list below holds only those of the hit,
  // in their order.
  m_calls.clear();
  monster->OnBeHit(HitOn(SDamagePara::kHitLeg, 10.0f, m_local));
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionHit);
  EXPECT_FLOAT_EQ(monster->GetActionTimer(), 0.5f);
  EXPECT_NE(monster->IsSkillPlaying(kHitLeg), 0);
  const std::string boss = "monsters PostBossBloodChange " + std::to_string(static_cast<int32_t>(monster->GetCRID()));
  EXPECT_EQ(m_calls, (CallList{"monsters PlayEffectAt", "brain Pause", boss}));
  // The reaction lasts 0.5 seconds, or 15 frames; the sixteenth takes the timer clearly past its
  // end. The brain must be resumed exactly once, or the monster would stay paused.
  for (int i = 0; i < 16; ++i) monster->LogicFrame(kFrame);
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionAmbient);
  EXPECT_FLOAT_EQ(monster->GetActionTimer(), -1.0f);
  EXPECT_EQ(CallsStartingWith("brain Resume").size(), 1u);

  // Dead: blood only.
  Quietly([&] { monster->Die(5.0f, 2); });
  m_calls.clear();
  monster->OnBeHit(HitOn(SDamagePara::kHitTrunk, 10.0f, m_local));
  EXPECT_EQ(m_calls, (CallList{"monsters PlayEffectAt"}));
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionAmbient);
  // The level is a local of this test, so the pointer to it must be gone before it is destroyed.
  m_battle.m_pRulesLevel = nullptr;
}

TEST_F(MonsterTest, DamageShowsTheBarAndAffirmsTheHitPoints) {
  CMonster* monster = Spawn(2001);
  CMonster* mirror = Spawn(2001, 200.0f, 0.0f, true);
  m_room.m_Messages.clear();
  float background[4];
  float red[4];
  const float point[2] = {480.0f, 100.0f};
  // An unhurt monster has no bar, whatever the point on the screen.
  EXPECT_FALSE(monster->GetHealthBarRects(point, 960.0f, 640.0f, background, red));
  Quietly([&] { monster->Damage(HitOn(SDamagePara::kHitTrunk, 75.0f, m_local)); });
  // The mirror takes the damage too but must send nothing: a second affirmation would report the
  // same kind of hit from a device that does not own the hit points.
  Quietly([&] { mirror->Damage(HitOn(SDamagePara::kHitTrunk, 10.0f, m_local)); });
  ASSERT_FLOAT_EQ(monster->GetHP(), 25.0f);
  const auto sent = Sent(kMsgAIDamageAffirm);
  ASSERT_EQ(sent.size(), 1u) << "only the simulating device affirms";
  SSyncAIDamageAffirmMsg affirm;
  ASSERT_TRUE(ReadMonsterDamageAffirmBody(sent[0].body.data(), static_cast<uint32_t>(sent[0].body.size()), &affirm));
  EXPECT_EQ(affirm.m_nId, static_cast<int32_t>(monster->GetCRID()));
  EXPECT_FLOAT_EQ(affirm.m_fHP, 25.0f);
  EXPECT_FLOAT_EQ(affirm.m_fRatio, 1.0f);
  EXPECT_EQ(sent[0].target, -1);

  ASSERT_TRUE(monster->GetHealthBarRects(point, 960.0f, 640.0f, background, red));
  // The bar is 48 pixels wide and centred on the point, from 456 to 504. With 25 of 100 hit points
  // left, the red part covers 12 pixels from the left edge.
  const float width = 0.05f * 960.0f;
  EXPECT_FLOAT_EQ(background[2] - background[0], width);
  EXPECT_FLOAT_EQ(background[0], 480.0f - width / 2.0f);
  EXPECT_NEAR(background[3] - background[1], 0.007f * 640.0f, 0.001f);
  EXPECT_FLOAT_EQ(red[0], background[0]);
  EXPECT_NEAR(red[2] - red[0], width / 4.0f, 0.001f);
  // The bar goes after its show time.
  for (int i = 0; i < 91; ++i) monster->LogicFrame(kFrame);
  EXPECT_FLOAT_EQ(monster->GetHealthBarTimer(), -1.0f);
  EXPECT_FALSE(monster->GetHealthBarRects(point, 960.0f, 640.0f, background, red));
}

TEST_F(MonsterTest, MoveStatesGoAtTheirRateFullThenAsDifferences) {
  // Four a second means at least 250 ms between states, so the update at 1100 sends nothing and
  // the one at 1300 does. The times in the states count from the first one sent, hence 0, 300 and
  // 2400.
  g_FormulaConstants.n_SendPlayerSyncPosMsgCountPerSecond = 4;
  CMonster* monster = Spawn(2001);
  m_room.m_Messages.clear();
  m_monsters.m_nClock = 1000;
  monster->UpdateMoveSync();
  m_monsters.m_nClock = 1100;
  monster->UpdateMoveSync();
  EXPECT_EQ(Sent(kMsgAIMoveState).size(), 1u);
  const float moved[3] = {32.0f, monster->GetPositionRef()[1], 0.0f};
  monster->CActor::SetPosition(moved);
  m_monsters.m_nClock = 1300;
  monster->UpdateMoveSync();
  m_monsters.m_nClock = 3400;
  monster->UpdateMoveSync();
  const auto sent = Sent(kMsgAIMoveState);
  ASSERT_EQ(sent.size(), 3u);
  SSyncAIMonsterMoveStateMsg states[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ReadMonsterMoveStateBody(sent[i].body.data(), static_cast<uint32_t>(sent[i].body.size()), &states[i]));
    EXPECT_EQ(states[i].m_nSender, static_cast<int32_t>(monster->GetCRID()));
  }
  EXPECT_EQ(states[0].m_bDelta, 0);
  EXPECT_EQ(states[0].m_nTime, 0);
  EXPECT_EQ(states[1].m_bDelta, 1);
  EXPECT_EQ(states[1].m_nTime, 300);
  // A delta is stored in steps, so the position is right only to within one step; the full state
  // below carries it exactly.
  EXPECT_NEAR(states[1].m_vPosition[0], 32.0f, MoveStateDelta::kPositionStep);
  // More than two seconds since the last full state.
  EXPECT_EQ(states[2].m_bDelta, 0);
  EXPECT_EQ(states[2].m_nTime, 2400);
  EXPECT_FLOAT_EQ(states[2].m_vPosition[0], 32.0f);
}

// A difference past what a delta holds would put the mirror wrong until
// the next full state: such a state goes full.
TEST_F(MonsterTest, AStepOrPauseBeyondWhatADeltaHoldsGoesFull) {
  CMonster* monster = Spawn(2001);
  m_room.m_Messages.clear();
  m_monsters.m_nClock = 1000;
  monster->SendMoveState(false);
  // 300 units are more than a delta's position can hold. The call at 1200 asks for a delta and
  // must still send a full state.
  const float far[3] = {300.0f, monster->GetPositionRef()[1], 0.0f};
  monster->CActor::SetPosition(far);
  m_monsters.m_nClock = 1200;
  monster->SendMoveState(true);
  m_monsters.m_nClock = 1400;
  monster->SendMoveState(true);
  // 2100 ms after the state before, too long for a delta's time. Only the call at 1400, with no
  // movement and 200 ms, can go as one.
  m_monsters.m_nClock = 3500;
  monster->SendMoveState(true);
  const auto sent = Sent(kMsgAIMoveState);
  ASSERT_EQ(sent.size(), 4u);
  const uint8_t forms[4] = {0, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    SSyncAIMonsterMoveStateMsg state;
    ASSERT_TRUE(ReadMonsterMoveStateBody(sent[i].body.data(), static_cast<uint32_t>(sent[i].body.size()), &state));
    EXPECT_EQ(state.m_bDelta, forms[i]) << i;
  }
}

TEST_F(MonsterTest, AMirrorFollowsTheStatesItIsSent) {
  // The owner without a capsule, so as not to stand in the mirror's way.
  LoadMonsterRows({{3501, {{8, "0"}}}});
  CMonster* owner = Spawn(3501);
  CMonster* mirror = Spawn(2001, 0.0f, 0.0f, true);
  CMonsterTestBrain* brain = BrainOf(1);
  // The mirror walks at its brain's speed: 120 units a second are 4 a frame. It does not jump to
  // the 64 it was sent.
  brain->m_fMoveSpeed = 120.0f;
  m_room.m_Messages.clear();
  m_monsters.m_nClock = 0;
  owner->SendMoveState(false);
  const float ahead[3] = {64.0f, owner->GetPositionRef()[1], 0.0f};
  owner->CActor::SetPosition(ahead);
  owner->SetYaw(0.5f);
  m_monsters.m_nClock = 500;
  owner->SendMoveState(true);
  for (const auto& message : Sent(kMsgAIMoveState)) {
    SSyncAIMonsterMoveStateMsg state;
    ASSERT_TRUE(ReadMonsterMoveStateBody(message.body.data(), static_cast<uint32_t>(message.body.size()), &state));
    mirror->OnMoveStateReceived(state);
    owner->OnMoveStateReceived(state);
  }
  EXPECT_EQ(owner->GetMoveStateQueue()->GetCount(), 0u) << "the owner does not queue";
  ASSERT_EQ(mirror->GetMoveStateQueue()->GetCount(), 2u);
  // The capsule takes the step; the next frame's step shows it.
  mirror->MoveStep(kFrame);
  EXPECT_EQ(brain->m_uLocomotion & (IAIBrain::kMoving | IAIBrain::kTurning), IAIBrain::kMoving | IAIBrain::kTurning);
  // The yaw differs by 0.5 over the 500 ms between the two states, so the mirror turns at 1 radian
  // a second and has done a thirtieth after one frame.
  EXPECT_NEAR(mirror->GetYawSpeed(), 1.0f, 0.001f);
  EXPECT_NEAR(mirror->GetYaw(), 1.0f * kFrame, 0.001f);
  // Nothing newer: it only takes up the step begun.
  mirror->MoveStep(kFrame);
  EXPECT_NEAR(mirror->GetPositionRef()[0], 4.0f, 0.1f);
  mirror->MoveStep(kFrame);
  EXPECT_NEAR(mirror->GetPositionRef()[0], 4.0f, 0.1f);
}

// The difference in yaw has to be wrapped before it is divided by time. From 3.1 to -3.1 the plain
// difference is -6.2, but the short way is about 0.083, which gives 0.83 radians a second.
TEST_F(MonsterTest, AMirrorTurnsTheShortWayAcrossTheHalfTurn) {
  CMonster* mirror = Spawn(2001, 0.0f, 0.0f, true);
  mirror->SetYaw(3.1f);
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = static_cast<int32_t>(mirror->GetCRID());
  state.m_nTime = 100;
  state.m_fYaw = -3.1f;
  // The same position as the mirror's, so that only the turn is left to follow.
  for (int i = 0; i < 3; ++i) state.m_vPosition[i] = mirror->GetPositionRef()[i];
  mirror->OnMoveStateReceived(state);
  mirror->FollowMoveStates(kFrame);
  // 2π - 6.2 in a tenth of a second, forwards, not 6.2 backwards.
  const float turn = 2.0f * 3.14159265f - 6.2f;
  EXPECT_NEAR(mirror->GetYawSpeed(), turn / 0.1f, 0.01f);
  EXPECT_NEAR(mirror->GetYaw(), 3.1f + turn / 0.1f * kFrame, 0.001f);
}

TEST_F(MonsterTest, ActionStatesHoldOnlyOnTheSimulatingDevice) {
  CMonster* monster = Spawn(2001);
  CMonster* mirror = Spawn(2001, 100.0f, 0.0f, true);
  monster->BeginAction(0.2f);
  mirror->BeginAction(0.2f);
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionTimed);
  EXPECT_EQ(mirror->GetActionState(), CMonster::kActionAmbient);
  // 0.2 seconds are six frames, and the seventh passes the end.
  for (int i = 0; i < 7; ++i) monster->LogicFrame(kFrame);
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionAmbient);
  Quietly([&] { monster->Die(5.0f, 2); });
  monster->SetActionState(CMonster::kActionHit, 1.0f);
  EXPECT_EQ(monster->GetActionState(), CMonster::kActionAmbient) << "no hit reaction when dead";
}

}  // namespace

namespace {

// Turrets: a post with a gun on its "TurretBed", turning at 2 rad/s.
class MonsterTurretTest : public MonsterTest {
 protected:
  // The gun comes from column 74 and its weapon from column 26; column 9 is the turn rate in
  // degrees, 114.591559 being 2 radians. The second row differs by its type 3 alone, which is what
  // reverses the pitch limits.
  void SetUp() override {
    MonsterTest::SetUp();
    const std::vector<std::pair<int, std::string>> turret = {
        {2, "m_demo_turret.actor"}, {74, "m_demo_turret_gun.actor"}, {26, "10002"}, {9, "114.591559"}, {8, "0"}};
    auto ucav = turret;
    ucav.push_back({4, "3"});
    LoadMonsterRows({{3801, turret}, {3802, ucav}});
  }
};

TEST_F(MonsterTurretTest, TheGunTurnsAtItsRateWithinItsPitchLimits) {
  CMonster* turret = Spawn(3801);
  CMonster* ucav = Spawn(3802, 300.0f);
  for (CMonster* monster : {turret, ucav}) {
    ASSERT_NE(monster->GetTurret(), nullptr);
    ASSERT_NE(monster->GetWeapon(), nullptr);
    EXPECT_EQ(monster->GetCapsuleController(), nullptr);
    monster->CActor::Update(0.0f);
  }
  // Far to the right: a tenth of a radian a call.
  const float right[3] = {100000.0f, 0.0f, 0.0f};
  turret->AimAt(right);
  EXPECT_NEAR(turret->GetTurretYaw(), 0.1f, 0.0001f);
  EXPECT_NEAR(turret->GetYaw(), 0.1f, 0.0001f);
  // Yaw counts from the z axis towards x, so the point lies a quarter turn away. At 0.1 a call, 20
  // more calls are enough for the remaining 1.47, and the gun must stop there without
  // overshooting.
  for (int i = 0; i < 20; ++i) turret->AimAt(right);
  EXPECT_NEAR(turret->GetTurretYaw(), 1.5707964f, 0.001f);
  // Straight up: the pitch stops at its limit, the UCAV's negated and
  // swapped.
  const float up[3] = {0.0f, 100000.0f, 1.0f};
  const float ucavUp[3] = {300.0f, 100000.0f, 1.0f};
  for (int i = 0; i < 40; ++i) {
    turret->AimAt(up);
    ucav->AimAt(ucavUp);
  }
  EXPECT_NEAR(turret->GetTurretPitch(), g_GameSettings.f_AI_Turret_MinPitch, 0.0001f);
  EXPECT_NEAR(ucav->GetTurretPitch(), -g_GameSettings.f_AI_Turret_MaxPitch, 0.0001f);
  // The gun aims from its muzzle towards the point.
  EXPECT_FLOAT_EQ(turret->GetAimPoint()[1], 100000.0f);
}

}  // namespace

namespace {

TEST_F(MonsterTest, AMirrorsFrameStepsItsBrainOnceAndKeepsItsOwnAnimation) {
  CMonster* mirror = Spawn(2001, 0.0f, 0.0f, true);
  CMonsterTestBrain* brain = BrainOf(0);
  brain->m_uLocomotion = IAIBrain::kMoving;
  m_calls.clear();
  // The AI manager's order for a mirror.
  mirror->MoveStep(kFrame);
  // These two calls share the brain's step: if both made it, the brain would run twice a frame,
  // and the list below would hold two entries.
  mirror->RemoteAIFrame(kFrame);
  mirror->RemoteLogicFrame(kFrame);
  EXPECT_EQ(CallsStartingWith("brain "), (CallList{"brain RemoteStep"}));
  EXPECT_NE(mirror->IsSkillPlaying(kWalk), 0);
  brain->m_uLocomotion = 0;
  // No stop notice is given here. A mirror compares its brain's flags with what is playing in each
  // frame and ends the walk by itself.
  mirror->RemoteLogicFrame(kFrame);
  EXPECT_EQ(mirror->IsSkillPlaying(kWalk), 0);
}

}  // namespace

namespace {

TEST_F(MonsterTest, AttacksSwingTheClawOrPullTheTrigger) {
  LoadMonsterRows({{3901, {{2, "m_demo_shooter.actor"}, {26, "10002"}, {28, "fire"}}}});
  CMonster* melee = Spawn(2001);
  CMonster* shooter = Spawn(3901, 200.0f);
  ASSERT_NE(shooter->GetWeapon(), nullptr);
  // Cleared after spawning, so that the count of 504 messages covers the attacks alone: one melee
  // start, one shooter start and one stop.
  m_room.m_Messages.clear();
  melee->StartAttack(true);
  EXPECT_NE(melee->IsSkillPlaying(Engine::HashName("attack_a")), 0);
  // The gun is drawn over the first frames.
  for (int i = 0; i < 60; ++i) shooter->LogicFrame(kFrame);
  ASSERT_EQ(shooter->GetWeapon()->GetState(), CBaseWeapon::kStateIdle);
  shooter->StartAttack(false);
  EXPECT_TRUE(shooter->GetWeapon()->IsTriggerHeld());
  shooter->StopAttack(false);
  EXPECT_FALSE(shooter->GetWeapon()->IsTriggerHeld());
  // Each start and stop tells the mirrors (504).
  EXPECT_EQ(Sent(504).size(), 3u);
  // A shot plays the row's fire animation and marks the radar.
  m_calls.clear();
  // The weapon's callbacks are called directly, so the check does not depend on the gun really
  // firing in these frames.
  shooter->PlayWeaponAnimation(kWeaponAnimShot, 0.1f, 0, 0);
  shooter->OnWeaponShot();
  EXPECT_NE(shooter->IsSkillPlaying(Engine::HashName("fire")), 0);
  EXPECT_EQ(m_calls, (CallList{"monsters MarkRadarFired"}));
  EXPECT_GT(shooter->GetWeaponRange(), 0.0f);
}

}  // namespace

namespace {

TEST_F(MonsterTurretTest, TheLaserSightEndsOnWhatItMeets) {
  g_GameSettings.f_AI_3rdLazerEnd = 1;
  CMonster* turret = Spawn(3801);
  const float wall[3] = {kWallX, 80.0f, 0.0f};
  // Aiming is limited to 0.1 radians a call, so the quarter turn needs 16 of the 20. The update
  // after each brings the gun's attachment points to the new pose, from which the beam is traced.
  for (int i = 0; i < 20; ++i) {
    turret->AimAt(wall);
    turret->CActor::Update(0.0f);
  }
  ASSERT_NEAR(turret->GetTurretYaw(), 1.5707964f, 0.01f);
  turret->LogicFrame(kFrame);
  CActor* line = turret->GetTurret()->GetAttachedActor(Engine::HashName("laser"));
  ASSERT_NE(line, nullptr);
  float laser[3];
  ASSERT_NE(turret->GetTurret()->GetDummyWorldPosition(Engine::HashName("laser"), laser), 0);
  // From half a metre along the beam to the wall, and a fifth beyond (the
  // beam slants a little towards the aim point). Without a hit it keeps its
  // length.
  const float distance = kWallX - laser[0] - 32.0f;
  EXPECT_NEAR(line->GetScaleRef()[2], 1.2f * distance, 0.03f * distance);
  const float away[3] = {-kWallX, 80.0f, 0.0f};
  // The turn to the opposite side is half a circle, about 32 calls at 0.1 each. The line is the
  // same attached actor as before, only scaled anew in the logic frame.
  for (int i = 0; i < 40; ++i) turret->AimAt(away);
  turret->CActor::Update(0.0f);
  turret->LogicFrame(kFrame);
  EXPECT_FLOAT_EQ(line->GetScaleRef()[2], g_GameSettings.f_AI_3rdLazerLenth);
}

}  // namespace
