#pragma once
// What the matrix stacks need from the GL call layer, which installs one with
// CMatrixStacks::SetTarget. Tests install a recording double.
#include <cstdint>

namespace Engine {

class IMatrixTarget {
 public:
  virtual ~IMatrixTarget() = default;
  // The unit last given to glActiveTexture (GL_TEXTURE0 + n), 0 before the first.
  virtual uint32_t GetActiveTextureUnit() const = 0;
  // glMatrixMode (GL_MODELVIEW, GL_PROJECTION or GL_TEXTURE), then
  // glLoadMatrixf (m). Reaches GL in fixed-function mode only; the
  // programmable device reads the derived matrices instead.
  virtual void LoadGLMatrix(uint32_t glMatrixMode, const float* m) = 0;
};

}  // namespace Engine
