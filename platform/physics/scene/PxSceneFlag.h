#pragma once
// Switches a scene is created with (PxSceneDesc::flags).
#include <cstdint>

namespace physx {

struct PxSceneFlag {
  enum Enum {
    // Moving bodies sweep their motion each step (continuous collision), so
    // that small fast bodies do not pass through thin walls between steps.
    eENABLE_SWEPT_INTEGRATION = 1 << 1,
  };
};
using PxSceneFlags = uint32_t;

}  // namespace physx
