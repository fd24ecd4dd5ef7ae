#pragma once
// The one path for buying merchandise with the game's currencies: checks
// the price against the player's money, sends the purchase and, once the
// reply is applied to the player record, tells the delegate. The stores
// install the buyer; until then nothing can be bought and callers get
// kNotAvailable. Main thread only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"

namespace cocos2d {
class CCNode;
}
class CBuyerDelegate;

class CBuyer {
 public:
  // Results of TryBuyMerchandise.
  static constexpr int32_t kSent = 0;
  static constexpr int32_t kCreditsShort = -1;
  static constexpr int32_t kCoinsShort = -2;
  static constexpr int32_t kPopsShort = -3;
  static constexpr int32_t kLimitReached = -5;
  static constexpr int32_t kHeldOrVIP = -6;
  static constexpr int32_t kNotAvailable = -99;
  // CheckCanAfford's answer when my record holds the price.
  static constexpr int32_t kCanAfford = 0;

  virtual ~CBuyer() = default;

  // Whether my record holds count times the prices the pay type asks for
  // (SMSvrInfo: 1 coins, 2 credits, 3 pops, 4 coins and pops, 5 credits and
  // pops): kCanAfford, kCreditsShort, kCoinsShort or kPopsShort (checked in
  // that order), kNotAvailable without my record. With showBox 1 short
  // credits or coins get their box over the parent (null: the running
  // scene). Sends nothing.
  static int32_t CheckCanAfford(int32_t payType, int32_t count, int32_t coinPrice, int32_t creditPrice,
                                int32_t popPrice, cocos2d::CCNode* parent, int32_t showBox);

  // The installed buyer (not owned), or null.
  static CBuyer* GetSharedInstance();
  static void SetSharedInstance(CBuyer* buyer);

  // Starts buying count units of the merchandise. With showBoxes 1 the
  // buyer shows its own box for short credits or coins. The delegate (may
  // be null) hears OnBuyDone (tag) after the reply has been applied.
  virtual int32_t TryBuyMerchandise(cocos2d::CCNode* parent, const SMSvrInfo& info, int32_t count,
                                    CBuyerDelegate* delegate, int32_t tag, int32_t showBoxes, int32_t lastValue) = 0;
  // The delegate is going away: it is told nothing more.
  virtual void ForgetDelegate(CBuyerDelegate* delegate) = 0;
};
