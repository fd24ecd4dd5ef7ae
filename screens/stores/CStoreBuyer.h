#pragma once
// The buyer that talks to the game server: checks a purchase against my
// record, sends "prop/buy" or "prop/buy_deliver" with completions of that
// send alone, shows the toast of a reply and tells the delegate. One buy and
// one deliver-now at a time; each keeps its own entry, tag, delegate and
// parent, none of them owned. Made on first use, never destroyed. Main
// thread only.
#include "cocos2d/core/CCObject.h"
#include "net/requests/prop/SSvrGiftInfo.h"
#include "screens/framework/boxes/CPopMsgBoxDelegate.h"
#include "screens/framework/bridge/CBuyer.h"

class CGameHttpBase;

class CStoreBuyer : public cocos2d::CCObject, public CBuyer, public CPopMsgBoxDelegate {
 public:
  static CStoreBuyer* GetSharedInstance();

  int32_t TryBuyMerchandise(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t count, CBuyerDelegate* delegate,
                            int32_t tag, int32_t showBoxes, int32_t gunId) override;
  int32_t TryBuyDeliver(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t price, int32_t userItemId,
                        CBuyerDelegate* delegate, int32_t tag) override;
  void ForgetDelegate(CBuyerDelegate* delegate) override;
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override;

  // The replies of the two requests, and their sends that got none.
  void svrReply_Buy_SEL(cocos2d::CCObject* request);
  void svrReply_Deliver_SEL(cocos2d::CCObject* request);
  void OnBuyNotAnswered(cocos2d::CCObject* request);
  void OnDeliverNotAnswered(cocos2d::CCObject* request);

  // The gift record of the last successful purchase.
  const SSvrGiftInfo& GetLastGift() const { return m_LastGift; }
  // What the last call stored.
  const SMSvrInfo& GetBuyMerchandise() const { return m_Buy.merchandise; }
  int32_t GetBuyTag() const { return m_Buy.tag; }
  CBuyerDelegate* GetBuyDelegate() const { return m_Buy.delegate; }

 private:
  struct SPending {
    CBuyerDelegate* delegate = nullptr;
    SMSvrInfo merchandise;
    int32_t tag = 0;
    int32_t count = 1;
    cocos2d::CCNode* parent = nullptr;
    int32_t price = 0;
    int32_t userItemId = -1;
  };

  CStoreBuyer() = default;
  // A refused or unanswered request: the error box for a code, the
  // delegate told and forgotten.
  void Fail(SPending* pending, CGameHttpBase* request, const char* handler);
  void ShowToast(const char* key, cocos2d::CCNode* parent, int tag);

  SSvrGiftInfo m_LastGift;
  SPending m_Buy;
  SPending m_Deliver;
};
