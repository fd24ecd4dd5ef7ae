#pragma once
// The move states a mirrored monster received, in arrival order: a full
// state is appended, a delta state is added onto the last one queued (and
// ignored when none is). Past kCapacity states the oldest goes. Main thread
// only.
#include <cstdint>
#include <deque>

#include "ai/monster/MonsterMessages.h"

class CAIMonsterMoveStateSyncManager {
 public:
  static constexpr size_t kCapacity = 24;

  // Empties the queue; states are those of the sender (-1: any).
  int32_t Init(int32_t sender);
  void Add(const SSyncAIMonsterMoveStateMsg& msg);
  // The first queued state later than the time, or null.
  const SSyncAIMonsterMoveStateMsg* FindAfter(int32_t time) const;
  void Clear() { m_States.clear(); }
  size_t GetCount() const { return m_States.size(); }

 private:
  int32_t m_nSender = -1;
  std::deque<SSyncAIMonsterMoveStateMsg> m_States;
};
