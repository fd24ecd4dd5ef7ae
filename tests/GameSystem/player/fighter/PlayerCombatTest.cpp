// The fighter's combat step on the depot map: sprint stamina, the turn-to,
// the looping sounds kept by handle, the knife of an empty hand and the
// battle items with their cooldowns. Items come from the demo tables
// ("Item.txt" 40004, a kind-0 grenade with cooldown 0.4 s; 40002, kind 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/RecordingPlayerLife.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/player/fighter/IBattleItemRecord.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/system/BattleSystemDoubles.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "GameSystem/support/TableTestFiles.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int32_t kGrenade = 40004;
constexpr int32_t kMedkit = 40002;
constexpr float kNoTurn = std::numeric_limits<float>::quiet_NaN();

// A target that keeps the hits handed to it.
class CKnifeTarget : public CLivingObj {
 public:
  float GetHeight() override { return 115.0f; }
  int GetDamageMode() override { return kDamageModeHitPoints; }
  void AddDamage(const SDamagePara& record) override { m_Hits.push_back(record); }
  std::vector<SDamagePara> m_Hits;
};

class CItemRecord : public IBattleItemRecord {
 public:
  void GetBattleItems(std::vector<std::pair<int32_t, int32_t>>* out) override {
    for (const auto& item : m_Owned) out->push_back({item.first, item.second - m_Used[item.first]});
  }
  int32_t GetAvailable(int32_t itemId) override {
    const auto found = m_Owned.find(itemId);
    return found != m_Owned.end() ? found->second - m_Used[itemId] : 0;
  }
  void MarkUsed(int32_t itemId) override { ++m_Used[itemId]; }
  std::map<int32_t, int32_t> m_Owned;
  std::map<int32_t, int32_t> m_Used;
};

// A deployable unit of the monster type asked for.
class CUnit : public CLivingObj {
 public:
  int GetMonsterType() override { return 103; }
};

// The AI manager's part of the battle: units made and retired.
class CUnitBattle : public CRecordingBattle {
 public:
  using CRecordingBattle::CRecordingBattle;
  CLivingObj* CreateOwnedMonster(int32_t compound, const float*, float, int32_t session, int32_t team,
                                 int32_t owner) override {
    m_Made.push_back({compound, session, team, owner});
    return m_bRefuse ? nullptr : &m_unit;
  }
  void SuicideOwnedMonsters(int32_t owner, int type, CLivingObj* kept) override {
    m_Retired.push_back({owner, type});
    EXPECT_EQ(kept, &m_unit);
  }
  std::vector<std::vector<int32_t>> m_Made;
  std::vector<std::pair<int32_t, int>> m_Retired;
  bool m_bRefuse = false;
  CUnit m_unit;
};

class PlayerCombat : public WithDemoTables<PlayerOnDepot> {
 protected:
  void SetUp() override {
    WithDemoTables::SetUp();
    m_sounds.m_Record = m_battle.m_Record;
    m_sounds.m_pTables = s_pTables;
    g_PlayerNeighbours.battle = &m_sounds;
    g_GameNeighbours.battle = &m_neighbours;
    m_neighbours.m_bPlayerManager = true;
  }
  // A fighter on the ground, empty-handed, facing +z.
  void Stand() {
    ASSERT_EQ(Build(7.0f, 3.0f), 0) << m_log;
    Frames(20);
  }
  // The same with the carbine (10005) in hand and the passive skill.
  void StandArmed(const SPlayerItem& skill) {
    SPlayerInit init = PersonAt(7.0f, 3.0f);
    SGunInit gun = UsableGun(10005);
    gun.m_Parts.m_anValues[1] = 600;
    GiveGuns(&init, {gun}, 0, 255);
    if (skill.m_nEffectType >= 0) init.m_Equip.m_aSkills[skill.m_nEffectType] = skill;
    ASSERT_EQ(Build(init), 0) << m_log;
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
    Frames(20);
  }
  int Starts(const std::string& name) const {
    int n = 0;
    for (const std::string& event : m_sounds.m_LoopEvents) n += event == "start " + name ? 1 : 0;
    return n;
  }
  // A hostile target 1 m in front of the fighter.
  void PlaceTargetInFront() {
    const float* at = m_player->GetPositionRef();
    const float place[3] = {at[0], at[1], at[2] + kMetre};
    m_target.SetPosition(place);
    m_target.SetTeam(0);
    m_neighbours.m_RemotePlayers = {&m_target};
  }

  CTestPlayerBattle m_sounds{&m_map};
  CUnitBattle m_neighbours{&m_calls};
  CKnifeTarget m_target;
};


TEST_F(PlayerCombat, SprintNeedsTheStartStaminaAndIsBlockedOnceExhausted) {
  Stand();
  m_player->SetStamina(39.9f);
  EXPECT_EQ(m_player->SetSprint(true, false), 0);
  m_player->SetStamina(40.0f);
  EXPECT_EQ(m_player->SetSprint(true, false), 1);
  EXPECT_TRUE(m_player->IsStaminaShown());

  // 2 s of sprint at 20 per second empty it.
  m_player->SetMoveState(CActorPlayer::kMoveSprint);
  for (int i = 0; i < 21; ++i) m_player->UpdateStamina(0.1f);
  EXPECT_FLOAT_EQ(m_player->GetStamina(), 0.0f);
  EXPECT_TRUE(m_player->IsExhausted());
  m_player->SetMoveState(CActorPlayer::kMoveRun);
  EXPECT_EQ(m_player->SetSprint(true, false), 1);
  EXPECT_LT(m_player->GetTargetSpeed(), g_GameSettings.f_VTrun) << "slowed below a run";
  EXPECT_EQ(m_player->IsMoving(), 0);

  // Back at 10 per second: still blocked at 35, free from 40.
  for (int i = 0; i < 7; ++i) m_player->UpdateStamina(0.5f);
  EXPECT_TRUE(m_player->IsExhausted());
  m_player->UpdateStamina(0.5f);
  EXPECT_FLOAT_EQ(m_player->GetStamina(), 40.0f);
  EXPECT_FALSE(m_player->IsExhausted());
  EXPECT_TRUE(m_player->IsStaminaShown()) << "not above the start stamina";
  m_player->UpdateStamina(1.0f);
  EXPECT_FALSE(m_player->IsStaminaShown());
}

// The breathing of an exhausted player and the step sounds loop from one
// start each, whatever the number of frames; changing state stops them.
TEST_F(PlayerCombat, LoopingSoundsStartOnceAndStop) {
  Stand();
  m_player->SetStamina(0.0f);
  m_player->SetMoveState(CActorPlayer::kMoveSprint);
  m_player->UpdateStamina(0.1f);
  ASSERT_TRUE(m_player->IsExhausted());
  m_player->SetMoveState(CActorPlayer::kMoveRun);
  for (int i = 0; i < 30; ++i) {
    m_player->UpdateStamina(kFrame);
    m_player->UpdateStepSounds();
  }
  EXPECT_EQ(Starts("h_tied.ogg"), 1);
  EXPECT_EQ(Starts("h_running.ogg"), 1);
  EXPECT_GE(m_sounds.m_nLoopMoves, 29) << "the step sound follows the player";
  m_player->SetMoveState(CActorPlayer::kMoveSprint);
  m_player->UpdateStepSounds();
  m_player->UpdateStepSounds();
  EXPECT_EQ(Starts("h_sprinting.ogg"), 1);
  EXPECT_EQ(m_sounds.m_LoopEvents.back(), "start h_sprinting.ogg");
  EXPECT_EQ(m_sounds.m_LoopEvents[m_sounds.m_LoopEvents.size() - 2], "stop h_running.ogg");
  m_player->SetMoveState(CActorPlayer::kMoveIdle);
  m_player->UpdateStamina(5.0f);
  m_player->UpdateStepSounds();
  EXPECT_EQ(m_sounds.m_LoopEvents.back(), "stop h_sprinting.ogg");
  EXPECT_NE(std::find(m_sounds.m_LoopEvents.begin(), m_sounds.m_LoopEvents.end(), "stop h_tied.ogg"), m_sounds.m_LoopEvents.end());
  // Steady state: nothing more starts or stops.
  const size_t events = m_sounds.m_LoopEvents.size();
  Frames(30);
  EXPECT_EQ(m_sounds.m_LoopEvents.size(), events);
  // All of them stop at once (a dead player's step).
  m_player->SetMoveState(CActorPlayer::kMoveRun);
  m_player->UpdateStepSounds();
  m_player->StopLoopSounds();
  EXPECT_EQ(m_sounds.m_LoopEvents.back(), "stop h_running.ogg");
  m_player->StopLoopSounds();
  EXPECT_EQ(m_sounds.m_LoopEvents.size(), events + 2);
}

// Under bullet time the held weapon runs at the configured scale, at most
// 0.999; afterwards at 1.0 again.
TEST_F(PlayerCombat, BulletTimeSlowsTheHeldWeapon) {
  StandArmed(SPlayerItem());
  CBaseWeapon* gun = m_player->GetCurrentWeapon();
  m_neighbours.m_bBulletTime = true;
  Frame();
  EXPECT_FLOAT_EQ(gun->GetTimeScale(), 0.5f);
  m_neighbours.m_bBulletTime = false;
  Frame();
  EXPECT_FLOAT_EQ(gun->GetTimeScale(), 1.0f);
  g_GameSettings.f_Bullettime_SlowRatio = 1.5f;
  m_neighbours.m_bBulletTime = true;
  Frame();
  EXPECT_FLOAT_EQ(gun->GetTimeScale(), 0.999f);
}

// The recoil punch springs back to rest, within its limits.
TEST_F(PlayerCombat, ThePunchSpringsBack) {
  StandArmed(SPlayerItem());
  g_FormulaConstants.f_MaxPunchPitch = 2.0f;
  m_player->AddPunchPitch(0.1f);  // about 5.7 degrees
  Frame();
  EXPECT_LE(m_player->GetPunchPitch(), 2.0f * kPi / 180.0f + 1e-6f);
  Frames(60);
  EXPECT_NEAR(m_player->GetPunchPitch(), 0.0f, 1e-3f);
}

// Passive skill 12: a be-aimed notice loops the alarm, once, for 1.2 times
// the notice interval.
TEST_F(PlayerCombat, TheBeAimedAlarmLoopsForItsTime) {
  SPlayerItem alarm;
  alarm.Init(12, 1, 1, 1);
  StandArmed(alarm);
  // The notice (205) of a player of the battle starts it; a notice of
  // somebody unknown, or of another length, does not.
  m_neighbours.m_PlayersByNetId[7] = &m_target;
  const std::vector<uint8_t> notice = WriteRevivePointBody(0x1000003);
  std::vector<uint8_t> longer = notice;
  longer.push_back(0);
  for (const auto& refused : {std::make_pair(8, notice), std::make_pair(7, longer)}) {
    const std::string log = Quietly([&] {
      EXPECT_EQ(OnRequirePlayerBeAimed(refused.first, refused.second.data(), uint32_t(refused.second.size())), 0);
    });
    EXPECT_NE(log.find("refused"), std::string::npos);
  }
  EXPECT_EQ(m_player->GetBeAimedTime(), 0.0f);
  EXPECT_EQ(OnRequirePlayerBeAimed(7, notice.data(), uint32_t(notice.size())), 1);
  Frames(30);
  EXPECT_EQ(Starts("ui_aim_alarm.ogg"), 1);
  EXPECT_EQ(m_sounds.m_LoopEvents.back(), "start ui_aim_alarm.ogg");
  Frames(7);  // 1.23 s
  EXPECT_EQ(m_sounds.m_LoopEvents.back(), "stop ui_aim_alarm.ogg");
}

// Playing rules other than the endless ones credit n_ExpPerM / 60 each
// second in battle.
TEST_F(PlayerCombat, TimeInBattleEarnsExperience) {
  Stand();
  m_neighbours.m_nRulesType = 1;
  m_neighbours.m_nRulesState = 3;
  g_GameSettings.n_ExpPerM = 120;
  // Offline play earns nothing; a campaign fight does.
  Frames(31);
  EXPECT_EQ(m_player->GetStatistics().m_nTimeExp, 0);
  CallList calls;
  CRecordingPlayerLife life(&calls);
  life.m_nMode = 101;
  g_PlayerNeighbours.life = &life;
  Frames(31);
  EXPECT_EQ(m_player->GetStatistics().m_nTimeExp, 2);
  m_neighbours.m_nRulesType = 7;
  Frames(60);
  EXPECT_EQ(m_player->GetStatistics().m_nTimeExp, 2);
  g_PlayerNeighbours.life = nullptr;
}

// A player of another device finishes its switch when its messages say;
// the combat step leaves the switch pending.
TEST_F(PlayerCombat, ARemotePlayersSwitchWaitsForItsMessages) {
  SPlayerInit init;
  init.m_nUid = 77;
  init.m_nSessionId = 5;
  init.m_afRevivePosition[0] = 7.0f * kMetre;
  m_player = std::make_unique<CActorPlayer>();
  int32_t status = 0;
  m_log = Quietly([&] { status = m_player->Build(&init); });
  ASSERT_EQ(status, 0) << m_log;
  ASSERT_FALSE(m_player->IsLocalPlayer());
  ASSERT_EQ(m_player->SwitchWeapon(0, 0), 0);
  Frames(30);
  EXPECT_EQ(m_player->GetPendingPack(), 0);
  EXPECT_EQ(m_player->GetPendingPosition(), 0);
}

TEST_F(PlayerCombat, ATurnOf190DegreesGoesTheShortWay) {
  Stand();
  m_player->SetLookAngles(0.0f, 0.0f);
  m_player->StartTurnTo(kNoTurn, 190.0f * kPi / 180.0f, 2.0f * kPi);
  Frame();
  float pitch = 0.0f;
  float yaw = 0.0f;
  m_player->GetLookAngles(&pitch, &yaw);
  EXPECT_NEAR(yaw, -2.0f * kPi * kFrame, 1e-4f);
  EXPECT_TRUE(m_player->IsAutoTurning());
  Frames(20);
  m_player->GetLookAngles(&pitch, &yaw);
  EXPECT_FALSE(m_player->IsAutoTurning());
  EXPECT_NEAR(yaw, -170.0f * kPi / 180.0f, 1e-4f);
  EXPECT_FLOAT_EQ(pitch, 0.0f);
  // The "Weapon" dummy points along the view.
  float weapon[3];
  float view[3];
  m_player->GetWeaponPointDirection(weapon);
  m_player->GetViewDirection(view);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(weapon[k], view[k], 1e-4f) << k;
}

TEST_F(PlayerCombat, AnIdleViewLevelsItself) {
  g_GameSettings.f_PlayerAutoLevelTime = 1.0f;
  Stand();
  m_player->SetLookAngles(0.5f, 0.3f);
  m_player->ResetViewLevelling();
  m_player->UpdateViewLevelling(0.9f);
  EXPECT_FALSE(m_player->IsViewLevelling());
  m_player->UpdateViewLevelling(0.2f);
  ASSERT_TRUE(m_player->IsViewLevelling());
  for (int i = 0; i < 40 && m_player->IsViewLevelling(); ++i) m_player->UpdateViewLevelling(kFrame);
  float pitch = 1.0f;
  float yaw = 0.0f;
  m_player->GetLookAngles(&pitch, &yaw);
  EXPECT_EQ(pitch, 0.0f);
  EXPECT_FLOAT_EQ(yaw, 0.3f);
  EXPECT_FALSE(m_player->IsViewLevelling());
  // Looking around starts the idle time again.
  m_player->UpdateViewLevelling(0.9f);
  ASSERT_EQ(m_player->Look(5.0f, 0.0f), 1);
  m_player->UpdateViewLevelling(0.2f);
  EXPECT_FALSE(m_player->IsViewLevelling());
}

TEST_F(PlayerCombat, TheGunInHandAndTheArmourWornSetThePace) {
  SPlayerInit init = PersonAt(7.0f, 3.0f);
  // The shotgun slows its holder down by 5 %.
  GiveGuns(&init, {UsableGun(10003)}, 0, 255);
  SPlayerBag* bag = init.m_Equip.GetOrCreateBag(0);
  bag->m_anArmorIds[0] = 20001;
  bag->m_anArmorIds[2] = 20003;
  // Helmet +10 %, shoes -20 %, no vest; entries of other packs do nothing.
  SCarriedItem helmet;
  helmet.m_nItemId = 20001;
  helmet.m_nValue2 = 10;
  SCarriedItem shoes = helmet;
  shoes.m_nItemId = 20003;
  shoes.m_nValue2 = -20;
  SCarriedItem spare = helmet;
  spare.m_nItemId = 20009;
  spare.m_nValue2 = 50;
  init.m_Equip.m_Items = {helmet, shoes, spare};
  g_FormulaConstants.n_PlayerDefaultMoveSpeedPercentInt = 90;
  ASSERT_EQ(Build(init), 0) << m_log;
  const CBaseWeapon* gun = m_player->GetCurrentWeapon();
  ASSERT_NE(gun, nullptr);
  ASSERT_LT(gun->GetMoveSpeedFactor(), 1.0f);
  const float expected = gun->GetMoveSpeedFactor() * 1.1f * 0.8f * 0.9f;
  EXPECT_NEAR(m_player->GetSpeedFactor(), expected, 1e-5f);
  EXPECT_NEAR(m_player->GetMoveSpeedFor(CActorPlayer::kMoveWalk, CActorPlayer::kStand),
              g_GameSettings.f_VTwalk * expected, 1e-4f);
}

// Raising and lowering the sights of a zooming gun takes its aim time (the
// quick-aim skill of 25 shortens the raising to 1 / 1.25 of it): no weapon
// switch meanwhile, and no raising again while they are lowered. A gun
// without a zoom, or without a time, aims at once.
TEST_F(PlayerCombat, TheSightsTakeTheirAimTimeToRaiseAndToLower) {
  SPlayerItem quickAim;
  quickAim.Init(21, 25, 25, 1);
  ASSERT_NO_FATAL_FAILURE(StandArmed(quickAim));
  CBaseWeapon* gun = m_player->GetCurrentWeapon();
  auto* desc = const_cast<SBaseWeaponDesc*>(gun->GetWeaponDesc());
  ASSERT_NE(desc, nullptr);
  desc->m_fZoomValue = 2.0f;
  desc->m_fAimTime = 0.55f;

  ASSERT_EQ(m_player->StartAim(), 1);
  EXPECT_TRUE(m_player->IsAiming());
  EXPECT_NEAR(m_player->GetAimInTimer(), 0.44f, 1e-5f);
  EXPECT_EQ(m_player->ToggleWeapon(true), 1);
  EXPECT_EQ(m_player->GetCurrentWeapon(), gun);
  const int raised = FramesUntil(30, [&] { return m_player->GetAimInTimer() < 0.0f; });
  EXPECT_EQ(raised, 14);  // 0.44 s of 1/30 s frames
  EXPECT_EQ(m_player->GetAimInTimer(), -1.0f);

  m_player->SetAim(0);
  EXPECT_NEAR(m_player->GetAimOutTimer(), 0.55f, 1e-5f);
  EXPECT_EQ(m_player->StartAim(), 0);
  EXPECT_FALSE(m_player->IsAiming());
  const int lowered = FramesUntil(30, [&] { return m_player->GetAimOutTimer() < 0.0f; });
  EXPECT_EQ(lowered, 17);
  EXPECT_EQ(m_player->StartAim(), 1);

  // Without a zoom the sights come and go at once; a respawn forgets the
  // timers.
  m_player->SetAim(0);
  Frames(17);
  desc->m_fZoomValue = -1.0f;
  ASSERT_EQ(m_player->StartAim(), 1);
  EXPECT_EQ(m_player->GetAimInTimer(), -1.0f);
  m_player->SetAim(0);
  EXPECT_EQ(m_player->GetAimOutTimer(), -1.0f);
  desc->m_fZoomValue = 2.0f;
  m_player->SetAim(1);
  ASSERT_GT(m_player->GetAimInTimer(), 0.0f);
  m_player->ResetForRespawn();
  EXPECT_EQ(m_player->GetAimInTimer(), -1.0f);
  EXPECT_EQ(m_player->GetAimOutTimer(), -1.0f);
}

// A script's placement and an aim system at work keep the pitch; a turn
// that is over ends the placement.
TEST_F(PlayerCombat, APlacementOrTheAimSystemAtWorkKeepsThePitch) {
  g_GameSettings.f_PlayerAutoLevelTime = 1.0f;
  CTestTeach teach;
  m_neighbours.m_pTeach = &teach;
  Stand();
  CAimSystem aim;
  const auto pitchAfterIdling = [&] {
    m_player->SetLookAngles(0.5f, 0.3f);
    m_player->ResetViewLevelling();
    for (int i = 0; i < 60; ++i) m_player->UpdateViewLevelling(kFrame);
    float pitch = 0.0f;
    float yaw = 0.0f;
    m_player->GetLookAngles(&pitch, &yaw);
    return pitch;
  };
  teach.m_nTurnFlag = 1;
  EXPECT_EQ(pitchAfterIdling(), 0.5f);
  teach.m_nTurnFlag = 0;
  aim.SetMode(CAimSystem::kModePullHover);
  EXPECT_EQ(pitchAfterIdling(), 0.5f);
  aim.SetMode(CAimSystem::kModeIdle);
  EXPECT_LT(pitchAfterIdling(), 0.5f);
  // No turn running: the frame ends a placement.
  teach.m_nTurnFlag = 1;
  Frame();
  EXPECT_EQ(teach.m_nTurnFlag, 0);
  m_neighbours.m_pTeach = nullptr;
}

// With no weapon in hand and nobody in reach the fire button plays the
// error sound and no strike starts.
TEST_F(PlayerCombat, EmptyHandedFireWithoutATargetIsRefused) {
  Stand();
  ASSERT_EQ(m_player->GetCurrentWeapon(), nullptr);
  m_sounds.m_Sounds.clear();
  EXPECT_EQ(m_player->StartFire(), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(m_sounds.m_Sounds, std::vector<std::string>{"ui_error.ogg"});
  EXPECT_FLOAT_EQ(m_player->GetKnifeStrikeTimer(), -1.0f);
  EXPECT_TRUE(m_room.m_Messages.empty());
}

// The strike lands once, 3 s after the button; the knife's damage is
// never below 1.
TEST_F(PlayerCombat, TheKnifeStrikesOnceAfterItsTimerAndDealsAtLeastOne) {
  struct SCase {
    float configured;
    float dealt;
  } const cases[] = {{0.4f, 1.0f}, {1.0f, 1.0f}, {20.0f, 20.0f}};
  Stand();
  PlaceTargetInFront();
  for (const SCase& c : cases) {
    g_GameSettings.f_Player_DefaultKnife_Damage = c.configured;
    m_target.m_Hits.clear();
    Frames(310);  // the last cooldown (10 s) is over
    ASSERT_EQ(m_player->StartFire(), 0) << c.configured;
    EXPECT_FLOAT_EQ(m_player->GetKnifeStrikeTimer(), 3.0f);
    Frames(89);
    EXPECT_TRUE(m_target.m_Hits.empty());
    Frames(2);
    ASSERT_EQ(m_target.m_Hits.size(), 1u) << c.configured;
    EXPECT_FLOAT_EQ(m_target.m_Hits[0].m_fDamage, c.dealt) << c.configured;
    EXPECT_EQ(m_target.m_Hits[0].m_nDamageClass, 2);
    EXPECT_EQ(m_target.m_Hits[0].m_AttackerCRID, m_player->GetObjectId());
  }
  // Action 5 to every other player.
  ASSERT_FALSE(m_room.m_Messages.empty());
  const std::vector<uint8_t> body = {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(m_room.m_Messages.back().body, body);
  // In its cooldown the knife is refused.
  EXPECT_EQ(m_player->StartKnife(), 0);
}

// Passive skill 22 strikes on its own at a target in reach, one charge a
// strike.
TEST_F(PlayerCombat, TheAutomaticKnifeStrikesWhenItCan) {
  SPlayerItem knife;
  knife.Init(22, 1, 1, 2);
  StandArmed(knife);
  const int32_t uses = m_player->GetPassiveSkills().GetUses(22);
  EXPECT_FLOAT_EQ(m_player->GetKnifeStrikeTimer(), -1.0f);
  PlaceTargetInFront();
  Frame();
  EXPECT_FLOAT_EQ(m_player->GetKnifeStrikeTimer(), 3.0f);
  EXPECT_EQ(m_player->GetPassiveSkills().GetUses(22), uses - 1);
}

// A won match pays the end-of-match pop skill; in a real-time match the
// team pop skill of the fighter and of each friend (never a foe's) adds
// to it. Offline play pays nothing.
TEST_F(PlayerCombat, AWonMatchPaysTheEndOfMatchPopWithTheFriendsShareInRealTime) {
  SPlayerInit init = PersonAt(7.0f, 3.0f);
  init.m_Equip.m_aSkills[28].Init(28, 5, 5, 1);
  init.m_Equip.m_aSkills[31].Init(31, 2, 2, 1);
  ASSERT_EQ(Build(init), 0) << m_log;
  m_player->SetTeam(1);
  SPlayerEquipInfo mateSkills;
  mateSkills.m_aSkills[31].Init(31, 3, 3, 1);
  SPlayerEquipInfo foeSkills;
  foeSkills.m_aSkills[31].Init(31, 40, 40, 1);
  CActorPlayer mate;
  CActorPlayer foe;
  mate.CopyEquipInfo(mateSkills);
  foe.CopyEquipInfo(foeSkills);
  mate.SetTeam(1);
  foe.SetTeam(2);
  m_neighbours.m_RemotePlayers = {&mate, &foe};
  CallList calls;
  CRecordingPlayerLife life(&calls);
  g_PlayerNeighbours.life = &life;
  const struct {
    int mode;
    int32_t pop;
  } cases[] = {{0, 0}, {101, 5}, {301, 5 + 2 + 3}};
  for (const auto& c : cases) {
    life.m_nMode = c.mode;
    EXPECT_EQ(m_player->AddEndOfMatchPop(), c.pop) << c.mode;
  }
  m_neighbours.m_RemotePlayers.clear();
  g_PlayerNeighbours.life = nullptr;
}

// Kind 3 deploys a unit of the monster row the item names (compound id
// x 10) with the AI manager; the new unit retires the owner's older ones and
// uses one item. A row without its monster gives id -10; a unit not made
// uses nothing.
TEST_F(PlayerCombat, ADeployableItemMakesItsUnit) {
  TableTestFiles files;
  CTableMng tables;
  const auto row = [](std::vector<std::pair<int, std::string>> cells, size_t width) {
    std::vector<std::string> out(width);
    for (const auto& cell : cells) out[static_cast<size_t>(cell.first)] = cell.second;
    return out;
  };
  // Units 50001 (monster 1053) and 50002 (monster 999, no row), cooldown 5 s.
  const std::string items = files.WriteRows("Item.txt", {row({{0, "ItemID"}}, 12),
                                                         row({{0, "50001"}, {3, "3"}, {8, "5"}, {9, "1053"}}, 12),
                                                         row({{0, "50002"}, {3, "3"}, {8, "5"}, {9, "999"}}, 12)});
  const std::string monsters =
      files.WriteRows("Monsters.txt", {row({{0, "MonsterID"}}, 86), row({{0, "1053"}, {4, "101"}}, 86)});
  ASSERT_EQ(tables.AddTable("Item.txt", new CExcelItem(0, items.c_str(), nullptr)), 1);
  ASSERT_EQ(tables.AddTable("Monsters.txt", new CExcelMonsters(0, monsters.c_str(), nullptr)), 1);
  Stand();
  m_sounds.m_pTables = &tables;
  ASSERT_EQ(m_player->AddPickedBattleItem(50001, 2), 1);
  ASSERT_EQ(m_player->AddPickedBattleItem(50002, 1), 1);
  // Without the AI manager the use passes its count test and makes nothing.
  EXPECT_EQ(m_player->UseBattleItem(0), 1);
  EXPECT_TRUE(m_neighbours.m_Made.empty());
  EXPECT_EQ(m_player->GetBattleItemCount(50001), 2);

  m_neighbours.m_bAIManager = true;
  Frames(151);  // the cooldown of 5 s
  EXPECT_EQ(m_player->UseBattleItem(0), 1);
  ASSERT_EQ(m_neighbours.m_Made.size(), 1u);
  EXPECT_EQ(m_neighbours.m_Made[0], (std::vector<int32_t>{10530, -1, m_player->GetTeam(), m_player->GetObjectId()}));
  EXPECT_EQ(m_neighbours.m_Retired, (std::vector<std::pair<int32_t, int>>{{m_player->GetObjectId(), 103}}));
  EXPECT_EQ(m_player->GetBattleItemCount(50001), 1);

  m_neighbours.m_bRefuse = true;
  EXPECT_EQ(m_player->UseBattleItem(1), 1);
  ASSERT_EQ(m_neighbours.m_Made.size(), 2u);
  EXPECT_EQ(m_neighbours.m_Made[1][0], -10);
  EXPECT_EQ(m_player->GetBattleItemCount(50002), 1);
  m_sounds.m_pTables = s_pTables;
}

TEST_F(PlayerCombat, AnItemInItsCooldownIsRefusedAndKeepsItsCount) {
  Stand();
  ASSERT_EQ(m_player->AddPickedBattleItem(kGrenade, 2), 1);
  ASSERT_EQ(m_player->GetBattleItems().size(), 1u);
  EXPECT_EQ(m_player->UseBattleItem(0), 1);
  EXPECT_FLOAT_EQ(m_player->GetBattleItemCooldown(kGrenade), 0.4f);
  // No battle objects to throw into: nothing is used.
  EXPECT_EQ(m_player->GetBattleItemCount(kGrenade), 2);
  EXPECT_EQ(m_player->UseBattleItem(0), 0);
  EXPECT_EQ(m_player->GetBattleItemCount(kGrenade), 2);
  Frames(13);
  EXPECT_FLOAT_EQ(m_player->GetBattleItemCooldown(kGrenade), -1.0f);
  EXPECT_EQ(m_player->GetBattleItems()[0].m_bJustReady, 1);
  EXPECT_EQ(m_player->UseBattleItem(0), 1);
  EXPECT_EQ(m_player->UseBattleItem(1), 0) << "outside the list";
}

// A use refused because no item is left does not start the cooldown.
TEST_F(PlayerCombat, AnEmptyItemStartsNoCooldown) {
  Stand();
  ASSERT_EQ(m_player->AddPickedBattleItem(kGrenade, 0), 1);
  EXPECT_EQ(m_player->UseBattleItem(0), 0);
  EXPECT_FLOAT_EQ(m_player->GetBattleItemCooldown(kGrenade), -1.0f);
  EXPECT_EQ(m_player->AddPickedBattleItem(kGrenade, -1), 0);
  EXPECT_EQ(m_player->AddPickedBattleItem(99999, 1), 0);
}

// The record's items come first, picked ones of the same id add to them;
// using takes a picked one first, and an empty picked entry stops the use.
TEST_F(PlayerCombat, ItemsOfTheRecordAndPickedOnesAreCountedAndUsed) {
  Stand();
  CItemRecord record;
  record.m_Owned = {{kMedkit, 1}, {kGrenade, 2}};
  m_player->SetBattleItemRecord(&record);
  ASSERT_EQ(m_player->AddPickedBattleItem(kGrenade, 1), 1);
  const auto& list = m_player->GetBattleItems();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_nItemId, kMedkit);
  EXPECT_EQ(list[1].m_nItemId, kGrenade);
  EXPECT_EQ(list[1].m_nCount, 3);
  EXPECT_EQ(m_player->ConsumeBattleItem(kGrenade), 1);
  EXPECT_EQ(record.m_Used[kGrenade], 0);
  EXPECT_EQ(m_player->ConsumeBattleItem(kGrenade), 1);
  EXPECT_EQ(record.m_Used[kGrenade], 1);
  EXPECT_EQ(m_player->GetBattleItemCount(kGrenade), 1);
  // Selection stays inside the list; next and previous wrap when asked.
  EXPECT_EQ(m_player->SelectBattleItem(2), 0);
  EXPECT_EQ(m_player->SelectBattleItem(1), 1);
  m_player->SelectNextBattleItem(false);
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 1);
  m_player->SelectNextBattleItem(true);
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 0);
  m_player->SelectPreviousBattleItem(true);
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 1);
  m_player->SetBattleItemRecord(nullptr);
}

}  // namespace
