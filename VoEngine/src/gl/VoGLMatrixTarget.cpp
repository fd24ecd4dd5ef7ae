/*
 * Loads the matrix stacks' tops into GL through the call layer, and connects or disconnects the
 * two sides.
 */
#include "VoEngine/src/gl/VoGLMatrixTarget.h"

#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"

namespace Engine {

uint32_t CGLMatrixTarget::GetActiveTextureUnit() const { return GLGetActiveTexture(); }

void CGLMatrixTarget::LoadGLMatrix(uint32_t glMatrixMode, const float* m) {
  // glLoadMatrixf replaces the matrix of the current mode, so the mode must be set first.
  GLSendMatrixMode(glMatrixMode);
  GLLoadMatrixf(m);
}

void GLConnectMatrixStacks(bool connect) {
  static CGLMatrixTarget s_target;
  GetMatrixStacks().SetTarget(connect ? &s_target : nullptr);
  if (connect) {
    GLSetMatrixStackHooks(GLResetMatrixStacks, GLGetWorldMatrixTop);
  } else {
    GLSetMatrixStackHooks(nullptr, nullptr);
  }
}

}  // namespace Engine
