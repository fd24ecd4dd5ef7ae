// CActorPlayer: walking, running, sprinting, stance changes and jumps.
// Inputs set a direction and a target speed; the speed step moves the speed
// toward it; the physics step turns speed, direction and gravity into a
// move of the capsule controller. Speeds are metres per second, turned
// into world units (64 to the metre) where a velocity is formed.
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerInteractPoints.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CUI3DPlayerState.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/gl/VoVectorMath.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Turns stick, key and sprint requests into the movement of a fighter. The input methods leave
// their request in m_bMoving and m_fTargetSpeed, and UpdateMoveSpeed uses it up, so a stick
// request has to be renewed before each speed step. Stance changes run on a timer, after which
// SetStance leaves m_bShrink or m_bGrow for PhysicsStep to resize the capsule. A jump goes from
// Jump through PhysicsStep to EndJump, which undoes what Jump changed. The controller's contact
// flags feed back into UpdateGroundState and CanControl and so decide whether new input is taken.
constexpr int kPassiveAimedWalk = 10;

// Set while a key holds the movement: UpdateMoveSpeed then renews m_bMoving itself instead of
// dropping the request. It is not a member, so every CActorPlayer in the process shares it.
bool g_bMoveHeld = false;

bool MovementLocked() {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  return battle != nullptr && battle->IsMovementLocked();
}

float WalkSpeed(int stance) {
  if (stance == CActorPlayer::kStand) return g_GameSettings.f_VTwalk;
  if (stance == CActorPlayer::kCrouch) return g_GameSettings.f_VTwalk_Crouch;
  return 0.0f;
}

float RunSpeed(int stance) {
  if (stance == CActorPlayer::kStand) return g_GameSettings.f_VTrun;
  if (stance == CActorPlayer::kCrouch) return g_GameSettings.f_VTrun_Crouch;
  return 0.0f;
}

float Acceleration(int stance, bool moving) {
  if (stance == CActorPlayer::kStand) return moving ? g_GameSettings.f_A1 : g_GameSettings.f_A2;
  if (stance == CActorPlayer::kCrouch) return moving ? g_GameSettings.f_A1_Crouch : g_GameSettings.f_A2_Crouch;
  return 0.0f;
}

}  // namespace

bool CActorPlayer::IsMoveHeld() { return g_bMoveHeld; }

// New movement is accepted only on the ground, alive, and with no lock, kill camera, stance change
// or jump running. With a controller, ground means its down contact flag; without one, m_bInAir
// decides.
bool CActorPlayer::CanControl() {
  if (IsDead() || m_nLifeState != kAlive || MovementLocked() || m_bControlLocked != 0) return false;
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (battle != nullptr && battle->IsKillCameraRunning()) return false;
  if (m_nStanceChange != kChangeNone || IsJumping()) return false;
  if (m_pPxCapsuleController == nullptr) return m_bInAir == 0;
  return (m_pPxCapsuleController->getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN) != 0;
}

void CActorPlayer::SetControlLocks(bool locked) {
  m_bControlLocked = locked ? 1 : 0;
  m_bLookLocked = locked ? 1 : 0;
  SetFireEnabled(!locked);
}

// Aiming turns a run into a walk scaled by a passive-skill factor. Sprint takes no account of the
// stance.
float CActorPlayer::GetMoveSpeedFor(int state, int stance) {
  float speed = 0.0f;
  switch (state) {
    case kMoveWalk:
      speed = WalkSpeed(stance);
      break;
    case kMoveRun:
      speed = m_nAiming != 0 ? WalkSpeed(stance) * m_PassiveSkills.GetFactor(kPassiveAimedWalk) : RunSpeed(stance);
      break;
    case kMoveSprint:
      speed = g_GameSettings.f_VTsprint;
      break;
    default:
      return 0.0f;
  }
  return speed * GetSpeedFactor();
}

// The factors multiply, so armour percentages compound instead of adding up. A weapon factor of
// 0.9, one piece with m_nValue2 of -10 and a default percentage of 100 give 0.9 * 0.9 * 100 / 100
// = 0.81.
float CActorPlayer::GetSpeedFactor() {
  // A weapon that is no gun (or none) keeps the pace, and so does a
  // missing armour piece.
  float factor = m_pCurrentWeapon != nullptr ? m_pCurrentWeapon->GetMoveSpeedFactor() : 1.0f;
  for (const SCarriedItem* piece : {GetHelmetItem(), GetVestItem(), GetShoesItem()}) {
    if (piece != nullptr) factor *= 1.0f + static_cast<float>(piece->m_nValue2) / 100.0f;
  }
  return factor * static_cast<float>(g_FormulaConstants.n_PlayerDefaultMoveSpeedPercentInt) / 100.0f;
}

float CActorPlayer::GetStateThresholdSpeed(int state, bool upward) {
  const float scale = upward ? g_GameSettings.f_VTHighScale : g_GameSettings.f_VTLowScale;
  if (state == kMoveSprint) return GetMoveSpeedFor(kMoveRun, m_nStance) * scale;
  if (state == kMoveRun) return WalkSpeed(m_nStance) * GetSpeedFactor() * scale;
  return 0.001f;
}

void CActorPlayer::SetMoveSpeed(float speed) {
  m_fPrevSpeed = m_fSpeed;
  m_fSpeed = speed;
}

// The previous state is overwritten even when the state stays the same, so a repeated call loses
// where the fighter came from. SetMoveInput reads that to tell speeding up from slowing down.
void CActorPlayer::SetMoveState(int state) {
  m_nPrevMoveState = m_nMoveState;
  m_nMoveState = state;
}

void CActorPlayer::SetAnimMoveState(int state) {
  m_nPrevAnimMoveState = m_nAnimMoveState;
  m_nAnimMoveState = state;
}

void CActorPlayer::ChangeMoveState(int state) {
  SetMoveState(state);
  SetAnimMoveState(state == kMoveIdle ? 0 : state == kMoveSprint ? 2 : 1);
}

void CActorPlayer::SetMoveDirectionBetween(const float* from, const float* to) {
  CUI3DPlayerState::HorizontalDirection(from, to, m_afMoveDirection);
}

void CActorPlayer::SetMoveDirectionFromLocal(float x, float z) {
  float local[3] = {x, 0.0f, z};
  Engine::Vec3CleanNormalise(local);
  float world[3];
  RotateByLook(local, world);
  // Any height the rotation adds is dropped and the rest normalised again, so that the direction
  // does not scale the speed.
  world[1] = 0.0f;
  Engine::Vec3CleanNormalise(world);
  for (int i = 0; i < 3; ++i) m_afMoveDirection[i] = world[i];
}

// Sorts the stick's offset into rest, walk or run by squared length. With a scale of 2, limits of
// 20 and 60 and an offset of (60, 80), the scaled offset is (30, 40), and 2500 lies between 400
// and 3600, so the fighter walks. Without a battle both limits stay 0 and the offset counts as a
// run.
int CActorPlayer::SetMoveInput(float dx, float dy) {
  if (MovementLocked()) return 0;
  g_bMoveHeld = false;
  if (!CanControl() || m_nMoveState == kMoveSprint) return 0;
  SetMoveDirectionFromLocal(-dx, -dy);

  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  float scale = battle != nullptr ? battle->GetDipScale() : 1.0f;
  if (scale == 0.0f) scale = 1.0f;
  int32_t walk = 0;
  int32_t run = 0;
  if (battle != nullptr) battle->GetMoveLimits(&walk, &run);
  const float x = dx / scale;
  const float y = dy / scale;
  const int64_t r2 = static_cast<int64_t>(x * x + y * y);
  const int64_t walk2 = static_cast<int64_t>(walk) * walk;
  const int64_t run2 = static_cast<int64_t>(run) * run;

  if (r2 < walk2) {
    m_bMoving = 0;
    m_fTargetSpeed = 0.0f;
  } else if (r2 < run2) {
    m_fTargetSpeed = WalkSpeed(m_nStance) * GetSpeedFactor();
    if (m_nMoveState == kMoveIdle) {
      m_bMoving = 1;
    } else if (m_nMoveState == kMoveWalk) {
      // A walk reached from a run means slowing down, one reached from idle means speeding up.
      // UpdateMoveSpeed caps the speed at the target while moving and floors it there otherwise,
      // so the wrong choice would snap the speed to the target at once.
      if (m_nPrevMoveState == kMoveRun) {
        m_bMoving = 0;
      } else if (m_nPrevMoveState == kMoveIdle) {
        m_bMoving = 1;
      }
    } else if (m_nMoveState == kMoveRun) {
      m_bMoving = 0;
    }
  } else {
    m_fTargetSpeed = GetMoveSpeedFor(kMoveRun, m_nStance);
    if (m_nMoveState == kMoveIdle || m_nMoveState == kMoveWalk) {
      m_bMoving = 1;
    } else if (m_nMoveState == kMoveRun) {
      if (m_nPrevMoveState == kMoveWalk) {
        m_bMoving = 1;
      } else if (m_nPrevMoveState == kMoveSprint) {
        m_bMoving = 0;
      }
    }
  }
  return 1;
}

// Key input skips the acceleration: state, speed and target go to the run values at once, and
// g_bMoveHeld keeps the request alive between calls.
int CActorPlayer::MoveByAxes(float x, float y) {
  if (MovementLocked() || !CanControl()) return 0;
  if (std::fabs(x) <= 0.001f && std::fabs(y) <= 0.001f) {
    g_bMoveHeld = false;
    return 1;
  }
  SetMoveDirectionFromLocal(-x, -y);
  ChangeMoveState(kMoveRun);
  const float speed = GetMoveSpeedFor(kMoveRun, m_nStance);
  SetMoveSpeed(speed);
  m_fTargetSpeed = speed;
  m_bMoving = 1;
  g_bMoveHeld = true;
  return 1;
}

void CActorPlayer::StopMoving(bool resetSpeed) {
  g_bMoveHeld = false;
  m_bMoving = 0;
  m_fTargetSpeed = 0.0f;
  if (resetSpeed) SetMoveSpeed(0.0f);
}

// Moves at most one state per call. With a walk speed of 2, a high scale of 1.1 and a low scale of
// 0.9, the fighter starts to run above 2.2 and falls back to a walk below 1.8, so a speed near 2
// does not make the state flicker.
void CActorPlayer::UpdateMoveSpeed(float dt) {
  if (IsJumping() || m_bInAir != 0) return;
  if (g_bMoveHeld) m_bMoving = 1;
  const float walk = WalkSpeed(m_nStance) * GetSpeedFactor();
  const float run = GetMoveSpeedFor(kMoveRun, m_nStance);
  if (m_bMoving != 0) {
    m_fSpeed = std::fmin(m_fSpeed + dt * Acceleration(m_nStance, true), m_fTargetSpeed);
    if (m_nMoveState == kMoveIdle && m_fSpeed > 0.001f) {
      ChangeMoveState(kMoveWalk);
    } else if (m_nMoveState == kMoveWalk && m_fSpeed > walk * g_GameSettings.f_VTHighScale) {
      ChangeMoveState(kMoveRun);
    } else if (m_nMoveState == kMoveRun && m_fSpeed > run * g_GameSettings.f_VTHighScale) {
      ChangeMoveState(kMoveSprint);
    }
  } else {
    // A released stick slows the fighter down; a change per second that is
    // not negative leaves his speed as it is rather than raising it without
    // end (he ran off at ever more metres a second once the stick let go).
    m_fSpeed = std::fmax(m_fSpeed + dt * std::fmin(Acceleration(m_nStance, false), 0.0f), m_fTargetSpeed);
    if (m_nMoveState == kMoveWalk && m_fSpeed < 0.001f) {
      ChangeMoveState(kMoveIdle);
    } else if (m_nMoveState == kMoveRun && m_fSpeed < walk * g_GameSettings.f_VTLowScale) {
      ChangeMoveState(kMoveWalk);
    } else if (m_nMoveState == kMoveSprint && m_fSpeed < run * g_GameSettings.f_VTLowScale) {
      ChangeMoveState(kMoveRun);
    }
  }
  // The touch stick renews its request every frame; a held key keeps it.
  if (!g_bMoveHeld) {
    m_bMoving = 0;
    m_fTargetSpeed = 0.0f;
  }
}

// A result of 1 means the request was taken, not that the sprint has begun: from a crouch the
// fighter first stands up, and the caller has to ask again afterwards.
int CActorPlayer::SetSprint(bool on, bool resetSpeed) {
  if (!CanControl() || IsJumping()) return 0;
  if (!on) {
    m_bMoving = 0;
    m_fTargetSpeed = 0.0f;
    if (resetSpeed) SetMoveSpeed(0.0f);
    m_bExhausted = 0;
    return 1;
  }
  SetMoveDirectionFromLocal(0.0f, 1.0f);
  const float sprint = g_GameSettings.f_VTsprint * GetSpeedFactor();
  if (m_nMoveState == kMoveSprint && m_bExhausted == 0) {
    m_fTargetSpeed = sprint;
    m_bMoving = 1;
    return 1;
  }
  // Leaving the sprint state needs a speed strictly under the threshold. With a run speed of 5 and
  // a low scale of 0.9 the threshold is 4.5 and the target 4.4; a target of 4.5 would hold the
  // fighter in the sprint state.
  if (m_bExhausted != 0) {
    // Slows to below the run threshold.
    m_fTargetSpeed = GetMoveSpeedFor(kMoveRun, m_nStance) * g_GameSettings.f_VTLowScale - 0.1f;
    m_bMoving = 0;
    return 1;
  }
  // Only a new sprint needs this much stamina; one already running has returned above.
  if (m_fStamina < g_GameSettings.f_Sprint_Start) return 0;
  if (m_nAiming != 0) SetAim(0);
  if (m_nStanceChange != kChangeNone) return 1;
  if (m_nStance == kCrouch) {
    BeginStanceChange(false);
    return 1;
  }
  m_fTargetSpeed = sprint;
  m_bMoving = 1;
  return 1;
}

// Only starts the timer; UpdateStanceTransition changes the stance once it runs out. A second
// crouch request leaves the timer running, a second stand request starts it afresh, and a sprint
// cancels a pending change.
void CActorPlayer::BeginStanceChange(bool toCrouch) {
  if (m_nMoveState == kMoveSprint) {
    m_nStanceChange = kChangeNone;
    m_fStanceTimer = 0.0f;
    return;
  }
  if (m_nStance == kStand && toCrouch) {
    if (m_nStanceChange != kChangeToCrouch) {
      m_nStanceChange = kChangeToCrouch;
      m_fStanceTimer = g_GameSettings.f_StandToCrouch_Time;
    }
  } else if (m_nStance == kCrouch && !toCrouch) {
    m_nStanceChange = kChangeToStand;
    m_fStanceTimer = g_GameSettings.f_CrouchToStand_Time;
  }
}

void CActorPlayer::ToggleStance() {
  if (!CanControl() || IsJumping()) return;
  BeginStanceChange(m_nStance == kStand);
}

// m_fStanceDrop follows the timer in a straight line. With a crouch time of 0.4, 0.1 of it left
// and a height difference of 0.6, the drop is 0.3 / 0.4 * 0.6 = 0.45. The stance flips on the call
// that finds the timer used up.
void CActorPlayer::UpdateStanceTransition(float dt) {
  const float full = g_GameSettings.f_Player_DeafultHight_Stand - g_GameSettings.f_Player_DeafultHight_Crouch;
  if (m_nStanceChange == kChangeToCrouch) {
    if (m_fStanceTimer < 0.001f) {
      m_nStanceChange = kChangeNone;
      SetStance(kCrouch);
    } else {
      const float total = std::fmax(g_GameSettings.f_StandToCrouch_Time, 0.001f);
      m_fStanceDrop = (total - m_fStanceTimer) / total * full;
      m_fStanceTimer -= dt;
    }
  } else if (m_nStanceChange == kChangeToStand) {
    if (m_fStanceTimer < 0.001f) {
      m_nStanceChange = kChangeNone;
      SetStance(kStand);
    } else {
      const float total = std::fmax(g_GameSettings.f_CrouchToStand_Time, 0.001f);
      m_fStanceDrop = m_fStanceTimer / total * full;
      m_fStanceTimer -= dt;
    }
  }
  if (m_nStanceChange == kChangeNone) m_fStanceDrop = m_nStance == kCrouch ? full : 0.0f;
}

// Asking for the present stance does nothing, which matters because PhysicsStep changes the height
// by a difference: a repeated request would resize the capsule twice.
void CActorPlayer::SetStance(int stance) {
  if (m_nMoveState == kMoveSprint || stance == m_nStance) return;
  m_nPrevStance = m_nStance;
  m_nStance = stance;
  if (m_pPxCapsuleController != nullptr) {
    m_bShrink = stance == kCrouch ? 1 : 0;
    m_bGrow = stance == kStand ? 1 : 0;
  }
  if (g_bMoveHeld) {
    const float speed = GetMoveSpeedFor(kMoveRun, stance);
    SetMoveSpeed(speed);
    m_fTargetSpeed = speed;
  }
  // Comes after m_nStance is set, as Jump would otherwise see a crouch and put the jump off again.
  if (stance == kStand && m_bJumpPending != 0) Jump(m_nJumpType);
}

float CActorPlayer::HitSlowFactor() const {
  return GetBeHitTimer() > 0.001f ? g_FormulaConstants.f_PlayerBeHitSubSpeedScale : 1.0f;
}

// Returns 1 only when the fighter takes off now. From a crouch it returns 0 but remembers the
// type, and SetStance calls it again once he stands.
int CActorPlayer::Jump(int type) {
  if (IsJumping()) return 0;
  m_nJumpType = type;
  m_bJumpPending = 0;
  if (m_nStance == kCrouch) {
    // The jump starts once standing up completes.
    BeginStanceChange(false);
    m_bJumpPending = 1;
    return 0;
  }
  if (m_nStance != kStand) return 0;
  if (type == kJumpFree) {
    m_fVerticalSpeed = g_GameSettings.f_FreeJumpMoveSpeed_Y;
  } else if (type == kJumpInteract && m_pInteractPoint != nullptr) {
    const SPlayerInteractPoint& point = *m_pInteractPoint;
    // A hit stretches the flight: a slow factor of 0.5 doubles the time and so halves both speeds
    // below.
    const float total = g_GameSettings.f_InteractJumpingTotalTime / HitSlowFactor();
    m_fInteractTotal = total;
    m_fInteractElapsed = 0.0f;
    const float dx = point.m_afEnd[0] - point.m_afStart[0];
    const float dz = point.m_afEnd[2] - point.m_afStart[2];
    SetMoveSpeed(std::sqrt(dx * dx + dz * dz) / total / kWorldUnitsPerMetre);
    // Climb and descent are covered at one constant speed, in world units per second. A start of
    // 0, an apex of 100, an end of 40 and a total of 1 second give 60 + 100 = 160;
    // UpdateInteractJump folds 160 back to 40 at the end.
    m_fVerticalSpeed = ((point.m_fApex - point.m_afEnd[1]) + (point.m_fApex - point.m_afStart[1])) / total;
  }
  if (m_pPxCapsuleController != nullptr) {
    m_fSavedStepOffset = m_pPxCapsuleController->getStepOffset();
    m_pPxCapsuleController->setStepOffset(0.001f);
  }
  if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->PlaySound2D("h_jump.ogg");
  m_nAirborne = kInAir;
  return 1;
}

void CActorPlayer::UpdateInteractPoint() {
  IPlayerInteractPoints* points = g_PlayerNeighbours.points;
  if (points == nullptr) {
    // An interact jump in flight still needs its point for the landing.
    if (!IsInteractJumping()) m_pInteractPoint = nullptr;
    return;
  }
  const int32_t self = GetObjectId();
  // The user of a point keeps it until its jump gives it back.
  if (m_pInteractPoint != nullptr && m_pInteractPoint->m_nUser == self) return;
  const bool takenByOther = m_pInteractPoint != nullptr && m_pInteractPoint->m_nUser != -1;
  if (m_pInteractPoint != nullptr && !takenByOther && points->IsInZone(*m_pInteractPoint, GetPositionRef())) return;
  m_pInteractPoint = points->FindFreePointAt(GetPositionRef());
}

// The host acts at once, while any other player only sends a request. The 1 means tried, since
// DoInteract's own result is not passed on.
int CActorPlayer::TryInteract() {
  IPlayerInteractPoints* points = g_PlayerNeighbours.points;
  if (m_pInteractPoint == nullptr || points == nullptr || points->IsPointInUse(m_pInteractPoint->m_nId)) return 0;
  const int32_t id = m_pInteractPoint->m_nId;
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (IsBattleHost()) {
    if (battle != nullptr) battle->Print("本地是主机，直接交互\n");
    DoInteract(id);
    return 1;
  }
  SendRequireHostUseInteract(GetObjectId(), id);
  if (battle != nullptr) battle->Print("1.本地不是主机，向主机请求交互\n");
  return 1;
}

int CActorPlayer::DoInteract(int32_t pointId) {
  const SPlayerInteractPoint* point = m_pInteractPoint;
  if (point == nullptr || point->m_nId != pointId || point->m_nKind != 1) return 0;
  // Jumping first means that a refused jump leaves the point unclaimed and the fighter where he
  // is.
  if (Jump(kJumpInteract) == 0) return 0;
  if (g_PlayerNeighbours.points != nullptr) g_PlayerNeighbours.points->SetPointUser(GetObjectId(), pointId);
  SetPosition(point->m_afStart);
  PlaceController(point->m_afStart);
  float yaw = 0.0f;
  float way[3] = {point->m_afEnd[0] - point->m_afStart[0], 0.0f, point->m_afEnd[2] - point->m_afStart[2]};
  // Yaw 0 looks along +z, hence x before z: a way of (1, 0, 0) gives atan2(1, 0), about 1.571. A
  // way with no horizontal length keeps yaw 0.
  if (std::sqrt(way[0] * way[0] + way[2] * way[2]) > 0.001f) yaw = std::atan2(way[0], way[2]);
  SetLookAngles(0.0f, yaw);
  OrientViewDummies();
  Engine::Vec3CleanNormalise(way);
  for (int i = 0; i < 3; ++i) m_afMoveDirection[i] = way[i];
  return 1;
}

// Gives back what the jump took: the step offset and, for an interact jump, the point. A free jump
// keeps its vertical speed, because ComputeVelocity still needs it to judge the landing.
void CActorPlayer::EndJump(bool withImpact) {
  if (m_pPxCapsuleController != nullptr) m_pPxCapsuleController->setStepOffset(m_fSavedStepOffset);
  if (m_nJumpType == kJumpInteract) {
    if (m_pInteractPoint != nullptr && g_PlayerNeighbours.points != nullptr) {
      g_PlayerNeighbours.points->SetPointUser(-1, m_pInteractPoint->m_nId);
    }
    m_pInteractPoint = nullptr;
    if (withImpact) {
      PlayLandingImpact();
      SetMoveSpeed(0.0f);
    } else {
      SetMoveSpeed(WalkSpeed(m_nStance) * GetSpeedFactor() * g_GameSettings.f_VTHighScale);
    }
    m_fVerticalSpeed = 0.0f;
  }
  if (withImpact) {
    // The jump type stays until the landing dip ends.
    m_nAirborne = kLandedHard;
  } else {
    m_nJumpType = kJumpNone;
    m_nAirborne = kOnGround;
  }
}

void CActorPlayer::PlayLandingImpact() {
  // A negative timer means idle, so a dip under way is not restarted.
  if (m_fLandingWait >= 0.0f || m_fLandingRise >= 0.0f) return;
  m_fLandingWait = g_GameSettings.f_FallGroundWaitingTime * 0.5f;
  if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->PlaySound2D("h_fall.ogg");
}

float CActorPlayer::GetGravityY() const {
  return IsFreeJumping() ? g_GameSettings.m_vJumpGravity.y : g_GameSettings.m_vGlobalGravity.y;
}

// Advances m_fVerticalSpeed as well as reading it, so a second call in one step would apply
// gravity twice. The vertical speed is already in world units, unlike m_fSpeed.
void CActorPlayer::ComputeVelocity(float dt, float* out) {
  const float* dir = m_afMoveDirection;
  const float speed = m_fSpeed * kWorldUnitsPerMetre;
  if (m_nJumpType == kJumpInteract && m_nAirborne == kInAir) {
    out[0] = dir[0] * speed;
    out[2] = dir[2] * speed;
    out[1] = m_fVerticalSpeed;
    return;
  }
  const float slow = HitSlowFactor();
  out[0] = dir[0] * speed * slow;
  out[2] = dir[2] * speed * slow;
  if (m_nJumpType == kJumpFree && m_nAirborne == kInAir) {
    m_fVerticalSpeed += g_GameSettings.m_vJumpGravity.y * dt;
  } else if (m_bInAir == 0) {
    // On the first step back on the ground m_fVerticalSpeed still holds the fall speed, and only a
    // fall faster than the free-jump take-off speed plays the impact. Clearing it next keeps a
    // single landing from counting again.
    if (m_fVerticalSpeed < -0.001f && -m_fVerticalSpeed > g_GameSettings.f_FreeJumpMoveSpeed_Y) PlayLandingImpact();
    m_fVerticalSpeed = 0.0f;
  } else {
    m_fVerticalSpeed += g_GameSettings.m_vGlobalGravity.y * dt;
  }
  out[1] = m_fVerticalSpeed;
}

void CActorPlayer::PhysicsStep(float dt) {
  Engine::Vec3CleanNormalise(m_afMoveDirection);
  if (m_pPxCapsuleController == nullptr) {
    if (m_fSpeed >= 0.001f) {
      const float step = m_fSpeed * dt * kWorldUnitsPerMetre;
      const float* position = GetPositionRef();
      const float moved[3] = {position[0] + std::sin(m_fYaw) * step, position[1],
                              position[2] + std::cos(m_fYaw) * step};
      SetPosition(moved);
    }
    return;
  }
  float v[3] = {0.0f, 0.0f, 0.0f};
  ComputeVelocity(dt, v);
  float rise = 0.0f;
  if (m_bShrink != 0 || m_bGrow != 0) {
    // The height follows the stance with the feet where they are.
    const float full = g_GameSettings.f_Player_DeafultHight_Stand - g_GameSettings.f_Player_DeafultHight_Crouch;
    const physx::PxExtendedVec3 foot = m_pPxCapsuleController->getFootPosition();
    m_pPxCapsuleController->setHeight(m_pPxCapsuleController->getHeight() + (m_bShrink != 0 ? -full : full));
    m_pPxCapsuleController->setFootPosition(foot);
  } else {
    // On the ground the vertical speed is 0, but downward gravity still presses the capsule down a
    // little, which renews the contact flag that CanControl and UpdateGroundState read. With g at
    // -600 and dt at 0.02 the rise is -0.12.
    const float g = GetGravityY();
    rise = v[1] * dt + 0.5f * g * dt * dt;
  }
  m_bShrink = 0;
  m_bGrow = 0;
  if (IsInteractJumping()) {
    UpdateInteractJump(dt);
    return;
  }
  // Under steady gravity, falling as fast as the take-off means being back at about the starting
  // height, so the free jump ends and global gravity takes over.
  if (m_nJumpType == kJumpFree && m_nAirborne == kInAir && m_fVerticalSpeed < -g_GameSettings.f_FreeJumpMoveSpeed_Y) {
    EndJump(true);
  }
  m_pPxCapsuleController->move(physx::PxVec3(v[0] * dt, rise, v[2] * dt), 0.0001f, dt, physx::PxControllerFilters());
}

void CActorPlayer::UpdateInteractJump(float dt) {
  const SPlayerInteractPoint* point = m_pInteractPoint;
  if (point == nullptr) {
    EndJump(true);
    return;
  }
  // A value of -1 marks a finished flight: the step after the time runs out puts the fighter
  // exactly on the end point, wherever the arc left him.
  if (m_fInteractElapsed <= -0.001f) {
    PlaceController(point->m_afEnd);
    SetPosition(point->m_afEnd);
    EndJump(true);
    return;
  }
  m_fInteractElapsed += dt;
  if (m_fInteractElapsed <= m_fInteractTotal) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    const float speed = m_fSpeed * kWorldUnitsPerMetre;
    v[0] = m_afMoveDirection[0] * speed;
    v[2] = m_afMoveDirection[2] * speed;
    v[1] = m_fVerticalSpeed;
    float at[3];
    // Each position is worked out afresh from the start point, so a change of m_fSpeed or
    // m_afMoveDirection in flight would shift the whole path.
    for (int i = 0; i < 3; ++i) at[i] = point->m_afStart[i] + v[i] * m_fInteractElapsed;
    // Past the top the arc folds back down.
    if (at[1] > point->m_fApex) at[1] = point->m_fApex - (at[1] - point->m_fApex);
    PlaceController(at);
  } else {
    m_fInteractElapsed = -1.0f;
  }
}

void CActorPlayer::UpdateGroundState() {
  if (m_pPxCapsuleController == nullptr) return;
  m_bInAirLastFrame = m_bInAir;
  // An interact jump is placed rather than moved, so the contact flags cannot tell whether it is
  // in the air.
  if (IsInteractJumping()) {
    m_bInAir = 1;
  } else {
    m_bInAir = (m_pPxCapsuleController->getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN) == 0 ? 1 : 0;
  }
}
