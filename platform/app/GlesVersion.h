#pragma once

namespace platform {

// The OpenGL ES API a context is created for.
enum class EGlesVersion {
  kEs1_1,  // fixed-function pipeline
  kEs2_0,  // shaders
};

}  // namespace platform
