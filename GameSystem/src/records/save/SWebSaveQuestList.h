#pragma once
// The main and daily quests of a player record, by quest id.
#include <cstdint>
#include <map>

#include "GameSystem/src/records/save/SWebSaveQuestInfo.h"

struct SWebSaveQuestList {
  // Also the owner of every quest held.
  void SetOwner(SWebSavePlayerData* owner);
  // False for an id of no list, without an owner, or when already held.
  bool AddQuest(int32_t questId, int32_t count);
  void RemoveQuest(int32_t questId);
  SWebSaveQuestInfo* FindQuest(int32_t questId);
  // Every unfinished quest of the goal type counts the event once, main
  // quests first, each list in id order.
  void AddProgress(int32_t eventType, int32_t p1, int32_t p2);
  void CommitAll();
  void DropPendingAll();
  void Clear();

  SWebSavePlayerData* m_pOwner = nullptr;
  std::map<int32_t, SWebSaveQuestInfo> m_Main;
  std::map<int32_t, SWebSaveQuestInfo> m_Daily;
};
