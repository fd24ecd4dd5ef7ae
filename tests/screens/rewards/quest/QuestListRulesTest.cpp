// What the quest screen decides apart from its widgets: the display order,
// the opening tab, the reward slots, and which marks get a go-to button
// with which jump parameter.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveQuestList.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/rewards/quest/QuestListRules.h"

namespace {

// A quest of a counting goal with `target` steps, `done` of them reached.
SWebSaveQuestInfo QuestRuleQuest(int32_t id, int32_t target, int32_t done) {
  // Both ids must agree, and the target type is the same for each quest built here, so tests vary
  // only the id, the target and the progress. A quest counts as finished once `done` reaches
  // `target`.
  SWebSaveQuestInfo quest;
  quest.m_nQuestId = id;
  quest.m_Desc.m_nQuestId = id;
  quest.m_Desc.m_Target.m_eType = 801;
  quest.m_Desc.m_Target.m_nTarget = target;
  quest.m_Stored.Set(done);
  return quest;
}

// A finished quest gets 4 of 4 steps and an open one 1 of 4, so progress above zero is not enough
// to pass as finished. The map sorts by id, so the order in which a case lists its pairs has no
// effect.
std::map<int32_t, SWebSaveQuestInfo> QuestRuleMap(const std::vector<std::pair<int32_t, bool>>& quests) {
  std::map<int32_t, SWebSaveQuestInfo> map;
  for (const auto& [id, finished] : quests) map[id] = QuestRuleQuest(id, 4, finished ? 4 : 1);
  return map;
}

// In the fourth case the map holds 2, 4, 6 and 8. The finished ones come out from the highest id
// down as 8, 6, and the open ones follow upwards as 2, 4.
TEST(QuestListRulesTest, FinishedQuestsComeFirstNewestFirstThenTheOthersInIdOrder) {
  const struct {
    std::vector<std::pair<int32_t, bool>> quests;
    std::vector<int32_t> order;
  } cases[] = {
      {{{5, true}, {7, false}, {9, true}}, {9, 5, 7}},
      {{{1, false}, {2, false}, {3, false}}, {1, 2, 3}},
      {{{1, true}, {2, true}, {3, true}}, {3, 2, 1}},
      {{{4, false}, {8, true}, {2, false}, {6, true}}, {8, 6, 2, 4}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestDisplayOrder(QuestRuleMap(c.quests)), c.order);
}

TEST(QuestListRulesTest, TheDailyTabOpensOnlyWhenItAloneHoldsAFinishedQuest) {
  const struct {
    bool mainFinished;
    bool dailyFinished;
    int tab;
  } cases[] = {{false, true, 1}, {true, true, 0}, {true, false, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    SWebSaveQuestList list;
    // Quest 4 is open in each case, so the main tab is never empty and only quest 3 decides
    // whether it holds a finished one.
    list.m_Main = QuestRuleMap({{3, c.mainFinished}, {4, false}});
    list.m_Daily = QuestRuleMap({{8, c.dailyFinished}});
    EXPECT_EQ(QuestOpeningTab(list), c.tab) << c.mainFinished << c.dailyFinished;
  }
}

TEST(QuestListRulesTest, RewardsTakeTheNextFreeSlotInCoinsCreditsPopsExperienceOrder) {
  SWebSaveQuestInfo quest = QuestRuleQuest(1, 1, 0);
  // Columns 11 to 14: experience, coins, pops, credits.
  quest.m_Desc.m_anParams[8] = 40;
  // Column 11 is index 8, so index 11 is column 14, the credits. Coins and pops stay unset and
  // take no slot.
  quest.m_Desc.m_anParams[11] = 6;
  std::vector<SQuestRewardSlot> slots = QuestRewardSlots(quest);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].kind, kQuestRewardCredits);
  EXPECT_EQ(slots[0].amount, 6);
  EXPECT_EQ(slots[1].kind, kQuestRewardExp);
  // With 200 coins added, credits move from slot 0 to slot 1 and experience from 1 to 2.
  quest.m_Desc.m_anParams[9] = 200;
  quest.m_Desc.m_anParams[10] = -3;  // below 1: no row
  slots = QuestRewardSlots(quest);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].kind, kQuestRewardCoins);
  EXPECT_EQ(slots[1].kind, kQuestRewardCredits);
  EXPECT_EQ(slots[2].kind, kQuestRewardExp);
}

// A parameter of -1 does not mean that there is no button: 101 has a button and still gives -1,
// while 207, 208 and 400 pass on the target's 1003.
TEST(QuestListRulesTest, OnlyMarksTheJumpTableOpensGetAGoToWithTheirParameter) {
  SWebSaveQuestInfo quest = QuestRuleQuest(1, 1, 0);
  quest.m_Desc.m_Target.m_nParam1 = 1003;
  const struct {
    int32_t mark;
    bool button;
    int32_t parameter;
  } cases[] = {{-1, false, -1},  {0, false, -1},   {203, false, -1}, {403, false, -1}, {999, false, -1},
               {101, true, -1},  {207, true, 1003}, {208, true, 1003}, {400, true, 1003}, {301, true, -1},
               {506, true, -1},  {200, true, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetJumpTargetTextKey(c.mark) != nullptr, c.button) << c.mark;
    EXPECT_EQ(QuestJumpParameter(c.mark, quest), c.parameter) << c.mark;
  }
  // The step that ends the wait belongs to the mark: 400 is free from 2003 on, while at step 34
  // mark 403 waits and 301 does not.
  EXPECT_TRUE(QuestJumpWaitsForGuide(400, 2002));
  EXPECT_FALSE(QuestJumpWaitsForGuide(400, 2003));
  EXPECT_TRUE(QuestJumpWaitsForGuide(403, 34));
  EXPECT_FALSE(QuestJumpWaitsForGuide(301, 34));
}

}  // namespace
