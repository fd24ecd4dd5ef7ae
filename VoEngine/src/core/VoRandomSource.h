#pragma once
// The random numbers of the engine and the game, as the C library's rand()
// gives them on this system: uniform in 0 to 2^31 - 1. Particle effects and
// camera shakes draw from the one engine-wide source, table rolls from the
// source their caller hands over; both can be replaced so that a run can be
// replayed. Main thread only.
#include <cstdint>

namespace Engine {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual int32_t Next() = 0;
  // The largest draw; draws lie in 0 to GetMax().
  virtual int32_t GetMax() const { return 2147483647; }
};

// Installs the engine-wide source (not owned); null goes back to rand().
void SetRandomSource(IRandomSource* source);
IRandomSource* GetRandomSource();

// One draw: from `source` when given, else from the engine-wide source.
int32_t NextRandom(IRandomSource* source = nullptr);
// The largest draw of `source` when given, else of the engine-wide source.
int32_t RandomMax(IRandomSource* source = nullptr);
// (draw mod 1000) / 1000 with the draw taken as unsigned: steps of 0.001 in [0, 1).
float RandomFraction();
// min when min equals max, else min + RandomFraction() x (max - min).
float RandomRange(float min, float max);

}  // namespace Engine
