/*
 * Holds a material's friction and restitution, and frees it when its last reference goes.
 */
#include "platform/physics/PxMaterial.h"

#include "platform/physics/PxPhysics.h"

namespace physx {

PxMaterial::PxMaterial(PxPhysics& physics, float staticFriction, float dynamicFriction, float restitution)
    : m_physics(physics),
      m_staticFriction(staticFriction),
      m_dynamicFriction(dynamicFriction),
      m_restitution(restitution) {}

void PxMaterial::release() {
  if (m_released) return;  // a second release would take a shape's reference
  m_released = true;
  releaseReference();
}

void PxMaterial::releaseReference() {
  if (--m_references > 0) return;
  // The physics object must drop its pointer before the delete, or its own release would free the
  // material again.
  m_physics.forgetMaterial(this);
  delete this;
}

}  // namespace physx
