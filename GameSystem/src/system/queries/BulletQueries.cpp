// The bullet side of the scene queries: a bullet's ray against the scene and
// against the living targets, and the ray that skips one monster.
#include <algorithm>
#include <cmath>

#include "Actor/src/actor/SPhyBox.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "VoEngine/src/scene/VoBoundingBox.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace {

constexpr float kFar = 3.4028235e38f;
// Direction components within plus or minus this value count as parallel to a slab, which keeps
// RayHitsBoxSlabs from dividing by zero or by a tiny number.
constexpr float kAxisEpsilon = 0.001f;
constexpr float kSurfaceOffset = 0.64f;
constexpr float kBloodMarkRaise = 1.92f;
constexpr float kGroundSearchRaise = 64.0f;
// The result of RayTestPhyBoxes when the ray meets none of a target's boxes.
constexpr uint32_t kNoBox = 0xFFFFFFFFu;
// World effect types.
enum {
  kEffectBulletMark = 4,
  kEffectMeat = 7,
  kEffectMetal = 8,
  kEffectMeatNoGore = 9,
  kEffectBloodGround = 10,
  kEffectMeatVariant = 13,
  kEffectMeatVariantNoGore = 14
};
constexpr float kOtherVolume = 1.2f;
constexpr float kMetalVolume = 1.5f;
constexpr float kMeatVolume = 2.0f;

void Spawn(int type, const float* at, const float* direction) {
  if (CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton()) {
    effects->Spawn(type, at[0], at[1], at[2], direction[0], direction[1], direction[2]);
  }
}

// The point lies within the bullet hit-mark distance of the current camera.
bool NearCamera(const float* point) {
  Engine::CCamera3D* camera = GetCurrentCamera();
  // Without a camera nothing counts as near, so callers spawn no marks and play no sounds.
  if (camera == nullptr) return false;
  const float* eye = camera->GetPosition();
  float squared = 0.0f;
  // Squared lengths are compared, which spares a square root. The point has to be in world units
  // like the camera, so callers test it before scaling down to metres.
  for (int i = 0; i < 3; ++i) squared += (point[i] - eye[i]) * (point[i] - eye[i]);
  return squared <= g_FormulaConstants.m_fHitMarkMaxDistBulletSquared;
}

bool IsTargetType(uint8_t type) { return IsPersonPlayerType(type) || IsMonsterType(type); }

// The hit's marks near the camera: a spark and its sound, and a pool of
// blood on the ground below a living target when gore is on.
void ShowTargetHit(CLivingObj* target, const float* impact, const float* normal, int effectVariant) {
  // The camera distance is taken from the target's own position rather than the impact, so one
  // test decides the spark, the sound and the blood together.
  const float* position = target->GetPositionRef();
  if (!NearCamera(position)) return;
  const bool machine = IsUAVMonster(target) || IsDeployedUnitMonster(target);
  // Machines return before the gore branch, so they get metal sparks and no blood pool whatever
  // the option says.
  if (machine) {
    Spawn(kEffectMetal, impact, normal);
    PlaySound3D(kKeyword_3d_b_metal_ogg, impact, 0, 0, kMetalVolume, 0);
    return;
  }
  const bool gore = g_GameOption.IsGoreOn() != 0;
  // With gore on, variant 0 gives effect 7 and any other variant 13; with gore off these become 9
  // and 14.
  const int effect = effectVariant != 0 ? (gore ? kEffectMeatVariant : kEffectMeatVariantNoGore)
                                        : (gore ? kEffectMeat : kEffectMeatNoGore);
  Spawn(effect, impact, normal);
  PlaySound3D(kKeyword_3d_b_meat_ogg, impact, 0, 0, kMeatVolume, 0);
  if (!gore) return;
  // The ground search starts above the target, and the pool is then lifted a little off the ground
  // found. For a target at height 100 the search starts at 164, and ground at 100 puts the pool at
  // 101.92.
  const float raised[3] = {position[0], position[1] + kGroundSearchRaise, position[2]};
  float ground[3];
  GetGroundPosition(raised, ground, position[1]);
  ground[1] += kBloodMarkRaise;
  const float up[3] = {0.0f, 1.0f, 0.0f};
  Spawn(kEffectBloodGround, ground, up);
}

// The battle's living targets in the order bullets test them.
void CollectTargets(std::vector<CLivingObj*>* targets) {
  // HitTestLivingTargets passes the same list on every call, so the targets of the call before
  // must go first.
  targets->clear();
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) {
    battle->GetMonsters(targets);
    battle->GetRemotePlayers(targets);
    battle->GetAIPlayers(targets);
  }
  if (CLivingObj* local = GetLocalPlayerObj()) targets->push_back(local);
}

}  // namespace

// Gives the box that HitTestLivingTargets uses as a coarse test. The node's own bounds are
// preferred, and the union of the physics boxes is the fallback. On false, low and high are left
// unwritten.
bool GetLivingTargetBounds(CLivingObj* target, float* low, float* high) {
  if (const Engine::SBoundingBox* box = target->GetNodeBounds()) {
    const float* lo = box->m_Min;
    const float* hi = box->m_Max;
    // Extent on a single axis is enough, so a flat box still counts; only bounds without extent on
    // all three axes fall through to the physics boxes.
    if (hi[0] > lo[0] || hi[1] > lo[1] || hi[2] > lo[2]) {
      for (int i = 0; i < 3; ++i) {
        low[i] = lo[i];
        high[i] = hi[i];
      }
      return true;
    }
  }
  // The union of the boxes, worked out in place and written once.
  float lo[3];
  float hi[3];
  bool any = false;
  for (const auto& entry : target->GetPhyBoxes()) {
    const SPhyBox& box = *entry.second;
    if (box.m_pDummy == nullptr) continue;
    // The first usable box seeds the union, because lo and hi hold no values before it.
    if (!any) {
      for (int i = 0; i < 3; ++i) {
        lo[i] = box.m_Min[i];
        hi[i] = box.m_Max[i];
      }
      any = true;
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], box.m_Min[i]);
      hi[i] = std::max(hi[i], box.m_Max[i]);
    }
  }
  if (!any) return false;
  for (int i = 0; i < 3; ++i) {
    low[i] = lo[i];
    high[i] = hi[i];
  }
  return true;
}

// Intersects the ray's parameter intervals for the three pairs of box planes. From the origin
// along (1, 0, 0), a box from (2, -1, -1) to (4, 1, 1) is entered at 2 and left at 4, a hit. Along
// (-1, 0, 0) the interval is -4 to -2, behind the start, so it misses. The ray has no maximum
// length here.
bool RayHitsBoxSlabs(const float* origin, const float* direction, const float* low, const float* high) {
  float entry = -kFar;
  float exit = kFar;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] >= -kAxisEpsilon && direction[i] <= kAxisEpsilon) {
      // A ray parallel to this slab can only hit when it already starts between the two planes;
      // the axis then puts no limit on the interval.
      if (origin[i] < low[i] || origin[i] > high[i]) return false;
      continue;
    }
    float t1 = (low[i] - origin[i]) / direction[i];
    float t2 = (high[i] - origin[i]) / direction[i];
    // A negative direction component meets the high plane first, so the two values are put in
    // order.
    if (t1 > t2) std::swap(t1, t2);
    entry = std::max(entry, t1);
    exit = std::min(exit, t2);
  }
  // An origin inside the box has a negative entry and a positive exit, and counts as a hit.
  return !(entry > exit) && !(exit < 0.0f);
}

// Takes origin and distance in metres and casts in world units. On a hit, distance, the record's
// distance and its impact come back in metres; on a miss, distance keeps the caller's value.
int RaycastBullet(SRaycastHit* hit, const float* origin, const float* direction, float* distance, uint32_t mask) {
  if (hit == nullptr || origin == nullptr || direction == nullptr || distance == nullptr) return 0;
  const float scaled[3] = {origin[0] * kWorldUnitsPerMetre, origin[1] * kWorldUnitsPerMetre, origin[2] * kWorldUnitsPerMetre};
  float reach = *distance * kWorldUnitsPerMetre;
  if (RaycastPhysics(scaled, direction, &reach, mask, hit->m_vImpact, hit->m_vNormal, false) == 0) return 0;
  *distance = reach / kWorldUnitsPerMetre;
  hit->m_fDistance = *distance;
  // Marks and sound need the impact in world units, so this must come before the impact is scaled
  // down.
  if (NearCamera(hit->m_vImpact)) {
    Spawn(kEffectBulletMark, hit->m_vImpact, hit->m_vNormal);
    PlaySound3D(kKeyword_3d_b_other_ogg, hit->m_vImpact, 0, 0, kOtherVolume, 0);
  }
  ScaleDownVector(hit->m_vImpact);
  return 1;
}

// Collects every living target the ray meets, not just the nearest, and shows marks for each as it
// is found. Origin and maxDistance are in metres, as are the returned impacts and distances. A
// shooterId of -1 excludes nobody.
int HitTestLivingTargets(std::vector<SLivingTargetHit>* hits, const float* origin, const float* direction,
                         float maxDistance, int testMode, int32_t shooterId, int effectVariant) {
  if (hits == nullptr) return 0;
  hits->clear();
  if (origin == nullptr || direction == nullptr) return 0;
  const float scaled[3] = {origin[0] * kWorldUnitsPerMetre, origin[1] * kWorldUnitsPerMetre, origin[2] * kWorldUnitsPerMetre};
  const float reach = maxDistance * kWorldUnitsPerMetre;
  // Main thread only: one list serves every call without allocating.
  static std::vector<CLivingObj*> targets;
  CollectTargets(&targets);
  CLivingObj* local = GetLocalPlayerObj();
  // Only shots by the local player raise the aim hit mark, so an unknown shooter (-1) never does.
  const bool localShooter = local != nullptr && shooterId != -1 && static_cast<int32_t>(local->GetCRID()) == shooterId;
  for (CLivingObj* target : targets) {
    if (target == nullptr || (shooterId != -1 && static_cast<int32_t>(target->GetCRID()) == shooterId)) continue;
    if (!IsTargetType(target->GetType()) || target->IsLivingObj() == 0 || target->IsDead()) continue;
    float low[3];
    float high[3];
    // The slab test is cheap and rejects most misses before the exact test against each physics
    // box.
    if (!GetLivingTargetBounds(target, low, high) || !RayHitsBoxSlabs(scaled, direction, low, high)) continue;
    SLivingTargetHit record;
    // Each target starts again from the full reach, so a near target does not hide one behind it.
    float distance = reach;
    SPhyBox* box = nullptr;
    if (target->RayTestPhyBoxes(scaled, direction, &distance, record.m_vImpact, record.m_vNormal, &box, testMode) ==
        kNoBox) {
      continue;
    }
    // A hit that names no box is recorded as part 0.
    record.m_nHitPart = box != nullptr ? box->m_nData : 0;
    ShowTargetHit(target, record.m_vImpact, record.m_vNormal, effectVariant);
    record.m_fDistance = distance / kWorldUnitsPerMetre;
    ScaleDownVector(record.m_vImpact);
    record.m_pTarget = target;
    // In ascending distance; a target at the distance of an earlier one goes
    // after it, and neither replaces the other.
    const auto place =
        std::upper_bound(hits->begin(), hits->end(), record.m_fDistance,
                         [](float distance, const SLivingTargetHit& other) { return distance < other.m_fDistance; });
    hits->insert(place, record);
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    if (localShooter && target != local && battle != nullptr) {
      battle->SetAimHitMark(g_GameSettings.f_HitMarkShowTime, GetHitPartDamageModifier(record.m_nHitPart));
    }
  }
  return hits->empty() ? 0 : 1;
}

// Finds the nearest hit among the scene and the monsters, leaving out the monster with excludedId.
// Unlike the two bullet functions above it does no unit conversion, so origin, distance and impact
// stay in world units. Without a hit, impact and normal are not written and distance keeps its
// value.
bool RaycastSceneIgnoring(const float* origin, const float* direction, uint32_t mask, int testMode, float* distance,
                          float* impact, float* normal, int32_t excludedId) {
  if (origin == nullptr || direction == nullptr || distance == nullptr || impact == nullptr || normal == nullptr) {
    return false;
  }
  bool found = false;
  float nearest = *distance;
  float point[3];
  float surface[3];
  float hitDistance = kFar;
  int hit = 0;
  // The physics scene is preferred and the scene manager serves only when there is none; monsters
  // are tested in either case.
  if (GetPxScene() != nullptr) {
    hit = RaycastPhysics(origin, direction, &hitDistance, mask, point, surface, false);
  } else if (Engine::CSceneManager* manager = GetCurrentSceneManager()) {
    const float ray[6] = {origin[0], origin[1], origin[2], direction[0], direction[1], direction[2]};
    hit = manager->RayCast(mask, ray, &hitDistance, point, surface, nullptr, nullptr);
  }
  // Copies the shared point and surface, so it must run before a later ray test overwrites them.
  // The impact is moved 0.64 along the normal, while the stored distance stays that of the real
  // hit.
  auto take = [&](float at) {
    nearest = at;
    for (int i = 0; i < 3; ++i) {
      impact[i] = point[i] + surface[i] * kSurfaceOffset;
      normal[i] = surface[i];
    }
    found = true;
  };
  // The cast itself ran with an unlimited length, so the caller's distance is enforced here.
  if (hit != 0 && hitDistance < nearest) take(hitDistance);
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) {
    std::vector<CLivingObj*> monsters;
    battle->GetMonsters(&monsters);
    for (CLivingObj* monster : monsters) {
      if (monster == nullptr || static_cast<int32_t>(monster->GetCRID()) == excludedId) continue;
      // Starting from the nearest hit so far means a monster behind a wall or behind another
      // monster cannot replace it.
      float at = nearest;
      if (monster->RayTestPhyBoxes(origin, direction, &at, point, surface, nullptr, testMode) != kNoBox &&
          at < nearest) {
        take(at);
      }
    }
  }
  *distance = nearest;
  return found;
}
