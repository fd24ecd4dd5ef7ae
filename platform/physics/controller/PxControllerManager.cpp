/*
 * Creates capsule controllers and tracks them in two places: a list in creation order, and a map
 * from actor to controller that lets a touched actor be traced back. A controller joins the list
 * before its actor is made and the map only afterwards. forgetController undoes both entries.
 */
#include "platform/physics/controller/PxControllerManager.h"

#include <algorithm>

#include "platform/physics/controller/PxCapsuleController.h"
#include "platform/physics/controller/PxCapsuleControllerDesc.h"
#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/actors/PxRigidDynamic.h"

namespace physx {

PxControllerManager::PxControllerManager(PxFoundation& foundation) : m_foundation(foundation) {
  m_foundation.addDependent();
}

PxControllerManager::~PxControllerManager() { m_foundation.removeDependent(); }

PxController* PxControllerManager::createController(PxPhysics& physics, PxScene* scene, const PxControllerDesc& desc) {
  // The type test also guards the static_cast below, which is valid only for a capsule
  // description.
  if (scene == nullptr || desc.getType() != PxControllerShapeType::eCAPSULE || !desc.isValid()) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxControllerManager::createController: no scene, or a controller description of type %d "
                       "that is not valid",
                       desc.getType());
    return nullptr;
  }
  auto* controller = new PxCapsuleController(*this, physics, *scene, static_cast<const PxCapsuleControllerDesc&>(desc));
  m_controllers.push_back(controller);
  if (!controller->createActor()) {
    m_foundation.error(PxErrorCode::eINTERNAL_ERROR, __FILE__, __LINE__,
                       "PxControllerManager::createController: the controller's actor could not be made");
    controller->release();
    return nullptr;
  }
  m_byActor[controller->getActor()] = controller;
  return controller;
}

PxController* PxControllerManager::getController(uint32_t index) const {
  return index < m_controllers.size() ? m_controllers[index] : nullptr;
}

// Keeps no iterator, so a release may shrink the list; the loop ends only if each release takes
// its controller out.
void PxControllerManager::purgeControllers() {
  while (!m_controllers.empty()) m_controllers.back()->release();
}

void PxControllerManager::release() {
  purgeControllers();
  // The destructor frees no controllers, hence the purge first; the manager must come from new.
  delete this;
}

// Needs the controller alive and still returning the actor it was mapped under, or the map entry
// stays behind. Erasing shifts later indexes: with three controllers, forgetting index 0 moves
// index 1 to 0.
void PxControllerManager::forgetController(PxController* controller) {
  auto it = std::find(m_controllers.begin(), m_controllers.end(), controller);
  if (it != m_controllers.end()) m_controllers.erase(it);
  auto known = m_byActor.find(controller->getActor());
  if (known != m_byActor.end() && known->second == controller) m_byActor.erase(known);
}

PxController* PxControllerManager::controllerOf(const PxRigidActor* actor) const {
  auto known = m_byActor.find(actor);
  return known != m_byActor.end() ? known->second : nullptr;
}

PxControllerManager* PxCreateControllerManager(PxFoundation& foundation) { return new PxControllerManager(foundation); }

}  // namespace physx
