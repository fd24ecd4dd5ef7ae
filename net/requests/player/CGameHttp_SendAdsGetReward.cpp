/*
 * Takes the power and today's share count from the reply into my record, then has the player bar
 * redrawn. Each value is taken on its own, so one may be missing.
 */
#include "net/requests/player/CGameHttp_SendAdsGetReward.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/requests/CReplyFieldReader.h"

void CGameHttp_SendAdsGetReward::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader values(reply, GetPath());
  int32_t value = 0;
  if (values.Int32(ApiNames::Record::kPower, &value) && value >= 0) mine->m_Role.m_nPower = value;
  const char* counter = ApiNames::Record::kDailyCounters[SWebSaveRoleInfo::kShares];
  if (values.Int32(counter, &value) && value >= 0) mine->m_Role.m_anDaily[SWebSaveRoleInfo::kShares] = value;
  // Comes after both writes, so that the bar can show the new values.
  NotifyUI_RefreshPlayerBar();
}
