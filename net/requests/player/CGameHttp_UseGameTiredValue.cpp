/*
 * Sends a fight's type and percent, then copies the power and energy the server replies into the
 * player's record and refreshes the player bar. A missing or negative figure leaves the old one.
 */
#include "net/requests/player/CGameHttp_UseGameTiredValue.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_UseGameTiredValue::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Record::kFightType, m_nFightType).SetInt(ApiNames::Player::kPercent, m_nPercent);
}

void CGameHttp_UseGameTiredValue::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader values(reply, GetPath());
  int32_t value = 0;
  if (values.Int32(ApiNames::Record::kPower, &value) && value >= 0) mine->m_Role.m_nPower = value;
  if (values.Int32(ApiNames::Record::kEnergy, &value) && value >= 0) mine->m_Role.m_nEnergy = value;
  NotifyUI_RefreshPlayerBar();
}

void CGameHttp_UseGameTiredValue::OnDelivered() {
  // Set before the base's delivery, so whatever that runs already reads this reply's result and
  // not the last one's.
  m_bSucceeded = GetCode() == ApiNames::kCodeOk;
  CGameHttpRecordRequest::OnDelivered();
}
