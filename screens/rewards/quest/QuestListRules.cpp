/*
 * Reads quest records to decide the list order, the opening tab, the reward rows, the text ids and
 * the go-to jump. A quest's texts and rewards come from its row's parameter array by position,
 * while its finished state drives both the order and the tab. Nothing is kept between calls and no
 * record is changed, so a result holds only until the maps change.
 */
#include "screens/rewards/quest/QuestListRules.h"

#include <deque>

#include "GameSystem/src/records/save/SWebSaveQuestList.h"
#include "screens/rewards/ComJumpToUI.h"

namespace {

// The row's columns 3 to 15 among its parameters.
constexpr int kQuestTargetTextParam = 0;
constexpr int kQuestInfoTextParam = 1;
constexpr int kQuestExpParam = 8;
constexpr int kQuestCoinsParam = 9;
constexpr int kQuestPopsParam = 10;
constexpr int kQuestCreditsParam = 11;
constexpr int kQuestItemParam = 12;
constexpr int32_t kQuestGuideJumpStep = 2003;

// The index is the column less 3, so the item at index 12 is column 15; it must lie inside the
// array.
int32_t QuestParam(const SWebSaveQuestInfo& quest, int index) { return quest.m_Desc.m_anParams[index]; }

bool AnyQuestFinished(const std::map<int32_t, SWebSaveQuestInfo>& quests) {
  for (const auto& entry : quests) {
    if (entry.second.IsFinished()) return true;
  }
  return false;
}

}  // namespace

std::vector<int32_t> QuestDisplayOrder(const std::map<int32_t, SWebSaveQuestInfo>& quests) {
  std::deque<int32_t> order;
  for (const auto& entry : quests) {
    if (entry.second.IsFinished()) {
      // The map runs in ascending id order and push_front turns that round: with 2 and 4 of quests
      // 1 to 4 finished, the order is 4, 2, 1, 3.
      order.push_front(entry.first);
    } else {
      order.push_back(entry.first);
    }
  }
  return std::vector<int32_t>(order.begin(), order.end());
}

int QuestOpeningTab(const SWebSaveQuestList& quests) {
  return !AnyQuestFinished(quests.m_Main) && AnyQuestFinished(quests.m_Daily) ? 1 : 0;
}

std::vector<SQuestRewardSlot> QuestRewardSlots(const SWebSaveQuestInfo& quest) {
  const SQuestRewardSlot all[] = {{kQuestRewardCoins, QuestParam(quest, kQuestCoinsParam)},
                                  {kQuestRewardCredits, QuestParam(quest, kQuestCreditsParam)},
                                  {kQuestRewardPops, QuestParam(quest, kQuestPopsParam)},
                                  {kQuestRewardExp, QuestParam(quest, kQuestExpParam)}};
  std::vector<SQuestRewardSlot> slots;
  for (const SQuestRewardSlot& slot : all) {
    // Skipped kinds leave no gap: coins 0, credits 5, pops 0, experience 20 give two rows, so a
    // row's kind can't be told from its position.
    if (slot.amount >= 1) slots.push_back(slot);
  }
  return slots;
}

int32_t QuestRewardItem(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestItemParam); }
int32_t QuestNameTextId(const SWebSaveQuestInfo& quest) { return quest.m_Desc.m_nNameTextId; }
int32_t QuestTargetTextId(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestTargetTextParam); }
int32_t QuestInfoTextId(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestInfoTextParam); }
int32_t QuestJumpMark(const SWebSaveQuestInfo& quest) { return quest.m_Desc.m_nValue21; }

int32_t QuestJumpParameter(int32_t mark, const SWebSaveQuestInfo& quest) {
  const SJumpTarget* target = FindJumpTarget(mark);
  return target != nullptr && target->takesParameter ? quest.m_Desc.m_Target.m_nParam1 : -1;
}

bool QuestJumpWaitsForGuide(int32_t mark, int32_t guideStep) {
  return (mark == 400 || mark == 403) && guideStep < kQuestGuideJumpStep;
}
