#pragma once
// One achievement of a player record: its "Achievement.txt" row, whether it
// was reported, and its progress as a stored and a pending value.
// Achievements 6 to 10 are reached at once or not at all, 30 to 36 keep
// the best value offered, 44 to 46 count the achievements reached.
#include <cstdint>

#include "GameSystem/src/tables/progress/SAchievementDesc.h"
#include "VoEngine/src/core/VoKeyData.h"

struct SWebSavePlayerData;

struct SWebSaveAchievementInfo {
  void Init(SWebSavePlayerData* owner, int32_t id, int32_t value, int32_t doneValue);
  // Offers a value by the id's rule; once reached the owner's quests of
  // goal 102 hear of it.
  void AddProgress(int32_t value);
  int32_t GetProgress() const;
  int32_t GetTarget() const { return m_Desc.m_nTargetCount; }
  bool IsReached() const { return GetProgress() >= GetTarget(); }
  void Commit();
  void DropPending() { m_Pending.Set(0); }

  SWebSavePlayerData* m_pOwner = nullptr;
  SAchievementDesc m_Desc;
  int32_t m_nId = 0;
  int32_t m_nDone = 0;  // 1 once reported
  Engine::CKeyData<int> m_Stored;
  Engine::CKeyData<int> m_Pending;
};
