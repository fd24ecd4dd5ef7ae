// Engine sprites (".bsprite": animations, frames and quad blocks by offset).
#include "ResourceFuzz.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadResource<Engine::CSprite>(Engine::kManagerSprite, data, size);
  return 0;
}
