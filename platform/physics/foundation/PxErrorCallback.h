#pragma once
// Receives every problem the physics layer finds, one call per problem.
#include "platform/physics/foundation/PxErrorCode.h"

namespace physx {

class PxErrorCallback {
 public:
  virtual ~PxErrorCallback() = default;
  virtual void reportError(PxErrorCode::Enum code, const char* message, const char* file, int line) = 0;
};

}  // namespace physx
