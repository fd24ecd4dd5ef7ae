#pragma once
// Surface friction and restitution shared by shapes, with the modes by which
// they combine with another material's at a contact (average unless set).
// The physics object that made it frees it at the latest when it is released
// itself; a material released while shapes use it lives until the last of
// them goes.
#include <cstdint>

#include "platform/physics/scene/PxCombineMode.h"

namespace physx {

class PxPhysics;

class PxMaterial {
 public:
  PxMaterial(PxPhysics& physics, float staticFriction, float dynamicFriction, float restitution);
  PxMaterial(const PxMaterial&) = delete;
  PxMaterial& operator=(const PxMaterial&) = delete;

  float getStaticFriction() const { return m_staticFriction; }
  float getDynamicFriction() const { return m_dynamicFriction; }
  float getRestitution() const { return m_restitution; }
  void setStaticFriction(float value) { m_staticFriction = value; }
  void setDynamicFriction(float value) { m_dynamicFriction = value; }
  void setRestitution(float value) { m_restitution = value; }
  // A mode outside the list is ignored.
  void setFrictionCombineMode(PxCombineMode::Enum mode);
  void setRestitutionCombineMode(PxCombineMode::Enum mode);
  PxCombineMode::Enum getFrictionCombineMode() const { return m_frictionCombine; }
  PxCombineMode::Enum getRestitutionCombineMode() const { return m_restitutionCombine; }

  // Drops the caller's reference.
  void release();
  // User reference plus one per shape using it.
  uint32_t getReferenceCount() const { return m_references; }

  // Held by each shape that uses the material.
  void acquireReference() { ++m_references; }
  void releaseReference();

 private:
  friend class PxPhysics;
  ~PxMaterial() = default;

  PxPhysics& m_physics;
  float m_staticFriction;
  float m_dynamicFriction;
  float m_restitution;
  PxCombineMode::Enum m_frictionCombine = PxCombineMode::eAVERAGE;
  PxCombineMode::Enum m_restitutionCombine = PxCombineMode::eAVERAGE;
  uint32_t m_references = 1;
  bool m_released = false;
};

}  // namespace physx
