#pragma once
// The random numbers of the engine and the game, as the C library's rand()
// gives them on this system: uniform in 0 to 2^31 - 1. Particle effects and
// camera shakes draw from the one engine-wide source (or a source of their
// own, when one is installed), table rolls from the source their caller
// hands over; all can be replaced so that a run can be replayed. Main
// thread only.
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

// A source of their own for particle effects and camera shakes (not
// owned); while none is installed they draw from the engine-wide source. A
// replayed battle installs one, so that what its effects draw (which
// depends on what is on the screen) does not change the battle.
void SetEffectRandomSource(IRandomSource* source);
// As RandomFraction and RandomRange, from the effects' source.
float EffectRandomFraction();
float EffectRandomRange(float min, float max);

}  // namespace Engine
