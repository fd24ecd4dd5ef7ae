#pragma once
// Connects the engine's matrix stacks to the GL call layer: the stacks load
// their tops into GL through it (fixed-function mode only), and GLInitState
// resets the stacks and reads the world matrix through the layer's hooks.
#include "VoEngine/src/gl/VoMatrixTarget.h"

namespace Engine {

class CGLMatrixTarget : public IMatrixTarget {
 public:
  uint32_t GetActiveTextureUnit() const override;
  void LoadGLMatrix(uint32_t glMatrixMode, const float* m) override;
};

// Installs the process-wide target on the stacks and the stacks' hooks on the
// GL layer; render devices call it before GLInitState. False undoes both.
void GLConnectMatrixStacks(bool connect);

}  // namespace Engine
