/*
 * Holds a player's quests in two maps and passes events and battle results on to them. The quest
 * id alone decides which map a quest belongs to. SetOwner has to come before AddQuest, which
 * refuses to work without an owner.
 */
#include "GameSystem/src/records/save/SWebSaveQuestList.h"

#include "GameSystem/src/records/ItemQueries.h"

namespace {

std::map<int32_t, SWebSaveQuestInfo>* ListOf(SWebSaveQuestList* quests, int32_t list) {
  if (list == 0) return &quests->m_Main;
  if (list == 1) return &quests->m_Daily;
  return nullptr;
}

}  // namespace

void SWebSaveQuestList::SetOwner(SWebSavePlayerData* owner) {
  m_pOwner = owner;
  for (auto* list : {&m_Main, &m_Daily}) {
    // Each quest holds its own plain pointer to the owner, so all of them must follow a change.
    for (auto& quest : *list) quest.second.m_pOwner = owner;
  }
}

bool SWebSaveQuestList::AddQuest(int32_t questId, int32_t count) {
  const int32_t list = GetQuestListOfId(questId);
  std::map<int32_t, SWebSaveQuestInfo>* quests = ListOf(this, list);
  if (quests == nullptr || m_pOwner == nullptr || quests->count(questId) != 0) return false;
  // Built aside and inserted only after Init succeeds, so no half-filled quest enters the map.
  SWebSaveQuestInfo quest;
  if (!quest.Init(m_pOwner, list, questId, count)) return false;
  quests->emplace(questId, quest);
  return true;
}

void SWebSaveQuestList::RemoveQuest(int32_t questId) {
  if (std::map<int32_t, SWebSaveQuestInfo>* quests = ListOf(this, GetQuestListOfId(questId))) quests->erase(questId);
}

SWebSaveQuestInfo* SWebSaveQuestList::FindQuest(int32_t questId) {
  for (auto* list : {&m_Main, &m_Daily}) {
    auto found = list->find(questId);
    // The pointer holds until this quest is removed or the list is cleared.
    if (found != list->end()) return &found->second;
  }
  return nullptr;
}

void SWebSaveQuestList::AddProgress(int32_t eventType, int32_t p1, int32_t p2) {
  for (auto* list : {&m_Main, &m_Daily}) {
    for (auto& entry : *list) {
      SWebSaveQuestInfo& quest = entry.second;
      if (quest.GetGoalType() == eventType && !quest.IsFinished()) quest.CountEvent(1, p1, p2);
    }
  }
}

void SWebSaveQuestList::CommitAll() {
  for (auto* list : {&m_Main, &m_Daily}) {
    // Stored 4 with pending 3 becomes 7 here; DropPendingAll would leave 4.
    for (auto& quest : *list) quest.second.Commit();
  }
}

void SWebSaveQuestList::DropPendingAll() {
  for (auto* list : {&m_Main, &m_Daily}) {
    for (auto& quest : *list) quest.second.DropPending();
  }
}

void SWebSaveQuestList::Clear() {
  m_Main.clear();
  m_Daily.clear();
}
