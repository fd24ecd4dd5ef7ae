#pragma once
// When the battle report asks the player to rate the game, and how the
// stored state moves on. States: 0, 1, 2 the first three prompts (each from
// its own player level), 99 the later random prompts of the store channels,
// 100 rated (never asked again). Pure functions.
#include <cstdint>
#include <string>

struct SRateMeInput {
  int32_t state = 0;
  int32_t clientType = 0;
  int32_t playerLevel = 1;
  std::string channel;
  // The levels of states 0, 1, 2 and the per-cent chance in state 99.
  int32_t levels[3] = {6, 10, 14};
  int32_t randomPercent = 5;
};

// The two channels whose builds ask again after the third prompt.
extern const char* const kRateMeAppleChannel;
extern const char* const kRateMeGoogleChannel;
// The state once the player accepted.
constexpr int32_t kRateMeRated = 100;
constexpr int32_t kRateMeRandom = 99;

// `draw` gives one value in 0..2^31-1 and is asked only in state 99 with a
// chance below 100.
bool ShouldShowRateMe(const SRateMeInput& input, int32_t (*draw)());
// 0 → 1 → 2 → 99; any other state stays.
int32_t RateMeStateAfterDecline(int32_t state);
