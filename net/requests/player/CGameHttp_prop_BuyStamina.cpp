/*
 * Sends the price the caller expects to pay, then takes the power and the day's purchase count
 * from the reply, each only when present and not negative, and refreshes the player bar.
 */
#include "net/requests/player/CGameHttp_prop_BuyStamina.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_prop_BuyStamina::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Player::kPayPoint, m_nPayPoint);
}

void CGameHttp_prop_BuyStamina::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader values(reply, GetPath());
  int32_t value = 0;
  if (values.Int32(ApiNames::Record::kPower, &value) && value >= 0) mine->m_Role.m_nPower = value;
  // One index picks both the reply's field name and the record's counter, so the two tables must
  // keep the same order.
  const char* counter = ApiNames::Record::kDailyCounters[SWebSaveRoleInfo::kPowerBuys];
  if (values.Int32(counter, &value) && value >= 0) mine->m_Role.m_anDaily[SWebSaveRoleInfo::kPowerBuys] = value;
  NotifyUI_RefreshPlayerBar();
}
