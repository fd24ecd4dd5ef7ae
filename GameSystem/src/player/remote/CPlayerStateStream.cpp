#include "GameSystem/src/player/remote/CPlayerStateStream.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

namespace {

constexpr float kStreamPi = 3.14159265358979f;
// The pitch's 8-bit delta code covers a quarter turn each way; time,
// position and yaw are the shared move-state delta's.
constexpr float kMaxDeltaPitch = 0.5f * kStreamPi;

}  // namespace

int CPlayerStateStream::Update(int32_t now, const SSyncPlayerStateMsg& current) {
  const int32_t perSecond = std::max(1, g_FormulaConstants.n_SendPlayerSyncPosMsgCountPerSecond);
  if (now - m_nLastTime <= 1000 / perSecond) return 0;
  // A full state is due when the next send (one gap on) would already come
  // past the interval: at the game's 30 frames a second the sends are 133 ms
  // apart, and waiting for the interval to pass would leave 2.13 s.
  const int32_t gap = now - m_nLastTime;
  const bool full = now - m_nLastFullTime + gap > g_FormulaConstants.n_SendPlayerFullSyncPosMsgInterval;
  return Send(!full, now, current);
}

bool CPlayerStateStream::FitsDelta(const SSyncPlayerStateMsg& state) const {
  if (m_nFirstTime == -1 || m_nFullStatesOwed > 0) return false;
  float moved[3];
  for (int i = 0; i < 3; ++i) moved[i] = state.m_vPosition[i] - m_LastSent.m_vPosition[i];
  return MoveStateDelta::Fits(state.m_nTime - m_LastSent.m_nTime, moved, state.m_fYaw - m_LastSent.m_fYaw) &&
         std::fabs(state.m_fPitch - m_LastSent.m_fPitch) <= kMaxDeltaPitch;
}

int CPlayerStateStream::Send(bool delta, int32_t time, const SSyncPlayerStateMsg& current) {
  if (m_nFirstTime == -1) m_nFirstTime = time;
  SSyncPlayerStateMsg state = current;
  state.m_nTime = time - m_nFirstTime;
  state.m_uFlags = SSyncPlayerStateMsg::kFlagSpeed;
  const int32_t posture = state.m_nPostureAction;
  const bool jump = posture == SSyncPlayerStateMsg::kFreeJump || posture == SSyncPlayerStateMsg::kInteractJump;
  if (jump || (posture != SSyncPlayerStateMsg::kPostureNone && posture != m_LastSent.m_nPostureAction)) {
    state.m_uFlags |= SSyncPlayerStateMsg::kFlagJump;
  }
  if (state.m_nAiming != m_LastSent.m_nAiming) state.m_uFlags |= SSyncPlayerStateMsg::kFlagAiming;

  SSyncPlayerStateMsg wire = state;
  if (delta && FitsDelta(state)) {
    wire.m_uFlags |= SSyncPlayerStateMsg::kFlagDelta;
    wire.m_nTime = state.m_nTime - m_LastSent.m_nTime;
    for (int i = 0; i < 3; ++i) wire.m_vPosition[i] = state.m_vPosition[i] - m_LastSent.m_vPosition[i];
    wire.m_fYaw = state.m_fYaw - m_LastSent.m_fYaw;
    wire.m_fPitch = state.m_fPitch - m_LastSent.m_fPitch;
  } else {
    m_nLastFullTime = time;
    if (m_nFullStatesOwed > 0) --m_nFullStatesOwed;
  }
  m_LastSent = state;
  m_nLastTime = time;
  return SendSyncMsg(wire, -1);
}
