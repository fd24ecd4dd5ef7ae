#pragma once
// What the quest screen decides from my quests and their rows, apart from
// its widgets: the display order, the tab it opens on, the reward rows in
// their slots, the go-to mark's target text and jump parameter. The list
// keeps quest ids, looked up in my record on use: claims and refreshes
// change the record's maps under it.
#include <cstdint>
#include <map>
#include <vector>

struct SWebSaveQuestInfo;
struct SWebSaveQuestList;

// Finished quests first in descending id order, then the unfinished ones in
// ascending id order.
std::vector<int32_t> QuestDisplayOrder(const std::map<int32_t, SWebSaveQuestInfo>& quests);
// 1 (daily) when no main quest is finished and a daily one is, else 0.
int QuestOpeningTab(const SWebSaveQuestList& quests);

// The reward rows of a quest in slot order: coins, credits, pops,
// experience, each only when it pays 1 or more.
enum EQuestReward { kQuestRewardCoins = 0, kQuestRewardCredits, kQuestRewardPops, kQuestRewardExp };
struct SQuestRewardSlot {
  EQuestReward kind;
  int32_t amount;
};
std::vector<SQuestRewardSlot> QuestRewardSlots(const SWebSaveQuestInfo& quest);
// The merchandise a quest gives (column 15); below 1 none.
int32_t QuestRewardItem(const SWebSaveQuestInfo& quest);
int32_t QuestNameTextId(const SWebSaveQuestInfo& quest);
int32_t QuestTargetTextId(const SWebSaveQuestInfo& quest);
int32_t QuestInfoTextId(const SWebSaveQuestInfo& quest);
// The go-to mark (column 21); 0 none.
int32_t QuestJumpMark(const SWebSaveQuestInfo& quest);

// The jump parameter: the quest's target parameter for the marks that take
// one (207, 208 and 400), -1 for any other.
int32_t QuestJumpParameter(int32_t mark, const SWebSaveQuestInfo& quest);
// Marks 400 and 403 wait for the guide to reach step 2003.
bool QuestJumpWaitsForGuide(int32_t mark, int32_t guideStep);
