#pragma once
// A screen's wait for the shop's price list: the one shared request asked
// for some merchandise classes, its success and failure posted under the
// same two names for every screen. Only a screen still waiting reacts, so
// a reply meant for another screen's send finds nobody here.
#include <cstdint>
#include <initializer_list>

#include "cocos2d/core/CCObject.h"

class CShopPriceListWait {
 public:
  static constexpr const char* kReplyEvent = "game_event_MerchandiseSvrInfo";
  static constexpr const char* kFailedEvent = "game_event_MerchandiseSvrInfo_failed";

  explicit CShopPriceListWait(cocos2d::CCObject* owner) : m_pOwner(owner) {}
  ~CShopPriceListWait() { Stop(); }
  CShopPriceListWait(const CShopPriceListWait&) = delete;
  CShopPriceListWait& operator=(const CShopPriceListWait&) = delete;

  // Waiting from now on: the owner's `onReply` and `onFailed` observe the
  // two events until Stop. Nothing is sent yet.
  void Begin(cocos2d::SEL_CallFuncO onReply, cocos2d::SEL_CallFuncO onFailed);
  // The shared request for these classes with our two events; false when
  // it could not be sent. It does not look whether another screen's send
  // is still on its way: callers that share the request check that first.
  bool Send(std::initializer_list<int32_t> classes);
  // The reply handler's first step: false when this wait is not waiting
  // (another screen's reply); else stops and keeps the delivered prices.
  bool TakeReply();
  // No longer waiting: both observers gone. Safe to call at any time.
  void Stop();

  bool IsWaiting() const { return m_bWaiting; }
  // True once this wait's own request went out.
  bool WasSent() const { return m_bSent; }

 private:
  cocos2d::CCObject* m_pOwner;
  bool m_bWaiting = false;
  bool m_bSent = false;
};
