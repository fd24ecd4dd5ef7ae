// Effects (XML): particle systems with their emitters, affectors and
// graphics, shakes and sounds, naming the demo content's materials and sounds.
#include <cstdio>

#include "ResourceFuzz.h"
#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* const sink = std::fopen("/dev/null", "w");
  fuzz::LoadResource<Engine::CEffect>(Engine::kManagerEffect, data, size,
                                      [](Engine::CEffect& loaded) { loaded.Save(sink); });
  return 0;
}
