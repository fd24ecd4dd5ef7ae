/*
 * Holds a surface's friction and restitution and works out the value two touching surfaces share.
 * The scene's contact callbacks pass both materials' values and modes to PxCombineValues. Lifetime
 * is a reference count that starts at one for the creator.
 */
#include "platform/physics/scene/PxMaterial.h"

#include <algorithm>

#include "platform/physics/PxPhysics.h"

namespace physx {

namespace {

bool IsMode(PxCombineMode::Enum mode) { return mode >= PxCombineMode::eAVERAGE && mode < PxCombineMode::eN_VALUES; }

}  // namespace

// The numerically larger mode wins, so argument order does not matter. IsMode shows eAVERAGE to be
// the lowest mode, so averaging needs both sides to ask for it: 0.4 and 0.8 then give 0.6.
float PxCombineValues(float a, PxCombineMode::Enum modeA, float b, PxCombineMode::Enum modeB) {
  switch (std::max(modeA, modeB)) {
    case PxCombineMode::eMIN:
      return std::min(a, b);
    case PxCombineMode::eMULTIPLY:
      return a * b;
    case PxCombineMode::eMAX:
      return std::max(a, b);
    default:
      return 0.5f * (a + b);
  }
}

void PxMaterial::setFrictionCombineMode(PxCombineMode::Enum mode) {
  if (IsMode(mode)) m_frictionCombine = mode;
}

void PxMaterial::setRestitutionCombineMode(PxCombineMode::Enum mode) {
  if (IsMode(mode)) m_restitutionCombine = mode;
}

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

// The physics object must drop its pointer before the delete. The caller must not touch the
// material afterwards, as this may have been the last reference.
void PxMaterial::releaseReference() {
  if (--m_references > 0) return;
  m_physics.forgetMaterial(this);
  delete this;
}

}  // namespace physx
