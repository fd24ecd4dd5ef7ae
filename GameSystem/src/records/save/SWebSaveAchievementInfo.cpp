/*
 * Progress is the sum of a stored and a pending part: AddProgress changes only the pending part,
 * Commit folds it into the stored one and DropPending discards it.
 */
#include "GameSystem/src/records/save/SWebSaveAchievementInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// Reached at once or not at all.
bool IsAllOrNothing(int32_t id) { return id >= 6 && id <= 10; }
// The best value offered counts.
bool KeepsBest(int32_t id) { return id >= 30 && id <= 36; }
// Counts of the achievements reached.
bool IsMeta(int32_t id) { return id >= 44 && id <= 46; }

}  // namespace

// The row must be filled before the value is judged, since GetTarget reads it. An all-or-nothing
// value below the target is not stored, and the done value is kept only when the value meets the
// target.
void SWebSaveAchievementInfo::Init(SWebSavePlayerData* owner, int32_t id, int32_t value, int32_t doneValue) {
  m_pOwner = owner;
  m_nId = id;
  FillAchievementDesc(RecordTables(), id, &m_Desc);
  if (!IsAllOrNothing(id)) {
    m_Stored.Set(value);
  } else if (value >= GetTarget()) {
    m_Stored.Set(GetTarget());
  }
  m_nDone = value < GetTarget() ? 0 : doneValue;
}

void SWebSaveAchievementInfo::AddProgress(int32_t value) {
  if (KeepsBest(m_nId)) {
    if (value > m_Pending.Get()) m_Pending.Set(value);
  } else if (IsMeta(m_nId)) {
    // Pending is set to the difference, not added to: stored 5 and value 8 give pending 3, and
    // offering 8 again changes nothing.
    if (m_Stored.Get() < value) m_Pending.Set(ClampToInt32(static_cast<int64_t>(value) - m_Stored.Get()));
  } else if (IsAllOrNothing(m_nId)) {
    if (value >= GetTarget()) m_Pending.Set(GetTarget());
  } else {
    m_Pending.Add(value);
  }
  if (IsReached() && m_pOwner != nullptr) m_pOwner->m_Quests.AddProgress(102, m_nId, 0);
}

int32_t SWebSaveAchievementInfo::GetProgress() const {
  // Summed in 64 bits so that two large parts are clamped instead of overflowing.
  return ClampToInt32(static_cast<int64_t>(m_Stored.Get()) + m_Pending.Get());
}

void SWebSaveAchievementInfo::Commit() {
  if (!IsAllOrNothing(m_nId)) {
    m_Stored.Set(GetProgress());
  } else if (m_Pending.Get() >= GetTarget()) {
    m_Stored.Set(GetTarget());
  }
  // Cleared last, because GetProgress above still needs the pending part.
  m_Pending.Set(0);
}
