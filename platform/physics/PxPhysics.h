#pragma once
// Makes and keeps the world objects: scenes, static actors, moving bodies,
// materials and triangle meshes. Releasing it frees whatever of them is still alive, in
// that order, so nothing made through it outlives it.
#include <cstdint>
#include <vector>

#include "platform/physics/cooking/PxInputData.h"
#include "platform/physics/scene/PxSceneDesc.h"
#include "platform/physics/foundation/PxTolerancesScale.h"
#include "platform/physics/math/PxTransform.h"

namespace physx {

class PxFoundation;
class PxMaterial;
class PxRigidActor;
class PxRigidDynamic;
class PxRigidStatic;
class PxScene;
class PxTriangleMesh;

class PxPhysics {
 public:
  PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale);
  PxPhysics(const PxPhysics&) = delete;
  PxPhysics& operator=(const PxPhysics&) = delete;

  // Each returns null, with a report, when its arguments are not usable.
  PxScene* createScene(const PxSceneDesc& desc);
  PxRigidStatic* createRigidStatic(const PxTransform& pose);
  PxRigidDynamic* createRigidDynamic(const PxTransform& pose);
  // Frictions and restitution must be finite and not negative.
  PxMaterial* createMaterial(float staticFriction, float dynamicFriction, float restitution);
  // From bytes made by PxCooking::cookTriangleMesh; anything else, cut short
  // or with an index not below the point count, is refused.
  PxTriangleMesh* createTriangleMesh(PxInputData& stream);

  uint32_t getNbScenes() const { return static_cast<uint32_t>(m_scenes.size()); }
  uint32_t getNbTriangleMeshes() const { return static_cast<uint32_t>(m_meshes.size()); }
  uint32_t getNbMaterials() const { return static_cast<uint32_t>(m_materials.size()); }

  const PxTolerancesScale& getTolerancesScale() const { return m_scale; }
  PxFoundation& getFoundation() const { return m_foundation; }

  void release();

  // The layer's own bookkeeping: objects leaving through their release().
  void forgetScene(PxScene* scene);
  void forgetActor(PxRigidActor* actor);
  void forgetMaterial(PxMaterial* material);
  void forgetTriangleMesh(PxTriangleMesh* mesh);

 private:
  ~PxPhysics();

  PxFoundation& m_foundation;
  PxTolerancesScale m_scale;
  std::vector<PxScene*> m_scenes;
  std::vector<PxRigidActor*> m_actors;
  std::vector<PxMaterial*> m_materials;
  std::vector<PxTriangleMesh*> m_meshes;
};

// Null, with a report, when `version` is not PX_PHYSICS_VERSION or the scale
// is not positive.
PxPhysics* PxCreatePhysics(uint32_t version, PxFoundation& foundation, const PxTolerancesScale& scale,
                           bool trackOutstandingAllocations = false);

}  // namespace physx
