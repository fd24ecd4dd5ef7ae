#pragma once
// The keyword set of the debug gfx: nothing beyond the gfx set's.
#include "VoEngine/src/effect/VoGfxBaseProperty.h"

namespace Engine {

class CGfxDebugProperty : public CGfxBaseProperty {
  VO_DECLARE_CLASS()

  static CGfxDebugProperty* GetInstance();

 private:
  CGfxDebugProperty() = default;
};

}  // namespace Engine
