#pragma once
// Makes and keeps the controllers. Releasing it frees the controllers still
// alive; purging frees them and keeps the manager.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace physx {

class PxController;
class PxControllerDesc;
class PxFoundation;
class PxPhysics;
class PxRigidActor;
class PxScene;

class PxControllerManager {
 public:
  explicit PxControllerManager(PxFoundation& foundation);
  PxControllerManager(const PxControllerManager&) = delete;
  PxControllerManager& operator=(const PxControllerManager&) = delete;

  // A controller in the scene, its actor added to it; null, with a report,
  // without a scene, for a desc that is not valid or of a kind the layer
  // lacks, or when its actor cannot be made.
  PxController* createController(PxPhysics& physics, PxScene* scene, const PxControllerDesc& desc);
  uint32_t getNbControllers() const { return static_cast<uint32_t>(m_controllers.size()); }
  // Null past the last.
  PxController* getController(uint32_t index) const;
  void purgeControllers();
  void release();

  // The layer's own bookkeeping.
  void forgetController(PxController* controller);
  // The controller whose actor that is, or null.
  PxController* controllerOf(const PxRigidActor* actor) const;

 private:
  ~PxControllerManager();

  PxFoundation& m_foundation;
  std::vector<PxController*> m_controllers;
  // Each controller's actor, for the touches of every move.
  std::unordered_map<const PxRigidActor*, PxController*> m_byActor;
};

PxControllerManager* PxCreateControllerManager(PxFoundation& foundation);

}  // namespace physx
