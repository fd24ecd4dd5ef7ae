#include "ai/player/CAIActorPlayer.h"

#include "Actor/src/living/IAIBrain.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/system/IDebugConsole.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "ai/support/CMilitarySupportSystem.h"

namespace {
constexpr float kDefaultFireInterval = 0.1f;
// Brain speeds are in world units; the player's are metres.
constexpr float kWorldUnitsPerMetre = 64.0f;
}  // namespace

CAIActorPlayer::CAIActorPlayer() : m_Supports(CMilitarySupportSystem::GetInstance(), 0) {}

int32_t CAIActorPlayer::GetBotMonsterId() { return GetCurrentAIPlayerMonsterID(); }

int32_t CAIActorPlayer::Build(const SGameObjInit* init) {
  const int32_t built = CActorPlayer::Build(init);
  if (built < 0) return built;
  const auto* record = dynamic_cast<const SPlayerInit*>(init);
  if (record == nullptr) return built;
  float pitch = 0.0f;
  float yaw = 0.0f;
  GetLookAngles(&pitch, &yaw);
  SetLookAngles(pitch, yaw);
  const int32_t brain = CreateAI(GetBotMonsterId(), record->m_nSessionId);
  if (brain < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed to CreateAI() by CAIActorPlayer!\n");
    return brain;
  }
  m_Supports.SetUid(record->m_nUid);
  IMilitarySupportHost* host = CMilitarySupportSystem::GetInstance()->GetHost();
  m_Supports.ReadUAVCounts(host->GetRecord(record->m_nUid));
  return 0;
}

void CAIActorPlayer::GetMuzzlePoint(float* out) {
  for (int i = 0; i < 3; ++i) out[i] = m_afWeaponHand[i];
}

void CAIActorPlayer::UpdateAimPoint(float* out, const float* standPoint, bool) {
  for (int i = 0; i < 3; ++i) out[i] = standPoint[i];
}

float CAIActorPlayer::GetFireInterval() {
  CBaseWeapon* weapon = GetCurrentWeapon();
  return weapon != nullptr ? weapon->GetFireInterval() : kDefaultFireInterval;
}

void CAIActorPlayer::BeginAction(float) {
  SetAnimMoveState(0);
  SetMoveState(kMoveIdle);
}

void CAIActorPlayer::StartAttack(bool melee) {
  CLivingObj::StartAttack(melee);
  if (melee) {
    StartKnife();
  } else {
    StartFire();
  }
}

void CAIActorPlayer::StopAttack(bool melee) {
  CLivingObj::StopAttack(melee);
  if (!melee) StopFire();
}

void CAIActorPlayer::ApplyRunState() {
  IAIBrain* brain = GetAI();
  SetAnimMoveState(1);
  SetMoveState(brain != nullptr && brain->GetRunFlag() ? kMoveRun : kMoveWalk);
}

void CAIActorPlayer::OnStartMove() {
  ApplyRunState();
  IAIBrain* brain = GetAI();
  SetMoveSpeed(brain != nullptr ? brain->GetMoveSpeed() / kWorldUnitsPerMetre : 0.0f);
}

void CAIActorPlayer::OnStopMove() {
  SetAnimMoveState(0);
  SetMoveState(kMoveIdle);
  SetMoveSpeed(0.0f);
}

void CAIActorPlayer::OnRunChanged() { ApplyRunState(); }

void CAIActorPlayer::OnPauseChanged() {
  IAIBrain* brain = GetAI();
  if (brain != nullptr && brain->IsPaused()) {
    SetAnimMoveState(0);
    SetMoveState(kMoveIdle);
  } else {
    ApplyRunState();
  }
}

void CAIActorPlayer::UpdateCombat(float dt) {
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) m_afWeaponHand[i] = position[i];
  CActorPlayer::UpdateCombat(dt);
  IAIBrain* brain = GetAI();
  if (GetLifeState() == kAlive && (brain == nullptr || !brain->IsAttacking())) m_Supports.UseSupports();
}
