#pragma once
// The one path for buying merchandise with the game's currencies: checks
// what my record may buy and can afford, sends the purchase and, once the
// reply is applied to the player record, tells the delegate. The stores
// install the buyer that talks to the server; until then nothing can be
// bought and callers get kNotAvailable. Main thread only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"

namespace cocos2d {
class CCNode;
}
class CBuyerDelegate;

class CBuyer {
 public:
  // Results of TryBuyMerchandise and TryBuyDeliver.
  static constexpr int32_t kSent = 0;
  static constexpr int32_t kCreditsShort = -1;
  static constexpr int32_t kCoinsShort = -2;
  static constexpr int32_t kPopsShort = -3;
  static constexpr int32_t kLimitReached = -5;
  static constexpr int32_t kHeldOrVIP = -6;
  static constexpr int32_t kNotAvailable = -99;
  // CheckCanAfford's answer when my record holds the price.
  static constexpr int32_t kCanAfford = 0;
  // Tags of the buyer's own toasts.
  static constexpr int kBuyToastTag = 1;
  static constexpr int kDeliverToastTag = 2;

  virtual ~CBuyer() = default;

  // Whether my record holds count times the unit prices the pay type asks
  // for (SMSvrInfo: 1 coins, 2 credits, 3 pops, 4 coins and pops, 5 credits
  // and pops; others cost nothing): pops are checked first (kPopsShort, no
  // box), then credits (kCreditsShort) or coins (kCoinsShort), in 64 bits;
  // kNotAvailable without my record. With showBox 1 short credits or coins
  // get their box over the parent (null: the running scene), tagged with
  // the pay type. Sends nothing.
  static int32_t CheckCanAfford(int32_t payType, int32_t count, int32_t coinPrice, int32_t creditPrice,
                                int32_t popPrice, cocos2d::CCNode* parent, int32_t showBox);
  // The shortage box of CheckCanAfford for that result.
  static void ShowShortBox(cocos2d::CCNode* parent, int32_t result, int32_t tag);

  // The installed buyer (not owned), or null.
  static CBuyer* GetSharedInstance();
  static void SetSharedInstance(CBuyer* buyer);

  // Starts buying count units of the merchandise for the gun of user item
  // id gunId (-1: not a part). With showBoxes 1 short credits or coins get
  // their box. The delegate (may be null) hears OnBuyDone, then
  // OnBuyToastClosed, or OnBuyFailed.
  virtual int32_t TryBuyMerchandise(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t count,
                                    CBuyerDelegate* delegate, int32_t tag, int32_t showBoxes, int32_t gunId) = 0;
  // Pays the price in credits to end the pending delivery of my item;
  // kSent, kCreditsShort (with its box) or kNotAvailable.
  virtual int32_t TryBuyDeliver(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t price, int32_t userItemId,
                                CBuyerDelegate* delegate, int32_t tag) {
    (void)parent, (void)info, (void)price, (void)userItemId, (void)delegate, (void)tag;
    return kNotAvailable;
  }
  // The delegate (and, when it is the parent node or inside it, the parent)
  // is going away: it is told nothing more.
  virtual void ForgetDelegate(CBuyerDelegate* delegate) = 0;
};
