#pragma once
// The 32-bit name hash by which every engine object, resource and table is
// found. File formats store these values, so the function must never change.
#include <cstdint>

namespace Engine {

// A null name hashes to all bits set and "" to 0. Otherwise h = h * 31 + c over
// the bytes taken as signed chars, wrapping at 32 bits; '/' counts as '\' so a
// path hashes alike with either separator. No case folding. It is constexpr so
// that class records are filled before any code runs.
constexpr uint32_t HashName(const char* name) {
  if (name == nullptr) return 0xFFFFFFFFu;
  uint32_t hash = 0;
  for (; *name != '\0'; ++name) {
    char c = (*name == '/') ? '\\' : *name;
    hash = hash * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  }
  return hash;
}

}  // namespace Engine
