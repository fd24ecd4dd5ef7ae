#pragma once
// One quest of a player record: its row of "QuestMain.txt" or
// "QuestDaily.txt" and its progress, kept as a stored value (what the
// server confirmed) and a pending value (what the running battle added).
// Events count by the quest's goal type.
#include <cstdint>

#include "GameSystem/src/tables/progress/SQuestDesc.h"
#include "VoEngine/src/core/VoKeyData.h"

struct SWebSavePlayerData;

struct SWebSaveQuestInfo {
  // False without an owner, for a list above 1 or a quest without a row.
  // A count of 0 or less starts from what the goal type says of the owner.
  bool Init(SWebSavePlayerData* owner, int32_t list, int32_t questId, int32_t count);
  // stored = n, at most the target.
  void SetStored(int32_t n);
  int32_t GetStored() const { return m_Stored.Get(); }
  int32_t GetPending() const { return m_Pending.Get(); }
  int32_t GetProgress() const;
  int32_t GetTarget() const { return m_Desc.m_Target.m_nTarget; }
  int32_t GetGoalType() const { return m_Desc.m_Target.m_eType; }
  // Goal type 0, or the progress reached the target.
  bool IsFinished() const;
  // Adds n by the goal type's rule and tells the server of the target.
  void AddPending(int32_t n);
  // An event with its two parameters; AddPending (n) when the goal counts it.
  void CountEvent(int32_t n, int32_t p1, int32_t p2);
  void Commit();
  void DropPending() { m_Pending.Set(0); }

  SWebSavePlayerData* m_pOwner = nullptr;
  SQuestDesc m_Desc;
  int32_t m_nList = 0;  // 0 main, 1 daily
  int32_t m_nQuestId = -1;
  Engine::CKeyData<int> m_Stored;
  Engine::CKeyData<int> m_Pending;
};

// The last quest whose progress reached its target exactly (the quest
// screen shows it); -1 none.
int32_t GetLastCompletedQuest();
void SetLastCompletedQuest(int32_t questId);
