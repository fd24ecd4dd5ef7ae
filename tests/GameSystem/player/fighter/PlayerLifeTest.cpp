// The fighter's damage, death and revive on the depot map, in frames of
// 1/30 s (the manual clock): the amount's way through hit part, armour and
// defence, the protection after a revive, the hit sounds, regeneration and
// heartbeat; the death's notices and broadcasts; the dead-state step and
// the revive in each mode; the revive point asked of the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Actor/src/living/IAIBrain.h"
#include "Actor/src/living/SLivingObjInit.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/player/RecordingPlayerLife.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/VIPMessages.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// An attacker of the tests: a plain living object with a runtime id.
class CAttacker : public CLivingObj {
 public:
  uint8_t GetType() override { return GAMEOBJ_TYPE_OTHER; }
};

// A fighter with a third-person body point "Target_Body" one metre above
// its feet.
class CBodyPlayer : public CActorPlayer {
 public:
  bool GetBodyPoint(uint32_t name, float* out) override {
    if (name != Engine::HashName("Target_Body")) return false;
    const float* position = GetPositionRef();
    out[0] = position[0];
    out[1] = position[1] + 64.0f;
    out[2] = position[2];
    return true;
  }
};

// A camera that is free once detached, and records where it looks.
class CFreeCamera : public CTestPlayerCamera {
 public:
  bool GetWorldPosition(float* out) override {
    for (int i = 0; i < 3; ++i) out[i] = m_afPlace[i];
    return true;
  }
  void MoveFreeTo(const float* point) override {
    if (m_pActor != nullptr) return;
    for (int i = 0; i < 3; ++i) m_afPlace[i] = point[i];
  }
  void LookFreeAt(const float* point) override {
    if (m_pActor == nullptr) m_fLookedAtY = point[1];
  }
  float m_afPlace[3] = {0.0f, 0.0f, 0.0f};
  float m_fLookedAtY = -1.0f;
};

// A brain that only makes its fighter a bot.
class CIdleBrain : public IAIBrain {
 public:
  int32_t Build(int32_t, CLivingObj*, int32_t) override { return 0; }
  void Release() override {}
  void Update(float) override {}
  void SecondStep(float) override {}
  void RemoteStep(float) override {}
  void OnHit(const SDamagePara&) override {}
  void OnDeath(const SDamagePara&) override {}
  void Command(const SAICommand&, int32_t) override {}
  int32_t GetCurrentAction() override { return 0; }
  int32_t GetStateValue() override { return 0; }
  bool IsRemote() override { return false; }
  uint32_t GetOwnerPSID() override { return 0; }
};

struct SAffirm {
  SDamagePara record;
  float hitPoints = 0.0f;
  uint8_t dead = 0;
};

struct SDeadNotice {
  uint8_t kind = 0;
  int32_t killer = -1;
  int32_t victim = -1;
};

}  // namespace

class PlayerLife : public PlayerOnDepot {
 protected:
  void SetUp() override {
    g_FormulaConstants = SFormulaConstants();
    PlayerOnDepot::SetUp();
    g_FormulaConstants.f_HealthPoint = 1000.0f;
    g_PlayerNeighbours.life = &m_life;
    g_GameNeighbours.battle = &m_rules;
    g_GameNeighbours.ui = &m_ui;
  }
  void TearDown() override {
    m_player.reset();
    m_victim.reset();
    for (auto& attacker : m_attackers) attacker->Release();
    m_attackers.clear();
    PlayerOnDepot::TearDown();
  }

  // A local fighter whose pack 0 wears body armour: the vest's entry in
  // the loadout, as the player record gives it, with the armour points left
  // of 100 (worn out unless given).
  // The local fighter of a real-time battle (mode 301) whose host is
  // player 5.
  void BuildRealTimeClient() {
    m_life.m_nMode = 301;
    m_rules.m_nRulesType = 100;
    m_room.m_bHost = false;
    m_room.m_nHostNetId = 5;
    BuildLocal();
  }
  template <class TPlayer = CActorPlayer>
  void BuildLocal(const std::vector<SPlayerItem>& skills = {}, int32_t vestPoints = 0) {
    SPlayerInit init;
    for (const SPlayerItem& skill : skills) init.m_Equip.m_aSkills[skill.m_nEffectType] = skill;
    init.m_nUid = 77;
    init.m_afRevivePosition[0] = 7.0f * kMetre;
    init.m_Equip.GetOrCreateBag(0)->m_anArmorIds[1] = 20001;
    SCarriedItem vest;
    vest.m_nItemId = 20001;
    vest.m_nKind = 1;
    vest.m_nCount1 = vestPoints;
    init.m_Equip.m_Items.push_back(vest);
    m_player = std::make_unique<TPlayer>();
    int32_t status = 0;
    m_log = Quietly([&] { status = m_player->Build(&init); });
    ASSERT_EQ(status, 0) << m_log;
    CActorPlayer::SetLocalPlayer(m_player.get());
  }

  CAttacker* MakeAttacker() {
    m_attackers.push_back(std::make_unique<CAttacker>());
    SLivingObjInit init;
    EXPECT_EQ(m_attackers.back()->Build(&init, kNoCRID), 0);
    return m_attackers.back().get();
  }

  static SDamagePara Hit(float amount, int hitPart = SDamagePara::kHitTrunk, const CLivingObj* owner = nullptr) {
    SDamagePara record;
    record.m_fDamage = amount;
    record.m_dwFlags = 0;
    record.m_nHitPart = hitPart;
    record.m_nAttackerLevel = 1;
    if (owner != nullptr) {
      record.m_AttackerCRID = record.m_OwnerCRID = static_cast<int32_t>(const_cast<CLivingObj*>(owner)->GetCRID());
    }
    return record;
  }

  void Kill(const CLivingObj* owner = nullptr) {
    m_log = Quietly([&] { m_player->TakeDamage(Hit(1.0e4f, SDamagePara::kHitTrunk, owner)); });
  }

  std::vector<CRecordingRoom::SMessage> Sent(uint16_t id) const {
    std::vector<CRecordingRoom::SMessage> sent;
    for (const auto& message : m_room.m_Messages) {
      if (message.id == id) sent.push_back(message);
    }
    return sent;
  }

  static SAffirm ReadAffirm(const CRecordingRoom::SMessage& message) {
    SAffirm affirm;
    EXPECT_TRUE(ReadWholeGameMessageBody(message.body.data(), static_cast<uint32_t>(message.body.size()),
                                         [&](CSerializer& in) {
                                           affirm.record.Serialize(in);
                                           in.F32(affirm.hitPoints);
                                           in.U8(affirm.dead);
                                         }));
    return affirm;
  }

  static SDeadNotice ReadDeadNotice(const CRecordingRoom::SMessage& message) {
    SDeadNotice notice;
    int32_t weapon = 0;
    int32_t icon = 0;
    uint8_t head = 0;
    uint8_t melee = 0;
    EXPECT_TRUE(ReadGameMessageBody(message.body.data(), static_cast<uint32_t>(message.body.size()), 19,
                                    [&](CSerializer& in) {
                                      in.U8(notice.kind);
                                      in.I32(notice.killer);
                                      in.I32(notice.victim);
                                      in.U8(head);
                                      in.U8(melee);
                                      in.I32(weapon);
                                      in.I32(icon);
                                    }));
    return notice;
  }

  bool Called(const std::string& call) const { return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end(); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call)); }

  CRecordingPlayerLife m_life{&m_calls};
  CRecordingBattle m_rules{&m_calls};
  CRecordingUI m_ui{&m_calls};
  std::unique_ptr<CActorPlayer> m_victim;
  std::vector<std::unique_ptr<CAttacker>> m_attackers;
};

// The amount after hit part and armour, as the hit points and the armour
// show it (defence 0, so the defence formula keeps the amount).
TEST_F(PlayerLife, HitPartsAndArmourShapeTheAmount) {
  BuildLocal();
  struct SCase {
    const char* name;
    int hitPart;
    uint32_t flags;
    int kind;
    int pierce;
    float amount;
    int32_t durability;
    float taken;
    int32_t durabilityAfter;
  } const cases[] = {
      {"trunk, worn-out vest", 0, 0, 0, 0, 20.0f, 0, 20.0f, 0},
      {"head shot doubles it", 1, 0, 0, 0, 20.0f, 0, 40.0f, 0},
      {"blast on a bare head", 1, SDamagePara::kFlagBlast, 0, 0, 50.0f, 0, 100.0f, 0},
      {"vest of 30 against 50 absorbed", 0, 0, 0, 0, 62.5f, 30, 32.5f, 0},
      {"vest absorbs", 0, 0, 0, 0, 10.0f, 100, 2.0f, 92},
      {"piercing bullet wears the vest only", 0, 0, 0, 1, 10.0f, 100, 10.0f, 92},
      {"only bullets pierce", 0, 0, 2, 1, 10.0f, 100, 2.0f, 92},
      {"an amount too small to absorb", 0, 0, 0, 0, 1.0f, 0, 0.2f, 0},
      {"arm", 2, 0, 0, 0, 20.0f, 0, 10.0f, 0},
  };
  for (const SCase& c : cases) {
    m_player->SetHP(m_player->GetMaxHP());
    m_player->SetArmourDurability(0, 1, c.durability);
    SDamagePara hit = Hit(c.amount, c.hitPart);
    hit.m_dwFlags = c.flags;
    hit.m_nSourceKind = c.kind;
    hit.m_bPierceArmor = c.pierce;
    EXPECT_EQ(m_player->TakeDamage(hit), 1) << c.name;
    EXPECT_NEAR(m_player->GetMaxHP() - m_player->GetHP(), c.taken, 1e-3f) << c.name;
    EXPECT_EQ(m_player->GetArmourDurability(0, 1), c.durabilityAfter) << c.name;
    ASSERT_FALSE(m_room.m_Messages.empty()) << c.name;
    const SAffirm affirm = ReadAffirm(m_room.m_Messages.back());
    EXPECT_NEAR(affirm.record.m_fDamage, c.taken, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(affirm.hitPoints, m_player->GetHP()) << c.name;
  }
  EXPECT_EQ(Sent(kMsgSyncPlayerDamageAffirm).size(), std::size(cases));
}

TEST_F(PlayerLife, TheVestWearsItsLoadoutPointsAndANewLifeRestoresThem) {
  BuildLocal({}, 100);
  ASSERT_NE(m_player->GetVestItem(), nullptr);
  EXPECT_EQ(m_player->GetHelmetItem(), nullptr);
  EXPECT_EQ(m_player->GetShoesItem(), nullptr);
  EXPECT_EQ(m_player->TakeDamage(Hit(10.0f)), 1);
  EXPECT_NEAR(m_player->GetMaxHP() - m_player->GetHP(), 2.0f, 1e-3f);
  EXPECT_EQ(m_player->GetVestItem()->m_nCount1, 92);
  // A head without a helmet takes it all.
  m_player->SetHP(m_player->GetMaxHP());
  EXPECT_EQ(m_player->TakeDamage(Hit(10.0f, SDamagePara::kHitHead)), 1);
  EXPECT_NEAR(m_player->GetMaxHP() - m_player->GetHP(), 20.0f, 1e-3f);
  Quietly([&] { m_player->ResetForRespawn(); });
  EXPECT_EQ(m_player->GetVestItem()->m_nCount1, 100);
}

TEST_F(PlayerLife, DefenceAndLevelFollowTheModeAndTheParts) {
  g_FormulaConstants.n_PlayerDefaultHeadDefence = 5;
  g_FormulaConstants.n_PlayerDefaultBodyDefence = 7;
  g_FormulaConstants.n_PlayerDefaultLegDefence = 9;
  BuildLocal();
  EXPECT_EQ(m_player->GetDefence(1), 5);
  EXPECT_EQ(m_player->GetDefence(0), 7);
  EXPECT_EQ(m_player->GetDefence(2), 7);
  EXPECT_EQ(m_player->GetDefence(3), 9);
  EXPECT_EQ(m_player->GetDefence(4), 0);
  EXPECT_EQ(m_player->GetLevel(), 1);
  m_life.m_nMode = 301;
  EXPECT_EQ(m_player->GetLevel(), g_FormulaConstants.n_AttackerRank_PVP);
}

TEST_F(PlayerLife, ReviveProtectionRefusesHitsAndSendsNothing) {
  BuildLocal();
  m_player->SetReviveProtection(3.01f);
  EXPECT_EQ(m_player->TakeDamage(Hit(50.0f)), 0);
  EXPECT_FLOAT_EQ(m_player->GetHP(), m_player->GetMaxHP());
  EXPECT_TRUE(Sent(kMsgSyncPlayerDamageAffirm).empty());
  EXPECT_TRUE(m_battle.m_Sounds.empty());
  // The protection runs out with the frames; then hits count again.
  Frames(91);
  EXPECT_LT(m_player->GetReviveProtection(), 0.0f);
  EXPECT_EQ(m_player->TakeDamage(Hit(50.0f)), 1);
}

// A rage meter that counts the ends of bullet time.
class CDeactivationCount : public IRageSystem {
 public:
  int GetState() override { return kRageBulletTime; }
  void SetState(int) override {}
  void SetRageValue(float) override {}
  void FillRage() override {}
  float GetMaxRage() override { return 100.0f; }
  void Deactivate() override { ++m_nDeactivations; }
  int m_nDeactivations = 0;
};

TEST_F(PlayerLife, OnlySurvivedHitsPlayASoundAndDelayRegeneration) {
  BuildLocal();
  CAttacker* attacker = MakeAttacker();
  EXPECT_EQ(m_player->TakeDamage(Hit(100.0f, 0, attacker)), 1);
  ASSERT_EQ(m_battle.m_Sounds.size(), 1u);
  EXPECT_EQ(m_battle.m_Sounds[0].rfind("h_be_injured", 0), 0u) << m_battle.m_Sounds[0];
  EXPECT_FLOAT_EQ(m_player->GetRegenerationDelay(), g_FormulaConstants.f_PlayerHPRecDelay);
  EXPECT_EQ(m_player->GetAttackers(), std::vector<CRID>{attacker->GetCRID()});
  EXPECT_TRUE(Called("life AddRage 100"));

  // Regeneration waits for the delay, then heals until full and forgets
  // the attackers.
  const float hurt = m_player->GetHP();
  Frames(59);
  EXPECT_FLOAT_EQ(m_player->GetHP(), hurt);
  Frames(90);
  EXPECT_FLOAT_EQ(m_player->GetHP(), m_player->GetMaxHP());
  EXPECT_TRUE(m_player->GetAttackers().empty());

  m_player->SetHP(10.0f);
  const float delay = m_player->GetRegenerationDelay();
  // His death ends his bullet time.
  CDeactivationCount rage;
  m_rules.m_pRage = &rage;
  Kill();
  m_rules.m_pRage = nullptr;
  EXPECT_EQ(rage.m_nDeactivations, 1);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kDead);
  EXPECT_TRUE(m_player->IsDead());
  EXPECT_EQ(m_battle.m_Sounds.size(), 1u);
  EXPECT_FLOAT_EQ(m_player->GetRegenerationDelay(), delay);
}

TEST_F(PlayerLife, TheHeartbeatLoopsOnceInTheLowestBand) {
  BuildLocal();
  m_player->SetHP(m_player->GetMaxHP() * 0.05f);
  EXPECT_EQ(m_player->GetDamageThresholdLevel(), 0);
  Frames(5);
  EXPECT_EQ(m_battle.LoopEvents("start h_heartbeat.ogg"), 1);
  m_player->SetHP(m_player->GetMaxHP() * 0.2f);
  EXPECT_EQ(m_player->GetDamageThresholdLevel(), 1);
  Frame();
  EXPECT_EQ(m_battle.LoopEvents("stop h_heartbeat.ogg"), 1);
  // A fighter that goes takes its looping sounds with it.
  m_player->SetHP(m_player->GetMaxHP() * 0.05f);
  Frame();
  EXPECT_EQ(m_battle.LoopEvents("start h_heartbeat.ogg"), 2);
  m_player.reset();
  EXPECT_EQ(m_battle.LoopEvents("stop h_heartbeat.ogg"), 2);
}

TEST_F(PlayerLife, ACampaignDeathRevivesSevenSecondsLaterProtected) {
  m_life.m_nMode = 101;
  BuildLocal();
  Kill();
  ASSERT_EQ(m_player->GetLifeState(), CActorPlayer::kDead);
  const int frames = FramesUntil(400, [&] { return m_player->GetLifeState() == CActorPlayer::kAlive; });
  EXPECT_EQ(frames, 210);
  EXPECT_FALSE(m_player->IsDead());
  EXPECT_NEAR(m_player->GetReviveProtection(), 3.01f, 1e-4f);
  EXPECT_FLOAT_EQ(m_player->GetHP(), m_player->GetMaxHP());
  EXPECT_EQ(m_player->GetStatistics().m_nRevives, 1);
  EXPECT_EQ(m_player->GetStatistics().m_nDeaths, 1);
  EXPECT_TRUE(Called("life ShowDeathResult"));
  ASSERT_EQ(Sent(kMsgSyncPlayerRevive).size(), 1u);
  EXPECT_EQ(Sent(kMsgSyncPlayerRevive)[0].target, -1);
}

TEST_F(PlayerLife, ARevivePointOfTheTeamIsTaken) {
  m_life.m_nMode = 201;
  CRecordingBattleWorld world(&m_calls);
  world.m_bRevivePoints = true;
  world.m_afRevivePosition[0] = 12.0f * kMetre;
  g_GameNeighbours.battleWorld = &world;
  BuildLocal();
  Kill();
  Frames(210);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kAlive);
  // Offline-style modes put the local fighter in the blue team.
  EXPECT_TRUE(Called("world ChooseRevivePoint 2 -1"));
  EXPECT_NEAR(m_player->GetPositionRef()[0], 12.0f * kMetre, 1.0f);
  g_GameNeighbours.battleWorld = nullptr;
}

TEST_F(PlayerLife, ARealTimeClientAsksTheHostThenRevivesAloneAfterThreeSeconds) {
  BuildRealTimeClient();
  Kill();
  Frames(210);
  const auto requests = Sent(kMsgRequireHostRevivePoint);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, 5);
  int32_t named = 0;
  EXPECT_TRUE(ReadGameMessageBody(requests[0].body.data(), 4, 4, [&](CSerializer& in) { in.I32(named); }));
  EXPECT_EQ(named, m_player->GetObjectId());
  EXPECT_TRUE(m_battle.Printed("向主机请求复活点"));
  EXPECT_EQ(FramesUntil(200, [&] { return m_player->GetLifeState() == CActorPlayer::kAlive; }), 90);
  EXPECT_EQ(Sent(kMsgRequireHostRevivePoint).size(), 1u);
}

TEST_F(PlayerLife, TeamKillRulesAndOfflineModeReviveNobody) {
  struct SCase {
    int mode;
    int rules;
  } const cases[] = {{301, 108}, {0, -1}};
  for (const SCase& c : cases) {
    m_life.m_nMode = c.mode;
    m_rules.m_nRulesType = c.rules;
    BuildLocal();
    Kill();
    Frames(400);
    EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kDead) << c.mode;
    EXPECT_TRUE(Sent(kMsgRequireHostRevivePoint).empty()) << c.mode;
    m_player.reset();
  }
}

TEST_F(PlayerLife, TheKillersCardHoldsTheCountdownButNotTheDeathCamera) {
  m_life.m_nMode = 202;
  BuildLocal();
  m_ui.m_bKillerCardShown = true;
  Kill();
  Frames(400);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kDead);
  EXPECT_LE(m_player->GetDeathCameraTimer(), 0.001f);
  EXPECT_FLOAT_EQ(m_player->GetReviveCountdown(), g_FormulaConstants.f_PlayerReviveTime);
  m_ui.CloseKillerCard();
  EXPECT_EQ(FramesUntil(200, [&] { return m_player->GetLifeState() == CActorPlayer::kAlive; }), 150);
}

TEST_F(PlayerLife, TheReportsReviveButtonRevivesTheLocalPlayer) {
  BuildLocal();
  Kill();
  m_ui.ResetAndReviveLocalPlayer();
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_EQ(m_player->GetStatistics().m_nRevives, 1);
  EXPECT_TRUE(Called("life OnRevive"));
}

// The last of three attackers kills: one kill notice and two assists go
// to everyone.
TEST_F(PlayerLife, ARealTimeVersusVictimBroadcastsOneKillAndTwoAssists) {
  m_life.m_nMode = 301;
  BuildLocal();
  CAttacker* first = MakeAttacker();
  CAttacker* second = MakeAttacker();
  CAttacker* third = MakeAttacker();
  EXPECT_EQ(m_player->TakeDamage(Hit(100.0f, 0, first)), 1);
  EXPECT_EQ(m_player->TakeDamage(Hit(100.0f, 0, second)), 1);
  Kill(third);
  const auto notices = Sent(kMsgSyncPlayerDeadBroadcast);
  ASSERT_EQ(notices.size(), 3u);
  const SDeadNotice kill = ReadDeadNotice(notices[0]);
  EXPECT_EQ(kill.kind, 0);
  EXPECT_EQ(kill.killer, static_cast<int32_t>(third->GetCRID()));
  EXPECT_EQ(kill.victim, m_player->GetObjectId());
  EXPECT_EQ(ReadDeadNotice(notices[1]).kind, 1);
  EXPECT_EQ(ReadDeadNotice(notices[1]).killer, static_cast<int32_t>(first->GetCRID()));
  EXPECT_EQ(ReadDeadNotice(notices[2]).kind, 1);
  EXPECT_EQ(ReadDeadNotice(notices[2]).killer, static_cast<int32_t>(second->GetCRID()));
  EXPECT_TRUE(Called("life OnPlayerKilled " + std::to_string(m_player->GetObjectId())));
  EXPECT_TRUE(Called("life ShowReviveTimer 1"));
  EXPECT_TRUE(Called("life CountDeath " + std::to_string(m_player->GetObjectId())));
}

// Names of other players go into label texts through the checked
// formatter: a text that does not fit its values is shown as written.
TEST_F(PlayerLife, KillHintsAndNoticesFormatNamesSafely) {
  m_life.m_nMode = 301;
  m_life.m_Labels["GAME_UI_BATTLE_HINT_KILL_1"] = "%s %s down";
  m_life.m_Labels["39009"] = "%s%n";
  BuildLocal();
  m_battle.m_Record.m_nUid = 78;
  m_battle.m_Record.m_nSlot = 4;
  std::snprintf(m_battle.m_Record.m_szTitle, sizeof m_battle.m_Record.m_szTitle, "%s", "Major");
  std::snprintf(m_battle.m_Record.m_szNickname, sizeof m_battle.m_Record.m_szNickname, "%s", "%n%n");
  SPlayerInit init;
  init.m_nUid = 78;
  init.m_nSessionId = 1;
  m_victim = std::make_unique<CActorPlayer>();
  int32_t status = 0;
  m_log = Quietly([&] { status = m_victim->Build(&init); });
  ASSERT_EQ(status, 0) << m_log;
  ASSERT_FALSE(m_victim->IsLocalPlayer());
  m_log = Quietly([&] { m_victim->TakeDamage(Hit(1.0e4f, 1, m_player.get())); });
  EXPECT_EQ(m_victim->GetLifeState(), CActorPlayer::kDead);
  EXPECT_TRUE(Called("life ShowKillHint Major %n%n down")) << m_log;
  EXPECT_TRUE(Called("room AddBattleNotice 39009 %s%n"));
  EXPECT_TRUE(Called("life CreditKill " + std::to_string(m_player->GetObjectId()) + " 1 " +
                     std::to_string(m_victim->GetObjectId())));
  EXPECT_TRUE(Called("life AdvanceQuest 703 -1"));
  // Not the local player's death: nothing is broadcast.
  EXPECT_TRUE(Sent(kMsgSyncPlayerDeadBroadcast).empty());
}

// In the arena a local player killed by a bot sees the bot's card; the
// bot gets the kill and the feed the notice.
TEST_F(PlayerLife, AnArenaBotsKillShowsItsCard) {
  m_life.m_nMode = 202;
  m_life.m_bSignature = true;
  BuildLocal();
  m_battle.m_Record.m_nUid = 78;
  m_battle.m_Record.m_nSlot = 4;
  std::snprintf(m_battle.m_Record.m_szNickname, sizeof m_battle.m_Record.m_szNickname, "%s", "Rex");
  SPlayerInit init;
  init.m_nUid = 78;
  m_victim = std::make_unique<CActorPlayer>();
  int32_t status = 0;
  m_log = Quietly([&] { status = m_victim->Build(&init); });
  ASSERT_EQ(status, 0) << m_log;
  m_victim->SetAI(new CIdleBrain());
  CActorPlayer* bot = m_victim.get();
  Kill(bot);
  EXPECT_TRUE(Called("ui ShowKillerCard Rex 11 22 -1"));
  EXPECT_TRUE(Called("life CreditKill " + std::to_string(bot->GetObjectId()) + " 0 " +
                     std::to_string(m_player->GetObjectId())));
  EXPECT_TRUE(Called("life AddKillNotice 0 " + std::to_string(bot->GetObjectId())));
  EXPECT_TRUE(Sent(kMsgSyncPlayerDeadBroadcast).empty());
}

// A death broadcast naming this player the killer counts a broadcast kill,
// never one of his own hits; an unknown victim counts nothing.
TEST_F(PlayerLife, ARemoteKillCountsAmongTheBroadcastKills) {
  m_life.m_nMode = 202;
  BuildLocal();
  SPlayerInit init;
  init.m_nUid = 78;
  m_victim = std::make_unique<CActorPlayer>();
  int32_t status = 0;
  m_log = Quietly([&] { status = m_victim->Build(&init); });
  ASSERT_EQ(status, 0) << m_log;
  Quietly([&] { m_player->OnRemoteKill(m_victim->GetCRID()); });
  Quietly([&] { m_player->OnRemoteKill(static_cast<CRID>(0x7fffff)); });
  const SBattleStatistics& statistics = m_player->GetStatistics();
  EXPECT_EQ(statistics.m_nBroadcastKills, 1);
  EXPECT_EQ(statistics.m_nKills, 0);
  EXPECT_EQ(statistics.m_nHeadshotKills, 0);
}

TEST_F(PlayerLife, AForcedDeathIsSentOnceAndTheTeamKillCountdownCausesIt) {
  m_rules.m_nRulesType = 108;
  m_rules.m_nRulesState = 3;
  BuildLocal();
  m_player->SetTeamKillCountdown(0.1f);
  Frames(2);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kAlive);
  Frames(2);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kDead);
  EXPECT_FLOAT_EQ(m_player->GetHP(), 0.0f);
  m_player->ForceDead();
  EXPECT_EQ(Sent(kMsgSyncPlayerForceDead).size(), 1u);
  EXPECT_TRUE(Sent(kMsgSyncPlayerForceDead)[0].body.empty());
}

TEST(PlayerDeathAnimation, StayDeadFollowsTheProbability) {
  struct SCase {
    bool headShot;
    int32_t p, r;
    const char* name;
  } const cases[] = {{true, 100, 0, "l_death_headshot"}, {false, 0, 99, "l_death"},   {false, 100, 0, "l_death_stay"},
                     {false, 30, 31, "l_death"},         {false, 30, 30, "l_death_stay"}, {false, 30, 100, "l_death_stay"}};
  for (const SCase& c : cases) {
    EXPECT_STREQ(CActorPlayer::ChooseDeathAnimation(c.headShot, c.p, c.r), c.name) << c.p << " " << c.r;
  }
}

// The host answers a revive-point request to its sender, whatever player
// the body names; a body of another size or an unknown sender is refused.
TEST_F(PlayerLife, TheHostAnswersTheSenderOfARevivePointRequest) {
  BuildLocal();
  CAttacker* requester = MakeAttacker();
  requester->SetTeam(2);
  m_rules.m_PlayersByNetId[9] = requester;
  const auto body = WriteGameMessageBodyBytes(8, [](CSerializer& out) {
    int32_t other = 0x1000003;
    out.I32(other);
  });
  std::vector<int32_t> teams;
  const auto reserve = [&](int32_t team) {
    teams.push_back(team);
    return 42;
  };
  std::string log = Quietly([&] {
    EXPECT_EQ(OnRequireHostRevivePoint(9, body.data(), static_cast<uint32_t>(body.size()), reserve), 1);
  });
  const auto answers = Sent(kMsgRequirePlayerRevivePoint);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].target, 9);
  int32_t point = -1;
  EXPECT_TRUE(ReadRevivePointAnswer(answers[0].body.data(), 4, &point));
  EXPECT_EQ(point, 42);
  EXPECT_EQ(teams, std::vector<int32_t>{2});

  const uint8_t shortBody[3] = {1, 2, 3};
  log = Quietly([&] {
    EXPECT_EQ(OnRequireHostRevivePoint(9, shortBody, 3, reserve), 0);
    EXPECT_EQ(OnRequireHostRevivePoint(10, body.data(), static_cast<uint32_t>(body.size()), reserve), 0);
  });
  EXPECT_NE(log.find("refused"), std::string::npos) << log;
  EXPECT_EQ(Sent(kMsgRequirePlayerRevivePoint).size(), 1u);
}

// The host answers a VIP request to its sender, one 207 for each team asked
// about that has a VIP, whatever player the body names.
TEST_F(PlayerLife, TheHostAnswersTheSenderOfAVIPRequestForEachTeamAsked) {
  m_rules.m_PlayersByNetId[9] = MakeAttacker();
  std::map<int32_t, int32_t> vips = {{1, 30}, {2, 31}};
  const auto vipOf = [&](int32_t team) { return vips.count(team) != 0 ? vips.at(team) : -1; };
  struct SCase {
    int32_t needRed;
    int32_t needBlue;
    std::vector<int32_t> answered;
  };
  // Blue is answered first.
  const SCase cases[] = {{1, 1, {31, 30}}, {0, 1, {31}}, {1, 0, {30}}, {0, 0, {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.needRed << " " << c.needBlue);
    m_room.m_Messages.clear();
    SRequireHostVIPInfoMsg ask;
    ask.m_nRequesterId = 0x1000003;  // not the sender
    ask.m_bNeedRed = c.needRed;
    ask.m_bNeedBlue = c.needBlue;
    const std::vector<uint8_t> body = WriteSyncMsgBody(ask);
    const auto size = static_cast<uint32_t>(body.size());
    int answers = -1;
    m_log = Quietly([&] { answers = OnRequireHostVIPInfo(9, body.data(), size, vipOf); });
    EXPECT_EQ(answers, static_cast<int>(c.answered.size()));
    std::vector<int32_t> named;
    for (const auto& sent : Sent(207)) {
      EXPECT_EQ(sent.target, 9);
      SRequirePlayerVIPInfoMsg answer;
      EXPECT_TRUE(ReadSyncMsgBody(answer, sent.body.data(), static_cast<uint32_t>(sent.body.size())));
      named.push_back(answer.m_nVIPId);
    }
    EXPECT_EQ(named, c.answered);
  }
  // A team without a VIP gets no answer.
  vips.erase(2);
  m_room.m_Messages.clear();
  SRequireHostVIPInfoMsg both;
  both.m_bNeedRed = both.m_bNeedBlue = 1;
  const std::vector<uint8_t> body = WriteSyncMsgBody(both);
  const auto size = static_cast<uint32_t>(body.size());
  m_log = Quietly([&] { EXPECT_EQ(OnRequireHostVIPInfo(9, body.data(), size, vipOf), 1); });
  // Refused with a log line: an unknown sender, a cut body, a device that is not the host.
  m_room.m_Messages.clear();
  m_log = Quietly([&] {
    EXPECT_EQ(OnRequireHostVIPInfo(10, body.data(), size, vipOf), 0);
    EXPECT_EQ(OnRequireHostVIPInfo(9, body.data(), size - 1, vipOf), 0);
    m_room.m_bHost = false;
    EXPECT_EQ(OnRequireHostVIPInfo(9, body.data(), size, vipOf), 0);
  });
  EXPECT_NE(m_log.find("refused"), std::string::npos) << m_log;
  EXPECT_TRUE(m_room.m_Messages.empty());
}

// A player asks the host only about the teams whose VIP it lacks; the host
// asks nobody.
TEST_F(PlayerLife, AVIPRequestGoesToTheHostOnlyWhenATeamIsAsked) {
  m_room.m_nHostNetId = 5;
  EXPECT_EQ(SendRequireHostVIPInfo(9, true, true), 0);
  m_room.m_bHost = false;
  m_room.m_nHostNetId = 5;
  EXPECT_EQ(SendRequireHostVIPInfo(9, false, false), 0);
  EXPECT_EQ(SendRequireHostVIPInfo(9, false, true), 1);
  const auto sent = Sent(304);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, 5);
  EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

// The answer revives the waiting player at its point; only the host may
// answer, and only while the player waits.
TEST_F(PlayerLife, TheHostsAnswerRevivesTheWaitingPlayerAtItsPoint) {
  BuildRealTimeClient();
  const auto body = WriteGameMessageBodyBytes(4, [](CSerializer& out) {
    int32_t point = 42;
    out.I32(point);
  });
  const auto find = [&](int32_t id, float* position, float* facing) {
    if (id != 42) return false;
    position[0] = 15.0f * kMetre;
    position[1] = 0.0f;
    position[2] = 0.0f;
    *facing = 0.0f;
    return true;
  };
  const uint32_t size = static_cast<uint32_t>(body.size());
  Quietly([&] { EXPECT_EQ(CActorPlayer::OnRevivePointAnswer(5, body.data(), size, find), 0); });
  Kill();
  Frames(210);
  ASSERT_GT(m_player->GetRevivePointWait(), 0.0f);
  Quietly([&] { EXPECT_EQ(CActorPlayer::OnRevivePointAnswer(6, body.data(), size, find), 0); });
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kDead);
  EXPECT_EQ(CActorPlayer::OnRevivePointAnswer(5, body.data(), size, find), 1);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_NEAR(m_player->GetPositionRef()[0], 15.0f * kMetre, 1.0f);
  EXPECT_LT(m_player->GetRevivePointWait(), 0.0f);
}

// An answer that comes after the wait ran out is ignored through the local
// player's entry for messages to it: the player stays as the wait left it.
TEST_F(PlayerLife, ARevivePointAnswerAfterTheWaitIsIgnored) {
  BuildRealTimeClient();
  const std::vector<uint8_t> body = WriteRevivePointBody(42);
  Kill();
  Frames(210);
  ASSERT_GT(m_player->GetRevivePointWait(), 0.0f);
  ASSERT_GT(FramesUntil(120, [&] { return !(m_player->GetRevivePointWait() > 0.001f); }), 0);
  const int life = m_player->GetLifeState();
  const float x = m_player->GetPositionRef()[0];
  Quietly([&] { EXPECT_EQ(m_player->OnHostRequest(5, 206, body.data(), uint32_t(body.size())), 0); });
  EXPECT_EQ(m_player->GetLifeState(), life);
  EXPECT_EQ(m_player->GetPositionRef()[0], x);
}

// In the online modes the dying camera is set back half its reach behind
// the fighter, then looks at the body while it draws back (never beyond
// its reach of the fighter) and rises over the dying time.
TEST_F(PlayerLife, TheOnlineDeathCameraDrawsBackAndRises) {
  m_life.m_nMode = 202;
  CFreeCamera camera;
  g_PlayerNeighbours.camera = &camera;
  BuildLocal<CBodyPlayer>();
  const float* feet = m_player->GetPositionRef();
  camera.m_afPlace[0] = feet[0];
  camera.m_afPlace[1] = feet[1] + 100.0f;
  camera.m_afPlace[2] = feet[2];
  const float start[3] = {camera.m_afPlace[0], camera.m_afPlace[1], camera.m_afPlace[2]};
  Kill();
  EXPECT_EQ(m_player->GetViewMode(), 1);
  const float* direction = m_player->GetDeathCameraDirection();
  EXPECT_NEAR(direction[0] * direction[0] + direction[2] * direction[2], 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(direction[1], 0.0f);
  const float reach = g_FormulaConstants.f_PlayerDyingCameraMaxDistance_H;
  EXPECT_NEAR(camera.m_afPlace[2], start[2] - direction[2] * reach * 0.5f, 1e-2f);
  Frames(60);
  const float dx = camera.m_afPlace[0] - feet[0];
  const float dz = camera.m_afPlace[2] - feet[2];
  EXPECT_LE(dx * dx + dz * dz, reach * reach);
  EXPECT_GT(dx * dx + dz * dz, (reach - 3.0f) * (reach - 3.0f));
  EXPECT_NEAR(camera.m_afPlace[1], start[1] + g_FormulaConstants.f_PlayerDyingCameraMaxDistance_V, 0.1f);
  EXPECT_FLOAT_EQ(camera.m_fLookedAtY, feet[1] + 64.0f);
  // The revive hangs the camera on the fighter's eye again.
  Frames(150);
  EXPECT_EQ(m_player->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_EQ(camera.m_pActor, m_player.get());
  g_PlayerNeighbours.camera = &m_camera;
}

static SPlayerItem Skill(int32_t type, int32_t value, int32_t count) {
  SPlayerItem item;
  item.Init(type, value, value, count);
  return item;
}

// Defence skills 19 (bullets) and 18 (melee) take their share off the
// amount and use up units in proportion to it.
TEST_F(PlayerLife, PassiveDefenceEasesTheAmountAndUsesItsUnits) {
  BuildLocal({Skill(19, -50, 2), Skill(18, -20, 1)});
  EXPECT_EQ(m_player->TakeDamage(Hit(100.0f)), 1);
  // 100 eased to 50, absorbed down to 50 - 0 = 50 by a worn-out vest.
  EXPECT_NEAR(m_player->GetMaxHP() - m_player->GetHP(), 50.0f, 1e-3f);
  // 50 of 1000 hit points: 5 of the use's 100 units.
  EXPECT_EQ(m_player->GetPassiveSkills().GetUnitsLeft(19), 95);
  m_player->SetHP(m_player->GetMaxHP());
  SDamagePara blow = Hit(100.0f);
  blow.m_nSourceKind = 2;
  EXPECT_EQ(m_player->TakeDamage(blow), 1);
  EXPECT_NEAR(m_player->GetMaxHP() - m_player->GetHP(), 80.0f, 1e-3f);
}

// In versus modes a victim with skill 26 remembers its killer, and the
// killer that takes its revenge forgets it and uses a charge; skill 23
// uses a charge on the killer even without the grenade's manager.
TEST_F(PlayerLife, RevengeSkillsFollowTheKills) {
  m_life.m_nMode = 202;
  BuildLocal({Skill(26, 1, 3), Skill(23, 10, 3)});
  CAttacker* killer = MakeAttacker();
  Kill(killer);
  EXPECT_TRUE(m_player->IsRevengeTarget(killer->GetCRID()));
  EXPECT_EQ(m_player->GetPassiveSkills().GetUses(23), 2);
  m_player->ResetAndRevive(true);
  m_player->SetReviveProtection(-1.0f);
  // A death by one's own hand is no revenge.
  Kill(m_player.get());
  EXPECT_FALSE(m_player->IsRevengeTarget(m_player->GetCRID()));
}

// The rifle of the demo tables has a dropped form (drop 30): a versus
// death on a device that is not the host asks the host to drop it.
class PlayerLifeArmed : public WithDemoTables<PlayerLife> {
 protected:
};


TEST_F(PlayerLifeArmed, AVersusDeathDropsTheGunInHandThroughTheHost) {
  m_life.m_nMode = 301;
  m_room.m_bHost = false;
  m_room.m_nHostNetId = 5;
  SPlayerInit init = PersonAt(7.0f, 0.0f);
  GiveGuns(&init, {UsableGun(10002)}, 0, 255);
  ASSERT_EQ(Build(init), 0) << m_log;
  m_rules.m_pLocalPlayer = m_player.get();
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  Kill();
  const auto drops = Sent(kMsgRequireHostDropItem);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].target, 5);
  SActorDropItemInit dropped;
  ASSERT_TRUE(ReadDropItemRecordBody(drops[0].body.data(), static_cast<uint32_t>(drops[0].body.size()), &dropped));
  EXPECT_EQ(dropped.m_nDropID, 30);
  EXPECT_EQ(dropped.m_GunInit.m_nGunId, 10002);
  // Outside the versus modes nothing drops.
  m_life.m_nMode = 101;
  m_player->ResetAndRevive(true);
  m_player->SetReviveProtection(-1.0f);
  Kill();
  EXPECT_EQ(Sent(kMsgRequireHostDropItem).size(), 1u);
}
