// CActorPlayer: the frame (body, life-state step, update), the look and
// the view dummies. The "Camera" and "Weapon" dummies take the look
// orientation; the stance drop and the landing dip are offsets laid over
// their place each frame.
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Runs the fighter's frame: it places the body from the physics controller, takes the alive or
// dead step, and lays head bob and view drop over two view dummies. The offsets are written as
// whole positions computed from the resting places of KeepViewBase, so applying them twice in a
// frame does not add them up. Look input changes pitch and yaw, which orient the dummies and swing
// the weapon's place about the eye. Movement and aiming choose the base animation, whose length
// sets the bob's rhythm, while weapon actions are tracked apart as the upper action.
constexpr uint32_t kViewDummies[2] = {Engine::HashName("Camera"), Engine::HashName("Weapon")};
constexpr float kPi = 3.14159265358979f;

// The head bob, one for the program: a pendulum whose period follows the
// base animation and whose strength eases toward the animation's.
struct SHeadBob {
  float period = 1.0f;
  float amplitude = 1.0f;
  float phase = kPi;
  // The pendulum length that belongs to the one-second period above, by the formula in SetBobFor.
  float length = 0.2480f;
  float omega = 2.0f * kPi;
  float time = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  // Scales the swing and moves toward target by rate per second.
  float strength = 0.1f;
  float target = 0.1f;
  float rate = 1.0f;
};

SHeadBob g_HeadBob;

float ClampPitch(float pitch) {
  // The limit holds both ways: with 1.4, a pitch of 2.0 becomes 1.4 and -2.0 becomes -1.4.
  const float limit = g_GameSettings.f_MaxAngle_X;
  return std::fmax(-limit, std::fmin(limit, pitch));
}

}  // namespace

// Without a controller it returns false and leaves point alone, and Update then keeps the old
// position. The lift is added after the out-of-scene correction, so it applies to the corrected
// place.
bool CActorPlayer::GetControllerPlace(float* point) {
  if (m_pPxCapsuleController == nullptr) return false;
  const physx::PxExtendedVec3 foot = m_pPxCapsuleController->getFootPosition();
  point[0] = static_cast<float>(foot.x);
  point[1] = static_cast<float>(foot.y);
  point[2] = static_cast<float>(foot.z);
  FixOutOfScene(point);
  point[1] += kFootLift;
  return true;
}

void CActorPlayer::Update(float dt) {
  float point[3];
  if (GetControllerPlace(point)) SetPosition(point);
  if (m_nLifeState == kAlive) {
    // The dip runs first because UpdateHeadBob reads its timers and ApplyViewOffsets has to follow
    // both.
    UpdateLandingDip(dt);
    UpdateHeadBob(dt);
    ApplyViewOffsets();
    PhysicsStep(dt);
    UpdateTapFire(dt);
    if (IsLocalPlayer() && CAimSystem::IsAutoAimAllowed()) UpdateAimAssist(dt);
  }
  CLivingObj::LogicFrame(dt);
}

void CActorPlayer::UpdateBody() {
  UpdateGroundState();
  // Only a real-time battle has peers to stream the state to.
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (m_nLifeState == kAlive && battle != nullptr && battle->IsRealTimeOnlineMode()) UpdateStateSync();
}

void CActorPlayer::UpdateLifeState(float dt) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  // The battle's time scale stretches the timers and the combat or dead step, while the base class
  // at the end gets the unscaled dt.
  const float scaled = dt * (battle != nullptr ? battle->GetTimeScale() : 1.0f);
  // Puts the dummies back at rest, so the steps below work without the last frame's offsets until
  // ApplyViewOffsets lays them on again.
  ResetViewOffsets();
  UpdateLifeTimers(scaled);
  UpdateTeamKillCountdown(scaled);
  if (m_nLifeState == kAlive) {
    UpdateCombat(scaled);
    UpdateStepSounds();
  } else if (m_nLifeState == kDead) {
    // No breathing or steps go on looping over a dead player.
    StopLoopSounds();
    UpdateDead(scaled);
  }
  ApplyViewOffsets();
  UpdateZoom();
  CLivingObj::UpdateLifeState(dt);
}

void CActorPlayer::UpdateLandingDip(float dt) {
  const float half = g_GameSettings.f_FallGroundWaitingTime * 0.5f;
  const float depth = g_GameSettings.f_FallGroundCameraDownMaxHeight;
  m_fLandingDrop = 0.0f;
  if (m_fLandingWait >= 0.0f) {
    // A zero waiting time would divide by zero, so the drop takes the full depth at once and the
    // rise ends on the next call.
    m_fLandingDrop = half > 0.0f ? (1.0f - m_fLandingWait / half) * depth : depth;
    m_fLandingWait -= dt;
    if (m_fLandingWait < 0.001f) {
      m_fLandingWait = -1.0f;
      m_fLandingRise = half;
    }
  } else if (m_fLandingRise >= 0.0f) {
    m_fLandingDrop = half > 0.0f ? m_fLandingRise / half * depth : 0.0f;
    m_fLandingRise -= dt;
    if (m_fLandingRise < 0.001f) {
      // The landing ends.
      m_fLandingRise = -1.0f;
      // The jump state is cleared here, at the end of the rise, and not at the start of the dip.
      m_nJumpType = kJumpNone;
      m_nAirborne = kOnGround;
    }
  }
}

void CActorPlayer::ResetHeadBob() {
  g_HeadBob = SHeadBob();
  g_HeadBob.strength = g_HeadBob.target = g_GameSettings.f_Scale;
  g_HeadBob.rate = g_GameSettings.f_ScaleChangeSpeed;
}

void CActorPlayer::GetHeadBob(float* x, float* y) {
  *x = g_HeadBob.x;
  *y = g_HeadBob.y;
}

void CActorPlayer::UpdateHeadBob(float dt) {
  SHeadBob& bob = g_HeadBob;
  // During a landing the bob is held, not zeroed: x and y keep their last values.
  if (m_fLandingWait >= 0.0f || m_fLandingRise >= 0.0f) return;
  // A standing fighter's bob goes on only until its strength is within 0.01 of the target, then it
  // freezes where it is.
  if (m_nMoveState == kMoveIdle && std::fabs(bob.strength - bob.target) <= 0.01f) return;
  bob.time += dt;
  // The swing angle of a pendulum. With the starting phase of pi it begins at the lowest point,
  // where x and y are both about 0.
  const float theta = bob.amplitude * std::sin(bob.omega * bob.time + bob.phase);
  bob.x = bob.length * std::sin(theta) * bob.strength;
  // One minus the cosine is never negative, so the view rises at both ends of the swing and sinks
  // in the middle.
  bob.y = bob.length * (1.0f - std::cos(theta)) * bob.strength;
  if (bob.rate <= 0.0f) {
    bob.strength = bob.target;
  } else if (bob.strength < bob.target) {
    // Capped at the target, so that a long frame cannot carry the strength past it.
    bob.strength = std::fmin(bob.strength + bob.rate * dt, bob.target);
  } else {
    bob.strength = std::fmax(bob.strength - bob.rate * dt, bob.target);
  }
}

// The bob's strength for a base animation, and its rhythm from the
// animation's length.
void CActorPlayer::SetBobFor(uint32_t action) {
  SHeadBob& bob = g_HeadBob;
  const float length = GetSkillDuration(action);
  // An animation of no usable length falls back to one second, which keeps the length below above
  // zero and the division valid.
  bob.period = length >= 0.001f ? length : 1.0f;
  float target = bob.target;
  if (action == Engine::HashName("c_walking") || action == Engine::HashName("c_running")) {
    target = m_nAiming != 0 ? g_GameSettings.f_AimScale : g_GameSettings.f_Scale;
  } else if (action == Engine::HashName("c_sprinting")) {
    target = g_GameSettings.f_SprintScale;
  } else if (action == Engine::HashName("l_a_idle")) {
    target = 0.0f;
  } else {
    // Any other action, such as "c_idle", keeps the strength target and the rhythm of the one
    // before.
    return;
  }
  bob.target = target;
  bob.rate = g_GameSettings.f_ScaleChangeSpeed;
  if (bob.rate < 0.0f) bob.strength = target;
  // Solves the pendulum period T = 2 pi sqrt(L / g) for L. One second gives about 0.248, and omega
  // then comes out as 2 pi, so one full swing lasts exactly one animation.
  const float turn = bob.period / (2.0f * kPi);
  bob.length = turn * turn * 9.8f;
  bob.omega = std::sqrt(9.8f / bob.length);
}

void CActorPlayer::ResetViewOffsets() {
  for (int i = 0; i < 2; ++i) SetDummyPosition(kViewDummies[i], m_aafViewBase[i]);
}

void CActorPlayer::ApplyViewOffsets() {
  const float drop = GetViewDrop();
  const float bobX = 64.0f * g_HeadBob.x;
  const float bobY = 64.0f * g_HeadBob.y;
  float at[2][3];
  for (int i = 0; i < 2; ++i) {
    at[i][0] = m_aafViewBase[i][0] + bobX;
    at[i][1] = m_aafViewBase[i][1] - drop + bobY;
    at[i][2] = m_aafViewBase[i][2];
  }
  // The hand turns with the look about the eye: the held weapon stays
  // before it whichever way the fighter looks.
  const float hand[3] = {at[1][0] - at[0][0], at[1][1] - at[0][1], at[1][2] - at[0][2]};
  float turned[3];
  RotateByLook(hand, turned);
  for (int k = 0; k < 3; ++k) at[1][k] = at[0][k] + turned[k];
  for (int i = 0; i < 2; ++i) SetDummyPosition(kViewDummies[i], at[i]);
}

// Has to run while the dummies stand at rest; with offsets applied, those would become part of the
// base and be added again each frame. A missing dummy gets a base of zeros.
void CActorPlayer::KeepViewBase() {
  for (int i = 0; i < 2; ++i) {
    const SDummyPoint* dummy = GetDummyPoint(kViewDummies[i]);
    for (int k = 0; k < 3; ++k) m_aafViewBase[i][k] = dummy != nullptr ? dummy->m_LocalPosition[k] : 0.0f;
  }
}

// A zoom in progress blocks looking until UpdateZoom ends it. A missing battle or camera does not
// block.
bool CActorPlayer::CanLook() {
  if (IsDead() || m_nLifeState != kAlive || m_bLookLocked != 0 || IsAutoTurning() || m_bZoom != 0 ||
      IsInteractJumping()) {
    return false;
  }
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (battle != nullptr && (battle->IsLookLocked() || battle->IsKillCameraRunning())) return false;
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  return camera == nullptr || !camera->IsFollowingTrack();
}

// Returns 0 only when looking is barred; a touch too small to count still returns 1, after
// clearing m_bLookActive.
int CActorPlayer::Look(float dx, float dy) {
  if (!CanLook()) return 0;
  m_bLookActive = std::fabs(dx) > 0.001f || std::fabs(dy) > 0.001f ? 1 : 0;
  if (m_bLookActive == 0) return 1;
  ResetViewLevelling();
  float dPitch = 0.0f;
  float dYaw = 0.0f;
  if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->TouchDeltaToAngles(dx, dy, &dPitch, &dYaw);
  Rotate(dPitch, -dYaw);
  return 1;
}

void CActorPlayer::Rotate(float dPitch, float dYaw) {
  // Only pitch is limited. Yaw adds up freely and may pass a full turn, which sine and cosine do
  // not mind.
  m_fPitch = ClampPitch(m_fPitch + dPitch);
  m_fYaw += dYaw;
  OrientViewDummies();
}

void CActorPlayer::StartAutoTurn(float yawDelta, int yawOn, float pitchDelta, int pitchOn) {
  if (!CanLook() || IsAutoTurning()) return;
  const float kTwoPi = 6.2831853f;
  // Brings a delta to the shorter way round, above -pi and up to pi: 4.0 becomes about -2.28. An
  // infinite or NaN delta becomes 0, so it cannot spoil the target angle.
  auto wrap = [kTwoPi](float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, kTwoPi);
    if (angle > kTwoPi / 2.0f) angle -= kTwoPi;
    if (angle <= -kTwoPi / 2.0f) angle += kTwoPi;
    return angle;
  };
  // An axis switched off is passed as NaN, which no wrapped delta produces.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  StartTurnTo(pitchOn != 0 ? ClampPitch(m_fPitch + wrap(pitchDelta)) : nan,
              yawOn != 0 ? m_fYaw + wrap(yawDelta) : nan, g_GameSettings.f_PlayerAutoTurnSpeed);
}

// Unlike Rotate and LookAt, this does not orient the dummies; they keep their old orientation
// until OrientViewDummies next runs.
void CActorPlayer::SetLookAngles(float pitch, float yaw) {
  m_fPitch = ClampPitch(pitch);
  m_fYaw = yaw;
}

void CActorPlayer::LookAt(const float* d) {
  DirectionToPitchYaw(d, &m_fPitch, &m_fYaw);
  m_fPitch = ClampPitch(m_fPitch);
  OrientViewDummies();
}

void CActorPlayer::GetLookAngles(float* pitch, float* yaw) const {
  *pitch = m_fPitch;
  *yaw = m_fYaw;
}

void CActorPlayer::RotateByLook(const float* v, float* out) const {
  const float sp = std::sin(m_fPitch);
  const float cp = std::cos(m_fPitch);
  const float sy = std::sin(m_fYaw);
  const float cy = std::cos(m_fYaw);
  // Pitch about x (positive looks down), then yaw about y.
  const float x = v[0];
  // The order matters: yaw first would tilt the pitch axis. Forward (0, 0, 1) comes out as (cos
  // pitch * sin yaw, -sin pitch, cos pitch * cos yaw), so a pitch of 0.5 gives a y of about -0.48.
  const float y = v[1] * cp - v[2] * sp;
  const float z = v[1] * sp + v[2] * cp;
  out[0] = x * cy + z * sy;
  out[1] = y;
  out[2] = -x * sy + z * cy;
}

void CActorPlayer::GetViewDirection(float* out) const {
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  RotateByLook(forward, out);
}

void CActorPlayer::OrientViewDummies() {
  // The recoil punch turns the "Camera" dummy by itself and the "Weapon"
  // dummy by twice as much.
  for (int i = 0; i < 2; ++i) {
    const float punch = i == 0 ? 1.0f : 2.0f;
    // Half angles, as a quaternion needs. The recoil is added only here, so it escapes the pitch
    // limit and does not enter GetViewDirection.
    const float hp = 0.5f * (m_fPitch + punch * m_fRecoilPitch);
    const float hy = 0.5f * (m_fYaw + punch * m_fRecoilYaw);
    // Stored as x, y, z, w: the product of yaw and pitch, pitch applied first, in agreement with
    // RotateByLook.
    const float q[4] = {std::cos(hy) * std::sin(hp), std::sin(hy) * std::cos(hp), -std::sin(hy) * std::sin(hp),
                        std::cos(hy) * std::cos(hp)};
    SetDummyOrientation(kViewDummies[i], q);
  }
}

int CActorPlayer::SetAim(int on) {
  // The sight's zoom and animations come with the held weapon.
  constexpr int32_t kSkillQuickAim = 21;
  // Only a real change starts a timer; repeating the present state leaves a running one alone.
  const bool raising = on != 0 && m_nAiming == 0;
  const bool lowering = on == 0 && m_nAiming != 0;
  const float time = GetAimTime();
  const bool timed = time >= 0.001f;
  if (timed && raising) {
    const float factor = m_PassiveSkills.GetFactor(kSkillQuickAim);
    // A larger skill factor shortens the raise: 0.3 s with factor 2 takes 0.15 s. A factor near
    // zero counts as 1, which also avoids the division.
    m_fAimInTimer = time * (factor < 0.001f ? 1.0f : 1.0f / factor);
  } else if (timed && lowering) {
    m_fAimOutTimer = time;
  }
  m_nPrevAiming = m_nAiming;
  m_nAiming = on != 0 ? 1 : 0;
  CAimSystem* aim = IsLocalPlayer() ? CAimSystem::GetSingleton() : nullptr;
  // The aim system is touched only for the local player and only on a change, so the previous
  // state must be saved before the new one is set.
  if (aim == nullptr || m_nAiming == m_nPrevAiming) return 1;
  // Raised over a time, the sight shows when the aim-in timer runs out.
  if (!(timed && raising)) aim->UpdateSight(m_nAiming != 0);
  if (m_nAiming != 0) {
    aim->SetEnabled(1);
    // A target remembered from the last lowering is not sought anew.
    if (m_bAimAssistTarget == 0) aim->AcquireTarget();
  } else {
    // The target is asked about while the aim system is still enabled.
    m_bAimAssistTarget = g_GameOption.m_bAimAssist != 0 && aim->HasAimedTarget() ? 1 : 0;
    aim->SetEnabled(0);
  }
  return 1;
}

// Refuses while sprinting, jumping, reloading, switching weapons or still lowering the sight.
int CActorPlayer::StartAim() {
  constexpr int32_t kSkillQuickAim = 21;
  const bool switching = m_fSwitchTimer > 0.0f || m_nPendingPack != -1;
  if (m_nMoveState == kMoveSprint || IsJumping() || m_pCurrentWeapon == nullptr || m_fAimOutTimer >= 0.0f ||
      switching || m_pCurrentWeapon->GetState() == CBaseWeapon::kStateReloading) {
    return 0;
  }
  SetAim(1);
  // Spent after SetAim, which has to read the skill's factor for this raise first.
  if (m_PassiveSkills.HasSkill(kSkillQuickAim)) m_PassiveSkills.Consume(kSkillQuickAim, 1);
  return 1;
}

// Gives -1 for no weapon, a weapon without zoom or a missing descriptor; SetAim takes anything
// below 0.001 as an instant change.
float CActorPlayer::GetAimTime() const {
  if (m_pCurrentWeapon == nullptr || m_pCurrentWeapon->GetZoomValue() < 0.0001f) return -1.0f;
  const auto* desc = dynamic_cast<const SBaseWeaponDesc*>(m_pCurrentWeapon->GetDesc());
  return desc != nullptr ? desc->m_fAimTime : -1.0f;
}

void CActorPlayer::UpdateZoom() {
  if (m_bZoom == 0) return;
  // The step is per call and not scaled by dt.
  m_fFov += m_fZoomStep;
  // The direction of the step tells when the target is passed: from 60 to 40 by -7 the values run
  // 53, 46, 39, and 39 is set to 40.
  const bool passed = m_fZoomStep > 0.0f ? m_fFov >= m_fTargetFov : m_fFov <= m_fTargetFov;
  if (std::fabs(m_fFov - m_fTargetFov) < 0.001f || passed) {
    m_fFov = m_fTargetFov;
    m_bZoom = 0;
  }
}

// Aiming outranks every movement state. It can be called repeatedly, since PlayBaseAction ignores
// the action already playing.
void CActorPlayer::UpdateBaseAction() {
  const char* name = "c_idle";
  if (m_nAiming != 0) {
    name = "l_a_idle";
  } else if (m_nMoveState == kMoveWalk) {
    name = "c_walking";
  } else if (m_nMoveState == kMoveRun) {
    name = "c_running";
  } else if (m_nMoveState == kMoveSprint) {
    name = "c_sprinting";
  }
  PlayBaseAction(name, 1.0f);
}

void CActorPlayer::PlayWeaponAction(int kind, float duration) {
  const char* name = nullptr;
  switch (kind) {
    case kWeaponAnimWindUp: name = "l_prefire"; break;
    case kWeaponAnimShot: name = m_nAiming != 0 ? "l_a_fire" : "l_fire"; break;
    case kWeaponAnimWindDown: name = "l_stopfire"; break;
    case kWeaponAnimReloadRounds: name = "l_fill_1st"; break;
    case kWeaponAnimLoadRound: name = "l_fill_following"; break;
    case kWeaponAnimReloadFinish: name = "l_fill_close"; break;
    case kWeaponAnimReloadChambered: name = "l_change_magazine"; break;
    case kWeaponAnimReload: name = "l_change_magazine_l"; break;
    case kWeaponAnimRearm: name = "l_load"; break;
    case kWeaponAnimSwitchMode:
    case kWeaponAnimDraw: name = "l_deploy"; break;
    // An unknown kind leaves the current upper animation running.
    default: return;
  }
  PlayUpperAction(name, duration);
}

// Unlike PlayBaseAction, it restarts an action that is already playing, so each shot begins its
// animation anew.
void CActorPlayer::PlayUpperAction(const char* name, float duration) {
  const CGun* gun = dynamic_cast<const CGun*>(m_pCurrentWeapon);
  // Only the unaimed shot has a silenced form here; "l_a_fire" passes unchanged.
  if (std::strcmp(name, "l_fire") == 0 && gun != nullptr && CActorWeapon::HasSilencer(*gun)) name = "l_fire_silence";
  const uint32_t action = Engine::HashName(name);
  // Stopped on this model alone: the weapon model's effects (the muzzle
  // flash) run out by themselves.
  if (m_uUpperAction != 0xFFFFFFFFu) StopSkill(m_uUpperAction, false);
  // The weapon model holds its own skills of the same names (its muzzle
  // flash with "l_fire"), so the animation plays through both.
  if (duration > 0.0f) {
    PlaySkillTimed(action, duration, false, false, false, true);
  } else {
    PlaySkill(action, 1.0f, false, false, true);
  }
  m_uUpperAction = action;
}

void CActorPlayer::PlayBaseAction(const char* name, float speed) {
  const uint32_t action = Engine::HashName(name);
  // With no skills loaded, m_uBaseAction stays as it was, so a later call can still start the
  // action.
  if (GetSkills().empty() || action == m_uBaseAction) return;
  if (m_uBaseAction != 0xFFFFFFFFu) StopSkill(m_uBaseAction, false);
  if (PlaySkill(action, speed, false, false, false) == 0) {
    char line[96];
    std::snprintf(line, sizeof line, "Error: CActorPlayer::PlayBaseAction(actionName = %d)\n",
                  static_cast<int>(action));
    if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->Print(line);
    return;
  }
  m_uBaseAction = action;
  // Reached only when a new action has really started, so the bob follows what is playing.
  SetBobFor(action);
}
