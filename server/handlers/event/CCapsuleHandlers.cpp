/*
 * Shows the capsule machine and draws prizes from it. Both handlers open a record session and
 * answer the machine's state through ReplyMachine. Draw checks the fields and the gift list first,
 * then takes the payment or stamps the free draw, puts the prizes into the record and saves once.
 * The reply's prize list and balances are written after the save succeeded, so they show the
 * record as stored.
 */
#include "server/handlers/event/CCapsuleHandlers.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/event/CEventDraws.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CEventSettings.h"
#include "server/rules/CGameRules.h"

namespace {

namespace Event = ApiNames::Event;
namespace Record = ApiNames::Record;


}  // namespace

CCapsuleHandlers::CCapsuleHandlers(const CEventSettings& settings, const CGameRules& rules, CServerRandom& random,
                                   const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Rules(rules), m_Random(random), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

void CCapsuleHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return Info(r); };
  table.Add(ApiNames::Path::kEventCapsuleToyInfo, entry);
  entry.handler = [this](SRequestContext& r) { return Draw(r); };
  table.Add(ApiNames::Path::kEventCapsuleToyDraw, entry);
}

// Reads the last free draw from the role at the time of the call, so after a free draw the client
// gets the new time and can restart its countdown from it.
void CCapsuleHandlers::ReplyMachine(CReply& reply, json_object* role) const {
  const CEventSettings::SCapsule& capsule = m_Settings.capsule;
  CWireWriter gifts = CWireWriter::Array();
  for (const CEventSettings::SGift& gift : capsule.gifts) {
    gifts.AppendValue(std::move(CWireWriter().SetInt(Event::kResId, gift.resId).SetInt(Event::kCnt, gift.count)));
  }
  reply.SetValue(Event::kTopGiftList, std::move(gifts))
      .SetInt(Event::kFreeUseTime, RecordFields::Int(role, Record::kCapsuleToyFreeUseTime, 0))
      .SetInt(Event::kFreeInterval, capsule.intervalSeconds)
      .SetInt(Event::kPayPoint, capsule.price);
}

int CCapsuleHandlers::Info(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kEventCapsuleToyInfo)) return code;
  ReplyMachine(request.reply, session.Role());
  return ApiNames::kCodeOk;
}

int CCapsuleHandlers::Draw(SRequestContext& request) {
  const char* path = ApiNames::Path::kEventCapsuleToyDraw;
  const long long uid = static_cast<long long>(request.uid);
  const CEventSettings::SCapsule& capsule = m_Settings.capsule;
  int64_t free = 0;
  int64_t count = 1;
  // A free draw leaves the count at 1 without reading the count field. For a paid draw the range
  // check admits 0, but IsDrawCount then refuses whatever is not in the allowed list.
  if (!request.fields.IntIn(Event::kFreeDraw, 0, 1, &free) ||
      (free == 0 && (!request.fields.IntIn(Event::kDrawCnt, 0, CEventDraws::kMaxField, &count) || !CEventDraws::IsDrawCount(count)))) {
    return ApiNames::kCodeInvalidArgument;
  }
  // Checked before the session is opened, since picking by weight needs at least one gift.
  if (capsule.gifts.empty()) {
    m_Log.Line("%s: the machine holds nothing", path);
    return ApiNames::kCodeWrongState;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(path)) return code;
  json_object* role = session.Role();
  const int64_t now = session.Now();
  if (free != 0) {
    const int64_t last = RecordFields::Int(role, Record::kCapsuleToyFreeUseTime, 0);
    // One second of slack is allowed: with an interval of 3600, a draw 3599 seconds after the last
    // passes and one after 3598 is refused. The cast keeps the subtraction in 64 bits.
    if (now - last < static_cast<int64_t>(capsule.intervalSeconds) - 1) {
      m_Log.Line("%s: uid %lld asked a free draw %lld s after the last", path, uid, static_cast<long long>(now - last));
      return ApiNames::kCodeWrongState;
    }
    RecordFields::SetInt(role, Record::kCapsuleToyFreeUseTime, now);
  } else if (!CEventDraws::TakeCredits(role, count * capsule.price)) {
    return ApiNames::kCodeCreditsShort;
  }
  CWireWriter drawn = CWireWriter::Array();
  for (int64_t i = 0; i < count; ++i) {
    const CEventSettings::SGift& gift = CEventDraws::Draw(capsule.gifts, m_Random);
    int64_t userItemId = -1;
    // Prizes go into the session's record one by one. A failure returns before Save, which comes
    // after the last prize, so payment and prizes are saved together.
    if (!CEventDraws::GiveMerchandise(m_Rules.Tables(), session.Record(), now, gift.resId, gift.count, &userItemId)) {
      m_Log.Line("%s: merchandise %d cannot be given", path, gift.resId);
      return ApiNames::kCodeWrongState;
    }
    drawn.AppendValue(std::move(CWireWriter()
                                    .SetInt(Event::kResId, gift.resId)
                                    .SetInt(Event::kCnt, gift.count)
                                    .SetInt(Event::kUserPropId, userItemId)));
  }
  if (int code = session.Save()) return code;
  request.reply.SetValue(Event::kDrawGiftList, std::move(drawn));
  ReplyMachine(request.reply, role);
  CEventDraws::ReplyBalances(request.reply, role);
  return ApiNames::kCodeOk;
}
