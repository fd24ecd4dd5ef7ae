/*
 * Sends the credit price for ending a running upgrade early and, on a code-0 reply, hands the same
 * price to my record, which finishes the upgrade and takes the charge.
 */
#include "net/requests/prop/CGameHttp_prop_upgrade_unfreeze.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_prop_upgrade_unfreeze::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Upgrade::kPayPoint, m_nPayPoint);
}

void CGameHttp_prop_upgrade_unfreeze::ApplyResponse(cocos2d::CCDictionary* /*reply*/) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  mine->FinishUpgradeNow(m_nPayPoint);
  NotifyUI_RefreshPlayerBar();
}
