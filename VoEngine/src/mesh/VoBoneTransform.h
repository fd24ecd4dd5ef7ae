#pragma once
// One bone's transform as skeleton files store it (32 bytes): rest poses and
// every key frame are runs of these, one per bone in bone order.
#include <cstdint>

namespace Engine {

struct SBoneTransform {
  // A work word: the animation state marks a record resolved here while it
  // walks the hierarchy; its stored value means nothing.
  float m_fWork;
  float m_Position[3];
  // Quaternion x, y, z, w.
  float m_Rotation[4];
};

static_assert(sizeof(SBoneTransform) == 32, "bone transforms are 32-byte file records");

}  // namespace Engine
