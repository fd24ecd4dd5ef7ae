// Actor definition files (XML): skeletons, sequences, dummy points, sounds,
// effects, meshes, skills and physics boxes, over the demo content's engine;
// a loaded actor is copied and emptied again.
#include "Actor/src/actor/CActor.h"
#include "CFuzzEngine.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine::Begin();
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  CActor actor;
  if (actor.LoadFromStream(stream)) {
    CActor copy;
    copy.CopyDefinition(actor);
  }
  actor.Unload();
  return 0;
}
