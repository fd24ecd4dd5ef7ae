#pragma once
// The killer's card: the gun that killed the player and three offers of
// the server's merchandise shown beside it.
#include <cstdint>

struct SKillerCardInfo {
  static constexpr int kAttributeCount = 7;
  static constexpr int kOfferCount = 3;

  // Every field to its empty value: ids -1, values, flag and prices 0.
  void Reset();

  int32_t m_nGunId = -1;
  int32_t m_anGunValues[2] = {0, 0};
  int32_t m_anGunAttributes[kAttributeCount] = {};
  bool m_bGunHasParts = false;
  int32_t m_anOfferIds[kOfferCount] = {-1, -1, -1};
  int32_t m_anOfferPrices[kOfferCount] = {0, 0, 0};
};
