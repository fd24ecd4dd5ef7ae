#pragma once
// The move states a remote player received, oldest first, each whole: a
// full state is appended; a delta is added onto the newest queued state
// (and dropped when the queue is empty: the next full state starts the
// history again). Past kCapacity states the oldest goes. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"

class CPlayerMoveStateSyncManager {
 public:
  static constexpr size_t kCapacity = 24;

  void Push(const SSyncPlayerStateMsg& state);
  // 0 when dropped (empty queue), 1 when appended.
  int PushDelta(const SSyncPlayerStateMsg& delta);
  // The first queued state whose time is later than the time, or null.
  const SSyncPlayerStateMsg* FindAfter(int32_t time) const;
  void Clear() { m_States.clear(); }
  size_t GetCount() const { return m_States.size(); }

 private:
  std::deque<SSyncPlayerStateMsg> m_States;
};
