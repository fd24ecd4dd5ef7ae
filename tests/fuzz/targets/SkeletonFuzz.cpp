// Skeletons (".skeleton"): bone hierarchy, rest poses and animations.
#include "FuzzTarget.h"
#include "ResourceFuzz.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadResource<Engine::CSkeleton>(Engine::kManagerSkeleton, data, size, [](Engine::CSkeleton& skeleton) {
    // Every parent is a bone of the skeleton, and every walk up ends at a root.
    const int32_t* parents = nullptr;
    skeleton.GetBoneData(&parents, nullptr, nullptr, nullptr);
    const int count = skeleton.GetBoneCount();
    for (int bone = 0; bone < count; ++bone) {
      int steps = 0;
      for (int at = bone; at >= 0; at = parents[at]) {
        fuzz::FuzzCheck(at < count && ++steps <= count, "a loaded skeleton with a broken hierarchy");
      }
    }
    for (int i = 0; i < skeleton.GetAnimationCount(); ++i) {
      fuzz::FuzzCheck(skeleton.GetAnimation(i) != nullptr, "a counted animation is missing");
    }
  });
  return 0;
}
