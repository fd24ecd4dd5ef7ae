// The scene's ray, ground, sight, screen and spot queries (the bullet ones
// are in BulletQueries.cpp).
#include "GameSystem/src/system/queries/SceneQueries.h"

#include <cfloat>
#include <cmath>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// The largest finite float, used as a ray length without a practical limit.
constexpr float kUnlimited = 3.4028235e38f;
constexpr float kGroundRaise = 64.0f;
constexpr float kFacingDot = 0.001f;
constexpr float kSupportRayRaise = 6.4f;
const uint32_t kTargetKeys[] = {kKeyword_Target_Head, kKeyword_Target_Body, kKeyword_Target_Leg_L,
                                kKeyword_Target_Leg_R};

physx::PxVec3 Vec(const float* v) { return physx::PxVec3(v[0], v[1], v[2]); }

void Store(float* out, const physx::PxVec3& v) {
  // Callers that do not need a value pass null for it.
  if (out == nullptr) return;
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// The current BSP scene's ray: 1 with the hit's distance and point.
int SceneRay(const float* origin, const float* direction, uint32_t mask, float* distance, float* point, float* normal) {
  Engine::CSceneManager* manager = GetCurrentSceneManager();
  if (manager == nullptr) return 0;
  // The ray is handed over as one array, origin first and direction behind it.
  const float ray[6] = {origin[0], origin[1], origin[2], direction[0], direction[1], direction[2]};
  float reach = kUnlimited;
  // distance is written only on a hit, so a caller's starting value survives a miss.
  if (!manager->RayCast(mask, ray, &reach, point, normal, nullptr, nullptr)) return 0;
  *distance = reach;
  return 1;
}

// The ray from the eye to the point is blocked by world geometry.
bool BlockedFromEye(const float* eye, const float* point) {
  const physx::PxVec3 to = Vec(point) - Vec(eye);
  const float squared = to.magnitudeSquared();
  const physx::PxVec3 direction = to.getNormalized();
  const float dir[3] = {direction.x, direction.y, direction.z};
  // IsRayBlocked takes a unit direction and the squared distance, which is why the length is not
  // rooted here.
  return IsRayBlocked(eye, dir, squared, kMaskSightAndGround);
}

bool LocalEye(float* eye) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  float view[3];
  return battle != nullptr && battle->GetLocalPlayerEye(eye, view);
}

// The aim point of one of the actor's target points; false when it has none.
bool TargetPoint(CLivingObj* actor, uint32_t key, float* point) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The actor must own the target point before the battle interface is asked for the aim position
  // on it.
  return actor->GetDummyPoint(key) != nullptr && battle != nullptr && battle->GetAimPointOnTarget(actor, key, point);
}

}  // namespace

// distance works both ways: on entry it limits the ray, and after a nearest-hit query it holds the
// distance of the hit. A miss or a missing argument gives 0 and leaves it unchanged.
int RaycastPhysics(const float* origin, const float* direction, float* distance, uint32_t mask, float* impact,
                   float* normal, bool anyHit) {
  physx::PxScene* scene = GetPxScene();
  if (scene == nullptr || origin == nullptr || direction == nullptr || distance == nullptr) return 0;
  // The mask travels in the fourth word of the filter data.
  const physx::PxSceneQueryFilterData filter(physx::PxFilterData(0, 0, 0, mask));
  if (anyHit) {
    physx::PxSceneQueryHit hit;
    // This form only tells whether something was hit. distance, impact and normal keep their old
    // contents, so callers must not read them afterwards.
    return scene->raycastAny(Vec(origin), Vec(direction), *distance, hit, filter) ? 1 : 0;
  }
  physx::PxRaycastHit hit;
  const physx::PxSceneQueryFlags wanted =
      physx::PxSceneQueryFlag::eIMPACT | physx::PxSceneQueryFlag::eNORMAL | physx::PxSceneQueryFlag::eDISTANCE;
  if (!scene->raycastSingle(Vec(origin), Vec(direction), *distance, wanted, hit, filter)) return 0;
  *distance = hit.distance;
  Store(impact, hit.impact);
  Store(normal, hit.normal);
  return 1;
}

int RaycastSceneEx(const float* origin, const float* direction, float distance, uint32_t mask, bool anyHit) {
  // A physics scene takes precedence; the BSP scene is asked only when there is none.
  if (GetPxScene() != nullptr) {
    float reach = distance;
    float impact[3];
    float normal[3];
    return RaycastPhysics(origin, direction, &reach, mask, impact, normal, anyHit);
  }
  float hitDistance = 0.0f;
  float point[3];
  // The BSP ray has no length limit, so a hit beyond distance is sorted out here. With distance
  // 50, a hit at 30 gives 1 and one at 80 gives 0.
  return SceneRay(origin, direction, mask, &hitDistance, point, nullptr) && hitDistance < distance ? 1 : 0;
}

bool IsLineClear(const float* from, const float* to) {
  const physx::PxVec3 line = Vec(to) - Vec(from);
  const float length = line.magnitude();
  // A ray of no length hits nothing.
  if (!(length > 0.0f)) return true;
  // The direction must have length 1 so that length serves as the ray's reach: a line of (0, 0, 5)
  // becomes direction (0, 0, 1) with reach 5.
  const physx::PxVec3 unit = line * (1.0f / length);
  const float direction[3] = {unit.x, unit.y, unit.z};
  // Any hit on the way settles the question, so the cheaper query without hit details is enough.
  return RaycastSceneEx(from, direction, length, kMaskLines, true) == 0;
}

bool IsRayBlocked(const float* origin, const float* direction, float squaredDistance, uint32_t mask) {
  float hitDistance = squaredDistance;
  float point[3];
  int hit = 0;
  if (GetPxScene() != nullptr) {
    hit = RaycastPhysics(origin, direction, &hitDistance, mask, point, nullptr, false);
  } else {
    hit = SceneRay(origin, direction, mask, &hitDistance, point, nullptr);
  }
  // The hit comes back as a plain distance and is squared for the comparison. For a target 10 away
  // squaredDistance is 100: a hit at 7 gives 49 and blocks, one at 12 gives 144 and does not.
  return hit != 0 && hitDistance * hitDistance < squaredDistance;
}

int GetGroundPosition(const float* point, float* out, float floorY) {
  // x and z stay those of the point when the physics branch below replaces only the height.
  for (int i = 0; i < 3; ++i) out[i] = point[i];
  if (physx::PxScene* scene = GetPxScene()) {
    // Only static shapes count as ground, so moving bodies are not mistaken for it.
    const physx::PxSceneQueryFilterData statics(physx::PxSceneQueryFilterFlag::eSTATIC);
    physx::PxRaycastHit hit;
    if (scene->raycastSingle(Vec(point), physx::PxVec3(0.0f, -1.0f, 0.0f), kUnlimited,
                             physx::PxSceneQueryFlag::eIMPACT | physx::PxSceneQueryFlag::eDISTANCE, hit, statics)) {
      out[1] = hit.impact.y;
      return 1;
    }
    // A miss still changes out: its height becomes floorY although the result is 0.
    out[1] = floorY;
    return 0;
  }
  // Starting 64 higher lets the ray meet ground that lies somewhat above the point.
  const float raised[3] = {point[0], point[1] + kGroundRaise, point[2]};
  const float down[3] = {0.0f, -1.0f, 0.0f};
  float distance = 0.0f;
  if (SceneRay(raised, down, kMaskSightAndGround, &distance, out, nullptr) && std::fabs(point[1] - floorY) > distance) {
    return 1;
  }
  return 0;
}

float GetMonsterGroundHeight(float x, float fallbackY, float z, float y, float floorY) {
  const float point[3] = {x, y, z};
  float ground[3];
  // On a miss fallbackY is taken, not the floorY that GetGroundPosition may have stored. Mind the
  // argument order: fallbackY stands between x and z, the starting height y after them.
  float height = GetGroundPosition(point, ground, floorY) != 0 ? ground[1] : fallbackY;
  // The limits also apply to the fallback height.
  if (height < g_GameSettings.f_ZombieGetGoundAltitudeMin) height = g_GameSettings.f_ZombieGetGoundAltitudeMin;
  if (height > g_GameSettings.f_ZombieGetGoundAltitudeMax) height = g_GameSettings.f_ZombieGetGoundAltitudeMax;
  return height;
}

bool FindAIObjectsInCylinder(std::vector<CLivingObj*>* found, const float* point, float reach, float below,
                             int filterFlags, int32_t excludedId) {
  // Emptied before the manager check, so a false result leaves no old entries behind.
  if (found != nullptr) found->clear();
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || !battle->HasAIManager()) return false;
  // A copy: the walk does not see monsters made or removed meanwhile.
  std::vector<CLivingObj*> monsters;
  battle->GetMonsters(&monsters);
  bool any = false;
  for (CLivingObj* object : monsters) {
    if (object == nullptr || object->IsDead()) continue;
    // -1 means that nobody is excluded.
    if (excludedId != -1 && static_cast<int32_t>(object->GetCRID()) == excludedId) continue;
    const uint8_t type = object->GetType();
    const bool brain = (filterFlags & 0x2) != 0 && object->GetAI() != nullptr;
    // Flag 0x1 takes objects of a person type and 0x2 those with an AI brain; with both set either
    // is enough. With neither set nothing is taken and the result is false.
    const bool taken = (filterFlags & 0x1) != 0 ? (IsPersonPlayerType(type) || brain) : brain;
    if (!taken || !object->IsInCylinder(point, reach, below)) continue;
    any = true;
    // Without a list the caller only wants a yes or no, so the first match ends the walk.
    if (found == nullptr) return true;
    found->push_back(object);
  }
  return any;
}

int ProjectToScreen(float* out, const float* point) {
  Engine::CCamera3D* camera = GetSceneCamera();
  if (camera == nullptr) return 0;
  const physx::PxVec3 toPoint = (Vec(point) - Vec(camera->GetPosition())).getNormalized();
  // Points behind the camera or level with it are refused before the projection. A point exactly
  // at the camera has a zero direction and fails as well. Written as a negated "greater", the test
  // also refuses NaN. out stays untouched on a refusal.
  if (!(toPoint.dot(Vec(camera->GetDirection())) > kFacingDot)) return 0;
  float screen[3];
  camera->WorldToScreen(screen, point);
  out[0] = screen[0];
  out[1] = screen[1];
  return 1;
}

bool IsOnScreen(const float* point) {
  float screen[2];
  if (ProjectToScreen(screen, point) == 0) return false;
  const CGameSystem* system = ActiveGameSystem();
  // Both edges belong to the screen, so x equal to the width still counts.
  return screen[0] >= 0.0f && screen[0] <= static_cast<float>(system->GetScreenWidth()) && screen[1] >= 0.0f &&
         screen[1] <= static_cast<float>(system->GetScreenHeight());
}

bool IsVisibleToLocalPlayer(CLivingObj* actor) {
  float eye[3];
  if (actor == nullptr || !LocalEye(eye)) return false;
  // One target point that is both on the screen and in clear sight is enough. The order runs head,
  // body, then legs.
  for (uint32_t key : kTargetKeys) {
    float point[3];
    if (TargetPoint(actor, key, point) && IsOnScreen(point) && !BlockedFromEye(eye, point)) return true;
  }
  const float* position = actor->GetPositionRef();
  // The last resort is the actor's own position, which also serves actors without target points.
  return IsOnScreen(position) && !BlockedFromEye(eye, position);
}

// Not the exact opposite of IsVisibleToLocalPlayer: the screen is not considered, so an actor
// behind the camera with a clear line to the eye is neither visible nor hidden. The actor's own
// position is not tried either, so one without target points counts as hidden.
bool IsHiddenFromLocalPlayer(CLivingObj* actor) {
  float eye[3];
  // Without an actor or an eye the answer is hidden, in line with the visible query's false.
  if (actor == nullptr || !LocalEye(eye)) return true;
  for (uint32_t key : kTargetKeys) {
    float point[3];
    if (TargetPoint(actor, key, point) && !BlockedFromEye(eye, point)) return false;
  }
  return true;
}

// Collects reachable spots on rings around the player, then takes the first where a test sphere
// fits. yaw is written as soon as there is a player, even if the search then fails; point is
// written only on success.
bool FindSupportUnitSpot(float* point, float* yaw, CLivingObj* player) {
  if (player == nullptr) return false;
  *yaw = player->GetYaw();
  const float* facing = player->GetDirectionRef();
  // The height is dropped so that looking up or down does not tilt or shorten the search
  // directions.
  const physx::PxVec3 forward = physx::PxVec3(facing[0], 0.0f, facing[2]).getNormalized();
  const physx::PxVec3 position = Vec(player->GetPositionRef());
  // Only the test rays start higher; the candidates lie at the player's own height.
  const float raised[3] = {position.x, position.y + kSupportRayRaise, position.z};
  const int rings = g_GameSettings.n_CreateUAV_TestStepNum;
  const int steps = g_GameSettings.n_CreateUAV_TestStepRadNum;
  const float stride = g_GameSettings.f_CreateUAV_TestStepDis;
  std::vector<physx::PxVec3> candidates;
  // Inner rings come first and each begins straight ahead, so the spot found is on the nearest
  // ring that has room.
  for (int ring = 1; ring <= rings; ++ring) {
    for (int step = 0; step < steps; ++step) {
      const double angle = step * 2.0 * M_PI / steps;
      const float c = static_cast<float>(std::cos(angle));
      const float s = static_cast<float>(std::sin(angle));
      // The facing turned about the vertical axis. With facing +z, 4 steps and a stride of 10, the
      // first ring tries (0, 0, 10), (10, 0, 0), (0, 0, -10) and (-10, 0, 0) from the player.
      const float direction[3] = {forward.x * c + forward.z * s, 0.0f, forward.z * c - forward.x * s};
      const float reach = static_cast<float>(ring) * stride;
      if (!IsRayBlocked(raised, direction, reach * reach, kMaskLines)) {
        candidates.push_back(position + Vec(direction) * reach);
      }
    }
  }
  physx::PxScene* scene = GetPxScene();
  // The overlap test needs the physics scene, so without one the search fails whatever the rays
  // found.
  if (scene == nullptr) return false;
  const float radius = g_GameSettings.f_CreateUAV_TestRadius;
  for (const physx::PxVec3& candidate : candidates) {
    physx::PxShape* hit = nullptr;
    // Raised by its radius, the sphere rests on the candidate point instead of being half sunk
    // below it.
    const physx::PxTransform pose(candidate + physx::PxVec3(0.0f, radius, 0.0f));
    if (scene->overlapAny(physx::PxSphereGeometry(radius), pose, hit)) continue;
    Store(point, candidate);
    return true;
  }
  return false;
}

void RandomPointInBox(float* out, const float* centre, const float* halfExtents) {
  // Each axis takes its own draw. r / 2^31 lies in [0, 1), which spreads the result from centre -
  // e up to centre + e: with centre 10 and e 4, r = 0 gives 6 and r = 2^30 gives 10.
  for (int i = 0; i < 3; ++i) {
    // In double: 2 x e x r does not fit the draw's integer range.
    const double r = static_cast<double>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu);
    const double e = halfExtents[i];
    out[i] = static_cast<float>(centre[i] + (2.0 * e * r / 2147483648.0 - e));
  }
}

void ScaleDownVector(float* vector) {
  // Works in place, so a second call scales again: 128 becomes 2, then 0.03125.
  for (int i = 0; i < 3; ++i) vector[i] *= 1.0f / 64.0f;
}
