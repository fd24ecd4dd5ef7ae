/*
 * Both functions work from their arguments alone; keeping the returned state is up to the caller.
 * States without a branch in ShouldShowRateMe, kRateMeRated among them, never prompt.
 */
#include "screens/report/RateMeDecision.h"

const char* const kRateMeAppleChannel = "CHANNEL_iOS_Apple";
const char* const kRateMeGoogleChannel = "CHANNEL_Android_Google";

namespace {

constexpr int32_t kRateMeMaxClientType = 2;

}  // namespace

bool ShouldShowRateMe(const SRateMeInput& input, int32_t (*draw)()) {
  if (input.clientType > kRateMeMaxClientType) return false;
  if (input.state >= 0 && input.state <= 2) return input.playerLevel >= input.levels[input.state];
  if (input.state != kRateMeRandom) return false;
  if (input.channel != kRateMeAppleChannel && input.channel != kRateMeGoogleChannel) return false;
  if (input.randomPercent < 1) return false;
  if (input.randomPercent >= 100) return true;
  // A missing draw counts as 0, which shows the prompt.
  const int64_t value = draw != nullptr ? draw() : 0;
  // Scales to 0..99 in 64 bits: 2^30 gives 50.
  const int64_t roll = value * 100 / (int64_t{1} << 31);
  return roll <= input.randomPercent;
}

int32_t RateMeStateAfterDecline(int32_t state) {
  switch (state) {
    case 0: return 1;
    case 1: return 2;
    case 2: return kRateMeRandom;
    default: return state;
  }
}
