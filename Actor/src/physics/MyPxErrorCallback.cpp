/*
 * Forwards each report to the engine log, replacing a null message or file by empty text because
 * %s needs a valid pointer.
 */
#include "Actor/src/physics/MyPxErrorCallback.h"

#include "VoEngine/src/core/VoLog.h"

void MyPxErrorCallback::reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line) {
  Engine::LogMessage("PhysX: code = %d, message = %s, file = %s, line = %d\n", static_cast<int>(code),
                     message != nullptr ? message : "", file != nullptr ? file : "", line);
}
