#pragma once
// The keyword set of particle graphics: no keywords of its own (SetValue 0,
// GetValue null); the billboard's set adds its two.
#include "VoEngine/src/core/VoKeywordSet.h"

namespace Engine {

class CGfxBaseProperty : public CKeywordSet {
  VO_DECLARE_CLASS()

  static CGfxBaseProperty* GetInstance();

 protected:
  CGfxBaseProperty() = default;
};

}  // namespace Engine
