#include "ios/headless/CScriptedFighter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/world/CActorDropItem.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "ai/brain/WaypointSearch.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"

namespace {

constexpr float kMetre = 64.0f;
constexpr float kPi = 3.14159265f;
// The eye over the fighter's feet, map units.
constexpr float kEyeHeight = 93.44f;
// Fingers of the two thumbs.
constexpr int kStickFinger = 1;
constexpr int kLookFinger = 2;
// Frames a thumb rests before it drags: the keys count a touch as held
// after half a second.
constexpr int kHoldFrames = 18;
// The look drag's points a radian (the touch look turns about 0.01 radians
// a point), and at most this many points a frame.
constexpr float kPointsPerRadian = 100.0f;
constexpr float kMaxDrag = 24.0f;
// A walk gives up after this many frames (a wall in the way).
constexpr int kMaxWalkFrames = 300;
// Frames a target's health may stay the same before the fighter closes in.
constexpr int kStuckFrames = 60;
// Frames after which such a target is passed over for another.
constexpr int kGiveUpFrames = 150;
// Nearer than this the fighter stops closing in.
constexpr float kCloseEnough = 4.0f * kMetre;
// The height over the feet at which the way ahead is looked along, map
// units: walls stop it, the floor does not.
constexpr float kWaist = 48.0f;
// A point this close to straight ahead (radians) is walked to.
constexpr float kAheadEnough = 0.5f;

// The squared distance between two points over the floor, map units.
float FlatSquared(const float* a, const float* b) {
  const float dx = b[0] - a[0];
  const float dz = b[2] - a[2];
  return dx * dx + dz * dz;
}

float Wrap(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

}  // namespace

void CScriptedFighter::operator()(CHeadlessBattle& battle) {
  CActorPlayer* fighter = battle.Fighter();
  CCompetitionRulesBase* rules = battle.Rules();
  if (fighter == nullptr || rules == nullptr || rules->GetState() != kCompetitionPlaying) return;
  if (!m_bStartKnown) {
    for (int i = 0; i < 3; ++i) m_afStart[i] = fighter->GetPositionRef()[i];
    m_bStartKnown = true;
  }
  if (SeekGun(battle)) return;
  if (GoRound(battle)) return;
  Look(battle);
  Walk(battle);
}

bool CScriptedFighter::SeekGun(CHeadlessBattle& battle) {
  CActorPlayer* fighter = battle.Fighter();
  for (int position = 0; position < 2; ++position) {
    const CBaseWeapon* gun = fighter->GetWeapon(fighter->GetPack(), position);
    if (gun != nullptr && gun->GetTotalAmmo() > 0) return false;
  }
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  if (drops == nullptr || fighter->IsDead()) return false;
  const float* at = fighter->GetPositionRef();
  const CActorDropItem* nearest = nullptr;
  float best = 0.0f;
  for (const auto& entry : drops->GetItems()) {
    const CActorDropItem& item = *entry.second;
    if (!item.IsAvailable() || item.GetInit().m_pOwner != nullptr) continue;
    // Only what a walk over it gives: a free slot's gun, or rounds for his own.
    const CActorPlayer::SPickUpDrop offer = CActorPlayer::DescribeDrop(item);
    const int kind = fighter->GetPickUpKind(&offer);
    if (kind != IPlayerControl::kPickWeaponFree && kind != IPlayerControl::kPickAmmo) continue;
    const float distance = FlatSquared(at, item.GetPositionRef());
    if (nearest == nullptr || distance < best) {
      nearest = &item;
      best = distance;
    }
  }
  if (nearest == nullptr) return false;
  // Standing on it (within half the pick-up reach), he waits for it.
  const float onIt = g_GameSettings.f_Default_PickupDist * 0.5f;
  if (best < onIt * onIt) {
    Stick(battle, false);
    return true;
  }
  float next[3];
  WalkTarget(at, nearest->GetPositionRef(), next);
  WalkTowards(battle, next);
  return true;
}

void CScriptedFighter::WalkTowards(CHeadlessBattle& battle, const float* point) {
  if (!ThumbReady(battle)) {
    Stick(battle, false);
    return;
  }
  // Looking level at it, he walks once it is about ahead.
  const float level[3] = {point[0], battle.Fighter()->GetPositionRef()[1] + kEyeHeight, point[2]};
  Stick(battle, std::fabs(Turn(battle, level)) < kAheadEnough);
}

bool CScriptedFighter::WalkTarget(const float* from, const float* goal, float* next) {
  for (int k = 0; k < 3; ++k) next[k] = goal[k];
  const float fromRaised[3] = {from[0], from[1] + kWaist, from[2]};
  const float goalRaised[3] = {goal[0], goal[1] + kWaist, goal[2]};
  CLevelDesign* design = GetLevelDesign();
  if (design == nullptr || IsLineClear(fromRaised, goalRaised)) return true;
  // A wall between: along the level's route, to the furthest of its points
  // in clear sight.
  const SDesignWaypoint* start = design->FindNearestWaypoint(from, kWaist, nullptr, true);
  const SDesignWaypoint* end = design->FindNearestWaypoint(goal, kWaist, nullptr, true);
  if (start == nullptr || end == nullptr) return false;
  std::vector<const SDesignWaypoint*> route;
  FindWaypointPath(design, start, end, &route);
  for (auto it = route.rbegin(); it != route.rend(); ++it) {
    const float* point = (*it)->m_Position;
    const float raised[3] = {point[0], point[1] + kWaist, point[2]};
    if (IsLineClear(fromRaised, raised)) {
      for (int k = 0; k < 3; ++k) next[k] = point[k];
      return false;
    }
  }
  return false;
}

bool CScriptedFighter::GoRound(CHeadlessBattle& battle) {
  if (!m_bGoingRound) return false;
  CLivingObj* target = GetTarget(battle);
  float next[3];
  if (target == nullptr || target->IsDead() || ++m_nRoundFrames > kMaxWalkFrames ||
      WalkTarget(battle.Fighter()->GetPositionRef(), target->GetPositionRef(), next)) {
    // In sight again (or gone, or not reached): back to shooting.
    m_bGoingRound = false;
    m_nStuckFrames = 0;
    return false;
  }
  WalkTowards(battle, next);
  return true;
}

bool CScriptedFighter::InSight(CHeadlessBattle& battle, CLivingObj* monster) {
  const float* at = battle.Fighter()->GetPositionRef();
  const float eye[3] = {at[0], at[1] + kEyeHeight, at[2]};
  float centre[3];
  monster->GetCenter(centre);
  return IsLineClear(eye, centre);
}

CLivingObj* CScriptedFighter::GetTarget(CHeadlessBattle& battle) {
  if (m_pTarget == nullptr) return nullptr;
  std::vector<CLivingObj*> candidates;
  GetCandidates(battle, &candidates);
  if (std::find(candidates.begin(), candidates.end(), m_pTarget) == candidates.end()) m_pTarget = nullptr;
  return m_pTarget;
}

void CScriptedFighter::Walk(CHeadlessBattle& battle) {
  if (m_fWalkMetres <= 0.0f) return;
  if (!m_bWalked) {
    const float* at = battle.Fighter()->GetPositionRef();
    m_bWalked = std::sqrt(FlatSquared(m_afStart, at)) >= m_fWalkMetres * kMetre || ++m_nWalkFrames > kMaxWalkFrames;
  }
  bool closeIn = false;
  if (m_pTarget != nullptr && m_nStuckFrames > kStuckFrames) {
    const float* at = battle.Fighter()->GetPositionRef();
    closeIn = FlatSquared(at, m_pTarget->GetPositionRef()) > kCloseEnough * kCloseEnough;
    // A wall between: round it along the level's route from the next frame.
    float next[3];
    if (closeIn && !WalkTarget(at, m_pTarget->GetPositionRef(), next)) {
      m_bGoingRound = true;
      m_nRoundFrames = 0;
    }
  }
  Stick(battle, !m_bWalked || closeIn);
}

void CScriptedFighter::Stick(CHeadlessBattle& battle, bool forward) {
  // The stick's touch area lies in the bottom left corner.
  const float x = 130.0f;
  const float y = static_cast<float>(battle.GetHeight()) - 130.0f;
  if (!forward) {
    if (m_bStickDown) battle.TouchUp(kStickFinger, x, y);
    m_bStickDown = false;
    return;
  }
  if (!m_bStickDown) {
    battle.TouchDown(kStickFinger, x, y);
    m_bStickDown = true;
    m_nStickFrames = 0;
    return;
  }
  // A point a frame up to 40 points ahead of the touch-down.
  ++m_nStickFrames;
  if (m_nStickFrames <= 40) battle.TouchMove(kStickFinger, x, y - static_cast<float>(m_nStickFrames));
}

void CScriptedFighter::GetCandidates(CHeadlessBattle& battle, std::vector<CLivingObj*>* candidates) {
  battle.Battle().Neighbours().GetMonsters(candidates);
}

void CScriptedFighter::PickTarget(CHeadlessBattle& battle) {
  std::vector<CLivingObj*> monsters;
  GetCandidates(battle, &monsters);
  const float* at = battle.Fighter()->GetPositionRef();
  if (m_pTarget != nullptr && std::find(monsters.begin(), monsters.end(), m_pTarget) != monsters.end() &&
      !m_pTarget->IsDead() && m_nStuckFrames <= kGiveUpFrames) {
    return;
  }
  // A target that took no hit for long is passed over for another while
  // there is one.
  CLivingObj* passed = m_pTarget != nullptr && m_nStuckFrames > kGiveUpFrames ? m_pTarget : nullptr;
  m_pTarget = nullptr;
  // The nearest he sees, else the nearest.
  float best = 0.0f;
  bool bestSeen = false;
  for (CLivingObj* monster : monsters) {
    if (monster == nullptr || monster->IsDead() || monster == passed) continue;
    const float distance = FlatSquared(at, monster->GetPositionRef());
    if (m_pTarget != nullptr && bestSeen && distance >= best) continue;
    const bool seen = InSight(battle, monster);
    if (m_pTarget == nullptr || (seen && !bestSeen) || (seen == bestSeen && distance < best)) {
      m_pTarget = monster;
      best = distance;
      bestSeen = seen;
    }
  }
}

bool CScriptedFighter::ThumbReady(CHeadlessBattle& battle) {
  if (!m_bLookDown) {
    m_fLookX = static_cast<float>(battle.GetWidth()) * 0.75f;
    m_fLookY = static_cast<float>(battle.GetHeight()) * 0.5f;
    battle.TouchDown(kLookFinger, m_fLookX, m_fLookY);
    m_bLookDown = true;
    m_nLookHeldFrames = 0;
    return false;
  }
  if (m_nLookHeldFrames < kHoldFrames) ++m_nLookHeldFrames;
  return m_nLookHeldFrames >= kHoldFrames;
}

void CScriptedFighter::Look(CHeadlessBattle& battle) {
  if (!ThumbReady(battle)) return;
  CLivingObj* last = m_pTarget;
  PickTarget(battle);
  if (m_pTarget == nullptr) {
    m_nStuckFrames = 0;
    return;
  }
  if (m_pTarget != last || m_pTarget->GetHP() != m_fTargetHP) {
    m_nStuckFrames = 0;
    m_fTargetHP = m_pTarget->GetHP();
  } else {
    ++m_nStuckFrames;
  }
  float aim[3];
  m_pTarget->GetCenter(aim);
  Turn(battle, aim);
}

float CScriptedFighter::Turn(CHeadlessBattle& battle, const float* aim) {
  CActorPlayer* fighter = battle.Fighter();
  const float* at = fighter->GetPositionRef();
  const float to[3] = {aim[0] - at[0], aim[1] - (at[1] + kEyeHeight), aim[2] - at[2]};
  float view[3];
  fighter->GetViewDirection(view);
  const float yawError = Wrap(std::atan2(to[0], to[2]) - std::atan2(view[0], view[2]));
  const float flat = std::sqrt(to[0] * to[0] + to[2] * to[2]);
  const float viewFlat = std::sqrt(view[0] * view[0] + view[2] * view[2]);
  const float pitchError = std::atan2(to[1], flat) - std::atan2(view[1], viewFlat);
  const float dragX = std::clamp(std::round(-yawError * kPointsPerRadian), -kMaxDrag, kMaxDrag);
  const float dragY = std::clamp(std::round(-pitchError * kPointsPerRadian), -kMaxDrag, kMaxDrag);
  if (dragX == 0.0f && dragY == 0.0f) return yawError;
  const float nextX = m_fLookX + dragX;
  const float nextY = m_fLookY + dragY;
  // A thumb at the look area's edge is lifted and put down again.
  const float half = static_cast<float>(battle.GetWidth()) * 0.5f;
  if (nextX < half + 20.0f || nextX > static_cast<float>(battle.GetWidth()) - 20.0f || nextY < 20.0f ||
      nextY > static_cast<float>(battle.GetHeight()) - 20.0f) {
    battle.TouchUp(kLookFinger, m_fLookX, m_fLookY);
    m_bLookDown = false;
    return yawError;
  }
  m_fLookX = nextX;
  m_fLookY = nextY;
  battle.TouchMove(kLookFinger, m_fLookX, m_fLookY);
  return yawError;
}
