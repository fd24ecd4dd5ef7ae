/*
 * Combat layer on top of the walker: it finds hostile targets, keeps a list of move and attack
 * tasks, and turns the front task into walking, facing, shooting or a melee strike. UpdateLife
 * drives it: a running attack is advanced by UpdateAttack, otherwise targeting fills an empty list
 * and ProcessTasks works on the front task at a set interval. An attack task goes through
 * TryAttack and CanAttackFrom to StartAttack, or through FindAttackPosition to a walker move
 * order. The attack origin and aim direction are shared state, refreshed by UpdateAim before a hit
 * or a shot is judged. Damage taken comes back in through OnDamaged as a timed attack task.
 */
#include "ai/brain/CWarrior.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/living/SAICommand.h"
#include "Actor/src/object/GameObjType.h"
#include "Actor/src/world/CBombObj.h"
#include "Actor/src/world/CTaskObj.h"
#include "Actor/src/world/SBlastPara.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "ai/brain/BrainMath.h"

using brain::CopyPoint;
using brain::Draw;
using brain::Fraction;
using brain::SquaredDistance;

namespace {

// Speeds, turn rates, lengths and remaining times below this are treated as zero.
constexpr float kMinRate = 0.001f;
// A weapon zoom of at least this counts as a weapon with zoom.
constexpr float kMinZoom = 0.0001f;
// The reciprocal of 2147483647, so a draw of that size scales to exactly 1; RollChance has to fold
// that case back.
constexpr double kRandScale = 4.656612875245797e-10;

// Ignores height and stays squared, so callers compare it with a squared range and need no root.
float HorizontalSquared(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

float Uniform(float low, float high) { return low + (high - low) * Fraction(); }

// Nothing blocks the sight line between the points (mask 0x1400).
bool IsSightClear(const float* from, const float* to) {
  const float line[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  const float squared = line[0] * line[0] + line[1] * line[1] + line[2] * line[2];
  // Coincident points have no direction, so they count as clear before the division by length.
  if (!(squared > 0.0f)) return true;
  const float length = std::sqrt(squared);
  const float direction[3] = {line[0] / length, line[1] / length, line[2] / length};
  // The ray limit is passed as the squared length, while the direction is a unit vector.
  return !IsRayBlocked(from, direction, squared, CWarrior::kSightMask);
}

// Negative ids, such as the -1 used for no target, give nullptr without a lookup.
CLivingObj* Resolve(int32_t id) { return id >= 0 ? LivingObj_GetPtr(static_cast<CRID>(id)) : nullptr; }

// Weapon types whose aim spread UpdateAim scales by the sniper setting when the weapon has zoom.
bool IsSniper(int weaponType) { return weaponType == 52 || weaponType == 53; }

}  // namespace

int32_t CWarrior::Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) {
  const int32_t status = CWalker::Build(monsterId, body, controllingPlayer);
  // On a failed base build none of the combat state below is touched.
  if (status < 0) return status;
  SetCombat(kFlagAutoTarget, true);
  SetCombat(kFlagRetaliate, true);
  const int subLevel = body->GetSubLevel();
  m_fAttackScale = GetMonsterSubLevelAttackFactor(subLevel);
  m_fDefenceScale = GetMonsterSubLevelDefenceFactor(subLevel);
  // A negative timer is one that has run out: the first check in UpdateAttack acts on it at once.
  m_fStrafeTimer = -1.0f;
  m_fCrouchTimer = -1.0f;
  m_fAttackTimeLeft = -1.0f;
  m_fHitDelay = -1.0f;
  // The start point at build time is the home that Stroll keeps the body around.
  CopyPoint(m_vHome, body->GetStartPoint());
  return status;
}

void CWarrior::Reset() {
  m_pMelee = nullptr;
  m_nAttackTarget = -1;
  m_fStrafeTimer = -1.0f;
  m_fCrouchTimer = -1.0f;
  m_fAttackTimeLeft = -1.0f;
  m_fHitDelay = -1.0f;
  // Lets the next UpdateLife that is free to process tasks do so without waiting out an interval.
  m_fTaskCheckTimer = -1.0f;
  m_fReactionDelay = -1.0f;
  m_nPendingTarget = -1;
  CWalker::Reset();
}

// The scaled value is truncated toward zero: a scale of 1.5 on a value of 5 gives 7.
int32_t CWarrior::GetDefence(int32_t) { return static_cast<int32_t>(m_fDefenceScale * m_fDefenceValue); }

// Mode 0 both seeks targets and strikes back, mode 1 only strikes back, and other modes do
// neither, so the brain then fights only on tasks added by other callers.
void CWarrior::SetTargetMode(int mode) {
  m_nTargetMode = mode;
  SetCombat(kFlagAutoTarget, mode == 0);
  SetCombat(kFlagRetaliate, mode == 0 || mode == 1);
}

void CWarrior::SetMeleeRecord(const SMonsterDesc::SMelee* record) {
  // The record is kept by pointer, not copied, so it must outlive its use here. Changing it also
  // drops the attack target, as that was chosen under the old record.
  m_pMelee = nullptr;
  m_nAttackTarget = -1;
  if (record != nullptr) m_pMelee = record;
}

bool CWarrior::RollChance(int chance) {
  if (chance <= 0) return false;
  if (chance >= 100) return true;
  int r = static_cast<int>(Draw() * 100.0 * kRandScale);
  // A draw at the very top of the scale gives 100, which is outside the 0 to 99 range and wraps to
  // 0.
  if (r >= 100) r = 0;
  return chance >= r;
}

float CWarrior::RandomDuration(bool longer) {
  // Settings of 1 and 2 give a duration between 2 and 4 when longer is set, and between 0.3 and
  // 0.6 otherwise. Equal or reversed bounds fall back to 1.
  const float base = longer ? 2.0f : 0.3f;
  const float low = base * g_GameSettings.f_AI_ShootSkill_RandDuration_Min;
  const float high = base * g_GameSettings.f_AI_ShootSkill_RandDuration_Max;
  return high > low ? Uniform(low, high) : 1.0f;
}

float CWarrior::RandomStrafeDuration(bool longer) {
  // Like RandomDuration, but the longer strafe uses the settings unscaled.
  const float base = longer ? 1.0f : 0.3f;
  const float low = base * g_GameSettings.f_AI_ShootSkill_RandDuration_Min;
  const float high = base * g_GameSettings.f_AI_ShootSkill_RandDuration_Max;
  return high > low ? Uniform(low, high) : 1.0f;
}

void CWarrior::RandomPointAround(float* out, const float* centre, float size) {
  // The point lies in a square reaching four sizes from the centre along x and z: a size of 2
  // gives offsets from -8 to 8. The height is the centre's, and nothing here tests whether the
  // point can be reached.
  out[0] = centre[0] + Uniform(-4.0f * size, 4.0f * size);
  out[1] = centre[1];
  out[2] = centre[2] + Uniform(-4.0f * size, 4.0f * size);
}

// An empty list gives nullptr, and of two equally near objects the earlier one stays. Entries must
// not be null.
CLivingObj* CWarrior::NearestToPoint(const std::vector<CLivingObj*>& objects, const float* point) {
  CLivingObj* best = nullptr;
  float bestSquared = 0.0f;
  for (CLivingObj* object : objects) {
    const float squared = SquaredDistance(object->GetPositionRef(), point);
    if (best == nullptr || squared < bestSquared) {
      best = object;
      bestSquared = squared;
    }
  }
  return best;
}

// Tasks.

int CWarrior::PriorityOf(CLivingObj* target) const {
  // Ranks a target for Accepts: 3 for an alarm bomb, 2 for a task object of type 0, 1 for the
  // local player and 0 for the rest, null included. Timed tasks rank above these with 4.
  if (target == nullptr) return 0;
  if (target->GetType() == GAMEOBJ_TYPE_BOMB) {
    auto* bomb = dynamic_cast<CBombObj*>(target);
    if (bomb != nullptr && bomb->GetKind() == CBombObj::kAlarm) return 3;
  }
  if (target->GetType() == GAMEOBJ_TYPE_TASK) {
    auto* task = dynamic_cast<CTaskObj*>(target);
    if (task != nullptr && task->GetDesc().m_eType == 0) return 2;
  }
  if (target == GetLocalPlayerObj()) return 1;
  return 0;
}

// Weighs a new attack task against the front task only; tasks further back are not looked at.
bool CWarrior::Accepts(const SAITask& task) {
  if (m_Tasks.empty()) return true;
  const SAITask& front = m_Tasks.front();
  // The front task already attacks this target, so a second one would only repeat it.
  if (front.m_nKind == SAITask::kAttack && front.m_nTarget == task.m_nTarget) return false;
  CLivingObj* target = Resolve(task.m_nTarget);
  const int type = m_Desc.m_nMonsterType;
  // Monster types 0 to 3 do not leave a task they have for an alarm bomb; with an empty list they
  // got past this test above.
  if (type >= 0 && type <= 3 && target != nullptr && PriorityOf(target) == 3) return false;
  const int priority = task.m_bTimed ? 4 : PriorityOf(target);
  // A move task has no target and so ranks 0, unless it is timed: the local player displaces it,
  // an ordinary enemy does not.
  CLivingObj* frontTarget = front.m_nKind == SAITask::kAttack ? Resolve(front.m_nTarget) : nullptr;
  const int frontPriority = front.m_bTimed ? 4 : PriorityOf(frontTarget);
  // Between two alarm bombs, or two task objects, the one nearer to the body wins.
  if (!front.m_bTimed && priority == frontPriority && (priority == 2 || priority == 3)) {
    if (m_pBody == nullptr || target == nullptr || frontTarget == nullptr) return false;
    const float* position = m_pBody->GetPositionRef();
    return SquaredDistance(target->GetPositionRef(), position) <
           SquaredDistance(frontTarget->GetPositionRef(), position);
  }
  // Strictly greater, so on equal rank the current task stays: a second timed attack is refused
  // while a timed one is in front.
  return frontPriority < priority;
}

int32_t CWarrior::AddTask(const SAITask& task, bool atFront) {
  if (task.m_nKind == SAITask::kMove) {
    // A new move replaces the queued ones. The walk already under way goes on until
    // ExecuteMoveTask compares its target with the new position.
    RemoveMoveTasks();
  } else if (task.m_nKind != SAITask::kAttack || !Accepts(task)) {
    return kFail;
  }
  if (atFront) {
    m_Tasks.push_front(task);
  } else {
    m_Tasks.push_back(task);
  }
  return 0;
}

int CWarrior::RemoveMoveTasks() {
  const size_t before = m_Tasks.size();
  // The remaining tasks keep their order, so the front attack task stays in front.
  m_Tasks.erase(std::remove_if(m_Tasks.begin(), m_Tasks.end(),
                               [](const SAITask& task) { return task.m_nKind == SAITask::kMove; }),
                m_Tasks.end());
  return static_cast<int>(before - m_Tasks.size());
}

int32_t CWarrior::AddAttackTask(int32_t target, bool atFront, int32_t script, bool interruptible, bool timed,
                                float time) {
  SAITask task;
  task.m_nKind = SAITask::kAttack;
  task.m_nTarget = target;
  task.m_nScript = script;
  task.m_bInterruptible = interruptible ? 1 : 0;
  task.m_bTimed = timed ? 1 : 0;
  // An untimed task carries -1, which does not expire it because m_bTimed is tested first.
  task.m_fTimeLeft = timed ? time : -1.0f;
  return AddTask(task, atFront);
}

void CWarrior::ClearTasks() {
  while (!m_Tasks.empty()) {
    // A copy, since OnTaskDone pops the front and a reference into the list would dangle.
    const SAITask task = m_Tasks.front();
    const size_t before = m_Tasks.size();
    OnTaskDone(-1, task);
    // A task that did not leave the list would hold the loop.
    if (m_Tasks.size() == before) m_Tasks.pop_front();
  }
}

void CWarrior::OnTaskDone(int, const SAITask&) {
  // Ends the attack and the walk that served the task, then pops whatever is in front, so it must
  // be called for the front task. The result and the task passed in are not used here.
  StopAttack();
  if (HasMoveOrder()) CancelMove();
  if (!m_Tasks.empty()) m_Tasks.pop_front();
  // Without this the next attack task could take the position chosen for the old target as its
  // own.
  SetCombat(kFlagPositionChosen, false);
}

void CWarrior::ProcessTasks() {
  if (m_Tasks.empty()) return;
  // Copied because the handlers may end the task, which removes it from the list while they still
  // use it.
  const SAITask task = m_Tasks.front();
  if (task.m_nKind == SAITask::kMove) {
    ExecuteMoveTask(task);
  } else {
    ExecuteAttackTask(task);
  }
}

void CWarrior::ExecuteMoveTask(const SAITask& task) {
  const float reach = g_GameSettings.f_AI_MarchTo_Dist;
  // Arrival is judged in three dimensions, so a point straight above the body counts as distant.
  if (SquaredDistance(m_pBody->GetPositionRef(), task.m_vPosition) <= reach * reach) {
    OnTaskDone(0, task);
    return;
  }
  // A body that cannot run would hold the front of the list forever, so the task is given up.
  if (m_fRunSpeed < kMinRate) {
    OnTaskDone(-1, task);
    return;
  }
  if (HasMoveOrder()) {
    // The current walk already ends near enough to the task's point; a restart would throw its
    // route away. A walk to somewhere else is cancelled first.
    if (SquaredDistance(m_vMoveTarget, task.m_vPosition) <= reach * reach) return;
    CancelMove();
  }
  MoveToFacing(task.m_vPosition, YawToward(m_pBody, task.m_vPosition[0], task.m_vPosition[2]), true);
}

// Tells whether the chosen attack position still suits the target, by how far it has moved, flat
// and in height, from where it stood at the choice.
bool CWarrior::IsTargetNearRemembered(CLivingObj* target) {
  if (target == nullptr || !HasCombat(kFlagPositionChosen)) return false;
  const float* position = target->GetPositionRef();
  const float dx = position[0] - m_vRememberedTarget[0];
  const float dz = position[2] - m_vRememberedTarget[2];
  const float reach = g_GameSettings.f_AI_ArriveMoving_Dist2D;
  return std::fabs(position[1] - m_vRememberedTarget[1]) <= g_GameSettings.f_AI_ArriveMoving_DistH &&
         dx * dx + dz * dz <= reach * reach;
}

void CWarrior::ExecuteAttackTask(const SAITask& task) {
  CLivingObj* target = Resolve(task.m_nTarget);
  // A target that is gone or dead, or a return-fire time that has run out, ends the task before
  // any attack is tried.
  if (target == nullptr || target->IsDead() || (task.m_bTimed && task.m_fTimeLeft < kMinRate)) {
    OnTaskDone(1, task);
    return;
  }
  bool onlyFacing = false;
  TryAttack(target, &onlyFacing);
  // Either the attack has begun or the body only needs to turn, so walking would spoil a good
  // position.
  if (IsAttacking() || onlyFacing) return;
  if (m_fRunSpeed < kMinRate) {
    OnTaskDone(-1, task);
    return;
  }
  // The search is skipped while the body walks to a position chosen for a target that has barely
  // moved.
  if (!(IsTargetNearRemembered(target) && HasMoveOrder())) {
    float position[3];
    float yaw = m_pBody->GetYaw();
    if (!FindAttackPosition(target, position, &yaw)) {
      // UpdateLife sets the timer before it calls ProcessTasks, so this doubled wait stands.
      m_fTaskCheckTimer = 2.0f * g_GameSettings.f_AI_CheckTaskInterval;
    } else {
      CopyPoint(m_vRememberedTarget, target->GetPositionRef());
      SetCombat(kFlagPositionChosen, true);
      if (!IsAtMoveTarget(position)) MoveToFacing(position, yaw, true);
    }
  }
  // No walk came out of the search: an armed body heads for the target itself, an unarmed one
  // waits.
  if (!HasMoveOrder()) {
    if (IsArmed()) {
      MoveTo(target->GetPositionRef(), true);
    } else {
      m_pBody->BeginAction(g_GameSettings.f_AI_FindCanDoSkillPosWaitTimer);
    }
  }
}

// Seeing and choosing.

CLivingObj* CWarrior::FindTarget() {
  if (m_pBody == nullptr) return nullptr;
  const int team = m_pBody->GetTeam();
  std::vector<CLivingObj*>& found = m_Found;
  GetPlayersByRelation(&found, kRelationHostile, team);
  m_Objects.clear();
  GetAIObjectsByRelation(&m_Objects, kRelationHostile, team);
  for (CLivingObj* object : m_Objects) {
    // An object can be in both lists; adding it once keeps it from being judged twice.
    if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CLivingObj* owner = battle != nullptr ? battle->GetMonsterOwner(m_pBody) : nullptr;
  const float* position = m_pBody->GetPositionRef();
  const float yaw = m_pBody->GetYaw();
  const float nearSq = m_Sight.m_fNearDistance * m_Sight.m_fNearDistance;
  const float farSq = m_Sight.m_fFarDistance * m_Sight.m_fFarDistance;
  std::vector<CLivingObj*>& candidates = m_Candidates;
  candidates.clear();
  for (CLivingObj* object : found) {
    if (object == nullptr || object == m_pBody || object->IsDead()) continue;
    // The body's owner and other monsters of the same owner are skipped even if the relation lists
    // call them hostile. A non-null owner implies a non-null battle, so the second call needs no
    // test.
    if (owner != nullptr && (object == owner || battle->GetMonsterOwner(object) == owner)) continue;
    // Mode 1 sees in all directions up to the near distance, and up to the far distance only
    // within half the view angle to either side: an angle of 1.6 allows 0.8 left or right. Mode 0
    // sees everything found, other modes nothing.
    if (m_Sight.m_nMode == 1) {
      const float squared = SquaredDistance(object->GetPositionRef(), position);
      const float toward = YawBetween(position, object->GetPositionRef());
      const bool seen =
          squared <= nearSq || (squared < farSq && std::fabs(WrapYaw(toward - yaw)) < m_Sight.m_fViewAngle * 0.5f);
      if (!seen) continue;
    } else if (m_Sight.m_nMode != 0) {
      continue;
    }
    candidates.push_back(object);
  }
  if (candidates.empty()) return nullptr;
  return ChooseTarget(&candidates);
}

CLivingObj* CWarrior::ChooseTarget(std::vector<CLivingObj*>* candidates) {
  const bool canMove = !m_pBody->CannotMove();
  // A body that cannot move has no way to get a better line, so targets with both body and head
  // hidden from the muzzle are dropped. A moving body keeps them and walks.
  if (!canMove) {
    float muzzle[3];
    m_pBody->GetMuzzlePoint(muzzle);
    candidates->erase(std::remove_if(candidates->begin(), candidates->end(),
                                     [&](CLivingObj* object) {
                                       float body[3];
                                       float head[3];
                                       object->GetTargetPoint(body, 0);
                                       object->GetTargetPoint(head, 1);
                                       return !IsSightClear(muzzle, body) && !IsSightClear(muzzle, head);
                                     }),
                      candidates->end());
  }
  if (candidates->empty()) return nullptr;
  // Maps the body's preference, 0 to 3, to a damage source kind. A preference outside that range
  // accepts all candidates.
  static const int kPreferredKind[4] = {1, 4, 3, 0};
  const int preference = m_pBody->GetTargetPreference();
  std::vector<CLivingObj*>& preferred = m_Preferred;
  std::vector<CLivingObj*>& others = m_Others;
  preferred.clear();
  others.clear();
  for (CLivingObj* object : *candidates) {
    const bool prefers =
        preference < 0 || preference > 3 || object->GetDamageSourceKind() == kPreferredKind[preference];
    (prefers ? preferred : others).push_back(object);
  }
  // The preference only orders the choice: with no preferred candidate the others are used.
  const std::vector<CLivingObj*>& pool = preferred.empty() ? others : preferred;
  if (canMove) return NearestToPoint(pool, m_pBody->GetPositionRef());
  // An immobile body picks at random: a pool of 3 with a fraction of 0.5 gives index 1. The clamp
  // covers a fraction that reaches 1.
  const size_t index = static_cast<size_t>(Fraction() * static_cast<float>(pool.size()));
  return pool[std::min(index, pool.size() - 1)];
}

// Attacking.

bool CWarrior::CanAttackFrom(const float* point, float yaw, CLivingObj* target, bool* outMelee, bool* outOnlyFacing) {
  *outMelee = false;
  *outOnlyFacing = false;
  // Judges an attack from a point and yaw the body need not have. outOnlyFacing means that range
  // and sight line are good; it is also set on success, so callers read it only after a false
  // result.
  if (m_pBody == nullptr || target == nullptr) return false;
  const bool armed = IsArmed();
  // Overwrites the shared attack origin with the one for the tested point.
  m_pBody->UpdateAimPoint(m_vAttackOrigin, point, armed);
  float aim[3];
  target->GetTargetPoint(aim, 0);
  const float size = target->GetHeadHeight();
  const float d2 = HorizontalSquared(m_vAttackOrigin, aim);
  const float towardTarget = YawBetween(point, target->GetPositionRef());
  bool lineTested = false;
  bool lineClear = false;
  if (m_pMelee != nullptr) {
    // A negative range means no limit.
    const bool inRange = m_pMelee->m_fRange < 0.0f || d2 <= m_pMelee->m_fRangeSq;
    // A top below the bottom switches the height test off. Otherwise the strike band must overlap
    // the target: with the point at height 0, top 2, bottom 0 and size 1, aim heights from -1 to 2
    // pass.
    const bool inBand =
        m_pMelee->m_fTopHeight < m_pMelee->m_fBottomHeight ||
        (point[1] + m_pMelee->m_fTopHeight >= aim[1] && point[1] + m_pMelee->m_fBottomHeight <= aim[1] + size);
    if (inRange && inBand) {
      lineTested = true;
      lineClear = IsSightClear(m_vAttackOrigin, aim);
      // A weapon would use the same origin and aim point, so a blocked line rules it out too.
      if (!lineClear) return false;
      *outOnlyFacing = true;
      // A negative half-angle or turn rate drops the facing condition.
      const bool facing = m_pMelee->m_fHalfAngle < 0.0f || m_fTurnRate < 0.0f ||
                          std::fabs(WrapYaw(towardTarget - yaw)) <= m_pMelee->m_fHalfAngle;
      if (facing) {
        *outMelee = true;
        return true;
      }
    }
  }
  // Reached when melee is missing, out of reach or not yet facing; a line already tested above is
  // not traced again.
  if (armed) {
    const float range = m_pBody->GetWeaponRange();
    if (d2 > range * range) return false;
    if (!lineTested) lineClear = IsSightClear(m_vAttackOrigin, aim);
    if (!lineClear) return false;
    *outOnlyFacing = true;
    // With a turret the body's own yaw does not matter.
    const bool turret = !m_Desc.m_strTurretActorFile.empty();
    if (turret || std::fabs(WrapYaw(towardTarget - yaw)) <= g_GameSettings.f_AI_MaxDeltaAngle_InAim) return true;
  }
  return false;
}

void CWarrior::TryAttack(CLivingObj* target, bool* outOnlyFacing) {
  *outOnlyFacing = false;
  bool melee = false;
  bool onlyFacing = false;
  if (CanAttackFrom(m_pBody->GetPositionRef(), m_pBody->GetYaw(), target, &melee, &onlyFacing)) {
    StartAttack(target, melee);
    return;
  }
  if (!onlyFacing) return;
  *outOnlyFacing = true;
  // A body that cannot turn still reports onlyFacing, so the caller leaves it in place instead of
  // walking.
  if (m_fTurnRate >= kMinRate) {
    const float* position = target->GetPositionRef();
    FaceTo(YawToward(m_pBody, position[0], position[2]));
  }
}

bool CWarrior::FindAttackPosition(CLivingObj* target, float* outPosition, float* outYaw) {
  bool melee = false;
  bool onlyFacing = false;
  const float* position = m_pBody->GetPositionRef();
  if (CanAttackFrom(position, m_pBody->GetYaw(), target, &melee, &onlyFacing)) {
    CopyPoint(outPosition, position);
    *outYaw = m_pBody->GetYaw();
    return true;
  }
  // The spot is good and only the yaw is wrong: keep the position and return the yaw toward the
  // target.
  if (onlyFacing) {
    CopyPoint(outPosition, position);
    const float* at = target->GetPositionRef();
    *outYaw = YawToward(m_pBody, at[0], at[2]);
    return true;
  }
  // Without a melee record there is no position to offer; the caller then walks an armed body at
  // the target.
  if (m_pMelee == nullptr) return false;
  CopyPoint(outPosition, target->GetPositionRef());
  CLevelDesign* design = GetLevelDesign();
  const float h = m_pBody->GetTestPosHeight();
  // With a waypoint found near the target, its own position is the goal. Otherwise the goal is
  // pulled back toward the body.
  if (design == nullptr || design->FindNearestWaypoint(outPosition, h, nullptr, true) == nullptr) {
    const float dx = position[0] - outPosition[0];
    const float dy = position[1] - outPosition[1];
    const float dz = position[2] - outPosition[2];
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float shift = m_pBody->GetAttackRange() * g_GameSettings.f_AI_FindSkillPos_RangeFactor;
    if (length > kMinRate) {
      // The shift is capped at the full distance, so the goal does not pass behind the body. At
      // distance 10 with a shift of 4 the scale is 0.4, and the goal lies 4 from the target.
      const float scale = std::min(shift, length) / length;
      outPosition[0] += dx * scale;
      outPosition[1] += dy * scale;
      outPosition[2] += dz * scale;
    }
  }
  return true;
}

void CWarrior::StartAttack(CLivingObj* target, bool melee) {
  UpdateAim(target, melee);
  m_nAttackTarget = target != nullptr ? static_cast<int32_t>(target->GetCRID()) : -1;
  if (melee && m_pMelee != nullptr) {
    m_fAttackTimeLeft = m_pMelee->m_fAttackTime;
    m_fHitDelay = m_pMelee->m_fHitDelay;
    SetCombat(kFlagMelee, true);
    // A melee strike is made standing; shooting below keeps the walk.
    if (HasMoveOrder()) CancelMove();
    m_pBody->StartAttack(true);
    return;
  }
  const float interval = m_pBody->GetFireInterval();
  // Both bounds are raised to the fire interval, so a burst lasts at least one interval. Settings
  // of 0.5 and 2 with an interval of 1 give 1 to 2; an interval of 3 gives exactly 3.
  const float low = std::max(g_GameSettings.f_AI_ShootSkill_RandDuration_Min, interval);
  const float high = std::max(g_GameSettings.f_AI_ShootSkill_RandDuration_Max, interval);
  m_fAttackTimeLeft = high > low ? Uniform(low, high) : low;
  m_fHitDelay = -1.0f;
  m_fStrafeTimer = RandomDuration(false);
  m_fCrouchTimer = -1.0f;
  SetCombat(kFlagShooting, true);
  if (!m_pBody->IsAiming() && m_pBody->GetWeaponZoom() >= kMinZoom) {
    const int type = m_pBody->GetWeaponType();
    const float close = g_GameSettings.f_AI_ShootSkill_ArmsDist;
    const bool near =
        target != nullptr && SquaredDistance(target->GetPositionRef(), m_pBody->GetPositionRef()) < close * close;
    // Weapon types 52 to 55 skip this command when the target is closer than the arms distance.
    if (!(type >= 52 && type <= 55 && near)) DoCommand(SAICommand(7, 1), 0);
  }
  m_pBody->StartAttack(false);
}

void CWarrior::StopAttack() {
  // Does nothing when no attack is running, so callers need not check first.
  if (HasCombat(kFlagMelee)) {
    SetCombat(kFlagMelee, false);
    if (m_pBody != nullptr) m_pBody->StopAttack(true);
  } else if (HasCombat(kFlagShooting)) {
    SetCombat(kFlagShooting, false);
    if (m_pBody != nullptr) m_pBody->StopAttack(false);
  }
}

// Refreshes the attack origin, the aim direction and the body's aim. UpdateAttack calls it each
// time, so the head shot roll and the spread are drawn anew during a burst.
void CWarrior::UpdateAim(CLivingObj* target, bool melee) {
  if (m_pBody == nullptr) return;
  m_pBody->UpdateAimPoint(m_vAttackOrigin, m_pBody->GetPositionRef(), IsArmed());
  // With the target gone the aim follows the body's own direction.
  if (target == nullptr) {
    CopyPoint(m_vAimDirection, m_pBody->GetDirectionRef());
    m_pBody->AimAt(nullptr);
    return;
  }
  float aimed[3];
  const float size = target->GetHeadHeight();
  if (melee) {
    target->GetTargetPoint(aimed, 0);
    aimed[1] += g_GameSettings.f_AI_SkillPosHeightRatio_Melee * size;
  } else {
    bool chosen = false;
    // A successful roll tries the head first; if that is hidden, the loop takes the first of parts
    // 0 to 3 with a clear line.
    if (RollChance(m_Desc.m_nHeadShotChance)) {
      target->GetTargetPoint(aimed, 1);
      chosen = IsSightClear(m_vAttackOrigin, aimed);
    }
    for (int part = 0; part < 4 && !chosen; ++part) {
      target->GetTargetPoint(aimed, part);
      chosen = IsSightClear(m_vAttackOrigin, aimed);
    }
    // All parts are hidden: aim at part 0 anyway, so that aimed has a value.
    if (!chosen) target->GetTargetPoint(aimed, 0);
    if (m_nAccuracy < 100) {
      // The spread grows with the target's size and falls with accuracy: size 2 at accuracy 75
      // gives 0.5, so x and z shift by up to 0.5 either way and the height by 0 to 0.25 upward.
      float spread = size * static_cast<float>(100 - m_nAccuracy) * 0.01f;
      if (m_pBody->GetWeaponZoom() >= kMinZoom && IsSniper(m_pBody->GetWeaponType())) {
        spread *= g_GameSettings.f_AI_IQ_AccuracySniperScale;
      }
      aimed[0] += Uniform(-spread, spread);
      aimed[2] += Uniform(-spread, spread);
      aimed[1] += Uniform(0.0f, spread * 0.5f);
    }
  }
  const float line[3] = {aimed[0] - m_vAttackOrigin[0], aimed[1] - m_vAttackOrigin[1], aimed[2] - m_vAttackOrigin[2]};
  const float length = std::sqrt(line[0] * line[0] + line[1] * line[1] + line[2] * line[2]);
  // If the aimed point is the origin itself, the last direction is kept.
  if (length > 0.0f) {
    for (int i = 0; i < 3; ++i) m_vAimDirection[i] = line[i] / length;
  }
  m_pBody->AimAt(aimed);
}

void CWarrior::UpdateAttack(float dt) {
  CLivingObj* target = Resolve(m_nAttackTarget);
  const bool melee = HasCombat(kFlagMelee);
  // Must come first: the yaw and pitch below and the tests in MeleeHit use the origin and
  // direction it sets.
  UpdateAim(target, melee);
  const float* dir = m_vAimDirection;
  const float flat = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
  float aimYaw = 0.0f;
  if (flat > kMinRate) aimYaw = std::atan2(dir[0], dir[2]);
  if (!melee) {
    float pitch = 0.0f;
    if (flat > kMinRate) {
      // Pitch is negative upward: a direction rising at 45 degrees gives about -0.785. The
      // branches below handle straight up and down, where the flat length is near zero.
      pitch = std::atan2(-dir[1], flat);
    } else if (dir[1] > kMinRate) {
      pitch = -1.5707964f;
    } else if (dir[1] < -kMinRate) {
      pitch = 1.5707964f;
    }
    m_pBody->SetAimYaw(aimYaw);
    m_pBody->SetAimPitch(pitch);
  } else {
    // A blaster has no swing to time: its attack is its own death and the blast.
    if (IsBlaster()) {
      m_pBody->Suicide(0);
      Explode();
      return;
    }
    m_fHitDelay -= dt;
    if (m_fHitDelay < 0.0f) {
      MeleeHit(target);
      // Puts the countdown out of reach, so one strike lands at most one hit.
      m_fHitDelay = FLT_MAX;
    }
  }
  // Tested before the subtraction, so the attack ends on the update after the time drops below
  // zero.
  if (m_fAttackTimeLeft < 0.0f) {
    StopAttack();
    return;
  }
  m_fAttackTimeLeft -= dt;
  if (melee) return;
  // Crouching is considered only while no move order is active.
  if (m_Desc.m_nCrouchSwitch != 0 && !HasMoveOrder()) {
    if (m_fCrouchTimer >= 0.0f) {
      m_fCrouchTimer -= dt;
    } else {
      const int ratio = g_GameSettings.n_AI_ShootSkill_RandCouchRatio;
      if (ratio > 0 && RollChance(ratio)) DoCommand(SAICommand(4, m_pBody->GetStance() == 0 ? 1 : 0), 0);
      // The timer restarts even when the roll fails, so the next roll waits a full duration.
      m_fCrouchTimer = RandomDuration(true);
    }
  }
  if (m_Desc.m_nStrafeSwitch != 0 && target != nullptr) {
    if (m_fStrafeTimer >= 0.0f) {
      // Strafing alternates: when the timer runs out, a standing body sets off for a random point
      // nearby, and a moving one is stopped for a shorter pause.
      m_fStrafeTimer -= dt;
    } else if (!IsMoving()) {
      m_fStrafeTimer = RandomStrafeDuration(true);
      if (m_fRunSpeed >= kMinRate) {
        float point[3];
        RandomPointAround(point, m_pBody->GetPositionRef(), m_pBody->GetBodyHeight());
        // Keeps facing along the aim while moving sideways; a body that cannot turn keeps its yaw.
        StrafeTo(point, m_fTurnRate < kMinRate ? m_pBody->GetYaw() : aimYaw);
      }
    } else {
      m_fStrafeTimer = RandomStrafeDuration(false);
      CancelMove();
    }
  }
  // Turning starts at half the angle CanAttackFrom accepts, so the body corrects before it leaves
  // the tolerance: with 0.2 allowed it turns from 0.1.
  if (m_fTurnRate >= kMinRate &&
      std::fabs(WrapYaw(m_pBody->GetYaw() - aimYaw)) > g_GameSettings.f_AI_MaxDeltaAngle_InAim * 0.5f) {
    FaceTo(aimYaw);
  }
}

void CWarrior::MeleeHit(CLivingObj* target) {
  // Repeats the range, height, line and facing tests at the moment of impact, because the target
  // may have moved since StartAttack. They use the target's aim point and body height here.
  if (target == nullptr || m_pMelee == nullptr || m_pBody == nullptr) return;
  float aim[3];
  target->GetAimPoint(aim);
  if (m_pMelee->m_fRange >= 0.0f && HorizontalSquared(m_vAttackOrigin, aim) > m_pMelee->m_fRangeSq) return;
  const float* position = m_pBody->GetPositionRef();
  if (m_pMelee->m_fTopHeight >= m_pMelee->m_fBottomHeight &&
      !(position[1] + m_pMelee->m_fTopHeight >= aim[1] &&
        position[1] + m_pMelee->m_fBottomHeight <= aim[1] + target->GetBodyHeight())) {
    return;
  }
  if (!IsSightClear(m_vAttackOrigin, aim)) return;
  if (m_pMelee->m_fHalfAngle >= 0.0f && m_fTurnRate >= 0.0f &&
      std::fabs(WrapYaw(YawBetween(position, target->GetPositionRef()) - m_pBody->GetYaw())) > m_pMelee->m_fHalfAngle) {
    return;
  }
  SDamagePara record;
  // A hit does at least 1 damage: 10 with a scale of 1.5 gives 15, and 1 with a scale of 0.5 gives
  // 1.
  record.m_fDamage = std::max(1.0f, static_cast<float>(m_pMelee->m_nDamage) * m_fAttackScale);
  record.m_dwFlags = 4;
  CopyPoint(record.m_vHitPos, aim);
  record.m_nHitPart = 0;
  // The monster is named as owner, not as attacker; OnDamaged on the receiving side looks at the
  // owner first.
  record.m_AttackerCRID = -1;
  record.m_OwnerCRID = static_cast<int32_t>(m_pBody->GetCRID());
  record.m_nWeaponID = -1;
  record.m_nSourceKind = 2;
  record.m_nAttackerLevel = GetLevel();
  record.m_nDamageClass = m_pBody->GetDamageSourceKind();
  SetDamageRouting(&record, m_pBody, target);
  target->TakeDamage(record);
  if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
}

void CWarrior::Explode() {
  // The radius and damage come from the melee record, so without one there is no blast.
  if (m_pBody == nullptr || m_pMelee == nullptr) return;
  SBlastPara blast;
  blast.m_fRadius = m_pMelee->m_fRange * g_FormulaConstants.f_ZombieBlastRangeRatio;
  blast.m_fFalloff = g_FormulaConstants.f_ZombieBlastRangeModifier;
  blast.m_nDamage = m_pMelee->m_nDamage;
  CopyPoint(blast.m_vPos, m_pBody->GetPositionRef());
  // Lifts the centre by a share of the body height: height 2 with a ratio of 0.5 puts it 1 higher.
  blast.m_vPos[1] += m_pBody->GetBodyHeight() * g_FormulaConstants.f_ZombieBlastHeightRatio;
  blast.m_nSourceKind = SBlastPara::kSourceBlast;
  blast.m_nOwnerID = static_cast<int32_t>(m_pBody->GetCRID());
  blast.m_nCamp = m_pBody->GetTeam();
  blast.m_nAttackerLevel = GetLevel();
  blast.Explode(0);
}

void CWarrior::OnOwnerDeath(const SDamagePara&) {
  if (IsBlaster()) Explode();
}

void CWarrior::OnDamaged(const SDamagePara& record) {
  if (m_pBody == nullptr) return;
  // The owner takes precedence, and the attacker id is used only when there is no owner.
  const int32_t attackerId = record.m_OwnerCRID != -1 ? record.m_OwnerCRID : record.m_AttackerCRID;
  if (attackerId == -1) return;
  if (!m_Tasks.empty() && m_Tasks.front().m_nKind == SAITask::kAttack && m_Tasks.front().m_nTarget == attackerId) {
    // Further hits from the current target renew the time; a timed task thus lasts as long as the
    // target keeps hitting.
    m_Tasks.front().m_fTimeLeft = g_GameSettings.f_AI_ReturnFireTime;
    return;
  }
  CLivingObj* attacker = Resolve(attackerId);
  if (attacker == nullptr || attacker->IsDead()) return;
  if (!HasCombat(kFlagRetaliate)) return;
  // An idle brain strikes back without a roll; a busy one only if its front task may be
  // interrupted and the chance succeeds.
  if (!m_Tasks.empty() && !(m_Tasks.front().m_bInterruptible && RollChance(m_nRetaliateChance))) return;
  const int team = m_pBody->GetTeam();
  const int other = attacker->GetTeam();
  // Team 0 spares only itself, teams 1 and 2 spare themselves and team 3, and bodies of other
  // teams do not strike back.
  switch (team) {
    case 0:
      if (other == 0) return;
      break;
    case 1:
      if (other == 1 || other == 3) return;
      break;
    case 2:
      if (other == 2 || other == 3) return;
      break;
    default:
      return;
  }
  // Being timed, it ranks 4 in Accepts and goes ahead of an untimed task, which is resumed when
  // the time is up. It is not interruptible, so another attacker cannot displace it through the
  // roll above.
  AddAttackTask(attackerId, true, -1, false, true, g_GameSettings.f_AI_ReturnFireTime);
}

void CWarrior::UpdateRemote(float dt) {
  CWalker::UpdateRemote(dt);
  // A remote body only mirrors the aim here; no task or attack timer is advanced.
  if (!IsRemote() || !m_bMirroredAttacking) return;
  UpdateAim(Resolve(m_nMirroredTarget), m_bMirroredMelee != 0);
}

// Per frame.

void CWarrior::Stroll() {
  // Only for an idle body: a move order under way is left to finish.
  if (g_GameSettings.Stroll_bEnable == 0 || m_Desc.m_fStrollRadiusSq <= 0.00001f || HasMoveOrder() ||
      m_pBody->CannotMove()) {
    return;
  }
  // Outside the stroll radius the body goes home before it looks for a waypoint.
  if (SquaredDistance(m_pBody->GetPositionRef(), m_vHome) > m_Desc.m_fStrollRadiusSq) {
    MoveTo(m_vHome, true);
    return;
  }
  CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return;
  const float h = m_pBody->GetTestPosHeight();
  // Both searches start from home, not from the body. The nearest waypoint is excluded so that the
  // second search gives the next one out.
  const SDesignWaypoint* nearest = design->FindNearestWaypoint(m_vHome, h, nullptr, true);
  if (nearest == nullptr) return;
  const CLevelDesign::WaypointList exclude = {nearest};
  const SDesignWaypoint* second = design->FindNearestWaypoint(m_vHome, h, &exclude, true);
  if (second != nullptr) MoveTo(second->m_Position, true);
}

void CWarrior::UpdateTargeting(float dt) {
  CLivingObj* pending = Resolve(m_nPendingTarget);
  if (pending == nullptr || pending->IsDead()) {
    // A pending target that died or vanished during the delay is forgotten, and the search starts
    // over.
    m_nPendingTarget = -1;
    CLivingObj* target = FindTarget();
    if (target == nullptr) {
      m_fReactionDelay = -1.0f;
      Stroll();
      return;
    }
    // The longest delay is shorter than one update, so waiting has no effect and the attack is
    // queued at once.
    if (m_Desc.m_fReactionDelay[1] < dt) {
      AddAttackTask(static_cast<int32_t>(target->GetCRID()), true, -1, true, false, -1.0f);
      return;
    }
    m_nPendingTarget = static_cast<int32_t>(target->GetCRID());
    m_fReactionDelay = Uniform(m_Desc.m_fReactionDelay[0], m_Desc.m_fReactionDelay[1]);
    return;
  }
  // No new search runs during the delay, so a nearer enemy does not replace the pending one. The
  // task is untimed and interruptible, which lets OnDamaged put an attacker ahead of it.
  if (m_fReactionDelay <= 0.0f) {
    AddAttackTask(m_nPendingTarget, true, -1, true, false, -1.0f);
    m_nPendingTarget = -1;
  } else {
    m_fReactionDelay -= dt;
  }
}

void CWarrior::UpdateLife(float dt) {
  // Outside play the base is skipped as well, so neither the lifetime nor the movement control
  // advances.
  if (IsRulesNotPlaying()) {
    StopAttack();
    return;
  }
  CWalker::UpdateLife(dt);
  // Tested after the base call, because the lifetime step there may end the body.
  if (m_pBody == nullptr || m_pBody->IsDead()) return;
  if (IsAttacking()) {
    UpdateAttack(dt);
  } else if (!IsCombatPaused()) {
    // Targeting runs before the task step, so a target queued now can be acted on in the same
    // update.
    if (HasCombat(kFlagAutoTarget) && m_Tasks.empty()) UpdateTargeting(dt);
    if (m_fTaskCheckTimer <= 0.0f) {
      m_fTaskCheckTimer = g_GameSettings.f_AI_CheckTaskInterval;
      ProcessTasks();
    } else {
      m_fTaskCheckTimer -= dt;
    }
  }
  // Runs during attacks too, so return fire can expire in mid-burst; the task itself is ended by
  // the next ExecuteAttackTask. The list is tested again because the steps above may have emptied
  // it.
  if (!m_Tasks.empty() && m_Tasks.front().m_bTimed) m_Tasks.front().m_fTimeLeft -= dt;
  if (m_pBody->GetType() == GAMEOBJ_TYPE_AI_PLAYER && !IsAttacking()) UseBotSupports(m_pBody);
}

// Uses at most one item per call, the highest type first and strikes before supports. Returns 0 to
// 3 for a strike, 4 to 7 for a support and -1 for none.
int CWarrior::UseBotSupports(CLivingObj* body) {
  for (int type = 3; type >= 0; --type) {
    if (body->TryStrike(type)) {
      body->UseStrike(type);
      return type;
    }
  }
  for (int type = 3; type >= 0; --type) {
    if (body->TrySupport(type)) {
      body->UseSupport(type);
      return 4 + type;
    }
  }
  return -1;
}
