// Shaders (XML): type, parameters and source, compiled by the GL ES 2.0
// device over the recording GL.
#include <cstdio>

#include "ResourceFuzz.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* const sink = std::fopen("/dev/null", "w");
  fuzz::LoadResource<Engine::CShader>(Engine::kManagerShader, data, size,
                                      [](Engine::CShader& loaded) { loaded.Save(sink); });
  return 0;
}
