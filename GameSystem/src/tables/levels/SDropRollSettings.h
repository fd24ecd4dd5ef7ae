#pragma once
// The configured values the drop rolls read: the chances in thousandths
// ("i_Coins_Random", "i_Others_Random" of "Game.xml") and the coin-pack
// ratios of the formula constants. Defaults are those of the game.
#include <cstdint>

struct SDropRollSettings {
  int32_t m_nCoinsChance = 100;
  int32_t m_nOthersChance = 50;
  float m_fBigCoinPackRatio = 1.0f;     // drop id 3
  float m_fMiddleCoinPackRatio = 1.0f;  // drop id 2
  float m_fSmallCoinPackRatio = 1.0f;   // drop id 1
};
