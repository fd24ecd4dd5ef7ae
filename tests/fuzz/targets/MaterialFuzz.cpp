// Materials (XML): solutions, pass groups, passes, texture units and their
// keyword properties, naming the demo content's shaders and textures.
#include <cstdio>

#include "ResourceFuzz.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* const sink = std::fopen("/dev/null", "w");
  fuzz::LoadResource<Engine::CMaterial>(Engine::kManagerMaterial, data, size,
                                        [](Engine::CMaterial& loaded) { loaded.Save(sink); });
  return 0;
}
