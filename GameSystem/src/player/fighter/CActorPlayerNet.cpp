// The local player's messages: those sent to it alone, its confirmations
// and its move-state stream.
#include <cmath>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IRevivePoints.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerAddMerchandiseMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerResetInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"

namespace {

// Takes in the messages addressed to the local player and sends out his own. OnHostRequest is the
// way in: it picks a handler by message id and passes back its result, or 0 for an id it does not
// know. The way out is the snapshot from MakeNetState, handed to m_StateStream, plus single
// messages for resets, merchandise, damage and scans. The dispatcher and the stream, reset and
// merchandise calls do nothing for a fighter who is not the local player.
constexpr uint16_t kMsgRequirePlayerVIPInfo = 207;
// The satellite scan's counter item.
constexpr int32_t kAntiScanItem = 25;

// Handed to OnRevivePointAnswer as its lookup; with no revive points set it reports not found.
bool FindRevivePoint(int32_t id, float* position, float* facing) {
  IRevivePoints* points = g_PlayerNeighbours.revivePoints;
  return points != nullptr && points->GetPointById(id, position, facing);
}

// 204: the card of the player it names, with that player's gun. A player
// that left the battle meanwhile shows nothing; only the killer himself may
// raise his card, and only over a dead local player.
int OnShowKillSign(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SRequirePlayerShowKillSignMsg msg;
  if (!ReadSyncMsgBody(msg, body, size)) {
    GameLog("Error: TSMI_REQUIRE_PLAYER_SHOW_KILL_SIGN of %u bytes from player %d refused", unsigned{size},
            int{senderNetId});
    return 0;
  }
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  CActorPlayer* shown = players != nullptr ? players->GetPlayerByNetId(msg.m_nPlayerId) : nullptr;
  if (shown == nullptr) return 0;
  // The shown player is known to exist here, so a sender the manager cannot find fails this test
  // as well.
  if (players->GetPlayerByNetId(senderNetId) != shown) {
    GameLog("Error: TSMI_REQUIRE_PLAYER_SHOW_KILL_SIGN from player %d for player %d refused", int{senderNetId},
            int{msg.m_nPlayerId});
    return 0;
  }
  const CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr || local->GetLifeState() != CActorPlayer::kDead) return 0;
  if (g_GameNeighbours.ui != nullptr) {
    g_GameNeighbours.ui->ShowKillerCard(shown->GetPlayerInfo(), msg.m_nSign1, msg.m_nSign2,
                                        shown->GetKillSignGun(msg.m_nWeaponId, msg.m_bNoWeapon != 0));
  }
  return 1;
}

// 207: the host names a team's VIP. Anybody else could crown whom he liked.
int OnVIPAnswer(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SRequirePlayerVIPInfoMsg msg;
  // The sender is checked first, so a body from anybody but the host is not even read.
  if (!IsFromRoomHost(senderNetId) || !ReadSyncMsgBody(msg, body, size)) {
    GameLog("Error: TSMI_REQUIRE_PLAYER_VIP_INFO of %u bytes from player %d refused", unsigned{size},
            int{senderNetId});
    return 0;
  }
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->SetVIP(msg.m_nVIPId) : 0;
}

// The running system's clock: a battle run on a system of its own (a headless
// player's) streams by its time, not the process system's, which stands still.
int32_t GameClockMs() {
  // Seconds become whole milliseconds by rounding, so 1.2346 gives 1235.
  return static_cast<int32_t>(std::lround(ActiveGameSystem()->GetGameTime() * 1000.0));
}

// The view's yaw adds up turn after turn; receivers take only a facing
// within a few turns, so it goes out within (-pi, pi].
float WrapYaw(float yaw) {
  constexpr float kTurn = 6.2831853f;
  // The remainder of an infinite yaw is not a number, so such a value goes out as 0 instead.
  if (!std::isfinite(yaw)) return 0.0f;
  // fmod keeps the sign and leaves less than one turn, so one correction either way is enough: 4.0
  // becomes about -2.283 and -4.0 about 2.283. Exactly minus half a turn becomes plus half a turn.
  yaw = std::fmod(yaw, kTurn);
  if (yaw > kTurn / 2.0f) yaw -= kTurn;
  if (yaw <= -kTurn / 2.0f) yaw += kTurn;
  return yaw;
}

}  // namespace

// The message has room for one posture action, so a stance change takes precedence over a jump;
// with neither, the field keeps its default.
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

// A negative time asks for the present game clock.
int CActorPlayer::SendState(bool delta, int32_t timeMs) {
  if (!IsLocalPlayer()) return 0;
  return m_StateStream.Send(delta, timeMs < 0 ? GameClockMs() : timeMs, MakeNetState());
}

// Sends equipment, place and facing outright, then restarts the stream's chain whatever the send
// returned. This order puts the reset ahead of the first state of the new chain.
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
  // An id of -1 or a count below 1 is refused before a message is built.
  if (merchandiseId == -1 || count <= 0 || !IsLocalPlayer()) return 0;
  SSyncPlayerAddMerchandiseMsg msg;
  msg.m_nMerchandiseId = merchandiseId;
  msg.m_nCount = count;
  return SendSyncMsg(msg, -1);
}

int CActorPlayer::OnHostRequest(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  if (!IsLocalPlayer()) return 0;
  switch (id) {
    case kMsgRequirePlayerDamage:
      return OnRequirePlayerDamage(senderNetId, body, size);
    case kMsgRequirePlayerPickupItem:
      return OnRequirePlayerPickupItem(senderNetId, body, size);
    case kMsgRequirePlayerShowKillSign:
      return OnShowKillSign(senderNetId, body, size);
    case kMsgRequirePlayerBeAimed:
      return OnRequirePlayerBeAimed(senderNetId, body, size);
    case kMsgRequirePlayerRevivePoint:
      return OnRevivePointAnswer(senderNetId, body, size, FindRevivePoint);
    case kMsgRequirePlayerVIPInfo:
      return OnVIPAnswer(senderNetId, body, size);
    case kMsgHostInteractReply: {
      const int used = OnHostInteractReply(senderNetId, body, size);
      if (used != 0) GameLog("3.接收到交互成功通知，本地执行交互");
      return used;
    }
    default:
      return 0;
  }
}

// HP and death are read at the call, so calling before the damage is applied would report the old
// values. The leading :: reaches the free function that this member's name hides.
int CActorPlayer::SendDamageAffirm(const SDamagePara& record) {
  return ::SendDamageAffirm(record, GetHP(), m_nLifeState == kDead);
}

// The skill is looked up once, before anything is consumed, so the answer sent and the units used
// agree. Without the skill the answer is 0 and nothing is used up.
int CActorPlayer::SendScanHidden() {
  const bool hidden = m_PassiveSkills.HasSkill(kAntiScanItem);
  const int sent = ::SendScanHidden(hidden ? 1 : 0);
  if (hidden) m_PassiveSkills.Consume(kAntiScanItem, m_PassiveSkills.GetUnitsPerUse(kAntiScanItem));
  return sent;
}

// Falls back in steps: the named gun if he still has it, else the weapon in hand, else -1. A gun
// he no longer carries is thus shown as the one he holds now.
int32_t CActorPlayer::GetKillSignGun(int32_t weaponId, bool noWeapon) {
  if (noWeapon) return -1;
  if (FindGunByEquipId(static_cast<uint32_t>(weaponId)) != nullptr) return weaponId;
  return m_pCurrentWeapon != nullptr ? static_cast<int32_t>(m_pCurrentWeapon->GetEquipId()) : -1;
}
