/*
 * Routes each draw through one choice: the source passed in, else the engine-wide one, else
 * rand(). The fraction and range helpers all end in NextRandom, and a null effect source falls
 * through the same chain. Both pointers are plain globals, so an installed source must outlive its
 * use.
 */
#include "VoEngine/src/core/VoRandomSource.h"

#include <cstdlib>

namespace Engine {

namespace {

IRandomSource* g_pRandomSource = nullptr;
IRandomSource* g_pEffectRandomSource = nullptr;

// A draw of 12345 gives 0.345. The unsigned cast keeps a negative draw from giving a negative
// fraction.
float Fraction(int32_t draw) { return static_cast<float>(static_cast<uint32_t>(draw) % 1000u) / 1000.0f; }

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

float RandomFraction() { return Fraction(NextRandom()); }

float RandomRange(float min, float max) {
  // Equal bounds use up no draw, which matters to a replayed sequence.
  if (min == max) return min;
  return min + RandomFraction() * (max - min);
}

void SetEffectRandomSource(IRandomSource* source) { g_pEffectRandomSource = source; }

float EffectRandomFraction() { return Fraction(NextRandom(g_pEffectRandomSource)); }

float EffectRandomRange(float min, float max) {
  if (min == max) return min;
  return min + EffectRandomFraction() * (max - min);
}

}  // namespace Engine
