/*
 * Creates graphics from a kind number equal to the created class's GetType, and deletes them; the
 * caller owns what it gets.
 */
#include "VoEngine/src/effect/VoGfxFactory.h"

#include "VoEngine/src/effect/VoGfxBillboard.h"
#include "VoEngine/src/effect/VoGfxDebug.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxFactory, CBase)

CGfxBase* CGfxFactory::Create(int kind) {
  switch (kind) {
    case 0:
      return new CGfxDebug();
    case 1:
      return new CGfxBillboard();
    default:
      return nullptr;
  }
}

void CGfxFactory::Destroy(CGfxBase* gfx) { delete gfx; }

}  // namespace Engine
