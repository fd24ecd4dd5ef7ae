/*
 * Wraps a send in the waiting overlay, and on success posts the two events given at construction,
 * skipping a null one, before handing over to the base.
 */
#include "net/requests/prop/CArmoryRequest.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "screens/framework/boxes/GameUI_waitting.h"

bool CArmoryRequest::Request() {
  ShowHttpWaiting(1);
  return Send();
}

void CArmoryRequest::OnSuccess() {
  ShowHttpWaiting(0);
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // Posted without an object, so listeners must fetch the new state themselves.
  if (m_szWeaponEvent != nullptr) center->postNotification(m_szWeaponEvent, nullptr);
  if (m_szArmorEvent != nullptr) center->postNotification(m_szArmorEvent, nullptr);
  CGameHttpBase::OnSuccess();
}

void CArmoryRequest::OnFail() {
  ShowHttpWaiting(0);
  CGameHttpBase::OnFail();
}

