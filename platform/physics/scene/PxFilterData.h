#pragma once
// Four 32-bit words a shape carries for simulation and query filtering.
#include <cstdint>

namespace physx {

struct PxFilterData {
  uint32_t word0 = 0;
  uint32_t word1 = 0;
  uint32_t word2 = 0;
  uint32_t word3 = 0;

  PxFilterData() = default;
  PxFilterData(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) : word0(w0), word1(w1), word2(w2), word3(w3) {}

  bool isZero() const { return (word0 | word1 | word2 | word3) == 0; }
  bool operator==(const PxFilterData& o) const {
    return word0 == o.word0 && word1 == o.word1 && word2 == o.word2 && word3 == o.word3;
  }
};

}  // namespace physx
