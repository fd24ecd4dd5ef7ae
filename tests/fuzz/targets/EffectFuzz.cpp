// Effects (XML): particle systems with their emitters, affectors and
// graphics, shakes and sounds, naming the demo content's materials and
// sounds. An effect that loads is written out; what it writes loads again
// and writes out the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "ResourceFuzz.h"
#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

namespace {

// The effect's saved text; empty when it wrote nothing.
std::string Saved(Engine::CEffect& effect) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* file = open_memstream(&buffer, &length);
  fuzz::FuzzCheck(file != nullptr, "no memory stream");
  effect.Save(file);
  std::fclose(file);
  std::string text(buffer != nullptr ? buffer : "", length);
  std::free(buffer);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadResource<Engine::CEffect>(Engine::kManagerEffect, data, size, [](Engine::CEffect& loaded) {
    const std::string first = Saved(loaded);
    if (first.empty()) return;
    fuzz::LoadResource<Engine::CEffect>(
        Engine::kManagerEffect, reinterpret_cast<const uint8_t*>(first.data()), first.size(),
        [&first](Engine::CEffect& again) {
          fuzz::FuzzCheck(Saved(again) == first, "a written effect reads back otherwise");
        });
  });
  return 0;
}
