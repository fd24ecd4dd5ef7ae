#pragma once
// A skinned vertex's four bone influences (20 bytes in mesh files).
#include <cstdint>

namespace Engine {

struct SSkinWeight {
  uint8_t m_Bones[4];
  // The weight of each bone above, in the same order.
  float m_Weights[4];
};

static_assert(sizeof(SSkinWeight) == 20, "skin weights are 20-byte file records");

// CPU skinning skips an influence whose weight is not above this.
constexpr float kSkinWeightThreshold = 0.001f;

}  // namespace Engine
