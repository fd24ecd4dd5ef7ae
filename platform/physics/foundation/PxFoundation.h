#pragma once
// The root object of the physics layer: it holds the error and allocation
// callbacks, and every physics and cooking object is created from it.
#include <cstdint>

#include "platform/physics/foundation/PxAllocatorCallback.h"
#include "platform/physics/foundation/PxErrorCallback.h"

namespace physx {

// The version the creation functions accept; any other is refused.
constexpr uint32_t PX_PHYSICS_VERSION = 0x03020500;

class PxFoundation {
 public:
  PxFoundation(PxAllocatorCallback& allocator, PxErrorCallback& errorCallback);
  PxFoundation(const PxFoundation&) = delete;
  PxFoundation& operator=(const PxFoundation&) = delete;

  PxErrorCallback& getErrorCallback() const { return m_errorCallback; }
  PxAllocatorCallback& getAllocatorCallback() const { return m_allocator; }

  // Refused (reported, nothing freed) while physics or cooking objects made
  // from it are alive, since they report through its callback.
  void release();

  // The layer's own reporting: formats one message for the error callback.
  void error(PxErrorCode::Enum code, const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 5, 6)));

  // Counts the objects that report through this foundation.
  void addDependent() { ++m_dependents; }
  void removeDependent() { --m_dependents; }

 private:
  ~PxFoundation() = default;

  PxAllocatorCallback& m_allocator;
  PxErrorCallback& m_errorCallback;
  int m_dependents = 0;
};

// Null, with a report to `errorCallback`, when `version` is not
// PX_PHYSICS_VERSION.
PxFoundation* PxCreateFoundation(uint32_t version, PxAllocatorCallback& allocator, PxErrorCallback& errorCallback);

}  // namespace physx
