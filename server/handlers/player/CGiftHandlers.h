#pragma once
// The daily and one-time rewards of the asking player's record, by the
// settings' "gifts" and the server's local days:
//   "player/get_sign_list"  the sign-in week (Sunday first, the big gift
//                           day 8) with the days signed this week and the
//                           credits a missed day costs;
//   "player/get_sign_gift"  signs "week_day": today free, an earlier day of
//                           this week for "pay_point" credits (5002 short),
//                           day 8 once days 1 to 7 are signed; a later day,
//                           or one signed, 5007;
//   "player/login_gift_list" the login ladder at the days in a row counted
//                           at entry, and whether today's gift was taken;
//   "player/get_login_gift" the ladder gift of the day entered last, once
//                           (5007; a new day needs a new entry);
//   "player/lvl_down_gift"  the download gift, once, when the level-data
//                           version sent at the last entry is 2 or more
//                           (5007 otherwise);
//   "player/vip_gift_info"  the VIP levels of "vip.txt" with the settings'
//                           "vip_gifts" of each, and the player's level;
//                           no gift is waiting, as none can be claimed.
// Gifts are given here; every reward reply carries the gift record and the
// new balances. Entry keeps the level-data version (OnEnter) and hands out
// the online ladder and the download gift (OnEntryReply).
#include <cstdint>

#include "server/records/CGiftGrant.h"

class CGameRules;
class CGiftSettings;
class CHandlerTable;
class CReply;
class CRecordClock;
class CServerClock;
class CServerLog;
struct SRequestContext;
struct json_object;

class CGiftHandlers {
 public:
  CGiftHandlers(const CGiftSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);
  // At entry, before the record is saved and sent.
  void OnEnter(SRequestContext& request, json_object* record) const;
  // At entry, once the reply holds the record: the settings' online ladder
  // for a record without one of its own, and the download gift.
  void OnEntryReply(CReply& reply, const json_object* record) const;

  // The week day (1 Sunday .. 7 Saturday) of a local day, and the local day
  // of that week's Sunday.
  static int32_t WeekDayOf(int64_t localDay);
  static int64_t WeekStartOf(int64_t localDay);

 private:
  int SignList(SRequestContext& request);
  int SignGift(SRequestContext& request);
  int LoginGiftList(SRequestContext& request);
  int LoginGift(SRequestContext& request);
  int DownloadGift(SRequestContext& request);
  int VipGiftInfo(SRequestContext& request);

  // Today's login-ladder gift was taken, or the day entered last was paid.
  bool LoginGiftTaken(json_object* role, int64_t now) const;
  // This week's signed days (bit n for day n); 0 for an earlier week.
  int64_t SignedDays(json_object* role, int64_t today) const;

  const CGiftSettings& m_Settings;
  const CGameRules& m_Rules;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
  CGiftGrant m_Grant;
};
