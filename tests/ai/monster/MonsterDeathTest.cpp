// Monsters dying: the kill message and its replay into a mirror, the death
// animation and the head, instant vanishing, who is told of the kill, the
// kill camera, campaign drops and the HUD's death record.
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/support/FixedRandom.h"
#include "GameSystem/src/tables/levels/CExcelDropItem.h"
#include "ai/monster/IMonsterSpawner.h"
#include "ai/monster/MonsterTestBed.h"

namespace {

// Kills monsters through ApplyDamage, OnDeath or Suicide and checks what follows: messages sent,
// calls noted, skills playing, meshes hidden, items dropped and the delay until burial. The
// fixture adds a drop table and a drop system to the monster test bed and starts in offline single
// player with rules type 101, which some tests then change. Calls and messages pile up from the
// spawn on, so tests clear them right before the step they examine.
const uint32_t kHeadMesh = Engine::HashName("Head");
const uint32_t kDieA = Engine::HashName("die_a");
const uint32_t kDieB = Engine::HashName("die_b");
const uint32_t kDieHead = Engine::HashName("die_head");

class CRecordingSpawner : public IMonsterSpawner {
 public:
  void OnSpawnedMonsterDied(CMonster* monster) override { m_Died.push_back(monster); }
  std::vector<CMonster*> m_Died;
};

class MonsterDeathTest : public MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    g_GameSettings.i_Coins_Random = 1000;
    g_GameSettings.i_Others_Random = 0;
    TableRows rows = {WideRow(12, {{0, "DropID"}}), WideRow(12, {{0, "0"}, {3, "-1"}, {4, "-1"}})};
    rows.push_back(WideRow(12, {{0, "1"}, {2, "task_demo_crate.actor"}, {3, "10101"}, {4, "0"}, {5, "30"}, {6, "60"}}));
    LoadRows<CExcelDropItem>("Drop.txt", rows);
    m_drops = std::make_unique<CDropItemSystem>();
    m_drops->Init();
    m_battle.m_nRulesType = 101;
    GameSystem()->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
  }
  void ReleaseWorld() override {
    // The bed's world goes first, so the drop system is still there while the monsters are
    // released.
    MonsterTest::ReleaseWorld();
    m_drops.reset();
  }

  // A killing hit on the part by the attacker.
  void Kill(CMonster* monster, CLivingObj* attacker, int part = SDamagePara::kHitTrunk, int sourceKind = 0) {
    // 1000 is ten times the 100 hit points of monster 2001 at sub-level 0, so one hit is enough.
    SDamagePara record = Hit(1000.0f, attacker);
    record.m_nHitPart = part;
    record.m_nSourceKind = sourceKind;
    Quietly([&] { monster->ApplyDamage(record); });
  }

  std::unique_ptr<CDropItemSystem> m_drops;
};

TEST_F(MonsterDeathTest, TheOwnersKillGoesOutAndKillsTheMirror) {
  CMonster* monster = Spawn(2001);
  // The true makes it remote, as on a device that does not own the monster's AI.
  CMonster* mirror = Spawn(2001, 200.0f, 0.0f, true);
  CRecordingSpawner spawner;
  monster->SetSpawner(&spawner);
  m_room.m_Messages.clear();
  Kill(monster, m_local, SDamagePara::kHitArm);
  ASSERT_TRUE(monster->IsDead());
  EXPECT_EQ(monster->GetCapsuleController(), nullptr);
  EXPECT_FLOAT_EQ(monster->GetBuryDelay(), g_GameSettings.f_ZombieBodyKeepTime);
  EXPECT_EQ(spawner.m_Died, std::vector<CMonster*>{monster});
  // The spawner is told once and then let go, so the monster holds no pointer to it after death.
  EXPECT_EQ(monster->GetSpawner(), nullptr);
  const auto sent = Sent(kMsgAIBeKilled);
  ASSERT_EQ(sent.size(), 1u);
  SDamagePara record;
  int32_t id = -1;
  // The bytes are decoded into the record that the mirror's OnDeath takes below, so the test
  // follows a kill from owner to mirror without a network.
  ASSERT_TRUE(ReadMonsterKilledBody(sent[0].body.data(), static_cast<uint32_t>(sent[0].body.size()), &record, &id));
  EXPECT_EQ(id, static_cast<int32_t>(monster->GetCRID()));
  EXPECT_EQ(record.m_nHitPart, SDamagePara::kHitArm);
  EXPECT_EQ(record.m_AttackerCRID, static_cast<int32_t>(m_local->GetCRID()));

  // The mirror dies from the bytes and sends nothing itself; the same
  // message again changes nothing.
  m_room.m_Messages.clear();
  Quietly([&] { mirror->OnDeath(record); });
  EXPECT_TRUE(mirror->IsDead());
  EXPECT_TRUE(Sent(kMsgAIBeKilled).empty());
  // After this any call at all would show that the second OnDeath did its work again.
  m_calls.clear();
  Quietly([&] { mirror->OnDeath(record); });
  EXPECT_TRUE(m_calls.empty());
  // The dead do not idle.
  monster->StopAllSkills(true);
  // The death skills were stopped above, so a skill playing after this frame could only have been
  // started by the frame itself.
  monster->LogicFrame(kFrame);
  EXPECT_EQ(monster->IsAnySkillPlaying(), 0);
}

TEST_F(MonsterDeathTest, TheHeadGoesWithGoreOnly) {
  CMonster* gory = Spawn(2001);
  CMonster* clean = Spawn(2001, 200.0f);
  // Both monsters are already spawned, so the option counts at the moment of the kill, not of the
  // build.
  g_GameOption.SetGore(1);
  // (The test bed's device makes no mesh entities: the head is only
  // told to hide.)
  Kill(gory, m_local, SDamagePara::kHitHead);
  EXPECT_EQ(gory->GetMeshVisible(kHeadMesh), 0);
  EXPECT_NE(gory->IsSkillPlaying(kDieHead), 0);
  g_GameOption.SetGore(0);
  // Taken before the kill, so the check asks for no change and not for a certain value.
  const int shown = clean->GetMeshVisible(kHeadMesh);
  Kill(clean, m_local, SDamagePara::kHitHead);
  EXPECT_EQ(clean->GetMeshVisible(kHeadMesh), shown);
  EXPECT_EQ(clean->IsSkillPlaying(kDieHead), 0);
  // die_b weighs 0: whatever the draw, die_a.
  EXPECT_NE(clean->IsSkillPlaying(kDieA), 0);
  EXPECT_EQ(clean->IsSkillPlaying(kDieB), 0);
  // Both head shots count for rage, with gore or without.
  EXPECT_EQ(CallsStartingWith("monsters AddHeadShotRage").size(), 2u);
}

TEST_F(MonsterDeathTest, InstantVanishBuriesAtOnceWhateverTheKeepTime) {
  LoadMonsterRows({{3601, {{2, "m_demo_melee.actor"}, {82, "1"}}}});
  // A minute would be plain to see in the delay; the 1 in the row's column 82 has to win with
  // 0.01.
  g_GameSettings.f_ZombieBodyKeepTime = 60.0f;
  CMonster* monster = Spawn(3601);
  Kill(monster, m_local);
  EXPECT_FLOAT_EQ(monster->GetBuryDelay(), 0.01f);
  EXPECT_EQ(monster->GetMeshVisible(Engine::HashName("Body")), 0);
}

TEST_F(MonsterDeathTest, KillsAreCountedForPlayersAndSummonersAlike) {
  LoadMonsterRows({{3701, {{2, "m_demo_shooter.actor"}, {4, "1"}}}, {3702, {{2, "m_demo_melee.actor"}, {4, "103"}}}});
  m_battle.m_bPlayerManager = true;
  // The UAV is built with owner id 7, and this entry makes that the local player, who is then
  // credited with its kill.
  m_battle.m_PlayersByNetId[7] = m_local;
  auto* brain = new CMonsterTestBrain(&m_calls, false);
  m_battle.m_pNextRobot = brain;
  SMonsterInit init;
  init.m_nMonsterId = 3701;
  init.m_nOwnerPlayerId = 7;
  m_made.push_back(std::make_unique<CMonster>());
  CMonster* uav = m_made.back().get();
  // An ASSERT inside the lambda leaves only the lambda, not the test.
  Quietly([&] { ASSERT_EQ(uav->Build(&init, kNoCRID), 0); });
  m_monsters.m_bObjective = true;
  GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  // Fixes the draws for the rest of the test, so the drop does not vary from run to run.
  CFixedRandom random(0);

  CMonster* byUav = Spawn(2001);
  m_calls.clear();
  Kill(byUav, uav);
  const std::string local = std::to_string(static_cast<int32_t>(m_local->GetCRID()));
  const std::string victim = std::to_string(static_cast<int32_t>(byUav->GetCRID()));
  // The whole list is compared, so order counts and a StartKillCamera would fail it, although the
  // objective is set. The kill is recorded under the local player's id, not the UAV's.
  EXPECT_EQ(CallsStartingWith("monsters "),
            (CallList{"monsters CountMonsterKill 20010", "monsters RecordKill " + local + " 20010",
                      "monsters ReportDeathToHUD " + victim}));
  EXPECT_TRUE(m_drops->GetItems().empty()) << "the UAV's kill drops nothing";

  // The local player's kill in the campaign: the camera holds the body and
  // the items drop around it.
  CMonster* byMe = Spawn(2001, 320.0f, 64.0f);
  m_calls.clear();
  Kill(byMe, m_local);
  EXPECT_EQ(CallsStartingWith("monsters StartKillCamera").size(), 1u);
  // The delay is 2.4 here, where a kill without the camera leaves f_ZombieBodyKeepTime.
  EXPECT_FLOAT_EQ(byMe->GetBuryDelay(), 2.4f);
  ASSERT_EQ(m_drops->GetItems().size(), 1u);
  const CActorDropItem* item = m_drops->GetItems().begin()->second;
  // Items may land up to 64 units, one metre, from the body on each axis; the 0.01 allows for
  // rounding.
  EXPECT_NEAR(item->GetPositionRef()[0], 320.0f, 64.01f);
  EXPECT_NEAR(item->GetPositionRef()[2], 64.0f, 64.01f);

  // A deployable unit's death is not on the HUD; a kill in an arena mode
  // drops nothing.
  GameSystem()->SetGameMode(CGameSystem::kModeArenaChallenge);
  CMonster* unit = Spawn(3702, -320.0f);
  m_calls.clear();
  Kill(unit, m_local);
  EXPECT_TRUE(CallsStartingWith("monsters ReportDeathToHUD").empty());
  EXPECT_TRUE(CallsStartingWith("monsters StartKillCamera").empty());
  // Still the one item from the campaign kill, as the drop system was not emptied in between.
  EXPECT_EQ(m_drops->GetItems().size(), 1u);
}

TEST_F(MonsterDeathTest, ADeathWithoutKillerStillFallsAndTellsTheBrain) {
  // Replaces the 101 from SetUp, so the death has neither a killer nor those rules to go by.
  m_battle.m_nRulesType = -1;
  CMonster* monster = Spawn(2002);
  m_calls.clear();
  Kill(monster, nullptr);
  EXPECT_TRUE(monster->IsDead());
  EXPECT_EQ(monster->GetWeapon(), nullptr);
  // With no attacker there is nobody to credit, so counting and recording are both skipped, while
  // the brain still hears of the death once.
  EXPECT_TRUE(CallsStartingWith("monsters CountMonsterKill").empty());
  EXPECT_TRUE(CallsStartingWith("monsters RecordKill").empty());
  EXPECT_EQ(CallsStartingWith("brain OnDeath").size(), 1u);
}

TEST_F(MonsterDeathTest, SuicideTellsEveryoneAndInstantDeathsGoAtOnce) {
  CMonster* monster = Spawn(2001);
  m_room.m_Messages.clear();
  // The argument chooses the burial: 1 buries at once, 0 leaves the body for the usual keep time,
  // as the second monster shows.
  Quietly([&] { monster->Suicide(1); });
  EXPECT_TRUE(monster->IsDead());
  EXPECT_TRUE(monster->IsBuried());
  EXPECT_EQ(Sent(508).size(), 1u);
  CMonster* slow = Spawn(2001, 200.0f);
  Quietly([&] { slow->Suicide(0); });
  EXPECT_FLOAT_EQ(slow->GetBuryDelay(), g_GameSettings.f_ZombieBodyKeepTime);
  EXPECT_FALSE(slow->IsBuried());
  // The capsule goes at death and not at burial, so a body that still lies there has none.
  EXPECT_EQ(slow->GetCapsuleController(), nullptr);
}

}  // namespace
