#pragma once
// The world's geometric questions: is a line clear, what does a ray hit
// first, where is the ground below a point, which living target a bullet
// hits, can the local player see an actor, is a spot free for a support
// unit. Each asks the physics scene when one exists and falls back to the
// current BSP scene manager otherwise; without either each gives its miss
// value (0, false, an empty list) and writes nothing.
//
// Units: the physics world and the scene work in map units (64 to the
// metre). The bullet functions (RaycastBullet, HitTestLivingTargets) take
// and give metres and convert on the way in and out; the others work in map
// units. Directions are unit vectors. Main thread only.
#include <cstdint>
#include <vector>

class CActor;
class CLivingObj;

// Collision masks (group bits of the engine).
constexpr uint32_t kMaskSightAndGround = 0x1400;
constexpr uint32_t kMaskLines = 0x1C00;

struct SRaycastHit {
  float m_fDistance = 0.0f;
  float m_vImpact[3] = {0.0f, 0.0f, 0.0f};
  float m_vNormal[3] = {0.0f, 0.0f, 0.0f};
};

struct SLivingTargetHit {
  float m_fDistance = 0.0f;
  float m_vImpact[3] = {0.0f, 0.0f, 0.0f};
  float m_vNormal[3] = {0.0f, 0.0f, 0.0f};
  CLivingObj* m_pTarget = nullptr;
  // The hit-part value of the physics box hit (0 trunk, 1 head, 2 arm, 3 leg).
  int32_t m_nHitPart = 0;
};

// The physics scene's ray with the mask as its query filter: 0 without a
// scene or on a miss. A closest hit writes the distance, impact and normal
// (each output may be null); an any-hit ray writes nothing.
int RaycastPhysics(const float* origin, const float* direction, float* distance, uint32_t mask, float* impact,
                   float* normal, bool anyHit);
// The physics ray, else the BSP scene's (a hit counts when nearer than the
// distance); 0 without either.
int RaycastSceneEx(const float* origin, const float* direction, float distance, uint32_t mask, bool anyHit);
// Nothing with mask 0x1C00 between the points (identical points: true).
bool IsLineClear(const float* from, const float* to);
// A closest-hit ray as long as the squared distance hits something whose
// distance squared is below the squared distance (callers pass the squared
// distance to their target).
bool IsRayBlocked(const float* origin, const float* direction, float squaredDistance, uint32_t mask);
// The nearest of the scene (mask) and the monsters' physics boxes (test
// mode; the monster with the excluded id left out) nearer than the
// distance: the distance, the impact moved 0.64 out along the normal and
// the normal are written; true on a hit.
bool RaycastSceneIgnoring(const float* origin, const float* direction, uint32_t mask, int testMode, float* distance,
                          float* impact, float* normal, int32_t excludedId);
// out = point, with y the ground's below it: 1 on a hit; otherwise out.y =
// floorY and 0. Physics: static shapes straight down; BSP: from 64 above the
// point, a hit only when farther than |point.y - floorY|.
int GetGroundPosition(const float* point, float* out, float floorY);
// The ground's y below (x, y, z) (fallbackY without ground), clamped to
// "f_ZombieGetGoundAltitudeMin" .. "f_ZombieGetGoundAltitudeMax".
float GetMonsterGroundHeight(float x, float fallbackY, float z, float y, float floorY);
// A bullet's ray in metres: 1 with the hit's distance and impact in metres
// and its normal; near the camera a bullet mark (effect 4) and the sound
// "3d_b_other.ogg" at the impact. A miss leaves the distance as it came.
int RaycastBullet(SRaycastHit* hit, const float* origin, const float* direction, float* distance, uint32_t mask);
// A bullet's ray in metres against the living targets (monsters, remote
// players, AI players, the local player; not the shooter, not the dead):
// the hits in ascending distance (targets at equal distances all kept),
// with hit effects near the camera and the local shooter's hit mark. 1 when
// one was hit.
int HitTestLivingTargets(std::vector<SLivingTargetHit>* hits, const float* origin, const float* direction,
                         float maxDistance, int testMode, int32_t shooterId, int effectVariant);
// The box a living target can be hit in: its scene node's when that has
// an extent, else its physics boxes'; false without either.
bool GetLivingTargetBounds(CLivingObj* target, float* low, float* high);
// The ray meets the box (slabs; a direction component within 0.001 of 0
// is parallel, and the origin must then lie between that axis's bounds;
// a box behind the origin is missed).
bool RayHitsBoxSlabs(const float* origin, const float* direction, const float* low, const float* high);
// The AI manager's objects (not dead, not the excluded id; by the filter
// flags) within the cylinder: appended to the list, which is emptied first;
// without a list true at the first found.
bool FindAIObjectsInCylinder(std::vector<CLivingObj*>* found, const float* point, float reach, float below,
                             int filterFlags, int32_t excludedId);
// The point in front of the scene camera projected to the screen: 1.
int ProjectToScreen(float* out, const float* point);
// Projected inside the game system's screen.
bool IsOnScreen(const float* point);
// One of the actor's target points (else its position) is on screen and
// not blocked from the local player's eye.
bool IsVisibleToLocalPlayer(CLivingObj* actor);
// Every target point the actor has is blocked from the local player's eye
// (no screen test); true for a null actor or without a local player.
bool IsHiddenFromLocalPlayer(CLivingObj* actor);
// A free spot for a support unit around the player: rings of
// "n_CreateUAV_TestStepNum" steps of "f_CreateUAV_TestStepDis" in
// "n_CreateUAV_TestStepRadNum" directions from its facing, reached without
// obstacle and free of a sphere of "f_CreateUAV_TestRadius". False (point
// unchanged) without a physics scene or a free spot; the yaw is the
// player's.
bool FindSupportUnitSpot(float* point, float* yaw, CLivingObj* player);
// Each coordinate uniform in [centre - e, centre + e) from the engine's
// random source.
void RandomPointInBox(float* out, const float* centre, const float* halfExtents);
// The three components times 1/64.
void ScaleDownVector(float* vector);
