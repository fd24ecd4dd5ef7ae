#pragma once
// One entry of the game server's merchandise-information cache: the prices
// the server asks for a merchandise today. The cache belongs to the
// game-server client (IGameServerRequests::GetMerchInfo).
#include <cstdint>

struct SMSvrInfo {
  // Pay types: 1 coins, 2 credits, 3 pops, 4 coins and pops, 5 credits and pops.
  enum { kPayCoins = 1, kPayCredits = 2, kPayPops = 3, kPayCoinsAndPops = 4, kPayCreditsAndPops = 5 };

  // The price after the discount; a discount outside 1..100 counts as none.
  int32_t GetGoldPrice() const { return Discounted(m_nGoldPrice); }
  int32_t GetPointPrice() const { return Discounted(m_nPointPrice); }
  int32_t GetPopPrice() const { return Discounted(m_nPopPrice); }

  int32_t m_nMerchandiseId = -1;  // "rid"
  int32_t m_nClass = -1;
  int32_t m_nGoldPrice = 0;
  int32_t m_nPointPrice = 0;
  int32_t m_nPopPrice = 0;
  int32_t m_nPayType = kPayCoins;  // "type"
  int32_t m_nUnits = 1;            // "num"
  int32_t m_nDiscount = 100;       // "dis": per cent of the list price

 private:
  int32_t Discounted(int32_t price) const {
    if (m_nDiscount < 1 || m_nDiscount > 100) return price;
    return static_cast<int32_t>(static_cast<int64_t>(price) * m_nDiscount / 100);
  }
};
