/*
 * Walks a body to a target, straight when the line is clear and otherwise along a route of
 * waypoints. The work is split in two: UpdateLife decides, through ControlMovement, where the next
 * leg leads, while Update carries out the turn and the step. They meet in the flags, the steering
 * point and the turn yaw. A move order outlasts its single legs: StopMove ends a leg, EndMove ends
 * the order and drops the route. When a leg ends with the order still standing, the next
 * ControlMovement picks another.
 */
#include "ai/brain/CWalker.h"

#include <cmath>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/SAICommand.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "ai/brain/BrainMath.h"

using brain::CopyPoint;
using brain::Fraction;
using brain::SquaredDistance;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kMinLength = 0.001f;

bool IsDebugDisplayOn() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr && system->GetDebugMode() != 0;
}

}  // namespace

CWalker::CWalker() : m_fStuckTimer(g_GameSettings.f_AI_MovingTimeoutInterval) {}

int32_t CWalker::Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) {
  const int32_t status = CAIBase::Build(monsterId, body, controllingPlayer);
  if (status >= 0) Set(kFlagRun, true);
  return status;
}

void CWalker::Reset() {
  m_Path.Reset();
  m_bHasSkip = 0;
  CAIBase::Reset();
}

void CWalker::SetSpeeds(float walk, float run, float turnRate) {
  m_fWalkSpeed = walk;
  m_fRunSpeed = run;
  m_fTurnRate = turnRate;
}

// fmod leaves a value strictly between -2π and 2π, so one correction is enough: 4.0 becomes about
// -2.283. A yaw that is not finite becomes 0 and cannot spread into the body's rotation.
float CWalker::WrapYaw(float yaw) {
  if (!std::isfinite(yaw)) return 0.0f;
  yaw = std::fmod(yaw, kTwoPi);
  if (yaw > kPi) yaw -= kTwoPi;
  if (yaw < -kPi) yaw += kTwoPi;
  return yaw;
}

float CWalker::YawToward(CLivingObj* body, float x, float z) {
  const float to[3] = {x, 0.0f, z};
  return YawBetween(body->GetPositionRef(), to);
}

// Yaw 0 points along +z and +x gives π/2, hence dx as the first argument of atan2. Points within
// 0.001 of each other on the ground plane have no usable direction and yield 0.
float CWalker::YawBetween(const float* from, const float* to) {
  const float dx = to[0] - from[0];
  const float dz = to[2] - from[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length <= kMinLength) return 0.0f;
  return std::atan2(dx / length, dz / length);
}

// Tests an upright cylinder whose surface still counts as inside. The radius comes in squared, so
// a radius of 5 is passed as 25, while the height is a plain distance up or down from the centre.
bool CWalker::IsOutside(const float* point, const float* centre, float radiusSquared, float height) {
  const float dx = point[0] - centre[0];
  const float dz = point[2] - centre[2];
  return std::fabs(point[1] - centre[1]) > height || dx * dx + dz * dz > radiusSquared;
}

void CWalker::ProjectToGround(float* out, const float* point) {
  const float h = g_GameSettings.f_AI_TestPos_Height;
  // The ground is looked for only between h below and h above the point, which keeps a target on
  // its own floor level.
  out[0] = point[0];
  out[1] = GetMonsterGroundHeight(point[0], point[1], point[2], point[1] + h, point[1] - h) +
           g_GameSettings.f_AI_FOOT_Height;
  out[2] = point[2];
}

void CWalker::MoveTo(const float* point, bool keepMoving) {
  if (m_pBody == nullptr || m_pBody->CannotMove()) return;
  // Compared before the next line overwrites the old target. A set flag makes FollowRoute give up
  // the route, which leads to the old place; FindPath clears it.
  m_bTargetChanged = IsWithinArriveTolerance(point, m_vMoveTarget) ? 0 : 1;
  ProjectToGround(m_vMoveTarget, point);
  Set(kFlagFacing, false);
  Set(kFlagHasMoveOrder, true);
  Set(kFlagStrafe, false);
  if (IsMoving() && !keepMoving) StopMove();
  if (m_pBody->GetStance() != 0) DoCommand(SAICommand(4, 0), 0);
  if (m_pBody->IsAiming()) DoCommand(SAICommand(7, 0), 0);
}

void CWalker::MoveToFacing(const float* point, float yaw, bool keepMoving) {
  if (m_pBody == nullptr) return;
  if (m_pBody->CannotMove()) {
    TurnTo(yaw);
    return;
  }
  // MoveTo clears the facing flag, so the yaw and the flag have to be set after it.
  MoveTo(point, keepMoving);
  m_fFacingYaw = yaw;
  Set(kFlagFacing, true);
  Set(kFlagStrafe, false);
}

void CWalker::StrafeTo(const float* point, float yaw) {
  // The turn starts even for a body that cannot move, which then just faces the yaw.
  TurnTo(yaw);
  if (m_pBody == nullptr || m_pBody->CannotMove()) return;
  MoveTo(point, true);
  m_fFacingYaw = yaw;
  Set(kFlagFacing, true);
  Set(kFlagStrafe, true);
}

void CWalker::FaceTo(float yaw) {
  if (m_pBody == nullptr) return;
  // Making the present position the target means that an order still standing counts as arrived
  // and ends once the yaw is reached.
  CopyPoint(m_vMoveTarget, m_pBody->GetPositionRef());
  TurnTo(yaw);
  m_fFacingYaw = yaw;
  Set(kFlagFacing, true);
}

void CWalker::CancelMove() {
  EndMove(-2);
  Set(kFlagStrafe, false);
}

// A turn already under way is only redirected; the body hears OnStartTurn once per turn, not once
// per new yaw.
void CWalker::TurnTo(float yaw) {
  m_fTurnYaw = WrapYaw(yaw);
  const bool wasTurning = IsTurning();
  Set(kFlagTurning, true);
  if (!wasTurning && m_pBody != nullptr) m_pBody->OnStartTurn();
}

void CWalker::StopTurn() {
  if (!IsTurning()) return;
  Set(kFlagTurning, false);
  if (m_pBody != nullptr) m_pBody->OnStopTurn();
}

// A blind leg is walked without line checks on the way. As with turns, changing the steering point
// in mid-walk does not announce a new start to the body.
void CWalker::StartMoveTo(const float* point, bool blindLeg) {
  const bool wasMoving = IsMoving();
  Set(kFlagMoving, true);
  Set(kFlagBlindLeg, blindLeg);
  ProjectToGround(m_vSteeringPoint, point);
  if (!wasMoving && m_pBody != nullptr) m_pBody->OnStartMove();
}

void CWalker::StopMove() {
  if (!IsMoving()) return;
  Set(kFlagMoving, false);
  if (m_pBody != nullptr) m_pBody->OnStopMove();
}

void CWalker::SetMovePaused(bool on) {
  Set(kFlagMovePaused, on);
  if (m_pBody != nullptr) m_pBody->OnPauseChanged();
}

void CWalker::SetRun(bool on) {
  if (GetRunFlag() == on) return;
  Set(kFlagRun, on);
  if (m_pBody != nullptr) m_pBody->OnRunChanged();
}

// This layer ignores the result, but callers pass 0 for arrival, -1 when no route is available and
// -2 for a move cancelled, stuck or blocked. The order is dropped before the body hears of the
// stop.
void CWalker::EndMove(int) {
  Set(kFlagHasMoveOrder, false);
  m_Path.Reset();
  StopTurn();
  StopMove();
}

bool CWalker::CanReach(const float* point) {
  if (m_pBody == nullptr) return false;
  const float h = m_pBody->GetTestPosHeight();
  const float* position = m_pBody->GetPositionRef();
  // Both ends are raised by the same height, so the test line runs above the feet and not along
  // the ground.
  const float from[3] = {position[0], position[1] + h, position[2]};
  const float to[3] = {point[0], point[1] + h, point[2]};
  return IsLineClear(from, to);
}

bool CWalker::IsAtMoveTarget(const float* point) {
  return HasMoveOrder() && IsWithinArriveTolerance(point, m_vMoveTarget);
}

bool CWalker::IsFacingReached() {
  if (m_pBody == nullptr) return false;
  return std::fabs(WrapYaw(m_fFacingYaw - m_pBody->GetYaw())) <= g_GameSettings.f_AI_ArriveTryMoveTo_DeltaYaw;
}

// The skip waypoint is the one a route must reach before the straight line is tried again. Its id
// and position are copied, so it outlives the reset of the path it came from.
void CWalker::SetSkip(const SDesignWaypoint* waypoint) {
  m_bHasSkip = waypoint != nullptr ? 1 : 0;
  if (waypoint == nullptr) return;
  m_nSkipId = waypoint->m_nId;
  CopyPoint(m_vSkipPosition, waypoint->m_Position);
}

int32_t CWalker::FindPath() {
  m_bTargetChanged = 0;
  if (m_pBody == nullptr) return kFail;
  const float* position = m_pBody->GetPositionRef();
  if (g_GameSettings.b_AI_Findpath_Enable == 0) {
    if (IsDebugDisplayOn()) {
      ConsolePrintf(IDebugConsole::Get(), 1,
                    "Warning: b_AI_Findpath_Enable 关闭，一个 CWalker 无法直接移动到目的地只能放弃移动 "
                    "from(x=%f, y=%f, z=%f) to (x=%f, y=%f, z=%f), MoveType='%s'  \n",
                    double{position[0]}, double{position[1]}, double{position[2]}, double{m_vMoveTarget[0]},
                    double{m_vMoveTarget[1]}, double{m_vMoveTarget[2]}, "Ground");
    }
    EndMove(-1);
    // Reports success although the move has ended, so SearchRoute sets no retry delay.
    return 0;
  }
  const float h = m_pBody->GetTestPosHeight();
  const int32_t status = m_Path.Build(GetLevelDesign(), position, m_vMoveTarget, h);
  if (status < 0) {
    if (IsDebugDisplayOn()) {
      ConsolePrintf(IDebugConsole::Get(), 1,
                    "Warning: a CWalker failed(hr=%d) in findpath from(x=%f, y=%f, z=%f) to (x=%f, y=%f, "
                    "z=%f), MoveType='%s'  \n",
                    status, double{position[0]}, double{position[1]}, double{position[2]}, double{m_vMoveTarget[0]},
                    double{m_vMoveTarget[1]}, double{m_vMoveTarget[2]}, "Ground");
    }
    EndMove(-1);
    return status;
  }
  StartMoveTo(m_Path.m_vSteeringPoint, m_Path.m_pCurrent != nullptr || m_Path.m_nIndex < 0);
  // Fits an older skip waypoint to the new route. If the route A, B, C starts at the skip waypoint
  // A, the skip moves on to B; a route of one node clears it, as does a route that does not
  // contain it.
  if (m_bHasSkip) {
    SDesignWaypoint skip;
    skip.m_nId = m_nSkipId;
    if (m_Path.IsFirst(&skip)) {
      SetSkip(m_Path.NodeCount() > 1 ? m_Path.m_Nodes[1] : nullptr);
    } else if (!m_Path.IsOnPath(&skip)) {
      m_bHasSkip = 0;
    }
  }
  return 0;
}

void CWalker::UpdateLife(float dt) {
  // The lifetime runs first, since it may kill the body, and ControlMovement leaves a dead body
  // alone.
  CAIBase::UpdateLife(dt);
  ControlMovement(dt);
}

void CWalker::ControlMovement(float dt) {
  if (m_pBody == nullptr || m_pBody->IsDead() || IsMovePaused()) return;
  if (!HasMoveOrder() || !CheckArrival()) return;
  const float* position = m_pBody->GetPositionRef();
  // The stuck clock stands still while a retry delay is pending, because a body waiting for a
  // route is not expected to move.
  if (m_fRepathWait < 0.0f) {
    m_fStuckTimer -= dt;
    if (m_fStuckTimer <= 0.0f) {
      m_fStuckTimer = g_GameSettings.f_AI_MovingTimeoutInterval;
      // Progress is measured from the position saved at the previous expiry, so a body that
      // circles back near that spot also counts as stuck.
      const bool stuck = SquaredDistance(position, m_vStuckReference) < kStuckDistanceSq;
      CopyPoint(m_vStuckReference, position);
      if (stuck) {
        EndMove(-2);
        Set(kFlagStrafe, false);
        return;
      }
    }
  }
  const bool hasRoute = m_Path.IsActive();
  // Until the skip waypoint is reached the straight line is not even tested. Without this, a body
  // at a corner where the line comes and goes could switch endlessly between route and straight
  // line.
  if (hasRoute && m_bHasSkip && !IsWithinArriveTolerance(position, m_vSkipPosition)) {
    FollowRoute(dt);
    return;
  }
  if (hasRoute && m_bHasSkip) m_bHasSkip = 0;
  if (CanReach(m_vMoveTarget)) {
    if (hasRoute) {
      // Remembers the waypoint being left, in case the straight line is lost and a new route is
      // needed. With no current waypoint this clears the skip.
      SetSkip(m_Path.m_pCurrent);
      m_Path.Reset();
    }
    StartMoveTo(m_vMoveTarget, false);
    return;
  }
  if (hasRoute) {
    FollowRoute(dt);
  } else {
    SearchRoute(dt);
  }
}

// False means the move has just ended and the caller must stop. True means there is still walking
// or turning to do, including at the target while the requested facing is not reached.
bool CWalker::CheckArrival() {
  const float* position = m_pBody->GetPositionRef();
  const float reach = g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D;
  if (SquaredDistance(position, m_vMoveTarget) <= reach * reach) {
    StopMove();
    if (!Has(kFlagFacing) || IsFacingReached()) {
      EndMove(0);
      return false;
    }
    if (!IsTurning()) TurnTo(m_fFacingYaw);
    return true;
  }
  // A strafing body keeps the yaw it was given and does not turn toward its path.
  if (Has(kFlagStrafe)) return true;
  float desired;
  if (IsMoving()) {
    desired = YawToward(m_pBody, m_vSteeringPoint[0], m_vSteeringPoint[2]);
  } else if (Has(kFlagFacing)) {
    desired = m_fFacingYaw;
  } else {
    desired = YawToward(m_pBody, m_vMoveTarget[0], m_vMoveTarget[2]);
  }
  // Small deviations are left alone, so slight drift does not start a turn on every call.
  if (std::fabs(WrapYaw(desired - m_pBody->GetYaw())) > g_GameSettings.f_AI_ArriveTruning_DeltaYaw) TurnTo(desired);
  return true;
}

void CWalker::FollowRoute(float dt) {
  if (IsMoving()) {
    // A waypoint counts as reached within the arrive tolerance even while
    // the leg goes on: bodies crowding one waypoint from both sides never
    // stand on it, and would push each other there for good.
    const bool atWaypoint =
        m_Path.m_pCurrent != nullptr && IsWithinArriveTolerance(m_pBody->GetPositionRef(), m_vSteeringPoint);
    if (!atWaypoint) {
      // Only a leg that is not blind is tested here. If its line is blocked the leg stops, and the
      // next call continues from the route state below.
      if (Has(kFlagBlindLeg) || CanReach(m_vSteeringPoint)) return;
      StopMove();
      return;
    }
    StopMove();
  }
  int finished = 0;
  m_Path.UpdateArrival(m_pBody->GetPositionRef(), &finished);
  // The leg is over, so the route advances to its next point. A finished route or a changed target
  // falls through to a new search instead.
  if (m_Path.IsActive() && !finished && !m_bTargetChanged) {
    // With a current waypoint only index 0 is walked with line checks, so index 2 gives a blind
    // leg; without one only a negative index is blind.
    const bool blind = m_Path.m_pCurrent != nullptr ? m_Path.m_nIndex != 0 : m_Path.m_nIndex < 0;
    StartMoveTo(m_Path.m_vSteeringPoint, blind);
    return;
  }
  // Zero cancels any delay left over, so the search below happens in this same call.
  m_fRepathWait = 0.0f;
  SearchRoute(dt);
}

void CWalker::SearchRoute(float dt) {
  if (m_fRepathWait > 0.0f) {
    m_fRepathWait -= dt;
    return;
  }
  if (FindPath() >= 0) {
    m_fRepathWait = -1.0f;
    return;
  }
  const float low = g_GameSettings.f_AI_FindPathFailedIntervalMin;
  const float high = g_GameSettings.f_AI_FindPathFailedIntervalMax;
  // The random delay spreads out the searches of walkers that failed together. With limits 1 and 3
  // a fraction of 0.25 waits 1.5. The delay outlives the failed order, so a later order that needs
  // a route waits for the rest of it.
  m_fRepathWait = low + (high - low) * Fraction();
}

void CWalker::Update(float dt) {
  if (IsMovePaused() || m_pBody == nullptr) return;
  TurnStep(dt);
  MoveStep(dt);
}

void CWalker::TurnStep(float dt) {
  if (!IsTurning()) return;
  // A negative turn rate means turning at once.
  if (m_fTurnRate < 0.0f) {
    m_pBody->SetYaw(m_fTurnYaw);
    StopTurn();
    return;
  }
  const float step = std::fabs(m_fTurnRate * dt);
  // Wrapping the difference picks the shorter way round: from 3.0 to -3.0 it is about +0.283, not
  // -6. A rate of 3 with a dt of 0.1 turns 0.3 a call, so that remainder snaps to the goal.
  const float diff = WrapYaw(m_fTurnYaw - m_pBody->GetYaw());
  if (std::fabs(diff) < step) {
    m_pBody->SetYaw(m_fTurnYaw);
    StopTurn();
  } else {
    m_pBody->SetYaw(WrapYaw(m_pBody->GetYaw() + (diff > 0.0f ? step : -step)));
  }
}

void CWalker::MoveStep(float dt) {
  if (!IsMoving()) return;
  // The line is tested again at each step because it can become blocked after the leg began. With
  // an order standing the whole move is given up; otherwise only the leg stops.
  if (!Has(kFlagBlindLeg) && !CanReach(m_vSteeringPoint)) {
    if (HasMoveOrder()) {
      EndMove(-2);
      Set(kFlagStrafe, false);
    } else {
      StopMove();
    }
    return;
  }
  const float speed = GetMoveSpeed();
  // A negative speed places the body on the steering point at once.
  if (speed < 0.0f) {
    m_pBody->SetPosition(m_vSteeringPoint);
    StopMove();
    return;
  }
  const float step = std::fabs(speed * dt);
  const float* position = m_pBody->GetPositionRef();
  const float squared = SquaredDistance(position, m_vSteeringPoint);
  // A point nearer than one step is taken exactly, so the body does not overshoot and swing back
  // and forth around it.
  if (squared < step * step) {
    m_pBody->SetPosition(m_vSteeringPoint);
    StopMove();
    return;
  }
  const float length = std::sqrt(squared);
  // Turns the vector to the point into this step's displacement, slowed by the body's hit factor:
  // a step of 0.5, a factor of 0.8 and a distance of 4 give 0.1, so the body moves 0.4.
  const float scale = step * m_pBody->GetBeHitSpeedScale() / length;
  const float displacement[3] = {(m_vSteeringPoint[0] - position[0]) * scale,
                                 (m_vSteeringPoint[1] - position[1]) * scale,
                                 (m_vSteeringPoint[2] - position[2]) * scale};
  m_pBody->Move(displacement, dt);
}
