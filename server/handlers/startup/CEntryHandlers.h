#pragma once
// "server/enter" at a zone base: the player's record in that zone (made
// from the new-player record on the first entry, else brought to the server
// clock), the gifts waiting for the player applied to it and sent once, and
// the values the client keeps from the entry. The first entry also plants
// the welcome mails and the welcome gifts, which it gives at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/records/CEntryReply.h"
#include "server/records/CNewPlayerTemplate.h"
#include "server/records/CRecordClock.h"
#include "server/records/CWelcomeMails.h"

class CEntrySettings;
class CHandlerTable;
class CReply;
class CServerClock;
class CServerLog;
class CWelcomeMailSettings;
class CWireWriter;
struct SRequestContext;
struct json_object;

class CEntryHandlers {
 public:
  // Gifts sent with one entry; the rest wait for the next. Rows that cannot
  // be given stay, so more are read than given.
  static constexpr size_t kMaxGiftsPerEntry = 50;
  static constexpr size_t kMaxGiftRowsRead = 200;

  CEntryHandlers(const CEntrySettings& settings, const CWelcomeMailSettings& welcomeMails, const CServerClock& clock,
                 CServerLog& log);
  void AddTo(CHandlerTable& table);
  // Runs at each entry, once the record is brought to the clock and before
  // it is saved and sent: other areas keep what the entry tells them.
  using EntryStep = std::function<void(SRequestContext& request, json_object* record)>;
  void AddEntryStep(EntryStep step) { m_Steps.push_back(std::move(step)); }
  // Runs once the reply is filled from the saved record: values that are
  // the server's, not the record's, join it.
  using ReplyStep = std::function<void(CReply& reply, const json_object* record)>;
  void AddReplyStep(ReplyStep step) { m_ReplySteps.push_back(std::move(step)); }

 private:
  int Enter(SRequestContext& request);
  // Applies the account's pending gifts that fit, deletes their rows and
  // lists them in `sent`; `bytes` is the record's stored size so far.
  void GiveGifts(SRequestContext& request, json_object* record, size_t bytes, CWireWriter& sent);

  const CServerClock& m_Clock;
  CServerLog& m_Log;
  CNewPlayerTemplate m_Template;
  CRecordClock m_RecordClock;
  CEntryReply m_Reply;
  std::vector<std::string> m_WelcomeGifts;
  CWelcomeMails m_WelcomeMails;
  std::vector<EntryStep> m_Steps;
  std::vector<ReplyStep> m_ReplySteps;
};
