/*
 * Lists and pays the rewards tracked in the player's record. AddTo binds each path to a method
 * that opens a CRecordSession, works on its role object and returns a result code. The listing
 * methods only read, so they return without saving; the paying ones check the claim, let m_Grant
 * add the gift, mark it as taken and save last. What was signed or taken is kept in the role as
 * local day numbers, a bit mask and a flag. DownloadGift relies on the level-data version that
 * OnEnter stored at entry.
 */
#include "server/handlers/player/CGiftHandlers.h"

#include <json-c/json.h>

#include <algorithm>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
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
#include "server/rules/CGameRules.h"
#include "server/rules/CGiftSettings.h"

namespace {

namespace Gift = ApiNames::Gift;
namespace Record = ApiNames::Record;
using RecordFields::Int;
using RecordFields::SetInt;

// 1970-01-01 was a Thursday (Sunday 0).
constexpr int64_t kEpochWeekDay = 4;
// Upper bound for the version a client sends; OnEnter clamps to it, so a larger number is stored
// as 1000 and a negative one as 0.
constexpr int64_t kMaxLvlVersion = 1000;

// Days count from 1, so bit 0 stays unused: day 1 is 2, day 7 is 128 and the big gift day 8 is
// 256.
int64_t Bit(int32_t weekDay) { return int64_t{1} << weekDay; }

}  // namespace

// The settings, rules, clocks and log are held by reference and must outlive this object.
CGiftHandlers::CGiftHandlers(const CGiftSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                             const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Rules(rules), m_RecordClock(recordClock), m_Clock(clock), m_Log(log), m_Grant(rules) {}

// The handlers capture this, so the object must stay in place for as long as the table can call
// them. One entry is refilled for each path; only its handler changes.
void CGiftHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return SignList(r); };
  table.Add(ApiNames::Path::kPlayerGetSignList, entry);
  entry.handler = [this](SRequestContext& r) { return SignGift(r); };
  table.Add(ApiNames::Path::kPlayerGetSignGift, entry);
  entry.handler = [this](SRequestContext& r) { return LoginGiftList(r); };
  table.Add(ApiNames::Path::kPlayerLoginGiftList, entry);
  entry.handler = [this](SRequestContext& r) { return LoginGift(r); };
  table.Add(ApiNames::Path::kPlayerGetLoginGift, entry);
  entry.handler = [this](SRequestContext& r) { return DownloadGift(r); };
  table.Add(ApiNames::Path::kPlayerLvlDownGift, entry);
  entry.handler = [this](SRequestContext& r) { return VipGiftInfo(r); };
  table.Add(ApiNames::Path::kPlayerVipGiftInfo, entry);
}

int32_t CGiftHandlers::WeekDayOf(int64_t localDay) {
  // The second modulo keeps days before 1970 in range, as % can yield a negative remainder. Day 0
  // gives 4 + 1 = 5, Thursday; day -5 gives -1, then 6, then 7, Saturday.
  return static_cast<int32_t>(((localDay + kEpochWeekDay) % 7 + 7) % 7) + 1;
}

// A Sunday returns itself. Day 9 is a Saturday (7), so its week starts at 9 - 6 = 3; day 10 is the
// next Sunday and starts a new week.
int64_t CGiftHandlers::WeekStartOf(int64_t localDay) { return localDay - (WeekDayOf(localDay) - 1); }

void CGiftHandlers::OnEnter(SRequestContext& request, json_object* record) const {
  json_object* role = RecordFields::Object(record, Record::kRoleInfo);
  if (role == nullptr) return;
  // A missing field reads as 0, so an entry without a version also replaces a higher one stored
  // before, and DownloadGift then refuses until a later entry sends it again.
  const int64_t version = std::clamp<int64_t>(request.fields.Int(ApiNames::Bootstrap::kGameLvl, 0), 0, kMaxLvlVersion);
  // Kept only once it says something: an absent version reads as 0.
  if (version != Int(role, Record::kEntryLvlVersion, 0)) SetInt(role, Record::kEntryLvlVersion, version);
}

void CGiftHandlers::OnEntryReply(CReply& reply, const json_object* record) const {
  // The cast only satisfies List, which takes a mutable object; the record is just read here. A
  // record with a ladder of its own adds nothing to the reply at this point.
  // COnlineHandlers::OnlineGift picks between the two ladders by the same test.
  json_object* own = RecordFields::List(const_cast<json_object*>(record), Record::kOnlineGiftList);
  if ((own == nullptr || json_object_array_length(own) == 0) && !m_Settings.onlineLadder.empty()) {
    CWireWriter ladder = CWireWriter::Array();
    for (const CGiftSettings::SOnlineStep& step : m_Settings.onlineLadder) {
      ladder.AppendValue(std::move(CWireWriter()
                                       .SetInt(Record::kGiftSec, step.seconds)
                                       .SetInt(Record::kGiftType, step.gift.type)
                                       .SetInt(Record::kCnt, step.gift.count)
                                       .SetInt(Record::kResId, step.gift.resId)));
    }
    reply.SetValue(Record::kOnlineGiftList, std::move(ladder));
  }
  // The download gift the tab shows, as it is given here.
  const CGiftSettings::SGift& download = m_Settings.downloadGift;
  // A negative type means that no download gift is set. The fields are then left out, and
  // DownloadGift answers not found by the same test.
  if (download.type >= 0) {
    reply.SetInt(Gift::kLvlDownGiftType, download.type)
        .SetInt(Gift::kLvlDownGiftCnt, download.count)
        .SetInt(Gift::kLvlDownGiftId, download.resId);
  }
}

int64_t CGiftHandlers::SignedDays(json_object* role, int64_t today) const {
  // The mask counts only while the stored week start is this week's, so a new week needs no reset:
  // a mask stored with week 3 reads as 0 from day 10 on. INT64_MIN stands for a missing week and
  // matches no real one.
  return Int(role, Record::kSignWeek, INT64_MIN) == WeekStartOf(today) ? Int(role, Record::kSignMask, 0) : 0;
}

int CGiftHandlers::SignList(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerGetSignList)) return code;
  const int64_t signed_ = SignedDays(session.Role(), m_RecordClock.LocalDay(session.Now()));
  CWireWriter list = CWireWriter::Array();
  // Position in the settings decides the day: index 0 is Sunday, day 1, and index 7 is the big
  // gift, day 8.
  for (size_t i = 0; i < m_Settings.signDays.size(); ++i) {
    const CGiftSettings::SGift& day = m_Settings.signDays[i];
    const int32_t weekDay = static_cast<int32_t>(i) + 1;
    list.AppendValue(std::move(CWireWriter()
                                   .SetInt(Gift::kWeekDay, weekDay)
                                   .SetInt(Gift::kGiftType, day.type)
                                   .SetInt(Gift::kGiftCnt, day.count)
                                   .SetInt(Gift::kResId, day.resId)
                                   .SetInt(Gift::kStatus, (signed_ & Bit(weekDay)) != 0 ? 1 : 0)));
  }
  request.reply.SetValue(Gift::kSignList, std::move(list)).SetInt(Gift::kPayPoint, m_Settings.signPayPoint);
  return ApiNames::kCodeOk;
}

int CGiftHandlers::SignGift(SRequestContext& request) {
  int64_t weekDay = 0;
  // The day is checked before the session opens, so a bad request does not touch the record. Later
  // code relies on the range 1 to kBigGiftDay for the bit shift and the index.
  if (!request.fields.IntIn(Gift::kWeekDay, 1, Gift::kBigGiftDay, &weekDay)) return ApiNames::kCodeInvalidArgument;
  if (m_Settings.signDays.empty()) return ApiNames::kCodeNotFound;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerGetSignGift)) return code;
  json_object* role = session.Role();
  const int64_t today = m_RecordClock.LocalDay(session.Now());
  const int32_t day = static_cast<int32_t>(weekDay);
  const int64_t signedDays = SignedDays(role, today);
  int64_t price = 0;
  // This test comes first and covers the big gift too, whose own bit 8 is set once it is paid.
  if ((signedDays & Bit(day)) != 0) return ApiNames::kCodeWrongState;
  // Since later days cannot be signed ahead, the seven bits (254 together) are complete on
  // Saturday at the earliest. The big gift keeps the price 0.
  if (day == Gift::kBigGiftDay) {
    for (int32_t d = 1; d <= Gift::kWeekDays; ++d) {
      if ((signedDays & Bit(d)) == 0) return ApiNames::kCodeWrongState;
    }
  } else if (day > WeekDayOf(today)) {
    // On a Wednesday (4), day 4 is free, day 2 costs signPayPoint and day 5 is refused here.
    return ApiNames::kCodeWrongState;
  } else if (day < WeekDayOf(today)) {
    price = m_Settings.signPayPoint;
  }
  const int64_t credits = Int(role, Record::kPoint);
  if (credits < price) return ApiNames::kCodeCreditsShort;
  // The price is taken before the gift is given: credits was read earlier, so writing the
  // difference after Give would overwrite any credits the gift itself added.
  SetInt(role, Record::kPoint, credits - price);
  const CGiftSettings::SGift& gift = m_Settings.signDays[day - 1];
  // SignList shows the settings' type as it stands, while Give takes the type RecordType returns
  // for it.
  request.reply.SetValue(Gift::kGiftInfo, m_Grant.Give(session.Record(), CGiftSettings::RecordType(gift.type),
                                                       gift.count, gift.resId));
  // Week and mask belong together. After a week change signedDays is already 0, so the first
  // signing of a week drops the old bits: signing day 2 stores the mask 4.
  SetInt(role, Record::kSignWeek, WeekStartOf(today));
  SetInt(role, Record::kSignMask, signedDays | Bit(day));
  CGiftGrant::ReplyBalances(request.reply, role);
  return session.Save();
}

bool CGiftHandlers::LoginGiftTaken(json_object* role, int64_t now) const {
  // The days in a row move at entry only: one gift per day entered, so a
  // player online past midnight waits for the next entry.
  const int64_t entered = m_RecordClock.LocalDay(Int(role, Record::kEnterTime, now));
  // Entered on day 100 and still online on day 101, a gift day of 100 counts as taken and 99 as
  // open. The smaller day is used so that an entry time ahead of the clock does not reopen today's
  // gift. A record without a gift day has taken none.
  return Int(role, Record::kLoginGiftDay, INT64_MIN) >= std::min(entered, m_RecordClock.LocalDay(now));
}

int CGiftHandlers::LoginGiftList(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerLoginGiftList)) return code;
  json_object* role = session.Role();
  // At least 1, so that days - 1 below is not negative even for a missing or zero count.
  const int64_t days = std::max<int64_t>(1, Int(role, Record::kLoginDays, 1));
  const int64_t size = static_cast<int64_t>(m_Settings.loginLadder.size());
  // The step is the round through the ladder. With 7 entries, 9 days in a row are round 8 / 7 + 1
  // = 2, and the day within it is 8 % 7 + 1 = 2. An empty ladder skips the division and reports
  // step 1.
  const int64_t step = size > 0 ? (days - 1) / size + 1 : 1;
  // The ladder repeats: the next step lists the same days.
  auto ladder = [this] {
    CWireWriter list = CWireWriter::Array();
    for (size_t i = 0; i < m_Settings.loginLadder.size(); ++i) {
      const CGiftSettings::SLoginStep& entry = m_Settings.loginLadder[i];
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt(Gift::kDay, static_cast<int64_t>(i) + 1)
                                     .SetInt(Gift::kGiftType, entry.gift.type)
                                     .SetInt(Gift::kGiftCnt, entry.gift.count)
                                     .SetInt(Gift::kResId, entry.gift.resId)
                                     .SetInt(Gift::kImgId, entry.imgId)
                                     .SetInt(Gift::kColorR, entry.red)
                                     .SetInt(Gift::kColorG, entry.green)
                                     .SetInt(Gift::kColorB, entry.blue)));
    }
    return list;
  };
  const bool taken = LoginGiftTaken(role, session.Now());
  request.reply.SetInt(Gift::kCurrGiftStep, step)
      .SetValue(Gift::kCurrGiftList, ladder())
      .SetInt(Gift::kNextGiftStep, step + 1)
      .SetValue(Gift::kNextGiftList, ladder())
      .SetInt(Gift::kLoginDays, size > 0 ? (days - 1) % size + 1 : days)
      .SetInt(Gift::kIsGetGift, taken ? 1 : 0);
  return ApiNames::kCodeOk;
}

int CGiftHandlers::LoginGift(SRequestContext& request) {
  // Checked first because the modulo below divides by the ladder's size.
  if (m_Settings.loginLadder.empty()) return ApiNames::kCodeNotFound;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerGetLoginGift)) return code;
  json_object* role = session.Role();
  if (LoginGiftTaken(role, session.Now())) return ApiNames::kCodeWrongState;
  const int64_t days = std::max<int64_t>(1, Int(role, Record::kLoginDays, 1));
  // Must pick the entry LoginGiftList shows as the current day: 9 days on a ladder of 7 give index
  // 1, listed as day 2.
  const CGiftSettings::SGift& gift =
      m_Settings.loginLadder[static_cast<size_t>((days - 1) % static_cast<int64_t>(m_Settings.loginLadder.size()))].gift;
  request.reply.SetValue(Gift::kGiftInfo, m_Grant.Give(session.Record(), gift.type, gift.count, gift.resId));
  // Stored as the day of the claim, which LoginGiftTaken compares with the day entered.
  SetInt(role, Record::kLoginGiftDay, m_RecordClock.LocalDay(session.Now()));
  CGiftGrant::ReplyBalances(request.reply, role);
  return session.Save();
}

int CGiftHandlers::DownloadGift(SRequestContext& request) {
  const CGiftSettings::SGift& gift = m_Settings.downloadGift;
  if (gift.type < 0) return ApiNames::kCodeNotFound;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerLvlDownGift)) return code;
  json_object* role = session.Role();
  // The version comes from the record, not from this request, so a client that has just fetched
  // the data must enter again before it can claim.
  if (Int(role, Record::kLvlDownGiftState, 0) != 0 ||
      Int(role, Record::kEntryLvlVersion, 0) < Gift::kMinLvlDataVersion) {
    return ApiNames::kCodeWrongState;
  }
  request.reply.SetValue(Gift::kGiftInfo,
                         m_Grant.Give(session.Record(), CGiftSettings::RecordType(gift.type), gift.count, gift.resId));
  // Set in the same save as the gift, so that a second claim finds the state non-zero.
  SetInt(role, Record::kLvlDownGiftState, 1);
  CGiftGrant::ReplyBalances(request.reply, role);
  return session.Save();
}

int CGiftHandlers::VipGiftInfo(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerVipGiftInfo)) return code;
  CWireWriter list = CWireWriter::Array();
  // Without the table the list stays empty and the reply still succeeds.
  if (const CTableBase* table = m_Rules.Tables().GetTable(kVIPTableName)) {
    // Row 1 holds the defaults; levels below 1 are no VIP.
    for (int row = 2; row < table->GetRowCount(); ++row) {
      const int32_t level = table->GetInt(row, 0);
      if (level < 1) continue;
      // The settings' gifts of the level, shown by the VIP tab.
      const CGiftSettings::SVipStep* step = m_Settings.VipStepOf(level);
      // Copied by value because the fallback for a level without settings is a temporary. In the
      // reply a negative type also forces the resource id to -1.
      const CGiftSettings::SGift day = step != nullptr ? step->dayGift : CGiftSettings::SGift();
      const CGiftSettings::SGift own = step != nullptr ? step->lvlGift : CGiftSettings::SGift();
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt(Gift::kVipLvl, level)
                                     .SetInt(Gift::kLvlGiftStatus, 1)
                                     .SetInt(Gift::kDayGiftType, day.type)
                                     .SetInt(Gift::kDayGiftResId, day.type < 0 ? -1 : day.resId)
                                     .SetInt(Gift::kDayGiftCnt, day.count)
                                     .SetInt(Gift::kLvlGiftType, own.type)
                                     .SetInt(Gift::kLvlGiftResId, own.type < 0 ? -1 : own.resId)
                                     .SetInt(Gift::kLvlGiftCnt, own.count)));
    }
  }
  // A missing or negative level is reported as 0, which matches no listed row.
  request.reply.SetInt(Gift::kVipLvl, std::max<int64_t>(0, Int(session.Role(), Record::kVip, 0)))
      .SetInt(Gift::kDayGiftStatus, 1)
      .SetValue(Gift::kVipGiftList, std::move(list));
  return ApiNames::kCodeOk;
}
