// Engine sprites (".bsprite": animations, frames and quad blocks by offset).
// Every quad a loaded frame claims lies inside its animation's quad block.
#include "FuzzTarget.h"
#include "ResourceFuzz.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadResource<Engine::CSprite>(Engine::kManagerSprite, data, size, [](Engine::CSprite& sprite) {
    for (const auto& entry : sprite.GetAnimations()) {
      const Engine::SSpriteAnimation& animation = *entry.second;
      for (const Engine::SSpriteFrame& frame : animation.m_Frames) {
        fuzz::FuzzCheck(frame.m_nQuadCount >= 0, "a frame claims a negative number of quads");
        if (frame.m_nQuadCount == 0) continue;
        fuzz::FuzzCheck(animation.m_pQuadBlock != nullptr, "a frame's quads without a block");
        const Engine::SSpriteQuad* first = animation.m_pQuadBlock->data();
        const Engine::SSpriteQuad* end = first + animation.m_pQuadBlock->size();
        fuzz::FuzzCheck(frame.m_pQuads >= first && frame.m_pQuads < end && frame.m_nQuadCount <= end - frame.m_pQuads,
                        "a frame claims quads outside its block");
        // Reading them must be safe (AddressSanitizer sees a stray one).
        int32_t flags = 0;
        for (int32_t i = 0; i < frame.m_nQuadCount; ++i) flags |= frame.m_pQuads[i].m_nFlags;
        (void)flags;
      }
    }
  });
  return 0;
}
