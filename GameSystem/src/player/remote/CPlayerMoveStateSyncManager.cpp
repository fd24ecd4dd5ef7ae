/*
 * Turns incoming full states and deltas into a bounded queue of absolute states that a reader
 * searches by time. PushDelta builds on the newest entry and appends through Push, so the capacity
 * limit holds for both kinds.
 */
#include "GameSystem/src/player/remote/CPlayerMoveStateSyncManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void CPlayerMoveStateSyncManager::Push(const SSyncPlayerStateMsg& state) {
  m_States.push_back(state);
  if (m_States.size() > kCapacity) m_States.pop_front();
}

int CPlayerMoveStateSyncManager::PushDelta(const SSyncPlayerStateMsg& delta) {
  if (m_States.empty()) return 0;
  const SSyncPlayerStateMsg& base = m_States.back();
  SSyncPlayerStateMsg whole;
  whole.m_uFlags = 0;
  // Delta times are 0..2047: the sum only stops at the end of the range.
  const int64_t time = static_cast<int64_t>(base.m_nTime) + delta.m_nTime;
  whole.m_nTime = static_cast<int32_t>(std::min<int64_t>(time, std::numeric_limits<int32_t>::max()));
  for (int i = 0; i < 3; ++i) whole.m_vPosition[i] = base.m_vPosition[i] + delta.m_vPosition[i];
  whole.m_fYaw = base.m_fYaw + delta.m_fYaw;
  whole.m_fPitch = base.m_fPitch + delta.m_fPitch;
  whole.m_fSpeed = delta.m_fSpeed;
  // Aiming persists: without its flag the base's value carries over. The posture action is a
  // one-off, so without the jump flag it becomes 0 instead of repeating.
  whole.m_nAiming = (delta.m_uFlags & SSyncPlayerStateMsg::kFlagAiming) != 0 ? delta.m_nAiming : base.m_nAiming;
  whole.m_nPostureAction = (delta.m_uFlags & SSyncPlayerStateMsg::kFlagJump) != 0 ? delta.m_nPostureAction : 0;
  whole.m_nStance = 0;
  Push(whole);
  return 1;
}

// The pointer leads into the queue: do not keep it across a Push or a Clear, which may remove that
// state.
const SSyncPlayerStateMsg* CPlayerMoveStateSyncManager::FindAfter(int32_t time) const {
  for (const SSyncPlayerStateMsg& state : m_States) {
    if (state.m_nTime > time) return &state;
  }
  return nullptr;
}
