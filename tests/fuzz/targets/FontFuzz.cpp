// Engine fonts (".font": glyph records over an atlas texture); a loaded one
// is asked for glyphs inside and far outside its table.
#include "ResourceFuzz.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::LoadResource<Engine::CFont>(
      Engine::kManagerFont, data, size, [](Engine::CFont &font) {
        for (uint32_t code : {0u, 65u, 127u, 128u, 0x10FFFFu, 0xFFFFFFFFu})
          font.GetGlyph(code);
      });
  return 0;
}
