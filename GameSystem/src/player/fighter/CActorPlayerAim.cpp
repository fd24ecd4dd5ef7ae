// CActorPlayer: the aim assist's pull. Each frame of the living local
// player the aim system's assist point is taken; when nothing in the world
// hides it the view turns toward it at the aim system's pull factor for its
// mode (degrees per second), and the mode moves on when a turn arrives.
#include <cmath>

#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/GunShotMath.h"

namespace {

// Steers the living player's view toward the aim system's assist point and places the screen
// marker over fighters that the local player's skills reveal. UpdateAimAssist measures the vector
// from the muzzle to the point, tests it with a ray, then acts on the mode. The turn helpers take
// one step per call and report arrival, which in the pull modes moves the mode on. The mode is
// kept in the aim system singleton, so it carries over between frames. The auto-turn mode only
// starts a turn through StartTurnTo; UpdateTurnTo then steps it.
constexpr float kPi = 3.1415927f;
// Facing the target within 30 degrees hands the auto-turn to the pull.
constexpr float kFacingCosine = 0.8660254f;
// The local player's passive skills that mark other fighters.
constexpr int kSkillRevealEnemies = 9;
constexpr int kSkillRevenge = 26;

// Works in place. A vector of length 1e-6 or less is left as it was and gives false, so callers
// test the result before using v as a direction.
bool Normalise(float* v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length <= 1e-6f) return false;
  for (int k = 0; k < 3; ++k) v[k] /= length;
  return true;
}

// Rotates v by the angle about the unit axis (Rodrigues).
void RotateAbout(const float* v, const float* axis, float angle, float* out) {
  // The axis must already be unit length, or the result is scaled. For v (1,0,0), axis (0,1,0) and
  // a quarter turn, dot is 0 and cross is (0,0,-1), so out is (0,0,-1).
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float dot = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
  const float cross[3] = {axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2],
                          axis[0] * v[1] - axis[1] * v[0]};
  for (int k = 0; k < 3; ++k) out[k] = v[k] * c + cross[k] * s + axis[k] * dot * (1.0f - c);
}

}  // namespace

// Returns 1 when the turn has arrived and 0 while some is left. The direction may have any length,
// and one too short to normalise counts as arrived.
int CActorPlayer::TurnWeaponToward(float dt, float factor, const float* direction) {
  float current[3];
  GetViewDirection(current);
  float target[3] = {direction[0], direction[1], direction[2]};
  if (!Normalise(target)) return 1;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  const float dot = std::fmax(-1.0f, std::fmin(1.0f, current[0] * target[0] + current[1] * target[1] +
                                                         current[2] * target[2]));
  const float angle = std::acos(dot);
  // Degrees per second become this frame's radians: a factor of 90 over 1/30 second is 3 degrees,
  // about 0.052.
  const float step = dt * factor * kPi / 180.0f;
  float axis[3] = {current[1] * target[2] - current[2] * target[1], current[2] * target[0] - current[0] * target[2],
                   current[0] * target[1] - current[1] * target[0]};
  // The last partial step lands on the target instead of swinging past it. When the directions are
  // parallel or opposite the cross product vanishes and gives no axis, so the look is set
  // directly.
  if (angle < step || !Normalise(axis)) {
    LookAt(target);
    return 1;
  }
  float turned[3];
  RotateAbout(current, axis, step, turned);
  LookAt(turned);
  return 0;
}

// The "Camera" dummy follows the look, so the camera turns with it.
int CActorPlayer::TurnCameraToward(float dt, float factor, const float* direction) {
  return TurnWeaponToward(dt, factor, direction);
}

void CActorPlayer::UpdateAimAssist(float dt) {
  CAimSystem* aim = CAimSystem::GetSingleton();
  if (aim == nullptr || IsDead() || m_pCurrentWeapon == nullptr) return;
  const int mode = aim->GetMode();
  // A turn this mode did not start, or an active look, cancels the pull and forgets its progress.
  if ((IsAutoTurning() && mode != CAimSystem::kModeAutoTurn) || m_bLookActive != 0) {
    aim->SetMode(CAimSystem::kModeIdle);
    return;
  }
  // Unlike the cancel above, the knife cooldown and a jump only pause the pull: the mode stays and
  // resumes afterwards.
  if (m_fKnifeCooldown >= 0.0001f || IsJumping()) return;
  float point[3];
  float origin[3];
  GetMuzzlePosition(origin);
  bool visible = aim->GetAssistPoint(point) != 0;
  float toward[3] = {point[0] - origin[0], point[1] - origin[1], point[2] - origin[2]};
  if (visible) {
    const float length2 = toward[0] * toward[0] + toward[1] * toward[1] + toward[2] * toward[2];
    float unit[3] = {toward[0], toward[1], toward[2]};
    // The ray takes a unit direction and the squared distance, so a point 3 units away passes 9.
    visible = Normalise(unit) && !IsRayBlocked(origin, unit, length2, kMaskSightAndGround);
  }
  switch (mode) {
    case CAimSystem::kModeIdle:
      if (visible) {
        TurnWeaponToward(dt, aim->GetPullFactor1(), toward);
        aim->SetMode(CAimSystem::kModePullHover);
      }
      break;
    case CAimSystem::kModePullHover:
      if (visible) {
        if (TurnWeaponToward(dt, aim->GetPullFactor1(), toward) != 0) aim->SetMode(CAimSystem::kModeHoldHover);
      } else {
        // With the target lost the turn is given the present view direction, so it arrives at once
        // and the mode falls back to idle.
        float forward[3];
        GetViewDirection(forward);
        if (TurnWeaponToward(dt, aim->GetPullFactor1(), forward) != 0) aim->SetMode(CAimSystem::kModeIdle);
      }
      break;
    case CAimSystem::kModeHoldHover:
      if (!visible) break;
      // The first factor keeps tracking until the hold time goes negative. After that the second
      // factor makes one last turn, and arrival ends the assist.
      if (aim->GetHoldTime() >= 0.0f) {
        TurnWeaponToward(dt, aim->GetPullFactor1(), toward);
      } else if (TurnCameraToward(dt, aim->GetPullFactor2(), toward) != 0) {
        aim->SetMode(CAimSystem::kModeIdle);
      }
      break;
    case CAimSystem::kModePullLocked:
      if (visible && TurnWeaponToward(dt, aim->GetPullFactor3(), toward) != 0) aim->SetMode(CAimSystem::kModeIdle);
      break;
    case CAimSystem::kModeAutoTurn: {
      if (!visible) {
        aim->SetMode(CAimSystem::kModeIdle);
        break;
      }
      if (!IsAutoTurning()) {
        float pitch = 0.0f;
        float yaw = 0.0f;
        // The yaw is rebased to within half a turn of m_fYaw. From 3.0 toward -3.0 the difference
        // -6.0 wraps to 0.283, giving a target of 3.283 rather than a turn nearly all the way
        // back.
        DirectionToPitchYaw(toward, &pitch, &yaw);
        // The shortest way round.
        yaw = m_fYaw + std::remainder(yaw - m_fYaw, 2.0f * kPi);
        StartTurnTo(pitch, yaw, aim->GetPullFactor3() * kPi / 180.0f);
        break;
      }
      float facing[3];
      GetViewDirection(facing);
      float unit[3] = {toward[0], toward[1], toward[2]};
      // Both vectors need unit length for the dot product to be a cosine: 0.9, about 26 degrees,
      // hands over, while 0.8, about 37 degrees, waits.
      if (Normalise(unit) && facing[0] * unit[0] + facing[1] * unit[1] + facing[2] * unit[2] > kFacingCosine) {
        aim->SetMode(CAimSystem::kModePullLocked);
      }
      break;
    }
    default:
      break;
  }
}

// Runs on the fighter to be marked, with the skills read from the local player. The reveal skill
// needs a hostile, visible fighter; the revenge skill asks only whether this fighter is the
// revenge target.
void CActorPlayer::DrawEnemyMarker() {
  CActorPlayer* local = GetLocalPlayer();
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (local == nullptr || local == this || battle == nullptr || IsDead() || m_nLifeState == kDead) return;
  const bool revealed = local->HasPassiveSkill(kSkillRevealEnemies) &&
                        GetCampRelation(local->GetTeam(), GetTeam()) == kRelationHostile &&
                        IsVisibleToLocalPlayer(this);
  const bool revenge = local->HasPassiveSkill(kSkillRevenge) && local->IsRevengeTarget(GetCRID());
  if (!revealed && !revenge) return;
  const float* at = GetPositionRef();
  const float* from = local->GetPositionRef();
  float facing[3];
  local->GetViewDirection(facing);
  const float toward[3] = {at[0] - from[0], at[1] - from[1], at[2] - from[2]};
  // Only the sign matters, so the vector is not normalised: zero or less means the fighter is
  // beside or behind the view.
  if (facing[0] * toward[0] + facing[1] * toward[1] + facing[2] * toward[2] <= 0.0f) return;
  const float head[3] = {at[0], at[1] + GetCapsuleHeight(), at[2]};
  float screen[2];
  if (ProjectToScreen(screen, head) == 0) return;
  battle->DrawEnemyMarker(screen[0], screen[1]);
}
