#pragma once
// Values computed from the game settings (g_GameSettings) at the moment of
// the call: gun-sight reticules, the monster that stands for an AI player,
// arena AI strength, stamina prices, challenge rewards and rank-name texts.
// None keeps state or fails; out-of-range inputs are clamped as stated.
#include <cstdint>

// The fewest AI opponents an arena fight has.
constexpr int32_t kMinAIOpponents = 1;

// Sight type 1 red dot, 2 holographic, 3 ACOG; -1 for any other.
int32_t GetSightReticuleID(int sightType);
// "n_AIPlayer_BaseMonsterID" plus the IQ clamped to the IQ limits.
int32_t GetAIPlayerMonsterID(int iq);
// The same for the current AI IQ.
int32_t GetCurrentAIPlayerMonsterID();
// A base by player level (1, 3, 5, 7, 9 for levels below 5, 10, 15, 20 and
// above) moved by the strength ratio (-2 below 0.6, -1 below 0.9, +1 from
// 1.1, +2 from 1.4), clamped to the IQ limits.
int32_t CalcAIPlayerIQ(float strengthRatio, int playerLevel);
// A base by player level (2 to 6 as above) moved by the ratio (-1 below
// 0.8, +1 above 1.2), clamped to kMinAIOpponents.."n_AIPlayer_1vsN".
int32_t CalcAIOpponentCount(float strengthRatio, int playerLevel);
// 0 below the first purchase; else C + A m² + B m with m = n - 1, cut toward
// zero (clamped to the 32-bit range).
int32_t CalcBuyStaminaCost(int purchase);
// The same with the curve's A, B and C given (the server's own settings).
int32_t CalcBuyStaminaCost(int purchase, float a, float b, float c);
// 0 below the first win; else B + (n - 1)² A (clamped to the 32-bit range).
int32_t CalcChallengeWinPop(int win);
// rank + "n_RankNameTextIDStart" - 1.
int32_t GetRankNameTextID(int rank);
