/*
 * Creates the root object after a version check, turns printf-style reports into single messages
 * for the error callback, and deletes itself on release only when no dependents are counted.
 */
#include "platform/physics/foundation/PxFoundation.h"

#include <cstdarg>
#include <cstdio>

namespace physx {

PxFoundation::PxFoundation(PxAllocatorCallback& allocator, PxErrorCallback& errorCallback)
    : m_allocator(allocator), m_errorCallback(errorCallback) {}

void PxFoundation::release() {
  if (m_dependents > 0) {
    error(PxErrorCode::eINVALID_OPERATION, __FILE__, __LINE__,
          "PxFoundation::release: %d physics or cooking objects are still alive; release them first", m_dependents);
    return;
  }
  delete this;
}

void PxFoundation::error(PxErrorCode::Enum code, const char* file, int line, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 1023 characters plus the terminator.
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  m_errorCallback.reportError(code, message, file, line);
}

PxFoundation* PxCreateFoundation(uint32_t version, PxAllocatorCallback& allocator, PxErrorCallback& errorCallback) {
  if (version != PX_PHYSICS_VERSION) {
    char message[128];
    std::snprintf(message, sizeof(message), "PxCreateFoundation: version 0x%08x does not match 0x%08x", version,
                  PX_PHYSICS_VERSION);
    // No foundation exists yet to report through, so the message is formatted here and goes
    // straight to the callback.
    errorCallback.reportError(PxErrorCode::eINVALID_PARAMETER, message, __FILE__, __LINE__);
    return nullptr;
  }
  return new PxFoundation(allocator, errorCallback);
}

}  // namespace physx
