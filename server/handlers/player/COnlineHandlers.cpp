/*
 * Counts the seconds a player is online and pays the online ladder from them. Heart trims the
 * reported seconds through Credited and adds them to the day's total in the role; OnlineGift
 * compares that total with the next step, pays it through m_Grant and sets the total back to 0.
 * The two methods share no state but the record, and each saves it last.
 */
#include "server/handlers/player/COnlineHandlers.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGiftSettings.h"

namespace {

namespace Gift = ApiNames::Gift;
namespace Record = ApiNames::Record;
using RecordFields::Int;
using RecordFields::SetInt;

}  // namespace

COnlineHandlers::COnlineHandlers(const CGiftSettings& settings, const CGameRules& rules,
                                 const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_RecordClock(recordClock), m_Clock(clock), m_Log(log), m_Grant(rules) {}

// The handlers capture this, so the object must outlive their use by the table.
void COnlineHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return Heart(r); };
  table.Add(ApiNames::Path::kServerHeart, entry);
  entry.handler = [this](SRequestContext& r) { return OnlineGift(r); };
  table.Add(ApiNames::Path::kPlayerGetOnlineGift, entry);
}

int64_t COnlineHandlers::Credited(int64_t reported, int64_t last, int64_t now) {
  // A credit in the future (the clock was set back) counts from now.
  const int64_t since = last > 0 && last <= now ? now - last : 0;
  // One beat of slack allows for a report that arrives a little early. If a beat were 60 seconds,
  // 180 reported after 100 elapsed would give min(180, 160) = 160, rounded down below to 120,
  // provided the cap is higher.
  const int64_t counted = std::min<int64_t>({reported, since + Gift::kBeatSeconds, Gift::kMaxReportSeconds});
  return counted / Gift::kBeatSeconds * Gift::kBeatSeconds;
}

int COnlineHandlers::Heart(SRequestContext& request) {
  int64_t reported = 0;
  // Only whole beats are accepted, at least one.
  if (!request.fields.IntIn(Gift::kOnlineSec, Gift::kBeatSeconds, INT32_MAX, &reported) ||
      reported % Gift::kBeatSeconds != 0) {
    return ApiNames::kCodeInvalidArgument;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kServerHeart)) return code;
  json_object* role = session.Role();
  const int64_t now = session.Now();
  // The later of last credit and entry, so that time offline is not counted: credit at 1000, entry
  // at 5000 and a heart at 5060 give 60 seconds, not 4060.
  const int64_t last = std::max(Int(role, Record::kOnlineCreditTime, 0), Int(role, Record::kEnterTime, 0));
  const int64_t counted = Credited(reported, last, now);
  const int64_t today = RecordFields::AddClamped(Int(role, Record::kDayOnlineSec, 0), counted);
  SetInt(role, Record::kDayOnlineSec, today);
  // Moves to now even when less was counted; the remainder is not carried over.
  SetInt(role, Record::kOnlineCreditTime, now);
  request.reply.SetInt(Gift::kOnlineSec, counted).SetInt(Gift::kDayOnlineSec, today);
  return session.Save();
}

int COnlineHandlers::OnlineGift(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerGetOnlineGift)) return code;
  json_object* role = session.Role();
  // A record with a ladder of its own (as entry sent it) keeps it.
  std::vector<CGiftSettings::SOnlineStep> own;
  json_object* list = RecordFields::List(session.Record(), Record::kOnlineGiftList);
  const bool hasOwn = list != nullptr && json_object_array_length(list) > 0;
  if (hasOwn && !CGiftSettings::ReadOnlineLadder(list, own)) {
    m_Log.Line("player/get_online_gift: the online ladder of uid %lld is unreadable",
               static_cast<long long>(request.uid));
  }
  // A ladder of its own is used even when reading it failed; the settings' ladder serves only
  // records without one.
  const std::vector<CGiftSettings::SOnlineStep>& ladder = hasOwn ? own : m_Settings.onlineLadder;
  if (ladder.empty()) return ApiNames::kCodeNotFound;
  // The seconds of the step paid last; 0 means none yet.
  const int64_t mark = Int(role, Record::kDayOnlineLastGiftSec, 0);
  size_t next = 0;
  if (mark != 0) {
    // Steps are recognised by their seconds, so these must differ within a ladder. With steps 300,
    // 900 and 1800, a mark of 300 leads to index 1, the 900 step.
    auto taken = std::find_if(ladder.begin(), ladder.end(),
                              [mark](const CGiftSettings::SOnlineStep& step) { return step.seconds == mark; });
    // Past the last step, or a mark of another ladder: nothing left today.
    next = taken == ladder.end() ? ladder.size() : static_cast<size_t>(taken - ladder.begin()) + 1;
  }
  // The bound is tested first, as it guards ladder[next].
  if (next >= ladder.size() || Int(role, Record::kDayOnlineSec, 0) < ladder[next].seconds) {
    return ApiNames::kCodeWrongState;
  }
  const CGiftSettings::SOnlineStep& step = ladder[next];
  CWireWriter info = m_Grant.Give(session.Record(), step.gift.type, step.gift.count, step.gift.resId);
  info.SetInt(Gift::kGiftSign, step.seconds);
  request.reply.SetValue(Gift::kGiftInfo, std::move(info));
  SetInt(role, Record::kDayOnlineLastGiftSec, step.seconds);
  // Each step counts from the gift before it: steps of 300 and 900 take 1200 seconds in all, and
  // any surplus is dropped.
  SetInt(role, Record::kDayOnlineSec, 0);
  CGiftGrant::ReplyBalances(request.reply, role);
  return session.Save();
}
