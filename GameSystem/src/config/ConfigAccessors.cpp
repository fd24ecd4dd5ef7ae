/*
 * Turns the loaded game settings into derived values, reading g_GameSettings anew on each call so
 * that a changed setting shows at once. Both the computed AI IQ and the IQ behind a monster id
 * pass through ClampIQ, so the id stays within the configured span above its base. LevelBand
 * supplies the player-level step for IQ and opponent count alike. Sums that could leave 32 bits
 * are worked out in a wider type and limited before the cast back.
 */
#include "GameSystem/src/config/ConfigAccessors.h"

#include <algorithm>

#include "GameSystem/src/config/SGameSettings.h"

namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

// Below the minimum gives the minimum, else above the maximum the maximum.
int32_t ClampIQ(int64_t iq) {
  const SGameSettings& s = g_GameSettings;
  if (iq < s.n_AIPlayer_MinIQ) return s.n_AIPlayer_MinIQ;
  if (iq > s.n_AIPlayer_MaxIQ) return s.n_AIPlayer_MaxIQ;
  return static_cast<int32_t>(iq);
}

// 0 to 4 for levels below 5, 10, 15, 20 and above.
int LevelBand(int playerLevel) {
  if (playerLevel < 5) return 0;
  if (playerLevel < 10) return 1;
  if (playerLevel < 15) return 2;
  if (playerLevel < 20) return 3;
  return 4;
}

}  // namespace

int32_t GetSightReticuleID(int sightType) {
  switch (sightType) {
    case 1: return g_GameSettings.n_Sight_ReticuleID_RedDot;
    case 2: return g_GameSettings.n_Sight_ReticuleID_Holographic;
    case 3: return g_GameSettings.n_Sight_ReticuleID_ACOG;
    default: return -1;
  }
}

int32_t GetAIPlayerMonsterID(int iq) {
  return ClampToInt32(static_cast<int64_t>(g_GameSettings.n_AIPlayer_BaseMonsterID) + ClampIQ(iq));
}

int32_t GetCurrentAIPlayerMonsterID() { return GetAIPlayerMonsterID(g_GameSettings.m_nCurrentAIIQ); }

int32_t CalcAIPlayerIQ(float strengthRatio, int playerLevel) {
  static const int kBase[5] = {1, 3, 5, 7, 9};
  int iq = kBase[LevelBand(playerLevel)];
  // Ratios are tested upward, so each branch needs just its upper limit: level 12 at ratio 0.7
  // gives 5 - 1 = 4 before the IQ limits apply.
  if (strengthRatio < 0.6f) {
    iq -= 2;
  } else if (strengthRatio < 0.9f) {
    iq -= 1;
  } else if (strengthRatio < 1.1f) {
    // an even match keeps the base
  } else if (strengthRatio < 1.4f) {
    iq += 1;
  } else {
    iq += 2;
  }
  return ClampIQ(iq);
}

int32_t CalcAIOpponentCount(float strengthRatio, int playerLevel) {
  int count = 2 + LevelBand(playerLevel);
  if (strengthRatio < 0.8f) count -= 1;
  if (strengthRatio > 1.2f) count += 1;
  if (count < kMinAIOpponents) return kMinAIOpponents;
  // Level 20 at ratio 1.3 gives 2 + 4 + 1 = 7, which n_AIPlayer_1vsN may then cut.
  return std::min(count, g_GameSettings.n_AIPlayer_1vsN);
}

int32_t CalcBuyStaminaCost(int purchase) {
  const SGameSettings& s = g_GameSettings;
  return CalcBuyStaminaCost(purchase, s.f_BuyStaminaParam_A, s.f_BuyStaminaParam_B, s.f_BuyStaminaParam_C);
}

int32_t CalcBuyStaminaCost(int purchase, float a, float b, float c) {
  if (purchase < 1) return 0;
  const float m = static_cast<float>(purchase - 1);
  const float cost = c + a * m * m + b * m;
  // Only NaN differs from itself; it and both limits are caught first because casting an
  // out-of-range float is undefined.
  if (!(cost == cost)) return 0;
  if (cost >= 2147483647.0f) return INT32_MAX;
  if (cost <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(cost);
}

int32_t CalcChallengeWinPop(int win) {
  if (win < 1) return 0;
  const SGameSettings& s = g_GameSettings;
  const int64_t m = static_cast<int64_t>(win) - 1;
  // Far outside the 32-bit range the product would overflow even 64 bits.
  const double estimate = s.n_HttpChallengeWinGetPop_ParamB +
                          static_cast<double>(m) * static_cast<double>(m) * s.n_HttpChallengeWinGetPop_ParamA;
  // Within this margin the exact 64-bit product below fits, and ClampToInt32 settles the rest.
  if (estimate > 4.0e9) return INT32_MAX;
  if (estimate < -4.0e9) return INT32_MIN;
  return ClampToInt32(s.n_HttpChallengeWinGetPop_ParamB + m * m * s.n_HttpChallengeWinGetPop_ParamA);
}

int32_t GetRankNameTextID(int rank) {
  // Rank 1 maps to the start id itself.
  return ClampToInt32(static_cast<int64_t>(rank) + g_GameSettings.n_RankNameTextIDStart - 1);
}
