#pragma once
// Makes the gfx of a particle system by kind: 0 debug, 1 billboard.
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CGfxBase;

class CGfxFactory : public CBase {
  VO_DECLARE_CLASS()

  // Null for any other kind.
  static CGfxBase* Create(int kind);
  // Nothing for null.
  static void Destroy(CGfxBase* gfx);
};

}  // namespace Engine
