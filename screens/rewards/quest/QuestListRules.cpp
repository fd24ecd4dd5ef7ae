#include "screens/rewards/quest/QuestListRules.h"

#include <deque>

#include "GameSystem/src/records/save/SWebSaveQuestList.h"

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

struct SQuestJumpTarget {
  int32_t mark;
  const char* textKey;
};
// The marks the jump table opens, with the screen's name; 203 has no screen.
constexpr SQuestJumpTarget kQuestJumpTargets[] = {
    {100, "GAME_UI_QUEST_GOTO_NEWS"},         {101, "GAME_UI_QUEST_GOTO_MAINMENU"},
    {103, "GAME_UI_QUEST_GOTO_CAMPAIGN"},     {104, "GAME_UI_QUEST_GOTO_ARENA"},
    {105, "GAME_UI_QUEST_GOTO_REALTIME"},     {200, "GAME_UI_QUEST_GOTO_ARMORY_BAR"},
    {201, "GAME_UI_QUEST_GOTO_WEAPON_UPGRADE"}, {202, "GAME_UI_QUEST_GOTO_WEAPON_UPGRADE"},
    {204, "GAME_UI_QUEST_GOTO_ARMORY"},       {205, "GAME_UI_QUEST_GOTO_ARMORY"},
    {206, "GAME_UI_QUEST_GOTO_ARMOR_UPGRADE"}, {207, "GAME_UI_QUEST_GOTO_ARMORY_SHOP"},
    {208, "GAME_UI_QUEST_GOTO_ARMORY_SHOP"},  {300, "GAME_UI_ITEM_BOOST"},
    {301, "GAME_UI_ITEM_MUNITION"},           {302, "GAME_UI_QUEST_GOTO_UAV"},
    {400, "GAME_UI_GLOBAL_LAB_LOTTERY"},      {501, "GAME_UI_QUEST_GOTO_USER"},
    {502, "GAME_UI_QUEST_GOTO_MAIL"},         {503, "GAME_UI_QUEST_GOTO_FRIENDS"},
    {504, "GAME_UI_QUEST_GOTO_ASSISTANT"},    {505, "GAME_UI_QUEST_GOTO_OPTIONS"},
    {506, "GAME_UI_MAINMENU_BTN_GASHAPON"},
};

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
    if (slot.amount >= 1) slots.push_back(slot);
  }
  return slots;
}

int32_t QuestRewardItem(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestItemParam); }
int32_t QuestNameTextId(const SWebSaveQuestInfo& quest) { return quest.m_Desc.m_nNameTextId; }
int32_t QuestTargetTextId(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestTargetTextParam); }
int32_t QuestInfoTextId(const SWebSaveQuestInfo& quest) { return QuestParam(quest, kQuestInfoTextParam); }
int32_t QuestJumpMark(const SWebSaveQuestInfo& quest) { return quest.m_Desc.m_nValue21; }

const char* QuestJumpTargetTextKey(int32_t mark) {
  for (const SQuestJumpTarget& target : kQuestJumpTargets) {
    if (target.mark == mark) return target.textKey;
  }
  return nullptr;
}

int32_t QuestJumpParameter(int32_t mark, const SWebSaveQuestInfo& quest) {
  return mark == 207 || mark == 208 || mark == 400 ? quest.m_Desc.m_Target.m_nParam1 : -1;
}

bool QuestJumpWaitsForGuide(int32_t mark, int32_t guideStep) {
  return (mark == 400 || mark == 403) && guideStep < kQuestGuideJumpStep;
}
