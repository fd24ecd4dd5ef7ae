/*
 * Runs the two lucky houses: shows their state, draws gifts and lists winners. A draw works on
 * three things: the player's record, the zone's jackpot pool and the zone's list of wins. StateOf
 * turns the stored fields into today's view, Draw changes that view and the record side by side,
 * and ReplyHouse answers from the view. Give puts one gift into the record and may empty the pool,
 * which Draw carries as a local value. The record is saved first and the pool is stored after it.
 */
#include "server/handlers/event/CLuckyHouseHandlers.h"

#include <json-c/json.h>

#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/event/CEventDraws.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"
#include "server/store/CLuckyHouseStore.h"

namespace {

namespace Event = ApiNames::Event;
namespace Record = ApiNames::Record;


// The record's lucky-house state, made when missing.
json_object* HouseState(json_object* record) {
  json_object* state = RecordFields::Object(record, Event::kHouseState);
  if (state == nullptr) {
    state = json_object_new_object();
    // The record takes ownership of the new object, so the returned pointer is borrowed and must
    // not be released by the caller.
    json_object_object_add(record, Event::kHouseState, state);
  }
  return state;
}

// The row of a gift on offer. Give builds its own row for a gift won, because that one also
// carries the user item id and the amount really paid.
CWireWriter GiftRow(const CEventSettings::SGift& gift) {
  CWireWriter row;
  row.SetInt(Event::kGiftId, gift.giftId)
      .SetInt(Event::kGiftType, gift.giftType)
      .SetInt(Event::kResId, gift.resId)
      .SetInt(Event::kCnt, gift.count);
  return row;
}

}  // namespace

CLuckyHouseHandlers::CLuckyHouseHandlers(const CEventSettings& settings, const CGameRules& rules, CServerRandom& random,
                                         const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Rules(rules), m_Random(random), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

void CLuckyHouseHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return Info(r); };
  table.Add(ApiNames::Path::kEventLuckyHouseInfo, entry);
  entry.handler = [this](SRequestContext& r) { return Draw(r); };
  table.Add(ApiNames::Path::kEventLuckyHouseDraw, entry);
  entry.handler = [this](SRequestContext& r) { return History(r); };
  table.Add(ApiNames::Path::kEventLuckyHouseHistory, entry);
}

// Leaves the output untouched when the field is refused, so callers must check the result before
// they use the house.
bool CLuckyHouseHandlers::ReadHouse(const SRequestContext& request, int32_t* house) {
  int64_t read = 0;
  if (!request.fields.IntIn(Event::kGiftLvl, Event::kJunior, Event::kSenior, &read)) return false;
  *house = static_cast<int32_t>(read);
  return true;
}

const std::vector<CEventSettings::SGift>& CLuckyHouseHandlers::Gifts(int32_t house) const {
  // Whatever is not senior gets the junior list; callers pass a house that ReadHouse has already
  // limited to the two values.
  return house == Event::kSenior ? m_Settings.lucky.senior : m_Settings.lucky.junior;
}

// Works out the view without changing the record, so Info can use it without saving.
CLuckyHouseHandlers::SState CLuckyHouseHandlers::StateOf(json_object* record, int64_t now) const {
  json_object* stored = RecordFields::Object(record, Event::kHouseState);
  SState state;
  const int64_t today = m_RecordClock.LocalDay(now);
  const int64_t day = RecordFields::Int(stored, Event::kJuniorDay, -1);
  // The daily count expires by comparison, not by a reset job. With day 100 stored, 2 draws used
  // and a run of 4, day 101 reads 0 used and run 4, while day 102 reads 0 used and run 0.
  state.used = day == today ? RecordFields::Int(stored, Event::kJuniorUsed, 0) : 0;
  state.last = RecordFields::Int(stored, Event::kJuniorLast, 0);
  // A run of days with a junior draw lasts while yesterday had one.
  state.run = day == today || day == today - 1 ? RecordFields::Int(stored, Event::kJuniorRun, 0) : 0;
  state.seniorFreeLast = RecordFields::Int(stored, Event::kSeniorFreeLast, 0);
  return state;
}

bool CLuckyHouseHandlers::SeniorFree(const SState& state, int64_t now) const {
  // Grants one second of slack, as the capsule machine does. A player without a stored free draw
  // has the time 0, so the difference is the full clock value and the draw is free.
  return now - state.seniorFreeLast >= static_cast<int64_t>(m_Settings.lucky.seniorFreeSeconds) - 1;
}

void CLuckyHouseHandlers::ReplyHouse(CReply& reply, int32_t house, const SState& state, int64_t pool,
                                     int64_t now) const {
  const CEventSettings::SLucky& lucky = m_Settings.lucky;
  const int64_t length = static_cast<int64_t>(lucky.periodDays) * CEventDraws::kDaySeconds;
  // Periods count from 0 inside and from 1 in the reply. With a start of 1000 and 7 days, the
  // length is 604800; at 605800 the period is 1, so the client gets number 2 and the end time 1000
  // + 2 * 604800 = 1210600. Before the start the first period is shown. The period length in days
  // must not be 0, as it is the divisor.
  const int64_t period = now < lucky.periodStart ? 0 : (now - lucky.periodStart) / length;
  CWireWriter all = CWireWriter::Array();
  for (const CEventSettings::SGift& gift : Gifts(house)) all.AppendValue(GiftRow(gift));
  CWireWriter top = CWireWriter::Array();
  for (const CEventSettings::SGift& gift : CEventSettings::TopGifts(Gifts(house))) top.AppendValue(GiftRow(gift));
  reply.SetInt(Event::kPeriodNum, period + 1)
      .SetInt(Event::kEndTime, lucky.periodStart + (period + 1) * length)
      .SetInt(Event::kPoolPoint, pool)
      .SetValue(Event::kAllGiftList, std::move(all))
      .SetValue(Event::kTopGiftList, std::move(top))
      .SetValue(Event::kJuniorInfo, std::move(CWireWriter()
                                                  .SetInt(Event::kTodayFreeCnt, lucky.juniorFreePerDay)
                                                  .SetInt(Event::kTodayUseCnt, state.used)
                                                  .SetInt(Event::kFollowingDay, state.run)
                                                  .SetInt(Event::kLastTime, state.last)))
      .SetValue(Event::kSeniorInfo, std::move(CWireWriter()
                                                  .SetInt(Event::kFreeDraw, SeniorFree(state, now) ? 1 : 0)
                                                  .SetInt(Event::kPayPoint, lucky.price)));
}

int CLuckyHouseHandlers::Info(SRequestContext& request) {
  int32_t house = 0;
  if (!ReadHouse(request, &house)) return ApiNames::kCodeInvalidArgument;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kEventLuckyHouseInfo)) return code;
  const int64_t pool = CLuckyHouseStore(*request.db).Pool(request.zoneId, m_Settings.lucky.poolStart);
  // Uses the session's clock value for both calls, so the day and the free senior draw are judged
  // at the same moment.
  ReplyHouse(request.reply, house, StateOf(session.Record(), session.Now()), pool, session.Now());
  return ApiNames::kCodeOk;
}

bool CLuckyHouseHandlers::Give(CRecordSession& session, const CEventSettings::SGift& gift, int64_t* pool,
                               CWireWriter& row) const {
  json_object* role = session.Role();
  int64_t userItemId = -1;
  // For the coin, credit and pop gifts the resource id field holds the amount, so a coin gift with
  // 500 there adds 500 gold. For merchandise it is the goods id and no currency is set.
  int64_t amount = gift.resId;
  const char* currency = nullptr;
  switch (gift.giftType) {
    case Event::kGiftMerchandise:
      if (!CEventDraws::GiveMerchandise(m_Rules.Tables(), session.Record(), session.Now(), gift.resId, gift.count,
                                        &userItemId)) {
        return false;
      }
      break;
    case Event::kGiftCoins: currency = Record::kGold; break;
    case Event::kGiftCredits: currency = Record::kPoint; break;
    case Event::kGiftPops: currency = Record::kPop; break;
    case Event::kGiftJackpot:
      currency = Record::kPoint;
      // Takes the amount before the reset. With a pool of 900 and a start value of 100, the first
      // jackpot pays 900 and a second one in the same series pays 100.
      amount = *pool;
      *pool = m_Settings.lucky.poolStart;
      break;
    default:
      return false;
  }
  // The sum is clamped, so a large jackpot on top of a large balance cannot wrap around.
  if (currency != nullptr) RecordFields::SetInt(role, currency, RecordFields::AddClamped(RecordFields::Int(role, currency, 0), amount));
  row.SetInt(Event::kGiftId, gift.giftId)
      .SetInt(Event::kGiftType, gift.giftType)
      .SetInt(Event::kResId, gift.giftType == Event::kGiftMerchandise ? gift.resId : amount)
      .SetInt(Event::kUserPropId, userItemId)
      .SetInt(Event::kCnt, gift.count);
  return true;
}

int CLuckyHouseHandlers::Draw(SRequestContext& request) {
  const char* path = ApiNames::Path::kEventLuckyHouseDraw;
  const long long uid = static_cast<long long>(request.uid);
  const CEventSettings::SLucky& lucky = m_Settings.lucky;
  int32_t house = 0;
  int64_t free = 0;
  int64_t count = 1;
  // The free flag is required for the senior house alone. A junior request leaves it at 0 and the
  // count at 1, and so makes exactly one draw.
  if (!ReadHouse(request, &house) || (house == Event::kSenior && !request.fields.IntIn(Event::kSeniorFreeDraw, 0, 1, &free))) {
    return ApiNames::kCodeInvalidArgument;
  }
  const bool paid = house == Event::kSenior && free == 0;
  // Read for paid draws only, so a free senior draw ignores whatever count the client sends.
  if (paid && (!request.fields.IntIn(Event::kSeniorDrawCnt, 0, CEventDraws::kMaxField, &count) || !CEventDraws::IsDrawCount(count))) {
    return ApiNames::kCodeInvalidArgument;
  }
  const std::vector<CEventSettings::SGift>& gifts = Gifts(house);
  if (gifts.empty()) {
    m_Log.Line("%s: house %d holds nothing", path, house);
    return ApiNames::kCodeWrongState;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(path)) return code;
  const int64_t now = session.Now();
  // The view is a copy, so each change below is made twice: in the view for the reply and in the
  // stored object for the record.
  SState state = StateOf(session.Record(), now);
  json_object* stored = HouseState(session.Record());
  CLuckyHouseStore store(*request.db);
  int64_t pool = store.Pool(request.zoneId, lucky.poolStart);
  if (house == Event::kJunior) {
    // The count is already today's, because StateOf gives 0 when the stored day is another one.
    if (state.used >= lucky.juniorFreePerDay) {
      m_Log.Line("%s: uid %lld has used today's %d junior draws", path, uid, lucky.juniorFreePerDay);
      return ApiNames::kCodeLimitReached;
    }
    const int64_t today = m_RecordClock.LocalDay(now);
    if (state.used == 0) state.run += 1;  // the first draw of a day lengthens the run
    state.used += 1;
    state.last = now;
    // The day must be written together with the count and the run, since StateOf trusts those two
    // by comparing this day. With an old day left in place, the next request would read 0 used
    // draws again.
    RecordFields::SetInt(stored, Event::kJuniorDay, today);
    RecordFields::SetInt(stored, Event::kJuniorUsed, state.used);
    RecordFields::SetInt(stored, Event::kJuniorLast, now);
    RecordFields::SetInt(stored, Event::kJuniorRun, state.run);
  } else if (!paid) {
    // Refused before the new time is set, so an early request does not push the next free draw
    // further away.
    if (!SeniorFree(state, now)) {
      m_Log.Line("%s: uid %lld asked a free senior draw %lld s after the last", path, uid,
                 static_cast<long long>(now - state.seniorFreeLast));
      return ApiNames::kCodeWrongState;
    }
    state.seniorFreeLast = now;
    RecordFields::SetInt(stored, Event::kSeniorFreeLast, now);
  } else {
    const int64_t cost = count * lucky.price;
    if (!CEventDraws::TakeCredits(session.Role(), cost)) return ApiNames::kCodeCreditsShort;
    // Rounded down in whole credits: 10 draws at 20 with a share of 15 percent add 200 * 15 / 100
    // = 30. The pool grows before the gifts are drawn, so a jackpot in this series includes the
    // player's own share.
    pool = RecordFields::AddClamped(pool, cost * lucky.poolSharePercent / 100);
  }
  CLuckyHouseStore::SWin win;
  // Name, title and portrait are copied into the win, so the history shows the winner as they were
  // at the draw.
  win.nickname = RecordFields::Text(session.Role(), Record::kNickname);
  win.title = RecordFields::Text(session.Role(), Record::kUserTitle);
  win.avatarUrl = RecordFields::Text(session.Role(), Record::kAvatarUrl);
  CWireWriter won = CWireWriter::Array();
  for (int64_t i = 0; i < count; ++i) {
    const CEventSettings::SGift& gift = CEventDraws::Draw(gifts, m_Random);
    CWireWriter row;
    // The local pool is handed through the whole series, so each gift sees what an earlier jackpot
    // left.
    if (!Give(session, gift, &pool, row)) {
      m_Log.Line("%s: gift %d of house %d cannot be given", path, gift.giftId, house);
      return ApiNames::kCodeWrongState;
    }
    if (gift.top != 0 || gift.giftType == Event::kGiftJackpot) {
      // Taken from the reply row and not from the gift, because for a jackpot just the row knows
      // the amount that was paid.
      win.resId = RecordFields::Int(row.Root(), Event::kResId, 0);
      win.giftType = gift.giftType;
      store.AddWin(request.zoneId, house, request.uid, win, now);
    }
    won.AppendValue(std::move(row));
  }
  if (int code = session.Save()) return code;
  // Stored after the record was saved, so a failed save does not pay out or raise the zone's pool.
  store.SetPool(request.zoneId, pool);
  ReplyHouse(request.reply, house, state, pool, now);
  request.reply.SetValue(Event::kUserGiftList, std::move(won));
  CEventDraws::ReplyBalances(request.reply, session.Role());
  return ApiNames::kCodeOk;
}

int CLuckyHouseHandlers::History(SRequestContext& request) {
  int32_t house = 0;
  if (!ReadHouse(request, &house)) return ApiNames::kCodeInvalidArgument;
  CWireWriter list = CWireWriter::Array();
  // Needs no record session: the wins belong to the zone and the house, not to the caller, and
  // carry the winner's profile themselves.
  for (const CLuckyHouseStore::SWin& win : CLuckyHouseStore(*request.db).Wins(request.zoneId, house)) {
    list.AppendValue(std::move(CWireWriter()
                                   .Set(Event::kNickname, win.nickname)
                                   .Set(Event::kUserTitle, win.title)
                                   .Set(Event::kAvatarUrl, win.avatarUrl)
                                   .SetInt(Event::kResId, win.resId)
                                   .SetInt(Event::kGiftType, win.giftType)));
  }
  request.reply.SetValue(Event::kHistoryList, std::move(list));
  return ApiNames::kCodeOk;
}
