#pragma once
// The simulated world: the actors in it, gravity, fixed steps, ray casts and
// overlap tests. Underneath it is one Bullet dynamics world. Touching
// materials combine their frictions and restitutions by their combine modes
// (PxMaterial), through Bullet's combine callbacks.
//
// A step runs to completion inside `simulate`; `fetchResults` then hands
// it over. The game simulates at the end of a frame, fetches at the start of
// the next and queries after the fetch, so its queries see the same finished
// step they would see with a worker thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/geometry/PxGeometry.h"
#include "platform/physics/scene/PxRaycastHit.h"
#include "platform/physics/scene/PxSceneDesc.h"
#include "platform/physics/scene/PxSceneQueryFilterData.h"
#include "platform/physics/scene/PxSceneQueryFlag.h"
#include "platform/physics/math/PxTransform.h"
#include "platform/physics/math/PxVec3.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace physx {

class PxPhysics;
class PxRigidActor;
class PxShape;

class PxScene {
 public:
  PxScene(PxPhysics& physics, const PxSceneDesc& desc);
  PxScene(const PxScene&) = delete;
  PxScene& operator=(const PxScene&) = delete;

  // An actor is in at most one scene; adding it twice is reported and
  // ignored, as is removing an actor of another scene.
  void addActor(PxRigidActor& actor);
  void removeActor(PxRigidActor& actor);
  uint32_t getNbActors() const { return static_cast<uint32_t>(m_actors.size()); }
  uint32_t getActors(PxRigidActor** buffer, uint32_t size) const;

  void setGravity(const PxVec3& gravity);
  PxVec3 getGravity() const { return m_gravity; }
  PxSceneFlags getFlags() const { return m_flags; }

  // Advances the world by one step of `elapsedTime` seconds. Refused with a
  // report when the time is not positive and finite, or when the previous
  // step has not been fetched.
  void simulate(float elapsedTime);
  // True when a step was waiting and is now handed over.
  bool fetchResults(bool block = false);
  // True while a step waits for fetchResults.
  bool checkResults(bool block = false) const;
  // Steps simulated so far, and their summed time in seconds.
  uint32_t getTimestamp() const { return m_timestamp; }
  double getSimulationTime() const { return m_simulationTime; }

  // The nearest shape along the ray within `distance`, by the filter.
  // `unitDir` is normalised when it is not unit; a zero or non-finite
  // direction or origin, or a negative distance, is reported and misses. The
  // distance may be as large as the largest float (the ray ends at the
  // world's bounds).
  bool raycastSingle(const PxVec3& origin, const PxVec3& unitDir, float distance, PxSceneQueryFlags outputFlags,
                     PxRaycastHit& hit, const PxSceneQueryFilterData& filterData = PxSceneQueryFilterData()) const;
  // Any shape along the ray; stops at the first one found.
  bool raycastAny(const PxVec3& origin, const PxVec3& unitDir, float distance, PxSceneQueryHit& hit,
                  const PxSceneQueryFilterData& filterData = PxSceneQueryFilterData()) const;

  // Whether a shape the filter lets through overlaps the geometry placed at
  // the pose (shapes that merely touch it do not); `hit` is the first one
  // found. Only spheres are supported: any
  // other geometry, an unusable sphere or a pose that is not finite is
  // reported and overlaps nothing.
  bool overlapAny(const PxGeometry& geometry, const PxTransform& pose, PxShape*& hit,
                  const PxSceneQueryFilterData& filterData = PxSceneQueryFilterData()) const;

  // Frees the actors in the scene and the scene.
  void release();

  void* userData = nullptr;

  // The layer's own plumbing.
  btCollisionWorld& getBulletWorld() const;
  btDiscreteDynamicsWorld& getBulletDynamicsWorld() const { return *m_world; }
  PxPhysics& getPhysics() const { return m_physics; }

 private:
  ~PxScene();
  bool raycast(const PxVec3& origin, const PxVec3& unitDir, float distance, bool anyHit, PxRaycastHit& hit,
               const PxSceneQueryFilterData& filterData) const;

  PxPhysics& m_physics;
  PxVec3 m_gravity;
  PxSceneFlags m_flags;
  std::vector<PxRigidActor*> m_actors;
  std::unique_ptr<btCollisionConfiguration> m_configuration;
  std::unique_ptr<btCollisionDispatcher> m_dispatcher;
  std::unique_ptr<btBroadphaseInterface> m_broadphase;
  std::unique_ptr<btConstraintSolver> m_solver;
  std::unique_ptr<btDiscreteDynamicsWorld> m_world;
  bool m_stepPending = false;
  uint32_t m_timestamp = 0;
  double m_simulationTime = 0.0;
};

}  // namespace physx
