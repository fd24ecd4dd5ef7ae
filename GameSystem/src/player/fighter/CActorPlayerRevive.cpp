// CActorPlayer: the dead state and the revive. A dead player watches its
// death camera, then counts down to its revive, which it takes at a revive
// point of the battle's choice (in real-time matches the host's, asked for
// with message 303 and waited for at most 3 s), and comes back protected
// for a while. The killer's card holds the countdown while it shows.
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr float kRevivePointWait = 3.0f;
constexpr int kRulesTeamKill = 108;
constexpr uint32_t kCameraDummy = Engine::HashName("Camera");
constexpr uint32_t kTargetBody = Engine::HashName("Target_Body");

int GameMode() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  return life != nullptr ? life->GetGameMode() : 0;
}

bool IsKillerCardShown() { return g_GameNeighbours.ui != nullptr && g_GameNeighbours.ui->IsKillerCardShown(); }

bool HasRules() { return g_GameNeighbours.battle != nullptr && g_GameNeighbours.battle->GetRulesType() >= 0; }

}  // namespace

void CActorPlayer::ArmLifeTimers() {
  m_fDeathCameraTimer = g_FormulaConstants.f_PlayerDyingTime;
  m_fReviveCountdown = g_FormulaConstants.f_PlayerReviveTime;
  m_fRevivePointWait = -1.0f;
}

void CActorPlayer::StartReviveCountdown() { m_fReviveCountdown = g_FormulaConstants.f_PlayerReviveTime; }

void CActorPlayer::ReviveAtOnce() {
  if (m_nLifeState != kDead) return;
  m_fDeathCameraTimer = -1.0f;
  m_fReviveCountdown = 0.01f;
}

void CActorPlayer::UpdateDead(float dt) {
  if (m_bFiring != 0) StopFire();
  UpdateHeartbeat();

  if (m_fDeathCameraTimer > 0.001f) {
    m_fDeathCameraTimer -= dt;
    const int mode = GameMode();
    if (mode != 0 && mode != 101) MoveDeathCamera(dt);
    if (m_fDeathCameraTimer > 0.001f) return;
    const bool versus = mode == 201 || mode == 202 || mode == 301;
    if (IsLocalPlayer() && !versus && g_PlayerNeighbours.life != nullptr) g_PlayerNeighbours.life->ShowDeathResult();
    StartReviveCountdown();
    return;
  }

  // A request answered by nobody within the wait revives at a point of
  // this device's choice.
  if (m_fRevivePointWait > 0.001f) {
    m_fRevivePointWait -= dt;
    if (m_fRevivePointWait < 0.001f) {
      m_fRevivePointWait = -1.0f;
      RespawnAndRevive(true);
      return;
    }
  }

  if (!(m_fReviveCountdown > 0.001f)) return;
  if (!IsKillerCardShown()) m_fReviveCountdown -= dt;
  if (m_fReviveCountdown > 0.001f) return;

  // Team-kill rules revive at their rounds, offline mode not at all.
  if (IsCompetitionType(kRulesTeamKill)) return;
  const int mode = GameMode();
  if (mode == 301 || mode == 302) {
    if (!IsLocalPlayer() || !HasRules()) return;
    IRoomServices* room = g_GameNeighbours.room;
    if (IsBattleHost() || room == nullptr) {
      RespawnAndRevive(true);
      return;
    }
    SendRevivePointRequest(room->GetHostNetId(), GetObjectId());
    m_fRevivePointWait = kRevivePointWait;
    if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->Print("向主机请求复活点\n");
  } else if (mode == 101 || (mode >= 201 && mode <= 203)) {
    RespawnAndRevive(true);
  }
}

void CActorPlayer::MoveDeathCamera(float dt) {
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  float target[3];
  float place[3];
  if (camera == nullptr || !GetBodyPoint(kTargetBody, target) || !camera->GetWorldPosition(place)) return;
  camera->LookFreeAt(target);
  const float time = g_FormulaConstants.f_PlayerDyingTime;
  const float reach = g_FormulaConstants.f_PlayerDyingCameraMaxDistance_H;
  const float rise = g_FormulaConstants.f_PlayerDyingCameraMaxDistance_V;
  if (!(time > 0.0f)) return;
  // Backwards along the death direction while it stays within reach of
  // the local player; upwards by at most the whole rise in one frame.
  const float x = place[0] - m_afDeathCameraDirection[0] * reach / time * dt;
  const float z = place[2] - m_afDeathCameraDirection[2] * reach / time * dt;
  CActorPlayer* local = GetLocalPlayer();
  const float* centre = local != nullptr ? local->GetPositionRef() : GetPositionRef();
  const float dx = x - centre[0];
  const float dz = z - centre[2];
  if (dx * dx + dz * dz <= reach * reach) {
    place[0] = x;
    place[2] = z;
  }
  place[1] += std::fmin(rise / time * dt, rise);
  camera->MoveFreeTo(place);
}

void CActorPlayer::Revive(bool counted) {
  if (g_PlayerNeighbours.life != nullptr) g_PlayerNeighbours.life->OnRevive(this);
  if (counted) m_Statistics.m_nRevives += 1;
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  if (IsLocalPlayer() && camera != nullptr && GetDummyPoint(kCameraDummy) != nullptr) {
    camera->AttachBelow(this, kCameraDummy);
  }
  m_fReviveProtection = g_FormulaConstants.f_PlayerReviveGodTime;
  // Others see the protection on the body while it lasts.
  if (auto* body = dynamic_cast<CThirdViewPlayerActor*>(GetThirdPersonBody())) body->StartInvincibleEffect();
  if (!IsLocalPlayer()) return;
  // The mirrors come back to life where this player stands now.
  SendReset();
  SendPlayerRevive(GetObjectId());
  // An offer not taken ends with the death it was made for.
  ClearReviveNowOffer();
}

int CActorPlayer::RespawnAndRevive(bool counted) {
  float position[3];
  float facing = 0.0f;
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  if (world != nullptr && world->ChooseRevivePoint(GetTeam(), -1, position, &facing)) {
    RespawnAtPointAndRevive(position, facing, counted);
    return 1;
  }
  ResetAndRevive(counted);
  return 0;
}

int CActorPlayer::RespawnAtRoomPointAndRevive(bool counted) {
  SPlayerRoomRecord record;
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  const int32_t seat = battle != nullptr && battle->FindRoomPlayer(m_nUid, &record) ? record.m_nSlot : -1;
  float position[3];
  float facing = 0.0f;
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  if (world != nullptr && world->ChooseRevivePoint(GetTeam(), seat, position, &facing)) {
    RespawnAtPointAndRevive(position, facing, counted);
    return 1;
  }
  ResetAndRevive(counted);
  return 0;
}

void CActorPlayer::RespawnAtPointAndRevive(const float* position, float facing, bool counted) {
  ResetForRespawn();
  Teleport(position, facing, 0.0f);
  Revive(counted);
}

void CActorPlayer::ResetAndRevive(bool counted) {
  ResetForRespawn();
  Revive(counted);
}

void CActorPlayer::ResetAndReviveLocalPlayer() {
  if (CActorPlayer* local = GetLocalPlayer()) local->ResetAndRevive(true);
}

int CActorPlayer::OnRevivePointAnswer(int32_t senderNetId, const uint8_t* body, uint32_t size,
                                      const std::function<bool(int32_t, float*, float*)>& findPoint) {
  int32_t point = -1;
  if (!IsFromRoomHost(senderNetId) || !ReadRevivePointAnswer(body, size, &point)) {
    GameLog("Error: revive point answer from player %d refused", int{senderNetId});
    return 0;
  }
  CActorPlayer* local = GetLocalPlayer();
  if (local == nullptr || local->m_nLifeState != kDead || !(local->m_fRevivePointWait > 0.001f)) return 0;
  float position[3];
  float facing = 0.0f;
  GameLog("接收到主机反馈的复活点, id= %d", int{point});
  local->m_fRevivePointWait = -1.0f;
  if (findPoint && findPoint(point, position, &facing)) {
    local->RespawnAtPointAndRevive(position, facing, true);
  } else {
    local->RespawnAndRevive(true);
  }
  return 1;
}
