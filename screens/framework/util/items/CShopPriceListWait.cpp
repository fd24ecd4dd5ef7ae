/*
 * Ties an owner to the shared shop request through two notification names. Call Begin before Send,
 * so the observers stand when the answer is posted; TakeReply or Stop ends the wait.
 */
#include "screens/framework/util/items/CShopPriceListWait.h"

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"

void CShopPriceListWait::Begin(cocos2d::SEL_CallFuncO onReply, cocos2d::SEL_CallFuncO onFailed) {
  // Removes the observers of an earlier Begin, which would otherwise be registered twice.
  Stop();
  m_bWaiting = true;
  m_bSent = false;
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(m_pOwner, onReply, kReplyEvent, nullptr);
  center->addObserver(m_pOwner, onFailed, kFailedEvent, nullptr);
}

bool CShopPriceListWait::Send(std::initializer_list<int32_t> classes) {
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  // The request object is shared, so classes left from an earlier send would be asked for again.
  list->ClearClasses();
  for (const int32_t merchClass : classes) list->AddClass(merchClass);
  list->SetSuccessNotification(kReplyEvent);
  list->SetFailNotification(kFailedEvent);
  m_bSent = list->Send();
  return m_bSent;
}

bool CShopPriceListWait::TakeReply() {
  if (!m_bWaiting) return false;
  // The wait ends before the prices are taken over, so a second reply finds m_bWaiting false and
  // is refused.
  Stop();
  CGameHttp_prop_shop_list::GetSharedInstance()->RefreshLocalMSvrInfoMng();
  return true;
}

void CShopPriceListWait::Stop() {
  if (!m_bWaiting) return;
  m_bWaiting = false;
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->removeObserver(m_pOwner, kReplyEvent);
  center->removeObserver(m_pOwner, kFailedEvent);
}
