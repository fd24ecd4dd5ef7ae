/*
 * Sends a repair's price and piece id, and on a code-0 reply books that same price and the repair
 * locally. Apart from that it owns one reference to the callback's target, taken before the send
 * and given back on delivery.
 */
#include "net/requests/prop/CGameHttp_prop_repair.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_prop_repair::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Upgrade::kPayGold, m_nPayGold).SetInt(ApiNames::Upgrade::kUserPropIdList, m_nUserPropId);
}

void CGameHttp_prop_repair::ApplyResponse(cocos2d::CCDictionary* /*reply*/) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  mine->m_Role.SetCoins(static_cast<int32_t>(static_cast<int64_t>(mine->m_Role.GetCoins()) - m_nPayGold));
  mine->AddEquipDurability(m_nUserPropId, -1);
  NotifyUI_RefreshPlayerBar();
}

void CGameHttp_prop_repair::HoldUntilDelivered(cocos2d::CCObject* target) {
  // Retained before the old one is released, so that passing the object already held cannot drop
  // its last reference.
  if (target != nullptr) target->retain();
  if (m_pHeld != nullptr) m_pHeld->release();
  m_pHeld = target;
}

void CGameHttp_prop_repair::OnDelivered() {
  cocos2d::CCObject* held = m_pHeld;
  // Cleared before the release, which may destroy the object: whatever that sets off finds no
  // stale pointer here.
  m_pHeld = nullptr;
  if (held != nullptr) held->release();
}
