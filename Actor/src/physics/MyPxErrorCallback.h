#pragma once
// Every problem the physics layer reports becomes one engine log line.
#include "platform/physics/foundation/PxErrorCallback.h"

class MyPxErrorCallback : public physx::PxErrorCallback {
 public:
  // "PhysX: code = %d, message = %s, file = %s, line = %d\n".
  void reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line) override;
};
