#pragma once
// The achievements of a player record, by id, and the ids reached and not
// yet reported.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveAchievementInfo.h"

struct SWebSaveAchievementList {
  static constexpr int32_t kFirstId = 1;
  static constexpr int32_t kLastId = 46;

  void SetOwner(SWebSavePlayerData* owner);
  // From the server entry; ids outside 1..46 are ignored.
  void LoadAchievement(int32_t id, int32_t value, int32_t doneValue);
  // Offers progress; a record reached recounts 44 to 46 (unless it is one
  // of them) and, when not reported, is listed once.
  void UpdateProgress(int32_t id, int32_t value);
  // 44, 45 and 46 with the number of achievements reached.
  void RecountMeta();
  int32_t GetAchievementProgress(int32_t id) const;
  bool IsAchieved(int32_t id) const;
  // The first listing of the id goes and its record is marked reported.
  void MarkReported(int32_t id);
  void CommitAll();
  void DropPendingAll();
  void Clear();

  SWebSavePlayerData* m_pOwner = nullptr;
  std::map<int32_t, SWebSaveAchievementInfo> m_Achievements;
  std::vector<int32_t> m_Unreported;
};
