// Monsters built from their rows on the test bed's floor: the capsule, hit
// points by sub-level, the gun, and the answers to the weapon and damage
// code.
#include "ai/monster/MonsterTestBed.h"

#include "Actor/src/living/SLivingObjInit.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Builds monsters from table rows and checks what they answer afterwards. Tests that need special
// rows load them first, then spawn by row id and query the capsule, hit points, rates or damage
// kind; others hand Build an init record directly, to see it fail or to name an owner. Spawned
// monsters are kept in m_made, and some checks take the first or last from there, so the order of
// spawning matters.
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);

TEST_F(MonsterTest, CapsulesFollowTheRowWithinTheirLimits) {
  struct SCase {
    const char* name;
    SMonsterRow row;
    bool controller;
    // The height is the cylinder alone, without the two round ends: 108.8 - 2 * 19.2 = 70.4 for
    // the default row.
    float radius, height, step;
  };
  // Radius 4 units (0.0625 m) rises to 6.4; a height below 2r + 3.2 leaves
  // a 3.2 cylinder; run speed 0 makes no capsule.
  const SCase cases[] = {
      {"defaults", {3001, {}}, true, 19.2f, 108.8f - 38.4f, 31.36f},
      {"thin", {3002, {{69, "0.0625"}}}, true, 6.4f, 108.8f - 12.8f, 31.36f},
      {"short", {3003, {{70, "0.2"}}}, true, 19.2f, 3.2f, 31.36f},
      {"still", {3004, {{8, "0"}}}, false, 0.0f, 0.0f, 31.36f},
      {"flying", {3005, {{6, "1"}}}, true, 19.2f, 108.8f - 38.4f, 95.36f},
      {"ucav", {3006, {{6, "1"}, {4, "3"}}}, true, 19.2f, 108.8f - 38.4f, 108.8f - 3.2f},
  };
  std::vector<SMonsterRow> rows;
  for (const SCase& c : cases) rows.push_back(c.row);
  LoadMonsterRows(rows);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t status = -1;
    CMonster* monster = Spawn(c.row.id, 0.0f, 0.0f, false, 0, &status);
    // A monster without a capsule is still built: 1 is a success as well, and only a negative
    // status is a failure.
    EXPECT_EQ(status, c.controller ? 0 : 1);
    physx::PxCapsuleController* capsule = monster->GetCapsuleController();
    ASSERT_EQ(capsule != nullptr, c.controller);
    // Flying adds 64 units to the walker's step, 31.36 + 64 = 95.36; the ucav row gets its height
    // less 3.2 instead, 105.6.
    EXPECT_FLOAT_EQ(monster->GetStepOffset(), c.step);
    if (capsule == nullptr) continue;
    EXPECT_FLOAT_EQ(capsule->getRadius(), c.radius);
    EXPECT_FLOAT_EQ(capsule->getHeight(), c.height);
    EXPECT_FLOAT_EQ(capsule->getStepOffset(), c.step);
    // userData is an untyped pointer, so it is compared as the CLivingObj* it is read back as; a
    // base's address may differ from the CMonster's own.
    EXPECT_EQ(capsule->getActor()->userData, static_cast<CLivingObj*>(monster));
    // The capsule's foot stands where the monster stands.
    EXPECT_NEAR(capsule->getFootPosition().y, monster->GetPositionRef()[1], 0.02);
  }
}

TEST_F(MonsterTest, BuildTakesTheRowAndScalesHitPointsBySubLevel) {
  g_FormulaConstants.f_MonsterSubLevel_MaxHP_A = 0.5f;
  g_FormulaConstants.f_MonsterSubLevel_MaxHP_B = 1.0f;
  // Sub-level 0 keeps the row's 100. The others agree with 100 * (A * (n + 1) + B): for 4 that is
  // 100 * (0.5 * 5 + 1) = 350, for 9 it is 100 * (0.5 * 10 + 1) = 600.
  for (const auto& c : {std::pair<int, float>{0, 100.0f}, {4, 350.0f}, {9, 600.0f}}) {
    SCOPED_TRACE(c.first);
    CMonster* monster = Spawn(2001, 64.0f, 128.0f, false, c.first);
    EXPECT_FLOAT_EQ(monster->GetMaxHP(), c.second);
    EXPECT_FLOAT_EQ(monster->GetHP(), c.second);
    // The id is the row's id times ten plus the sub-level, so row 2001 at sub-level 4 answers
    // 20014.
    EXPECT_EQ(monster->GetMonsterID(), 20010 + c.first);
    EXPECT_EQ(monster->GetTeam(), 0);
    // On the floor, a foot's height above it.
    EXPECT_NEAR(monster->GetPositionRef()[1], g_GameSettings.f_AI_FOOT_Height, 0.001f);
    EXPECT_FLOAT_EQ(monster->GetPositionRef()[0], 64.0f);
  }
  // The first one made is the one of sub-level 0.
  CMonster* melee = m_made.front().get();
  EXPECT_EQ(melee->GetType(), GAMEOBJ_TYPE_MONSTER);
  EXPECT_GE(melee->GetCRID(), kCRIDSeatBase) << "the seat's area";
  EXPECT_LT(melee->GetCRID(), kCRIDSeatBase + kCRIDSeatStride);
  // One walk cycle covers 1 m at 120 units a second: 1 s / (64 / 120 s).
  EXPECT_FLOAT_EQ(melee->GetWalkRate(), 120.0f / 64.0f);
  // The run cycle covers 128 units, which takes 0.6667 s at 192 units a second; the clip is as
  // long, so the rate comes to 1.
  EXPECT_FLOAT_EQ(melee->GetRunRate(), 0.6667f / (128.0f / 192.0f));
  // The qualified call runs the base's update alone and lets no time pass; the head height is read
  // only after it.
  melee->CActor::Update(0.0f);
  EXPECT_NEAR(melee->GetHeadHeight(), 102.4f * g_GameSettings.f_AI_ZombieCurrentHightModifyScale, 0.01f);
  EXPECT_FLOAT_EQ(melee->GetRadius(), g_GameSettings.f_ZombieDeafultRadius);
  EXPECT_EQ(melee->GetWeapon(), nullptr);
  EXPECT_FLOAT_EQ(melee->GetFireInterval(), 0.1f);
  EXPECT_FLOAT_EQ(melee->GetWeaponRange(), -1.0f);
}

TEST_F(MonsterTest, AnInitRecordOfAnotherKindIsRefused) {
  auto monster = std::make_unique<CMonster>();
  // A living object's record compiles as Build's argument, so the wrong kind can only be noticed
  // at run time.
  SLivingObjInit init;
  int32_t status = 0;
  Quietly([&] { status = monster->Build(&init, kNoCRID); });
  EXPECT_EQ(status, kInvalidArgument);
  EXPECT_TRUE(Printed("Failed in CMonster::Build() 非法的 SMonsterInit参数传入!"));
  // This monster is not in m_made, so the test releases it itself, even though the build failed.
  monster->Release();
}

TEST_F(MonsterTest, AMonsterWithoutBrainAnswersNeutrally) {
  // The battle makes no brain: the build fails and the queries stay neutral.
  auto monster = std::make_unique<CMonster>();
  SMonsterInit init;
  init.m_nMonsterId = 2001;
  int32_t status = 0;
  Quietly([&] { status = monster->Build(&init, kNoCRID); });
  EXPECT_LT(status, 0);
  EXPECT_TRUE(Printed("Failed to CreateAI()!"));
  EXPECT_EQ(monster->GetMonsterDesc(), nullptr);
  EXPECT_EQ(monster->GetLevel(), 0);
  EXPECT_EQ(monster->GetDefence(1), 0);
  EXPECT_FLOAT_EQ(monster->GetAttackRange(), -1.0f);
  EXPECT_EQ(monster->GetMonsterType(), -1);
  monster->Release();
}

TEST_F(MonsterTest, StanceTakesStandingAndCrouchingOnly) {
  CMonster* monster = Spawn(2001);
  monster->SetStance(1);
  // Cleared so that the message found below can only come from the second call.
  m_console.m_Lines.clear();
  monster->SetStance(2);
  EXPECT_EQ(monster->GetStance(), 1);
  EXPECT_TRUE(Printed("不应当给AI设置不支持的 SoldierStance状态（=2)"));
}

TEST_F(MonsterTest, DamageSourceKindsAndScalesFollowTheKind) {
  struct SCase {
    SMonsterRow row;
    int32_t kind;
  };
  // Column 4 decides the kind: 0 gives 4, 1 gives 2, 2 gives 1, 3 gives 3, 103 gives 4 and 100
  // gives 0. With a 1 in column 10 the kind is 0, unless column 19 is 1 too, which makes it 4.
  const SCase cases[] = {
      {{3101, {{4, "0"}}}, 4},   {{3102, {{4, "1"}}}, 2},   {{3103, {{4, "2"}}}, 1},
      {{3104, {{4, "3"}}}, 3},   {{3105, {{4, "103"}}}, 4}, {{3106, {{4, "100"}}}, 0},
      {{3107, {{10, "1"}, {19, "1"}}}, 4},                  {{3108, {{10, "1"}}}, 0},
  };
  std::vector<SMonsterRow> rows;
  for (const SCase& c : cases) rows.push_back(c.row);
  LoadMonsterRows(rows);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.row.id);
    CMonster* monster = Spawn(c.row.id);
    EXPECT_EQ(monster->GetDamageSourceKind(), c.kind);
  }
  // Set after the monsters were built, so the scales below must follow the difficulty at the time
  // of asking.
  g_GameOption.m_nDifficulty = SGameOption::kDifficultyHard;
  // The last case, row 3108 of kind 0; a case added behind it would change which monster is
  // checked.
  CMonster* ordinary = m_made.back().get();
  EXPECT_FLOAT_EQ(ordinary->GetAttackScale(0), 1.4f);
  EXPECT_FLOAT_EQ(ordinary->GetDefenceScale(), 0.75f);
  EXPECT_FLOAT_EQ(ordinary->GetDamageScaleOf(0), 0.75f);
}

TEST_F(MonsterTest, SummonedUnitsAnswerTheirOwner) {
  LoadMonsterRows({{3201, {{4, "103"}}}, {3202, {{4, "100"}}}});
  m_battle.m_bPlayerManager = true;
  m_battle.m_PlayersByNetId[7] = m_local;
  for (const auto& c : {std::pair<int32_t, bool>{3201, true}, {3202, false}}) {
    auto* brain = new CMonsterTestBrain(&m_calls, false);
    m_battle.m_pNextRobot = brain;
    SMonsterInit init;
    init.m_nMonsterId = c.first;
    init.m_nOwnerPlayerId = 7;
    m_made.push_back(std::make_unique<CMonster>());
    Quietly([&] { EXPECT_EQ(m_made.back()->Build(&init, kNoCRID), 0); });
    EXPECT_EQ(m_made.back()->GetOwnerPlayerId(), 7);
    // Both keep the owner's id 7, but only the row with 103 in column 4 resolves it to the player;
    // the one with 100 answers null.
    EXPECT_EQ(m_made.back()->GetOwnerPlayer(), c.second ? m_local : nullptr) << c.first;
  }
}

}  // namespace
