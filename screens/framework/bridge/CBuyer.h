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

  virtual ~CBuyer() = default;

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
