/*
 * Serves a player's mail boxes. Request fields are checked first, then the work runs inside
 * WithRecord, whose session supplies the time and the asker's record. The mails are rows of
 * CMailStore and the player records carry copies, so a handler that changes rows does so before
 * CSocialLists refills the copies. A mail put in another player's box also refreshes that player's
 * stored record through UpdateStored. Applications that the relation handlers leave in the request
 * box are answered here, and an agreement becomes a relation through CRelationLinks.
 */
#include "server/handlers/social/CMailHandlers.h"

#include <json-c/json.h>

#include <string>

#include "GameSystem/src/text/CKeyWordFilter.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRelationLinks.h"
#include "server/rules/CGameRules.h"
#include "server/records/CSocialLists.h"
#include "server/records/RecordFields.h"
#include "server/store/CAccountStore.h"
#include "server/store/CMailStore.h"

namespace {

namespace Mail = ApiNames::Mail;
namespace Record = ApiNames::Record;

// Exact match with one of the three box names. List, OwnMail and Delete turn any other text away
// as an invalid argument before it is used in a query.
bool KnownChannel(const std::string& channel) {
  return channel == Mail::kChannelSystem || channel == Mail::kChannelUser || channel == Mail::kChannelRequest;
}

// The application's refusal, in the applicant's system box.
constexpr const char* kRefusalSubject = "Application refused";
// Begins with a space because Confirm puts the refuser's nickname straight in front: "Fox" gives
// "Fox refused your application."
constexpr const char* kRefusalBody = " refused your application.";

// An unknown uid gives an empty text rather than an error, so a mail can be written with a blank
// sender name.
std::string Nickname(CDatabase& db, int64_t uid) {
  CAccountStore::SAccount account;
  return CAccountStore(db).FindByUid(uid, account) ? account.nickname : std::string();
}

}  // namespace

// The lambdas hold `this`, so this object has to outlive the table's use of them.
void CMailHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return List(r); };
  table.Add(ApiNames::Path::kMailList, entry);
  entry.handler = [this](SRequestContext& r) { return Detail(r); };
  table.Add(ApiNames::Path::kMailDetail, entry);
  entry.handler = [this](SRequestContext& r) { return Delete(r); };
  table.Add(ApiNames::Path::kMailDelete, entry);
  entry.handler = [this](SRequestContext& r) { return Confirm(r); };
  table.Add(ApiNames::Path::kMailConfirmReq, entry);
  entry.handler = [this](SRequestContext& r) { return Send(r); };
  table.Add(ApiNames::Path::kMailSend, entry);
}

// Detail and Delete rely on this ownership check: the row must belong to the asker, to the
// request's zone and to the box the request names. A mail of another player or zone gets the same
// kCodeNotFound as an id that does not exist, so the reply does not tell the two apart. Only the
// id is handed back, which is why both callers load the row again.
int CMailHandlers::OwnMail(SRequestContext& request, int64_t* id) {
  const std::string& channel = request.fields.Text(Mail::kMailChannel);
  if (!KnownChannel(channel) || !request.fields.IntIn(Mail::kMailId, 1, INT64_MAX, id)) {
    return ApiNames::kCodeInvalidArgument;
  }
  CMailStore::SMail mail;
  if (!CMailStore(*request.db).Find(*id, mail) || mail.owner != request.uid || mail.zoneId != request.zoneId ||
      mail.channel != channel) {
    m_Log.Line("mail: %lld is no mail of uid %lld's %s box", static_cast<long long>(*id),
               static_cast<long long>(request.uid), channel.c_str());
    return ApiNames::kCodeNotFound;
  }
  return ApiNames::kCodeOk;
}

// Listing leaves the read flags as they are; Detail is what sets them. The rows stop at kMaxMails,
// while the unread counts come from their own query over the zone, so they are not a tally of the
// rows listed.
int CMailHandlers::List(SRequestContext& request) {
  const std::string& channel = request.fields.Text(Mail::kMailChannel);
  if (!KnownChannel(channel)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kMailList, [&](CRecordSession& session) {
    CWireWriter list = CWireWriter::Array();
    for (const CMailStore::SMail& mail : CMailStore(*request.db).Box(request.uid, request.zoneId, channel, Mail::kMaxMails)) {
      // One stored name goes out under both the nickname key and the name key. The body is left
      // out and is fetched by mail/detail.
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt(Mail::kMailId, mail.id)
                                     .SetInt(Mail::kMailType, mail.relationType)
                                     .Set(Mail::kSenderNickname, mail.senderName)
                                     .Set(Mail::kSenderName, mail.senderName)
                                     .SetInt(Mail::kSenderUid, mail.sender)
                                     .Set(Mail::kSubject, mail.subject)
                                     .SetInt(Mail::kRead, mail.read ? 1 : 0)
                                     .SetInt(Mail::kResult, mail.result)
                                     .SetInt(Mail::kSendTime, mail.sent)));
    }
    request.reply.SetValue(Mail::kMailList, std::move(list));
    const CMailStore::SUnread unread = CMailStore(*request.db).Unread(request.uid, request.zoneId);
    request.reply.SetValue(Mail::kMailUnread, std::move(CWireWriter()
                                                            .SetInt(Record::kSysCnt, unread.system)
                                                            .SetInt(Record::kUserCnt, unread.user)
                                                            .SetInt(Record::kReqCnt, unread.request)));
    CSocialLists(*request.db, request.zoneId, session.Now(), m_Log).Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}

int CMailHandlers::Detail(SRequestContext& request) {
  return WithRecord(request, ApiNames::Path::kMailDetail, [&](CRecordSession& session) {
    int64_t id = 0;
    // A non-zero code ends the lambda at once; this form depends on kCodeOk being zero.
    if (int code = OwnMail(request, &id)) return code;
    CMailStore mails(*request.db);
    CMailStore::SMail mail;
    mails.Find(id, mail);
    // Marked before Fill below, so the record's copies are built from a row that already counts as
    // read.
    mails.MarkRead(id);
    request.reply.Set(Mail::kMailBody, mail.body);
    CSocialLists(*request.db, request.zoneId, session.Now(), m_Log).Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}

int CMailHandlers::Delete(SRequestContext& request) {
  int64_t all = 0;
  const std::string& channel = request.fields.Text(Mail::kMailChannel);
  if (!KnownChannel(channel) || !request.fields.IntIn(Mail::kDeleteAll, 0, 1, &all)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kMailDelete, [&](CRecordSession& session) {
    CMailStore mails(*request.db);
    // Deleting the whole box reads no mail id, so one sent along with it is ignored.
    if (all == 1) {
      mails.DeleteAnswered(request.uid, request.zoneId, channel);
    } else {
      int64_t id = 0;
      if (int code = OwnMail(request, &id)) return code;
      CMailStore::SMail mail;
      mails.Find(id, mail);
      // A relation type above 0 marks an application. One of type 1 that is still open gets
      // kCodeWrongState; once answered, its result is no longer kResultOpen and the same request
      // deletes it.
      if (mail.relationType > 0 && mail.result == Mail::kResultOpen) return ApiNames::kCodeWrongState;
      mails.Delete(id);
    }
    CSocialLists(*request.db, request.zoneId, session.Now(), m_Log).Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}

// Here mail.sender is the applicant and request.uid the player who answers. Agreeing links the
// two, refusing sends a system mail back, and both ways end with the answering player's record
// refilled.
int CMailHandlers::Confirm(SRequestContext& request) {
  int64_t result = 0;
  int64_t id = 0;
  if (!request.fields.IntIn(Mail::kResult, Mail::kResultAgree, Mail::kResultRefuse, &result) ||
      !request.fields.IntIn(Mail::kMailId, 1, INT64_MAX, &id)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kMailConfirmReq, [&](CRecordSession& session) {
    CMailStore mails(*request.db);
    CMailStore::SMail mail;
    // OwnMail does not fit here because this request names no channel: the box is fixed to the
    // request box, and the row must also carry a relation type.
    if (!mails.Find(id, mail) || mail.owner != request.uid || mail.zoneId != request.zoneId ||
        mail.channel != Mail::kChannelRequest || mail.relationType <= 0) {
      m_Log.Line("mail/confirm_req: %lld is no application to uid %lld", static_cast<long long>(id),
                 static_cast<long long>(request.uid));
      return ApiNames::kCodeNotFound;
    }
    // An application is answered once. The first answer replaces kResultOpen, so a repeat stops
    // here before a second link or refusal mail is made.
    if (mail.result != Mail::kResultOpen) return ApiNames::kCodeWrongState;
    const int64_t now = session.Now();
    CSocialLists lists(*request.db, request.zoneId, now, m_Log);
    mails.SetResult(id, result);
    if (result == Mail::kResultAgree) {
      CRelationLinks links(*request.db, request.zoneId, now, m_Config.entry.brokeragePrice, m_Log);
      // The applicant stays first and the answering player second, the same order relation/add
      // used, although the record in hand is now the answering player's. The check is made again
      // because relations may have changed while the application waited.
      if (int code = links.Check(request.uid, session.Record(), mail.sender, request.uid, mail.relationType)) return code;
      if (int code = links.Make(request.uid, session.Record(), mail.sender, request.uid, mail.relationType)) return code;
    } else {
      CMailStore::SMail refusal;
      refusal.zoneId = request.zoneId;
      refusal.owner = mail.sender;
      refusal.channel = Mail::kChannelSystem;
      refusal.senderName = Nickname(*request.db, request.uid);
      refusal.subject = kRefusalSubject;
      refusal.body = refusal.senderName + kRefusalBody;
      refusal.sent = now;
      mails.Insert(refusal);
      // The applicant's record is not the one this session holds, so its stored copy is brought up
      // to date separately, after the refusal has been inserted.
      if (int code = lists.UpdateStored(mail.sender)) return code;
    }
    lists.Fill(request.uid, session.Record());
    // Read only after Make, so that a hire paid by the answering player shows in the balances sent
    // back.
    json_object* role = session.Role();
    request.reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold))
        .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint))
        .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop));
    return ApiNames::kCodeOk;
  });
}

int CMailHandlers::Send(SRequestContext& request) {
  const std::string& nickname = request.fields.Text(Mail::kDestNickname);
  const std::string& subject = request.fields.Text(Mail::kSubject);
  const std::string& body = request.fields.Text(Mail::kBody);
  int64_t destUid = 0;
  // The uid is optional, but one that is present must be a number. Zero and negative values pass
  // here and count as not given further down.
  if (request.fields.Has(Mail::kDestUid) && !request.fields.IntIn(Mail::kDestUid, INT64_MIN, INT64_MAX, &destUid)) {
    return ApiNames::kCodeInvalidArgument;
  }
  // The client masks the listed words too, but a mail is only as clean as
  // what the server stores.
  const CKeyWordFilter filter(&m_Rules.Tables(), nullptr);
  std::string maskedSubject;
  std::string maskedBody;
  filter.FilterKeyWords(subject, &maskedSubject);
  filter.FilterKeyWords(body, &maskedBody);
  // The limits apply to the masked texts, since those are what is stored, and they count bytes: a
  // character of three UTF-8 bytes uses up three.
  if (maskedSubject.size() > Mail::kMaxSubjectBytes || maskedBody.size() > Mail::kMaxBodyBytes) {
    m_Log.Line("mail/send: subject of %zu or body of %zu bytes refused", maskedSubject.size(), maskedBody.size());
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kMailSend, [&](CRecordSession& session) {
    // By nickname (any uid given must be its own), or by uid alone.
    int64_t owner = 0;
    // With a nickname that belongs to uid 5, a given uid of 5 or 0 finds player 5, while a uid of
    // 7 resets the owner to 0 and ends in kCodeNotFound.
    if (!nickname.empty()) {
      owner = CAccountStore(*request.db).NicknameOwner(nickname);
      if (destUid > 0 && destUid != owner) owner = 0;
    } else if (destUid > 0) {
      CAccountStore::SAccount account;
      if (CAccountStore(*request.db).FindByUid(destUid, account)) owner = destUid;
    }
    if (owner == 0) {
      m_Log.Line("mail/send: no player %lld of that nickname", static_cast<long long>(destUid));
      return ApiNames::kCodeNotFound;
    }
    CMailStore mails(*request.db);
    const int64_t now = session.Now();
    // Counts the asker's mails of the last 60 seconds before the new one is inserted: with nine
    // the tenth goes out, with ten the next is refused.
    if (mails.SentSince(request.uid, now - 60) >= kMailsPerMinute) return ApiNames::kCodeTooFrequent;
    CMailStore::SMail mail;
    mail.zoneId = request.zoneId;
    mail.owner = owner;
    mail.channel = Mail::kChannelUser;
    mail.sender = request.uid;
    mail.senderName = Nickname(*request.db, request.uid);
    mail.subject = maskedSubject;
    mail.body = maskedBody;
    mail.sent = now;
    mails.Insert(mail);
    CSocialLists lists(*request.db, request.zoneId, now, m_Log);
    // A mail to oneself needs no separate update, because Fill below rebuilds the asker's own
    // record after the insert.
    if (owner != request.uid) {
      if (int code = lists.UpdateStored(owner)) return code;
    }
    lists.Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}
