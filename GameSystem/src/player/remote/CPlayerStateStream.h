#pragma once
// The local player's move-state stream (game message 7 to every other
// player): at most "n_SendPlayerSyncPosMsgCountPerSecond" states a second,
// a full state once more than "n_SendPlayerFullSyncPosMsgInterval"
// milliseconds passed since the last full one, deltas to the last sent
// state in between. A delta cannot carry every change (11 bits of time,
// position differences of at most kDeltaRange, yaw within two turns, pitch
// within a quarter turn): such a change goes out as a full state at once,
// since receivers would add a wrapped difference until the next full one.
// Receivers drop a delta without a base, so the first state is full too.
// Main thread only.
#include <cstdint>

#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"

class CPlayerStateStream {
 public:
  // Full states that follow a reset, so every receiver restarts its chain.
  static constexpr int kFullStatesAfterReset = 3;

  // The per-frame decision at the clock (milliseconds): sends a state when
  // one is due. 1 when a state was handed to the room.
  int Update(int32_t now, const SSyncPlayerStateMsg& current);
  // Sends the current state at the time (milliseconds): a delta when asked
  // for and it fits, else full. The current state holds absolute values;
  // its aiming and posture action go out when they differ from the last
  // sent ones (a jump, kinds 3 and 4, always). 1 when handed to the room.
  int Send(bool delta, int32_t time, const SSyncPlayerStateMsg& current);
  // After a reset: the next kFullStatesAfterReset states are full.
  void RestartChain() { m_nFullStatesOwed = kFullStatesAfterReset; }

  int32_t GetFirstStateTime() const { return m_nFirstTime; }
  int32_t GetLastFullStateTime() const { return m_nLastFullTime; }
  int32_t GetLastStateTime() const { return m_nLastTime; }
  const SSyncPlayerStateMsg& GetLastSent() const { return m_LastSent; }

 private:
  bool FitsDelta(const SSyncPlayerStateMsg& state) const;

  int32_t m_nFirstTime = -1;
  int32_t m_nLastFullTime = 0;
  int32_t m_nLastTime = 0;
  int m_nFullStatesOwed = 0;
  // Its time is relative to the first state.
  SSyncPlayerStateMsg m_LastSent;
};
