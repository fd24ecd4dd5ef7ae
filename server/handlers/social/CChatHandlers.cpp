/*
 * Lets clients poll for chat lines and send new ones, with the lines in a shared store and each
 * player's own marks in the zone record. Reading a whole channel touches no record, while polling
 * for news and sending both open a record session and end by saving it. Polling reads and moves a
 * cursor; sending checks the text and partner first, then the pace, then the price, and stores the
 * line only after all of them pass. Every early return comes before the save.
 */
#include "server/handlers/social/CChatHandlers.h"

#include <json-c/json.h>

#include <algorithm>

#include <vector>

#include "GameSystem/src/text/CKeyWordFilter.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CChatSettings.h"
#include "server/rules/CGameRules.h"
#include "server/store/CAccountStore.h"
#include "server/store/CChatStore.h"

namespace {

namespace Chat = ApiNames::Chat;
namespace Record = ApiNames::Record;

// The player's chat marks in the zone's record: the last line id new_list
// handed over, and when the last line was sent (server seconds).
constexpr const char* kCursorKey = "chat_cursor";
constexpr const char* kLastSendKey = "chat_last_send";

// Keeps the store's order of lines; no lines give an array without rows, so the reply field is
// still set.
CWireWriter ChatRows(const std::vector<CChatStore::SLine>& lines) {
  CWireWriter rows = CWireWriter::Array();
  for (const CChatStore::SLine& line : lines) {
    rows.AppendValue(std::move(CWireWriter()
                                   .SetInt(Chat::kChatId, line.id)
                                   .SetInt(Chat::kSendUid, line.sender)
                                   .Set(Chat::kSendNickname, line.nickname)
                                   .Set(Chat::kBody, line.body)
                                   .SetInt(Chat::kSendTime, line.sent)));
  }
  return rows;
}

// The two types are neighbouring numbers, 1 and 2, so one range check admits exactly these.
// Callers rely on it when they treat whatever is not world as private.
bool ReadChatType(const CRequestFields& fields, int64_t* type) {
  return fields.IntIn(Chat::kChatType, Chat::kTypeWorld, Chat::kTypePrivate, type);
}

}  // namespace

// Only references are kept, so all five arguments must outlive this object.
CChatHandlers::CChatHandlers(const CChatSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                             const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Rules(rules), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

// The lambdas capture this object, so it must live as long as the table can call them.
void CChatHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return FullList(r); };
  table.Add(ApiNames::Path::kChatFullList, entry);
  entry.handler = [this](SRequestContext& r) { return NewList(r); };
  table.Add(ApiNames::Path::kChatNewList, entry);
  entry.handler = [this](SRequestContext& r) { return Send(r); };
  table.Add(ApiNames::Path::kChatSend, entry);
}

// Decodes one code point per round and stops at the first bad byte. For example E2 82 AC starts as
// 0x2, becomes 0x82 and then 0x20AC, which passes. An empty text passes too, so Send refuses that
// itself.
bool CChatHandlers::IsCleanUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead == 0) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only start overlong forms of values below 0x80, so leaving them out here
    // spares two-byte sequences a later check. F5 and above would exceed the last code point.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is refused rather than read past it.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Success is 0, which lets callers write the call inside an if and pass any other code on. The
// partner may already be written when a refusal is returned, so use it only after 0.
int CChatHandlers::CheckPartner(SRequestContext& request, const char* field, int64_t* partner) const {
  if (!request.fields.IntIn(field, 1, INT64_MAX, partner) || *partner == request.uid) {
    return ApiNames::kCodeInvalidArgument;
  }
  CAccountStore::SAccount account;
  if (!CAccountStore(*request.db).FindByUid(*partner, account)) {
    m_Log.Line("chat: uid %lld named no player for uid %lld", static_cast<long long>(*partner),
               static_cast<long long>(request.uid));
    return ApiNames::kCodeNotFound;
  }
  return ApiNames::kCodeOk;
}

// Starts from id 0 and leaves the cursor alone, so lines shown here still count as new for
// NewList. In a private request the partner comes from the sender field, whereas Send takes it
// from the target field.
int CChatHandlers::FullList(SRequestContext& request) {
  int64_t type = 0;
  if (!ReadChatType(request.fields, &type)) return ApiNames::kCodeInvalidArgument;
  CChatStore chat(*request.db);
  std::vector<CChatStore::SLine> lines;
  if (type == Chat::kTypeWorld) {
    lines = chat.World(request.zoneId, 0, Chat::kMaxRows);
  } else {
    int64_t partner = 0;
    if (int code = CheckPartner(request, Chat::kSendUid, &partner)) return code;
    lines = chat.Conversation(request.uid, partner, Chat::kMaxRows);
  }
  request.reply.SetValue(Chat::kChatList, ChatRows(lines));
  return ApiNames::kCodeOk;
}

int CChatHandlers::NewList(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kChatNewList)) return code;
  // A player who has never polled has no cursor and starts at 0. One cursor serves both lists
  // because both are filtered by ids of the same store.
  const int64_t cursor = RecordFields::Int(session.Record(), kCursorKey, 0);
  CChatStore chat(*request.db);
  request.reply.SetValue(Chat::kGlobalList, ChatRows(chat.World(request.zoneId, cursor, Chat::kMaxRows)));
  request.reply.SetValue(Chat::kPrivateList, ChatRows(chat.PrivateTo(request.uid, cursor, Chat::kMaxRows)));
  // Takes the store's last id, not the id of the last row returned, so lines of other zones and
  // players are passed over as well. With 80 new world lines the reply holds 50, and the other 30
  // are not offered here again. Reading the lists must come first.
  RecordFields::SetInt(session.Record(), kCursorKey, chat.LastId());
  return session.Save();
}

// Limits the stored count to 0 up to the configured number before using it. With 5 free shouts
// configured, a stored 9 counts as 5 and leaves 4; a negative count is treated as used up.
int CChatHandlers::PayShout(SRequestContext& request, json_object* role) const {
  // The record keeps the free shouts left today (the record clock fills
  // them each day), as the client shows them.
  const int64_t left = std::min<int64_t>(std::max<int64_t>(RecordFields::Int(role, Chat::kGlobalDayCnt, 0), 0),
                                         m_Settings.freeShouts);
  if (left > 0) {
    RecordFields::SetInt(role, Chat::kGlobalDayCnt, left - 1);
  } else {
    const int64_t credits = RecordFields::Int(role, Record::kPoint, 0);
    // Refused before anything is written to the role. Credits equal to the price are enough and
    // leave 0.
    if (credits < m_Settings.shoutPrice) return ApiNames::kCodeCreditsShort;
    RecordFields::SetInt(role, Record::kPoint, credits - m_Settings.shoutPrice);
    // Writes the limited value back, so a negative or excessive stored count does not reach the
    // reply below.
    RecordFields::SetInt(role, Chat::kGlobalDayCnt, 0);
  }
  request.reply.SetInt(Chat::kGlobalDayCnt, RecordFields::Int(role, Chat::kGlobalDayCnt, 0));
  return ApiNames::kCodeOk;
}

int CChatHandlers::Send(SRequestContext& request) {
  int64_t type = 0;
  const std::string& body = request.fields.Text(Chat::kBody);
  // The limit is in bytes, not characters: text of three-byte characters fits 166 of them in 500.
  // The checks run from cheap to costly, and only valid UTF-8 reaches the word filter.
  if (!ReadChatType(request.fields, &type) || body.empty() || body.size() > Chat::kMaxBodyBytes ||
      !IsCleanUtf8(body)) {
    return ApiNames::kCodeInvalidArgument;
  }
  int64_t target = 0;
  if (type == Chat::kTypePrivate) {
    if (int code = CheckPartner(request, Chat::kTargetUid, &target)) return code;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kChatSend)) return code;
  // This one time serves the pace check, the stored line and the new mark, so they cannot
  // disagree.
  const int64_t now = session.Now();
  const int64_t last = RecordFields::Int(session.Record(), kLastSendKey, 0);
  // Whole seconds are compared: after a line at 100, another at 100 is refused and one at 101
  // passes. Zero means nothing was sent yet. World and private lines share the mark.
  if (last > 0 && now - last < 1) return ApiNames::kCodeTooFrequent;
  json_object* role = session.Role();
  // Comes after the pace check so that a line refused as too frequent costs neither a free shout
  // nor credits. Private lines are not charged.
  if (type == Chat::kTypeWorld) {
    if (int code = PayShout(request, role)) return code;
  }
  // Only the masked text is stored; the body as sent goes no further than the filter.
  std::string masked;
  CKeyWordFilter(&m_Rules.Tables(), nullptr).FilterKeyWords(body, &masked);
  CAccountStore::SAccount sender;
  CAccountStore(*request.db).FindByUid(request.uid, sender);
  CChatStore chat(*request.db);
  if (type == Chat::kTypeWorld) {
    chat.AddWorld(request.zoneId, request.uid, sender.nickname, masked, now);
  } else {
    chat.AddPrivate(request.zoneId, request.uid, target, sender.nickname, masked, now);
  }
  // Set on the same record as the payment, so one save keeps both.
  RecordFields::SetInt(session.Record(), kLastSendKey, now);
  request.reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold, 0))
      .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint, 0))
      .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop, 0));
  return session.Save();
}
