/*
 * Keeps a mirror's received move states as absolute values in a bounded queue, resolving deltas on
 * arrival so FindAfter can return a state directly.
 */
#include "ai/monster/CAIMonsterMoveStateSyncManager.h"

int32_t CAIMonsterMoveStateSyncManager::Init(int32_t sender) {
  m_nSender = sender;
  m_States.clear();
  return 0;
}

void CAIMonsterMoveStateSyncManager::Add(const SSyncAIMonsterMoveStateMsg& msg) {
  if (m_nSender != -1 && msg.m_nSender != m_nSender) return;
  SSyncAIMonsterMoveStateMsg state = msg;
  if (msg.m_bDelta != 0) {
    if (m_States.empty()) return;
    const SSyncAIMonsterMoveStateMsg& last = m_States.back();
    // Wrapping 32-bit arithmetic: a hostile delta cannot overflow.
    state.m_nTime = static_cast<int32_t>(static_cast<uint32_t>(last.m_nTime) + static_cast<uint32_t>(msg.m_nTime));
    for (int i = 0; i < 3; ++i) state.m_vPosition[i] = last.m_vPosition[i] + msg.m_vPosition[i];
    state.m_fYaw = last.m_fYaw + msg.m_fYaw;
    // Now absolute: time 100 plus a delta of 50 is stored as 150, and the next delta adds onto
    // that.
    state.m_bDelta = 0;
  }
  m_States.push_back(state);
  if (m_States.size() > kCapacity) m_States.pop_front();
}

const SSyncAIMonsterMoveStateMsg* CAIMonsterMoveStateSyncManager::FindAfter(int32_t time) const {
  // Arrival order, not time order, decides which later state is found.
  for (const SSyncAIMonsterMoveStateMsg& state : m_States) {
    if (state.m_nTime > time) return &state;
  }
  return nullptr;
}
