#pragma once
// One bone's fixed record in a skeleton file (68 bytes).
#include <cstdint>

namespace Engine {

struct SBoneRecord {
  // Kept as stored; no engine code interprets them.
  float m_Data[16];
  // HashName of the bone's name: mesh entities address single bones by it.
  uint32_t m_uKey;
};

static_assert(sizeof(SBoneRecord) == 68, "bone records are 68-byte file records");

}  // namespace Engine
