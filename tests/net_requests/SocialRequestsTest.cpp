// Mail and relations through the client's own classes against the real
// server, with two guests (the server gives uids past 2^32, so every uid
// here is one a 32-bit read would cut). Refusals leave the stored record
// as it was.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RecordRequestBed.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/requests/mail/CGameHttp_Mail_Delete.h"
#include "net/requests/mail/CGameHttp_Mail_Get.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/requests/mail/CGameHttp_Mail_SendMessage.h"
#include "net/requests/mail/CGameHttp_Mail_UserReqConfirm.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Delete_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "server/handlers/social/CMailHandlers.h"
#include "server/store/CAccountStore.h"
#include "server/store/CMailStore.h"
#include "server/store/CRelationStore.h"
#include "support/CServerContentCopy.h"

namespace {

namespace Mail = ApiNames::Mail;
namespace Relation = ApiNames::Relation;
namespace Record = ApiNames::Record;

// This is 2^32. SetUp hands out uids above it, so a cut is visible: 4294967298 read as 32 bits
// would be 2, a uid that belongs to nobody here.
constexpr int64_t kPast32Bits = 4294967296LL;
constexpr const char* kFarDevice = "device-far";
constexpr const char* kMyNickname = "Gale";
constexpr const char* kFarNickname = "Far";

// Holds what a back login needs to become that player again. The client has one current account at
// a time, so a test that needs the other side changes seats through SitAs.
struct SSeat {
  std::string device;
  std::string userName;
  std::string token;
};

std::string RowText(cocos2d::CCArray* list, unsigned int index, const char* key) {
  if (list == nullptr || index >= list->count()) return "<none>";
  auto* row = dynamic_cast<cocos2d::CCDictionary*>(list->objectAtIndex(index));
  auto* value = row == nullptr ? nullptr : dynamic_cast<cocos2d::CCString*>(row->objectForKey(key));
  return value == nullptr ? "<none>" : value->getCString();
}

// One client plays both guests in turn. Helpers named for a request fill its shared instance and
// return the server's code; Write and AddMail put state into the store without a request. Results
// are then read in two places: Mine() is the client's record, changed by dispatched replies, while
// StoredOf and StoredRelations read what the server keeps.
class SocialRequestsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    // The boxes' counts and rows are under test: new players get no
    // welcome mails.
    std::string error;
    ASSERT_TRUE(m_Content.MakeWithoutWelcomeMails(ZORVO_SERVER_CONTENT, &error)) << error;
    // Named before the base set-up runs, so that the content without welcome mails is already in
    // place by then.
    m_strServerContent = m_Content.Folder();
    RecordRequestBed::SetUp();
    // A fatal assertion leaves just the function it stands in, so a failed base set-up has to be
    // tested for here before its results are used.
    if (HasFatalFailure()) return;
    g_AccountInfo.m_nZoneId = kZone;
    // My uid and login values are taken before the other guest logs in, because from then on Uid()
    // gives his.
    m_nMine = Uid();
    const SLoginValues mine = CGameHttp_Account_Register::GetSharedInstance()->GetLoginValues();
    m_Mine = {kDevice, mine.m_strUserName, mine.m_strLoginToken};
    // The other player enters once, so that he has a record in the zone.
    const SLoginValues far = LogInGuest(kFarDevice, SendAndDeliver);
    // LogInGuest returns a value and so cannot use fatal assertions itself. HasFailure also
    // catches the non-fatal ones.
    if (HasFailure()) return;
    m_nFar = Uid();
    m_Far = {kFarDevice, far.m_strUserName, far.m_strLoginToken};
    Enter();
    // The tests compare these names and titles with rows and relations from the server, for
    // example "Scout" on a friend and "Gale" as the sender of a notice.
    Write([this](CDatabase& db) {
      CAccountStore accounts(db);
      accounts.SetProfile(m_nMine, kMyNickname, "Captain");
      accounts.SetProfile(m_nFar, kFarNickname, "Scout");
      return true;
    });
    // The Enter() above was for the other player. Without this change of seat the tests would
    // start with his record as Mine().
    SitAs(m_Mine);
  }

  // A failed commit ends Write but not its caller, since ASSERT_EQ returns from this function
  // alone.
  void Write(const std::function<bool(CDatabase&)>& work) {
    std::string error;
    ASSERT_EQ(Server().Store().Write(work, error), CStore::COMMITTED) << error;
  }

  // Logs the seat's account in again and enters the zone: my record
  // becomes that player's.
  void SitAs(SSeat& seat) {
    CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
    back->SetDeviceUniqueId(seat.device);
    back->SetAccountType(0);
    back->SetUserName(seat.userName);
    back->SetLoginToken(seat.token);
    ASSERT_TRUE(SendAndDeliver(back));
    ASSERT_EQ(back->GetCode(), ApiNames::kCodeOk) << back->GetMsg();
    // The login changes the account, and the entry that follows brings the record and the unread
    // counts of the player now seated.
    Enter();
  }

  // A value of my stored record's role; mine follows.
  void SetMyRole(const char* key, int64_t value) {
    EditStoredRecord([key, value](json_object* record) {
      json_object* role = nullptr;
      // The role is borrowed from the record and must not be released here. The add below replaces
      // an existing value under the key and takes ownership of the new number.
      json_object_object_get_ex(record, Record::kRoleInfo, &role);
      json_object_object_add(role, key, json_object_new_int64(value));
    });
  }

  // The stored record of a player, read.
  CWireReader::JsonPtr StoredOf(int64_t uid) {
    std::string body;
    // The check is non-fatal because this function returns a value. The result may therefore be
    // empty, and StoredRelations tests it before reading.
    EXPECT_TRUE(CRecordStore(Server().Store().Connection()).Find(uid, kZone, body));
    return CWireReader::Parse(body);
  }

  // Puts a mail straight into the owner's box, past the checks and the rate limit of the send
  // request. Plain mails pass 0 as relationType; applications pass the relation that the sender
  // would have towards the owner.
  int64_t AddMail(int64_t owner, const char* channel, int64_t sender, int64_t relationType) {
    int64_t id = 0;
    Write([&](CDatabase& db) {
      CMailStore::SMail mail;
      mail.zoneId = kZone;
      mail.owner = owner;
      mail.channel = channel;
      mail.sender = sender;
      mail.senderName = sender == m_nFar ? kFarNickname : kMyNickname;
      mail.subject = "Hello";
      mail.body = "A body";
      mail.relationType = relationType;
      // The time is the server's, not the machine's, because tests can move that clock forward.
      mail.sent = Server().Clock().NowSeconds();
      id = CMailStore(db).Insert(mail);
      return true;
    });
    return id;
  }

  // The rows stay with the shared request, so callers ask GetMailList() again after each listing.
  int ListBox(const char* channel) {
    CGameHttp_Mail_ListGet* list = CGameHttp_Mail_ListGet::GetSharedInstance();
    list->SetMailChannel(channel);
    return Send(list);
  }

  // A uid of 0 or an empty nickname leaves that way of addressing out. With both given they must
  // name the same player. All four values are set on each call because the shared request keeps
  // those of the call before.
  int SendMail(int64_t uid, const std::string& nickname, const std::string& subject, const std::string& body) {
    CGameHttp_Mail_SendMessage* send = CGameHttp_Mail_SendMessage::GetSharedInstance();
    send->SetDestUid(uid);
    send->SetDestNickname(nickname);
    send->SetSubject(subject);
    send->SetBody(body);
    return Send(send);
  }

  // Whether this asks or acts depends on the type: a friend request becomes a mail that waits for
  // an answer, while an enemy is recorded at once.
  int AddRelation(int32_t type, int64_t target) {
    CGameHttp_Build_Relation* add = CGameHttp_Build_Relation::GetSharedInstance();
    add->SetRelationType(type);
    add->SetTargetUid(target);
    add->SetMailBody("Be my friend");
    return Send(add);
  }

  int Confirm(int64_t mailId, int32_t result) {
    CGameHttp_Mail_UserReqConfirm* confirm = CGameHttp_Mail_UserReqConfirm::GetSharedInstance();
    // Mail ids travel as 32 bits here, unlike uids, so the cast holds for ids up to 2147483647.
    confirm->SetMailId(static_cast<int32_t>(mailId));
    confirm->SetResult(result);
    return Send(confirm);
  }

  // The relations are not returned: the dispatched reply replaces those of this type in Mine(),
  // where MyRelations reads them.
  int GetList(int32_t type) {
    CGameHttp_Get_Relation_List* list = CGameHttp_Get_Relation_List::GetSharedInstance();
    list->SetRelationType(type);
    return Send(list);
  }

  std::vector<SWebSaveRelationInfo> MyRelations(int32_t type) {
    std::vector<SWebSaveRelationInfo> relations;
    Mine()->GetRelations(type, &relations);
    return relations;
  }

  // The uids of a type in a stored record's "relation_list".
  std::vector<int64_t> StoredRelations(int64_t uid, int32_t type) {
    std::vector<int64_t> uids;
    CWireReader::JsonPtr record = StoredOf(uid);
    json_object* list = nullptr;
    // A record without the list counts as a player without relations.
    if (!record || !json_object_object_get_ex(record.get(), Record::kRelationList, &list)) return uids;
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      json_object* value = nullptr;
      json_object_object_get_ex(entry, Record::kRelationType, &value);
      // json-c reads a missing value as 0, which is no valid relation type, so an entry without a
      // type is passed over.
      if (json_object_get_int64(value) != type) continue;
      json_object_object_get_ex(entry, ApiNames::kUid, &value);
      uids.push_back(json_object_get_int64(value));
    }
    return uids;
  }

  CServerContentCopy m_Content;
  // Both uids stay fixed through a test, whoever is seated. Mine() does not: after SitAs(m_Far) it
  // is the other player's record, while m_nMine is still my uid.
  int64_t m_nMine = 0;
  int64_t m_nFar = 0;
  SSeat m_Mine;
  SSeat m_Far;
};

// The application is sent from his seat and answered from mine, because an answer is given by the
// owner of the mail. One agreement then has to show in both players' records.
TEST_F(SocialRequestsTest, FriendshipAppliedInMailAndAgreedHoldsBothSides) {
  ASSERT_GT(m_nMine, kPast32Bits);
  ASSERT_GT(m_nFar, kPast32Bits);
  SitAs(m_Far);
  ASSERT_EQ(AddRelation(Relation::kFriend, m_nMine), ApiNames::kCodeOk);
  // No application twice.
  EXPECT_EQ(AddRelation(Relation::kFriend, m_nMine), ApiNames::kCodeWrongState);

  SitAs(m_Mine);
  // No box has been listed yet, so this count came with the entry. It being 1 also shows that the
  // refused second application left no mail.
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nRequest, 1);
  ASSERT_EQ(ListBox(Mail::kChannelRequest), ApiNames::kCodeOk);
  cocos2d::CCArray* rows = CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->count(), 1u);
  EXPECT_EQ(RowText(rows, 0, Mail::kSenderUid), std::to_string(m_nFar));
  EXPECT_EQ(RowText(rows, 0, Mail::kSenderNickname), kFarNickname);
  EXPECT_EQ(RowText(rows, 0, Mail::kMailType), "1");
  // The application is still unanswered, which is the state that Confirm below needs.
  EXPECT_EQ(RowText(rows, 0, Mail::kResult), "0");
  const int64_t id = std::stoll(RowText(rows, 0, Mail::kMailId));

  ASSERT_EQ(Confirm(id, Mail::kResultAgree), ApiNames::kCodeOk);
  // An application can be answered once. The second agreement finds it closed, so the friendship
  // is not made twice.
  EXPECT_EQ(Confirm(id, Mail::kResultAgree), ApiNames::kCodeWrongState);
  ASSERT_EQ(GetList(Relation::kFriend), ApiNames::kCodeOk);
  std::vector<SWebSaveRelationInfo> friends = MyRelations(Relation::kFriend);
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].m_nUid, m_nFar);
  EXPECT_EQ(friends[0].m_sNickname, kFarNickname);
  // The title comes from the profile written in SetUp, not from anything in the application.
  EXPECT_EQ(friends[0].m_sTitle, "Scout");

  // The other side: his entry record already holds me, as does his list.
  SitAs(m_Far);
  friends = MyRelations(Relation::kFriend);
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].m_nUid, m_nMine);
  ASSERT_EQ(GetList(Relation::kFriend), ApiNames::kCodeOk);
  // Still one friend after the entry and the list have both delivered him: the list replaces and
  // does not append.
  ASSERT_EQ(MyRelations(Relation::kFriend).size(), 1u);

  // Ending it takes both sides; a second time there is nothing to end.
  CGameHttp_Delete_Relation* remove = CGameHttp_Delete_Relation::GetSharedInstance();
  remove->SetRelationType(Relation::kFriend);
  remove->SetTargetUid(m_nMine);
  ASSERT_EQ(Send(remove), ApiNames::kCodeOk);
  // The same request goes out again with its values unchanged.
  EXPECT_EQ(Send(remove), ApiNames::kCodeNotFound);
  // He alone asked for the end, yet my stored record has to lose him too.
  EXPECT_TRUE(StoredRelations(m_nFar, Relation::kFriend).empty());
  EXPECT_TRUE(StoredRelations(m_nMine, Relation::kFriend).empty());
  ASSERT_EQ(GetList(Relation::kFriend), ApiNames::kCodeOk);
  EXPECT_TRUE(MyRelations(Relation::kFriend).empty());
}

TEST_F(SocialRequestsTest, RefusedApplicationMailsTheApplicant) {
  // Writing the application directly lets the test begin in my seat with an open mail to answer.
  const int64_t id = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kFriend);
  ASSERT_EQ(Confirm(id, Mail::kResultRefuse), ApiNames::kCodeOk);
  EXPECT_TRUE(StoredRelations(m_nMine, Relation::kFriend).empty());
  SitAs(m_Far);
  // The refusal is told in the applicant's system box, not in his request box, and names the
  // refuser as the sender.
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nSystem, 1);
  ASSERT_EQ(ListBox(Mail::kChannelSystem), ApiNames::kCodeOk);
  cocos2d::CCArray* rows = CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList();
  EXPECT_EQ(RowText(rows, 0, Mail::kSenderName), kMyNickname);
  EXPECT_TRUE(MyRelations(Relation::kFriend).empty());
}

TEST_F(SocialRequestsTest, AnEnemyIsMadeAtOnceWithTheWholeUid) {
  ASSERT_EQ(AddRelation(Relation::kEnemy, m_nFar), ApiNames::kCodeOk);
  ASSERT_EQ(GetList(Relation::kEnemy), ApiNames::kCodeOk);
  const std::vector<SWebSaveRelationInfo> enemies = MyRelations(Relation::kEnemy);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].m_nUid, m_nFar);
  // Braces with one value make a list holding that uid, so the comparison demands exactly one
  // entry with all its bits.
  EXPECT_EQ(StoredRelations(m_nMine, Relation::kEnemy), std::vector<int64_t>{m_nFar});
  // Only in my lists: he was not asked.
  EXPECT_TRUE(StoredRelations(m_nFar, Relation::kEnemy).empty());
}

TEST_F(SocialRequestsTest, AHireIsPaidByTheHirerWithTheBalancesOfTheReply) {
  // Set before the answer, since the price is taken on agreement: 150 - 100 leaves 50.
  SetMyRole(Record::kPoint, 150);
  // He applies to be my bodyguard at the default price of 100.
  const int64_t id = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kBodyguard);
  ASSERT_EQ(Confirm(id, Mail::kResultAgree), ApiNames::kCodeOk);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), 50);
  // No entry or list comes between the answer and this line, so the client's 50 was brought by the
  // confirm reply itself.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 50);
  EXPECT_EQ(StoredRelations(m_nMine, Relation::kBodyguard), std::vector<int64_t>{m_nFar});
  EXPECT_EQ(StoredRelations(m_nFar, Relation::kHirer), std::vector<int64_t>{m_nMine});
  ASSERT_EQ(GetList(Relation::kBodyguard), ApiNames::kCodeOk);
  ASSERT_EQ(MyRelations(Relation::kBodyguard).size(), 1u);
}

TEST_F(SocialRequestsTest, MailIsReadAndDeletedInItsOwnBox) {
  ASSERT_EQ(SendMail(m_nFar, kFarNickname, "Subject", "Line one"), ApiNames::kCodeOk);
  // Unused until the end of the test, where it has to outlast the delete-all of its box.
  const int64_t open = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kFriend);
  SitAs(m_Far);
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nUser, 1);
  ASSERT_EQ(ListBox(Mail::kChannelUser), ApiNames::kCodeOk);
  cocos2d::CCArray* rows = CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList();
  ASSERT_EQ(rows->count(), 1u);
  EXPECT_EQ(RowText(rows, 0, Mail::kSenderUid), std::to_string(m_nMine));
  EXPECT_EQ(RowText(rows, 0, Mail::kRead), "0");
  const int32_t id = std::stoi(RowText(rows, 0, Mail::kMailId));

  CGameHttp_Mail_Get* detail = CGameHttp_Mail_Get::GetSharedInstance();
  detail->SetMailChannel(Mail::kChannelUser);
  detail->SetMailId(id);
  // Fetching the detail is what marks the mail as read: the row goes from "0" to "1" and the
  // unread count from 1 to 0.
  ASSERT_EQ(Send(detail), ApiNames::kCodeOk);
  EXPECT_EQ(detail->GetMailBody(), "Line one");
  ASSERT_EQ(ListBox(Mail::kChannelUser), ApiNames::kCodeOk);
  EXPECT_EQ(RowText(CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList(), 0, Mail::kRead), "1");
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nUser, 0);

  CGameHttp_Mail_Delete* remove = CGameHttp_Mail_Delete::GetSharedInstance();
  remove->SetMailChannel(Mail::kChannelUser);
  // The delete request takes the id as text, whereas the detail request above takes a number.
  remove->SetMailId(std::to_string(id));
  remove->SetDeleteAll(0);
  ASSERT_EQ(Send(remove), ApiNames::kCodeOk);
  ASSERT_EQ(ListBox(Mail::kChannelUser), ApiNames::kCodeOk);
  EXPECT_EQ(CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList()->count(), 0u);

  // Delete-all keeps the unanswered application, not the answered one.
  SitAs(m_Mine);
  const int64_t answered = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kEnemy);
  // Marks the mail as answered without going through Confirm, so no notice or relation comes of
  // it.
  Write([answered](CDatabase& db) {
    CMailStore(db).SetResult(answered, Mail::kResultRefuse);
    return true;
  });
  remove->SetMailChannel(Mail::kChannelRequest);
  // The id from the earlier delete is still in the shared request. With delete-all the channel
  // decides, and the id does not narrow it.
  remove->SetDeleteAll(1);
  ASSERT_EQ(Send(remove), ApiNames::kCodeOk);
  ASSERT_EQ(ListBox(Mail::kChannelRequest), ApiNames::kCodeOk);
  rows = CGameHttp_Mail_ListGet::GetSharedInstance()->GetMailList();
  ASSERT_EQ(rows->count(), 1u);
  EXPECT_EQ(RowText(rows, 0, Mail::kMailId), std::to_string(open));
}

TEST_F(SocialRequestsTest, MailNeedsTheNicknameAndKeepsToTenAMinute) {
  EXPECT_EQ(SendMail(m_nFar, "Nobody", "Hi", "There"), ApiNames::kCodeNotFound);
  // My nickname exists but belongs to another uid than the one given, so the pair is refused.
  EXPECT_EQ(SendMail(m_nFar, kMyNickname, "Hi", "There"), ApiNames::kCodeNotFound);
  // The two refusals above do not count towards the limit: the full number of mails still goes
  // through.
  for (int i = 0; i < CMailHandlers::kMailsPerMinute; ++i) {
    ASSERT_EQ(SendMail(0, kFarNickname, "Hi", "There"), ApiNames::kCodeOk) << i;
  }
  const std::string before = StoredBody();
  EXPECT_EQ(SendMail(m_nFar, kFarNickname, "Hi", "There"), ApiNames::kCodeTooFrequent);
  EXPECT_EQ(StoredBody(), before);
  // 61 seconds take the server just past the minute without the test having to wait.
  Server().Clock().Advance(61000);
  EXPECT_EQ(SendMail(m_nFar, kFarNickname, "Hi", "There"), ApiNames::kCodeOk);
}

TEST_F(SocialRequestsTest, MailGoesByTheWholeUidOrByNicknameAndIsStoredMasked) {
  const struct {
    int64_t uid;
    const char* nickname;
    int code;
  } cases[] = {
      {m_nFar, "", ApiNames::kCodeOk},
      {0, kFarNickname, ApiNames::kCodeOk},
      // The low 32 bits of a real uid name nobody.
      {static_cast<int64_t>(static_cast<uint32_t>(m_nFar)), "", ApiNames::kCodeNotFound},
      {0, "", ApiNames::kCodeNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendMail(c.uid, c.nickname, "Hi", "There"), c.code) << c.uid << " " << c.nickname;
  }
  // Each masked word becomes three stars whatever its length: "aimbot" has six letters and
  // "wallhack" eight.
  ASSERT_EQ(SendMail(m_nFar, "", "an aimbot", "wallhack here"), ApiNames::kCodeOk);
  const std::vector<CMailStore::SMail> box =
      CMailStore(Server().Store().Connection()).Box(m_nFar, kZone, Mail::kChannelUser, 8);
  // Two accepted rows of the table plus the masked mail; the two refused rows stored nothing. The
  // masked one at the front shows that the newest comes first.
  ASSERT_EQ(box.size(), 3u);
  EXPECT_EQ(box.front().subject, "an ***");
  EXPECT_EQ(box.front().body, "*** here");
  EXPECT_EQ(box.front().sender, m_nMine);
}

TEST_F(SocialRequestsTest, UnreadCountsReachMyRecordInDispatchOnly) {
  AddMail(m_nMine, Mail::kChannelUser, m_nFar, 0);
  // Cleared so that a count of 1 later can only have come from the reply.
  Mine()->SetUnreadMailCounts(0, 0, 0);
  CGameHttp_Mail_ListGet* list = CGameHttp_Mail_ListGet::GetSharedInstance();
  // The mail lies in the user box and the system box is listed: the reply carries the counts of
  // the other boxes too.
  list->SetMailChannel(Mail::kChannelSystem);
  ASSERT_TRUE(list->Send());
  while (list->IsInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The reply has arrived by now, but the record must not change until this thread dispatches it.
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nUser, 0);
  DispatchAllHttpResponses();
  ASSERT_EQ(list->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->GetUnreadMailCounts().m_nUser, 1);
}

TEST_F(SocialRequestsTest, TheServersListOfTheSentTypeReplacesMine) {
  ASSERT_EQ(AddRelation(Relation::kEnemy, m_nFar), ApiNames::kCodeOk);
  // A relation that the server does not know. Were the reply merged into my record instead of
  // replacing the type, two enemies would remain.
  SWebSaveRelationInfo gone;
  gone.m_nType = Relation::kEnemy;
  gone.m_nUid = m_nFar + 50;
  Mine()->AddRelation(gone);
  CGameHttp_Get_Relation_List* list = CGameHttp_Get_Relation_List::GetSharedInstance();
  list->SetRelationType(Relation::kEnemy);
  ASSERT_TRUE(list->Send());
  // Ignored until the reply is dispatched.
  list->SetRelationType(Relation::kFriend);
  ASSERT_TRUE(Deliver(list));
  ASSERT_EQ(list->GetCode(), ApiNames::kCodeOk);
  // The reply is filed under the type that was sent, so the later change to friend cannot put
  // enemies among the friends.
  EXPECT_EQ(list->GetRelationType(), Relation::kEnemy);
  const std::vector<SWebSaveRelationInfo> enemies = MyRelations(Relation::kEnemy);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].m_nUid, m_nFar);
  // A type out of range falls back to friend; the type was enemy just before.
  list->SetRelationType(7);
  EXPECT_EQ(list->GetRelationType(), Relation::kFriend);
}

// Each row: what is sent, the code, and the stored record unchanged.
TEST_F(SocialRequestsTest, RefusalsLeaveTheRecordAsItWas) {
  const int64_t farsMail = AddMail(m_nFar, Mail::kChannelUser, m_nMine, 0);
  const int64_t myUserMail = AddMail(m_nMine, Mail::kChannelUser, m_nFar, 0);
  const int64_t hire = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kBodyguard);
  const int64_t myOpenApplication = AddMail(m_nMine, Mail::kChannelRequest, m_nFar, Relation::kFriend);
  // Five players to be bodyguards; I have no credits.
  Write([this](CDatabase& db) {
    // The guards get the uids m_nFar + 101 to m_nFar + 105. m_nFar + 99 has no account and serves
    // as nobody in the rows below.
    for (int64_t i = 1; i <= 5; ++i) {
      CAccountStore::SAccount guard;
      guard.uid = m_nFar + 100 + i;
      guard.userName = "guard" + std::to_string(i);
      guard.tokenDigest = "x";
      guard.deviceId = "guard-device" + std::to_string(i);
      CAccountStore(db).Insert(guard, 0);
    }
    CRelationStore(db).Add(kZone, m_nMine, m_nFar, Relation::kFriend, 0);
    CRelationStore(db).Add(kZone, m_nFar, m_nMine, Relation::kFriend, 0);
    // This first guard fills the one place allowed at level 1, so the row asking for m_nFar + 102
    // meets the limit.
    CRelationStore(db).Add(kZone, m_nMine, m_nFar + 101, Relation::kBodyguard, 0);
    return true;
  });
  // One credit below the default price of 100.
  SetMyRole(Record::kPoint, 99);

  auto detail = [this](int64_t id, const char* channel) {
    CGameHttp_Mail_Get* get = CGameHttp_Mail_Get::GetSharedInstance();
    get->SetMailChannel(channel);
    get->SetMailId(static_cast<int32_t>(id));
    return Send(get);
  };
  auto remove = [this](int64_t id, const char* channel) {
    CGameHttp_Mail_Delete* del = CGameHttp_Mail_Delete::GetSharedInstance();
    del->SetMailChannel(channel);
    del->SetMailId(std::to_string(id));
    del->SetDeleteAll(0);
    return Send(del);
  };
  struct SRow {
    const char* what;
    // Kept as a function so that the request goes out in the loop, after the record has been read
    // for comparison.
    std::function<int()> send;
    int code;
  };
  const std::vector<SRow> rows = {
      {"subject of 61 bytes", [&] { return SendMail(m_nFar, kFarNickname, std::string(61, 's'), "b"); },
       ApiNames::kCodeInvalidArgument},
      {"body of 1001 bytes", [&] { return SendMail(m_nFar, kFarNickname, "s", std::string(1001, 'b')); },
       ApiNames::kCodeInvalidArgument},
      {"unknown channel", [&] { return ListBox("spam"); }, ApiNames::kCodeInvalidArgument},
      {"detail of another's mail", [&] { return detail(farsMail, Mail::kChannelUser); }, ApiNames::kCodeNotFound},
      {"detail in the wrong box", [&] { return detail(myUserMail, Mail::kChannelSystem); }, ApiNames::kCodeNotFound},
      {"delete of another's mail", [&] { return remove(farsMail, Mail::kChannelUser); }, ApiNames::kCodeNotFound},
      {"delete of an unanswered application", [&] { return remove(myOpenApplication, Mail::kChannelRequest); },
       ApiNames::kCodeWrongState},
      {"confirm of a mail that is no application", [&] { return Confirm(myUserMail, Mail::kResultAgree); },
       ApiNames::kCodeNotFound},
      {"confirm with result 3", [&] { return Confirm(hire, 3); }, ApiNames::kCodeInvalidArgument},
      {"relation type 0", [&] { return AddRelation(0, m_nFar); }, ApiNames::kCodeInvalidArgument},
      {"relation type 5", [&] { return AddRelation(5, m_nFar); }, ApiNames::kCodeInvalidArgument},
      {"relation with myself", [&] { return AddRelation(Relation::kEnemy, m_nMine); }, ApiNames::kCodeInvalidArgument},
      {"relation with nobody", [&] { return AddRelation(Relation::kEnemy, m_nFar + 99); }, ApiNames::kCodeNotFound},
      {"friend twice", [&] { return AddRelation(Relation::kFriend, m_nFar); }, ApiNames::kCodeWrongState},
      {"second bodyguard at level 1", [&] { return AddRelation(Relation::kHirer, m_nFar + 102); },
       ApiNames::kCodeLimitReached},
      {"remove what is not there", [&] {
         CGameHttp_Delete_Relation* del = CGameHttp_Delete_Relation::GetSharedInstance();
         // He is my friend but not my enemy: a removal goes by type as well as by uid.
         del->SetRelationType(Relation::kEnemy);
         del->SetTargetUid(m_nFar);
         return Send(del);
       },
       ApiNames::kCodeNotFound},
  };
  for (const SRow& row : rows) {
    // Read again for each row, so that a change is blamed on the row that made it.
    const std::string before = StoredBody();
    EXPECT_EQ(row.send(), row.code) << row.what;
    EXPECT_EQ(StoredBody(), before) << row.what;
  }

  // At level 40 five bodyguards are allowed, not six; a hire short of
  // credits is refused with the application still open.
  SetMyRole(Record::kLevel, 40);
  // Taken after the level is raised, which itself changes the record. With one bodyguard of five
  // allowed, the 99 credits are what refuses the hire.
  const std::string before = StoredBody();
  EXPECT_EQ(Confirm(hire, Mail::kResultAgree), ApiNames::kCodeCreditsShort);
  EXPECT_EQ(StoredBody(), before);
  Write([this](CDatabase& db) {
    // Starts at 2 because the first guard is already there; these four make five.
    for (int64_t i = 2; i <= 5; ++i) CRelationStore(db).Add(kZone, m_nMine, m_nFar + 100 + i, Relation::kBodyguard, 0);
    return true;
  });
  EXPECT_EQ(AddRelation(Relation::kHirer, m_nFar), ApiNames::kCodeLimitReached);
  // The credits are still short, yet the code is that of the limit: the limit is tested first.
  EXPECT_EQ(Confirm(hire, Mail::kResultAgree), ApiNames::kCodeLimitReached);
  EXPECT_EQ(StoredBody(), before);
  CMailStore::SMail application;
  ASSERT_TRUE(CMailStore(Server().Store().Connection()).Find(hire, application));
  // None of the refused agreements closed the application, so it can still be answered later.
  EXPECT_EQ(application.result, Mail::kResultOpen);
}

}  // namespace
