/*
 * Places task objects from a small table through their manager and checks hit points, alarm, lure,
 * death counts and the hit notice. Place creates an object and looks it up again in the manager;
 * Step drives the alarm and the lure. Damage does not land at once: TakeDamage is followed by
 * Commit and then ApplyAll on the queue, and hit points or deaths are read after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/STaskObjInit.h"
#include "Actor/support/WorldTestBed.h"

namespace {

class TaskObjTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallAll();
    m_room.m_nLocalSeat = 0;
    m_battle.m_bAIManager = true;
    const std::string actor = "task_demo_crate.actor";
    // Each row has 14 cells, of which the listed ones are given a text. Cell 3 holds the hit
    // points, cell 6 the ratio that counts as low, cell 7 the alarm sound and cell 11 the hit
    // text.
    TableRows rows = {WideRow(14, {{0, "TaskObjID"}}), WideRow(14, {{0, "1"}, {2, "-1"}, {3, "100"}})};
    // Row 7: luring, 100 HP, low at half, an alarm; row 8: passive and
    // invulnerable; row 9: passive, a hit text.
    rows.push_back(WideRow(14, {{0, "7"},
                                {2, "0"},
                                {3, "100"},
                                {4, actor},
                                {5, "1.5"},
                                {6, "0.5"},
                                {7, "alarm.wav"},
                                {11, "-1"},
                                {12, "0"},
                                {13, "1"}}));
    rows.push_back(WideRow(
        14, {{0, "8"}, {2, "-1"}, {3, "300"}, {4, actor}, {5, "1"}, {6, "0.2"}, {11, "-1"}, {12, "1"}, {13, "0"}}));
    rows.push_back(WideRow(
        14, {{0, "9"}, {2, "-1"}, {3, "50"}, {4, actor}, {5, "1"}, {6, "0.2"}, {11, "15001"}, {12, "0"}, {13, "1"}}));
    LoadRows<CExcelTaskObj>("TaskObject.txt", rows);
    m_tasks = std::make_unique<CTaskObjManager>();
    m_tasks->Init();
  }
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    // The manager goes last, so its objects still exist while the base class releases the world.
    Quietly([&] { m_tasks.reset(); });
  }
  // Create reports a status but no pointer, so the new object is found by row and yaw. Two objects
  // of the same row need different yaws, or the search may return the earlier one. Null means that
  // creation failed or did not add exactly one object.
  CTaskObj* Place(int32_t row, int32_t yaw = 2) {
    STaskObjInit init;
    init.m_nTaskObjID = row;
    init.m_vPos[0] = 100.0f;
    init.m_nYaw = yaw;
    const int before = m_tasks->GetCount();
    int32_t status = -1;
    Quietly([&] { status = m_tasks->Create(&init); });
    if (status != 0 || m_tasks->GetCount() != before + 1) return nullptr;
    CTaskObj* placed = nullptr;
    for (const auto& entry : m_tasks->GetObjects()) {
      if (entry.second->GetDesc().m_nId == row && entry.second->GetYaw() == float(yaw)) placed = entry.second;
    }
    return placed;
  }
  SDamagePara Hit(float amount) {
    SDamagePara record;
    record.m_fDamage = amount;
    record.m_dwFlags = 0;
    return record;
  }

  std::unique_ptr<CTaskObjManager> m_tasks;
};

TEST_F(TaskObjTest, ATaskObjectTakesItsRowsHitPointsActorAndAHostId) {
  CTaskObj* crate = Place(7, 3);
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetType(), GAMEOBJ_TYPE_TASK);
  EXPECT_GE(crate->GetCRID(), kCRIDHostBase);
  EXPECT_LT(crate->GetCRID(), kCRIDHostBase + kCRIDHostSize);
  EXPECT_EQ(crate->GetMaxHP(), 100.0f);
  EXPECT_EQ(crate->GetHP(), 100.0f);
  // Cell 5 of row 7 holds 1.5, and 1.5 x 64 = 96.
  EXPECT_EQ(crate->GetHeight(), 96.0f);
  EXPECT_EQ(crate->GetYaw(), 3.0f);
  EXPECT_EQ(crate->GetPositionRef()[0], 100.0f);
  EXPECT_EQ(crate->HasMarker(), 1);
  EXPECT_TRUE(crate->IsDamageable());
  CTaskObj* wall = Place(8, 4);
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(wall->IsDamageable());
  // 500 is more than the wall's 300 hit points, so a hit that got through would show.
  wall->TakeDamage(Hit(500.0f));
  m_queue->Commit();
  m_queue->ApplyAll();
  EXPECT_EQ(wall->GetHP(), 300.0f);
  // A row the table does not hold is refused and nothing is kept.
  STaskObjInit missing;
  missing.m_nTaskObjID = 55;
  int32_t status = 0;
  Quietly([&] { status = m_tasks->Create(&missing); });
  EXPECT_LT(status, 0);
  EXPECT_EQ(m_tasks->GetCount(), 2);
  EXPECT_EQ(m_tasks->Create(nullptr), int32_t(0x80004005u));
}

TEST_F(TaskObjTest, TheAlarmSoundsAtOrBelowTheLowRatioAndTheLureReachesCampZeroEverySecond) {
  WriteSounds({"alarm.wav"});
  const float at[3] = {0.0f, 0.0f, 0.0f};
  CTestLiving* evil = Target(GAMEOBJ_TYPE_MONSTER, at, kCampEvil);
  CTestLiving* other = Target(GAMEOBJ_TYPE_MONSTER, at, kCampBlue);
  evil->SetAI(new CRecordingBrain(&m_calls));
  other->SetAI(new CRecordingBrain(&m_calls));
  CTaskObj* crate = Place(7);
  ASSERT_NE(crate, nullptr);
  m_tasks->Step(0.1f);
  EXPECT_EQ(crate->IsAlarmPlaying(), 0);
  // The first lure comes in the first update, only to camp 0.
  const std::string lure = "brain Command 1 -1 " + std::to_string(int32_t(crate->GetCRID())) + " 0 0 flag 0";
  EXPECT_EQ(CallsStartingWith("brain Command"), CallList{lure});
  // The limit is 100 x 0.5 = 50: 51 is not low yet, 50 is. The alarm is not latched, as 70
  // silences it again.
  crate->SetHP(51.0f);
  m_tasks->Step(0.1f);
  EXPECT_FALSE(crate->IsHPLow());
  EXPECT_EQ(crate->IsAlarmPlaying(), 0);
  crate->SetHP(50.0f);
  m_tasks->Step(0.1f);
  EXPECT_TRUE(crate->IsHPLow());
  EXPECT_EQ(crate->IsAlarmPlaying(), 1);
  crate->SetHP(70.0f);
  m_tasks->Step(0.1f);
  EXPECT_EQ(crate->IsAlarmPlaying(), 0);
  // Four steps are done, so these bring the time to 2.0 s. The first lure came at 0.1 s and the
  // next about a second later; a third would fall after 2.0 s, hence 2.
  for (int frame = 0; frame < 16; ++frame) m_tasks->Step(0.1f);
  EXPECT_EQ(CallsStartingWith("brain Command").size(), 2u);
}

TEST_F(TaskObjTest, DeathsAreCountedPerRowUntilEverythingIsKilled) {
  for (int32_t yaw : {1, 2}) {
    CTaskObj* crate = Place(7, yaw);
    ASSERT_NE(crate, nullptr);
    crate->TakeDamage(Hit(150.0f));
    m_queue->Commit();
  }
  CTaskObj* third = Place(9, 5);
  ASSERT_NE(third, nullptr);
  third->TakeDamage(Hit(60.0f));
  m_queue->Commit();
  // One ApplyAll settles the three hits: 150 against 100 twice and 60 against 50, deadly each
  // time. Asked with -1, the manager gives the sum over the rows, 2 + 1 = 3.
  Quietly([&] { m_queue->ApplyAll(); });
  EXPECT_EQ(m_tasks->GetDeathCount(7), 2);
  EXPECT_EQ(m_tasks->GetDeathCount(9), 1);
  EXPECT_EQ(m_tasks->GetDeathCount(-1), 3);
  EXPECT_EQ(m_tasks->GetDeathCount(8), 0);
  CTaskObj* last = Place(8, 6);
  ASSERT_NE(last, nullptr);
  // KillAll also kills row 8, which takes no damage from hits, and the death counts start again
  // from 0.
  EXPECT_EQ(m_tasks->KillAll(), 0);
  EXPECT_TRUE(last->IsDead());
  EXPECT_EQ(m_tasks->GetDeathCount(-1), 0);
}

TEST_F(TaskObjTest, AHitShowsTheRowsTextAndTheBattleNotice) {
  CTaskObj* crate = Place(9);
  ASSERT_NE(crate, nullptr);
  // OnBeHit is called directly, with no queue between. The two counts together say that there is
  // one notice and that it is 39012.
  crate->OnBeHit(Hit(1.0f));
  EXPECT_EQ(CallsStartingWith("room AddBattleNotice").size(), 1u);
  EXPECT_EQ(CallsStartingWith("room AddBattleNotice 39012").size(), 1u);
}

}  // namespace
