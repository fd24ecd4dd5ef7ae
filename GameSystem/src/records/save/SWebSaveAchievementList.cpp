/*
 * Entries are created by LoadAchievement or by the first UpdateProgress for an id, and later
 * updates go to the entry's own rule. Reaching a target starts a recount of the meta achievements
 * and queues the id in m_Unreported until MarkReported takes it out.
 */
#include "GameSystem/src/records/save/SWebSaveAchievementList.h"

#include <algorithm>

void SWebSaveAchievementList::SetOwner(SWebSavePlayerData* owner) {
  m_pOwner = owner;
  // Each entry holds its own owner pointer, which it uses to reach the quests, so all of them must
  // change together.
  for (auto& achievement : m_Achievements) achievement.second.m_pOwner = owner;
}

void SWebSaveAchievementList::LoadAchievement(int32_t id, int32_t value, int32_t doneValue) {
  if (id < kFirstId || id > kLastId) return;
  SWebSaveAchievementInfo achievement;
  achievement.Init(m_pOwner, id, value, doneValue);
  // Offering 0 after Init runs the reached check, so the owner's quests also hear of an
  // achievement that is already complete when loaded.
  achievement.AddProgress(0);
  m_Achievements[id] = achievement;
}

void SWebSaveAchievementList::UpdateProgress(int32_t id, int32_t value) {
  auto found = m_Achievements.find(id);
  if (found == m_Achievements.end()) {
    SWebSaveAchievementInfo achievement;
    // The first value for an id becomes stored progress through Init, so DropPendingAll does not
    // take it back.
    achievement.Init(m_pOwner, id, value, 0);
    achievement.AddProgress(0);
    found = m_Achievements.emplace(id, achievement).first;
  } else {
    found->second.AddProgress(value);
  }
  // Stays valid across RecountMeta, which may insert entries, because a std::map does not move its
  // elements.
  SWebSaveAchievementInfo& achievement = found->second;
  if (!achievement.IsReached()) return;
  // The id test stops endless recursion: RecountMeta calls back into this method for 44 to 46.
  if (id < 44 || id > 46) RecountMeta();
  if (achievement.m_nDone == 0 && std::find(m_Unreported.begin(), m_Unreported.end(), id) == m_Unreported.end()) {
    m_Unreported.push_back(id);
  }
}

// Counts afresh for each meta id, with 44 to 46 included, so 44 becoming reached raises the count
// that 45 gets.
void SWebSaveAchievementList::RecountMeta() {
  for (int32_t meta = 44; meta <= 46; ++meta) {
    int32_t reached = 0;
    for (const auto& achievement : m_Achievements) {
      if (achievement.second.IsReached()) ++reached;
    }
    UpdateProgress(meta, reached);
  }
}

int32_t SWebSaveAchievementList::GetAchievementProgress(int32_t id) const {
  auto found = m_Achievements.find(id);
  return found != m_Achievements.end() ? found->second.GetProgress() : 0;
}

bool SWebSaveAchievementList::IsAchieved(int32_t id) const {
  auto found = m_Achievements.find(id);
  return found != m_Achievements.end() && found->second.IsReached();
}

void SWebSaveAchievementList::MarkReported(int32_t id) {
  auto listed = std::find(m_Unreported.begin(), m_Unreported.end(), id);
  if (listed != m_Unreported.end()) m_Unreported.erase(listed);
  auto found = m_Achievements.find(id);
  if (found != m_Achievements.end()) found->second.m_nDone = 1;
}

void SWebSaveAchievementList::CommitAll() {
  for (auto& achievement : m_Achievements) achievement.second.Commit();
}

void SWebSaveAchievementList::DropPendingAll() {
  for (auto& achievement : m_Achievements) achievement.second.DropPending();
}

void SWebSaveAchievementList::Clear() {
  m_Achievements.clear();
  m_Unreported.clear();
}
