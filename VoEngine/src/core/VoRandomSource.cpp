#include "VoEngine/src/core/VoRandomSource.h"

#include <cstdlib>

namespace Engine {

namespace {

IRandomSource* g_pRandomSource = nullptr;

}  // namespace

void SetRandomSource(IRandomSource* source) { g_pRandomSource = source; }

IRandomSource* GetRandomSource() { return g_pRandomSource; }

int32_t NextRandom(IRandomSource* source) {
  if (source == nullptr) source = g_pRandomSource;
  return source != nullptr ? source->Next() : static_cast<int32_t>(std::rand());
}

int32_t RandomMax(IRandomSource* source) {
  if (source == nullptr) source = g_pRandomSource;
  return source != nullptr ? source->GetMax() : static_cast<int32_t>(RAND_MAX);
}

float RandomFraction() { return static_cast<float>(static_cast<uint32_t>(NextRandom()) % 1000u) / 1000.0f; }

float RandomRange(float min, float max) {
  if (min == max) return min;
  return min + RandomFraction() * (max - min);
}

}  // namespace Engine
