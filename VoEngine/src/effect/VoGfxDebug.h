#pragma once
// The debug gfx (kind 0): draws nothing and reads and writes nothing.
#include "VoEngine/src/effect/VoGfxBase.h"

namespace Engine {

class CGfxDebug : public CGfxBase {
  VO_DECLARE_CLASS()

  CGfxBaseProperty* GetProperty() const override;
  int GetType() const override { return 0; }
  void PrepareFrame(CCamera*) override {}
  void Render(CCamera*, CParticle*, int, SBoundingBox*) override {}
};

}  // namespace Engine
