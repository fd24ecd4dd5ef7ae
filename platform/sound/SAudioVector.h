#pragma once

namespace platform {

// A position, velocity or direction in world units.
struct SAudioVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

}  // namespace platform
