/*
 * Installs one lasting object that works out each answer afresh by calling a free function.
 */
#include "screens/rewards/notice/CNoticeGiftTabs.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "screens/rewards/notice/CSignLayer.h"
#include "screens/rewards/notice/CVipLayer.h"
#include "screens/rewards/notice/OnlineGiftClock.h"

void CNoticeGiftTabs::Install() {
  static CNoticeGiftTabs s_Tabs;
  SetNewsGiftTabs(&s_Tabs);
}

// The leading :: reaches the free function; without it the name would find this member, which
// takes no arguments.
bool CNoticeGiftTabs::IsOnlineGiftWaiting() { return ::IsOnlineGiftWaiting(GLI_GetPlayerSave(), GetServerTime()); }

bool CNoticeGiftTabs::IsSignInGiftWaiting() { return IsSignInDayClaimable(); }

bool CNoticeGiftTabs::IsVipGiftWaiting() { return VipGiftWaitingFlag(); }
