/*
 * Lists, requests and ends relations between two players of a zone. Fields are checked before
 * WithRecord opens the asker's record, and CRelationLinks holds the rules and makes or breaks the
 * links. An enemy is linked at once; the other types only leave an application mail, which the
 * mail handlers turn into a link when the target agrees. Successful requests end by refilling the
 * asker's record from the stores, so Fill has to come after the changes.
 */
#include "server/handlers/social/CRelationHandlers.h"

#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRelationLinks.h"
#include "server/records/CSocialLists.h"
#include "server/store/CAccountStore.h"
#include "server/store/CMailStore.h"
#include "server/store/CRelationStore.h"

namespace {

namespace Mail = ApiNames::Mail;
namespace Record = ApiNames::Record;
namespace Relation = ApiNames::Relation;

// The range check relies on the four types being consecutive numbers, 1 to 4. A new type outside
// that span would be refused by all three handlers.
bool ReadType(const CRequestFields& fields, int64_t* type) {
  return fields.IntIn(Relation::kRelationType, Relation::kFriend, Relation::kHirer, type);
}

}  // namespace

void CRelationHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return GetList(r); };
  table.Add(ApiNames::Path::kRelationGetList, entry);
  entry.handler = [this](SRequestContext& r) { return Add(r); };
  table.Add(ApiNames::Path::kRelationAdd, entry);
  entry.handler = [this](SRequestContext& r) { return Remove(r); };
  table.Add(ApiNames::Path::kRelationRemove, entry);
}

// The rows come from the relation store, cut to kMaxRelations, and not from the copy in the
// asker's record, which is refilled afterwards.
int CRelationHandlers::GetList(SRequestContext& request) {
  int64_t type = 0;
  if (!ReadType(request.fields, &type)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kRelationGetList, [&](CRecordSession& session) {
    CWireWriter list = CWireWriter::Array();
    for (const CRelationStore::SEntry& entry :
         CRelationStore(*request.db).List(request.zoneId, request.uid, type, Relation::kMaxRelations)) {
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt(ApiNames::kUid, entry.uid)
                                     .Set(Record::kNickname, entry.nickname)
                                     .Set(Record::kUserTitle, entry.userTitle)
                                     .Set(Record::kAvatarUrl, entry.avatarUrl)
                                     .SetInt(Record::kLevel, entry.level)));
    }
    request.reply.SetValue(Relation::kRelationList, std::move(list));
    CSocialLists(*request.db, request.zoneId, session.Now(), m_Log).Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}

int CRelationHandlers::Add(SRequestContext& request) {
  int64_t type = 0;
  int64_t target = 0;
  const std::string& body = request.fields.Text(Relation::kMailBody);
  // A player cannot relate to himself, and the mail body is measured in bytes even for an enemy,
  // where no mail is sent.
  if (!ReadType(request.fields, &type) || !request.fields.IntIn(Relation::kTargetUid, 1, INT64_MAX, &target) ||
      target == request.uid || body.size() > Mail::kMaxBodyBytes) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kRelationAdd, [&](CRecordSession& session) {
    CAccountStore accounts(*request.db);
    CAccountStore::SAccount targetAccount;
    if (!accounts.FindByUid(target, targetAccount)) {
      m_Log.Line("relation/add: no player %lld", static_cast<long long>(target));
      return ApiNames::kCodeNotFound;
    }
    const int64_t now = session.Now();
    CMailStore mails(*request.db);
    // An application still waiting for its answer blocks another of the same type to the same
    // target in this zone. One of a different type is not held back by this check.
    if (mails.HasOpenApplication(request.uid, target, request.zoneId, type)) return ApiNames::kCodeWrongState;
    CRelationLinks links(*request.db, request.zoneId, now, m_Config.entry.brokeragePrice, m_Log);
    // Run for the applications too, so a relation that is already ruled out never reaches the
    // target's box. Confirm checks again when the answer comes.
    if (int code = links.Check(request.uid, session.Record(), request.uid, target, type)) return code;
    CSocialLists lists(*request.db, request.zoneId, now, m_Log);
    // An enemy needs no consent, so the link is made in this request and no mail is written.
    if (type == Relation::kEnemy) {
      if (int code = links.Make(request.uid, session.Record(), request.uid, target, type)) return code;
    } else {
      CAccountStore::SAccount mine;
      accounts.FindByUid(request.uid, mine);
      CMailStore::SMail application;
      application.zoneId = request.zoneId;
      application.owner = target;
      application.channel = Mail::kChannelRequest;
      application.sender = request.uid;
      application.senderName = mine.nickname;
      application.subject = mine.nickname;
      application.body = body;
      // The type travels in the mail: Confirm reads it back to know which relation to make, and
      // takes a mail without a positive type for no application.
      application.relationType = type;
      application.sent = now;
      mails.Insert(application);
      // The target's stored record is updated after the insert so that its mail copies include the
      // new application.
      if (int code = lists.UpdateStored(target)) return code;
    }
    lists.Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}

int CRelationHandlers::Remove(SRequestContext& request) {
  int64_t type = 0;
  int64_t target = 0;
  if (!ReadType(request.fields, &type) || !request.fields.IntIn(Relation::kTargetUid, 1, INT64_MAX, &target)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kRelationRemove, [&](CRecordSession& session) {
    const int64_t now = session.Now();
    CRelationLinks links(*request.db, request.zoneId, now, m_Config.entry.brokeragePrice, m_Log);
    // The target's account is not looked up first; whether there is an entry to end is left to
    // End, whose code goes back unchanged.
    if (int code = links.End(request.uid, target, type)) return code;
    CSocialLists(*request.db, request.zoneId, now, m_Log).Fill(request.uid, session.Record());
    return ApiNames::kCodeOk;
  });
}
