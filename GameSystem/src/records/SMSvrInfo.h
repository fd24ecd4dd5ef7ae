#pragma once
// One entry of the game server's merchandise-information cache: the prices
// the server asks for a merchandise today. The cache belongs to the
// game-server client (IGameServerRequests::GetMerchInfo).
#include <cstdint>

struct SMSvrInfo {
  // Pay types: 1 coins, 2 credits, 3 pops, 4 coins and pops, 5 credits and pops.
  enum { kPayCoins = 1, kPayCredits = 2, kPayPops = 3, kPayCoinsAndPops = 4, kPayCreditsAndPops = 5 };

  // The price after the discount: the list price x ("dis" / 100) in single
  // precision, rounded half up; never below 1 while the list price is at
  // least 1. A discount outside 1..100 counts as none. The server prices
  // with the same rule.
  int32_t GetGoldPrice() const { return Discounted(m_nGoldPrice); }
  int32_t GetPointPrice() const { return Discounted(m_nPointPrice); }
  int32_t GetPopPrice() const { return Discounted(m_nPopPrice); }
  static int32_t DiscountedPrice(int32_t price, int32_t discount);

  int32_t m_nServerId = -1;       // "pid": the server's merchandise id
  int32_t m_nMerchandiseId = -1;  // "rid"
  int32_t m_nClass = -1;
  int32_t m_nGoldPrice = 0;
  int32_t m_nPointPrice = 0;
  int32_t m_nPopPrice = 0;
  int32_t m_nLevel = 1;            // "lvl": the player level needed
  int32_t m_nDeliverTime = 0;      // "de_t": seconds of an upgrade or a production
  int32_t m_nPayType = kPayCoins;  // "type"
  bool m_bNew = false;             // "n"
  bool m_bHot = false;             // "h"
  int32_t m_nUnits = 1;            // "num"
  int32_t m_nDiscount = 100;       // "dis": per cent of the list price
  int32_t m_nCos = 1;              // "cos"

 private:
  int32_t Discounted(int32_t price) const { return DiscountedPrice(price, m_nDiscount); }
};

inline int32_t SMSvrInfo::DiscountedPrice(int32_t price, int32_t discount) {
  if (discount < 1 || discount >= 100) return price;
  const int32_t discounted = static_cast<int32_t>(static_cast<float>(price) * (static_cast<float>(discount) / 100.0f) + 0.5f);
  if (discounted <= 0 && price >= 1) return 1;
  return discounted;
}
