// The local player's move-state stream.
#include <cmath>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerAddMerchandiseMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerResetInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystem.h"

namespace {

int32_t GameClockMs() { return static_cast<int32_t>(std::lround(static_cast<double>(GetGameTime()) * 1000.0)); }

// The view's yaw adds up turn after turn; receivers take only a facing
// within a few turns, so it goes out within (-pi, pi].
float WrapYaw(float yaw) {
  constexpr float kTurn = 6.2831853f;
  if (!std::isfinite(yaw)) return 0.0f;
  yaw = std::fmod(yaw, kTurn);
  if (yaw > kTurn / 2.0f) yaw -= kTurn;
  if (yaw <= -kTurn / 2.0f) yaw += kTurn;
  return yaw;
}

}  // namespace

SSyncPlayerStateMsg CActorPlayer::MakeNetState() const {
  SSyncPlayerStateMsg state;
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) state.m_vPosition[i] = position[i];
  state.m_fYaw = WrapYaw(m_fYaw);
  state.m_fPitch = m_fPitch;
  state.m_fSpeed = m_fSpeed;
  state.m_nAiming = m_nAiming != 0 ? 1 : 0;
  state.m_nStance = m_nStance;
  if (m_nStanceChange != kChangeNone) {
    // Stance changes share the posture values (1 down, 2 up).
    state.m_nPostureAction = m_nStanceChange;
  } else if (IsFreeJumping()) {
    state.m_nPostureAction = SSyncPlayerStateMsg::kFreeJump;
  } else if (IsInteractJumping()) {
    state.m_nPostureAction = SSyncPlayerStateMsg::kInteractJump;
  }
  return state;
}

int CActorPlayer::SendState(bool delta, int32_t timeMs) {
  if (!IsLocalPlayer()) return 0;
  return m_StateStream.Send(delta, timeMs < 0 ? GameClockMs() : timeMs, MakeNetState());
}

int CActorPlayer::SendReset() {
  if (!IsLocalPlayer()) return 0;
  SSyncPlayerResetInfoMsg msg;
  msg.m_Equip = m_EquipInfo;
  for (int i = 0; i < 3; ++i) msg.m_vPosition[i] = GetPositionRef()[i];
  msg.m_fYaw = WrapYaw(m_fYaw);
  msg.m_nPack = m_nPack;
  msg.m_nPosition = m_nPosition;
  const int sent = SendSyncMsg(msg, -1);
  m_StateStream.RestartChain();
  return sent;
}

void CActorPlayer::UpdateStateSync() { UpdateStateSync(GameClockMs()); }

void CActorPlayer::UpdateStateSync(int32_t nowMs) {
  if (!IsLocalPlayer()) return;
  m_StateStream.Update(nowMs, MakeNetState());
}

int CActorPlayer::SendAddMerchandise(int32_t merchandiseId, int32_t count) {
  if (merchandiseId == -1 || count <= 0 || !IsLocalPlayer()) return 0;
  SSyncPlayerAddMerchandiseMsg msg;
  msg.m_nMerchandiseId = merchandiseId;
  msg.m_nCount = count;
  return SendSyncMsg(msg, -1);
}
