#pragma once
// Base of the geometry records that shapes are created from.
#include "platform/physics/geometry/PxGeometryType.h"

namespace physx {

class PxGeometry {
 public:
  PxGeometryType::Enum getType() const { return m_type; }

 protected:
  explicit PxGeometry(PxGeometryType::Enum type) : m_type(type) {}

 private:
  PxGeometryType::Enum m_type;
};

}  // namespace physx
