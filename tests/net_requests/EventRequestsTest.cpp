// The capsule machine and the lucky house through the client's own requests
// against the real server: free draws only after their interval (a free
// draw is one draw, whatever count is set), paid draws taking credits on
// the server with my balances and goods then equal to the stored ones,
// quest progress once per successful draw and none on a refusal, the
// jackpot paying and resetting the zone's pool, and the winners' list
// shared by the players of the zone.
#include <map>
#include <string>
#include <vector>

#include "RecordRequestBed.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"

namespace {

namespace Event = ApiNames::Event;
namespace Record = ApiNames::Record;

// The content's events: a capsule draw costs 10 credits, free once a day;
// a senior lucky draw 20 (10 % to the pool, which starts at 1000), one free
// senior draw a day, one junior draw a day.
constexpr int64_t kDay = 86400;
// Price of one draw: 10 draws take 100 credits and 50 take 500.
constexpr int32_t kCapsulePrice = 10;
// Each paid draw puts a tenth, 2 credits, into the pool, so 10 draws feed it 20 and 50 draws 100.
constexpr int32_t kSeniorPrice = 20;
// The pool's value before any paid draw and again after a jackpot.
constexpr int64_t kPoolStart = 1000;
// A daily quest of the content whose goal each test sets.
constexpr int32_t kWatchedQuest = 4001;

}  // namespace

// The quest sync the progress asks for, counted instead of sent.
class CEventCountingSeam : public CGameServerRequests {
 public:
  // Reports success at once, so the caller goes on as if the server had taken the progress. The
  // counter is never reset; a test compares it with a value read before its draw.
  void UpdateTaskTarget(int32_t, Completion done) override {
    ++m_nSyncs;
    if (done) done(true);
  }
  void RefreshTaskList(Completion done) override {
    if (done) done(true);
  }
  int m_nSyncs = 0;
};

// Draws go through the shared request objects to the server, and the two records are then compared
// as text. Quest progress is counted on the client, with its sync caught by m_Seam.
class EventRequestsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    RecordRequestBed::SetUp();
    // The global keeps a pointer to this fixture's member, so the seam lives no longer than the
    // test.
    g_GameNeighbours.serverRequests = &m_Seam;
    // A fixed seed gives each test the same prizes on every run, which the jackpot test relies on.
    Server().Random().Seed(62);
  }

  // Each accessor returns the one shared object of its type. It keeps its settings and last reply,
  // so results have to be read before the next send.
  static CGameHttp_Gashapon_Query* Query() { return CGameHttp_Gashapon_Query::GetSharedInstance(); }
  static CGameHttp_Gashapon_Open* Capsule() { return CGameHttp_Gashapon_Open::GetSharedInstance(); }
  static CGameHttp_Event_LuckyHouseDraw* Lucky() { return CGameHttp_Event_LuckyHouseDraw::GetSharedInstance(); }
  static CGameHttp_Event_LuckyHouseInfo* Info() { return CGameHttp_Event_LuckyHouseInfo::GetSharedInstance(); }

  // Sets both fields every time, as the shared request would otherwise keep those of the draw
  // before. Returns the reply's code.
  int DrawCapsule(int32_t count, int32_t free) {
    Capsule()->SetDrawCount(count);
    Capsule()->SetFreeDraw(free);
    return Send(Capsule());
  }
  int DrawLucky(int32_t house, int32_t count, int32_t free) {
    Lucky()->SetGiftLevel(house);
    Lucky()->SetDrawCount(count);
    Lucky()->SetFreeDraw(free);
    return Send(Lucky());
  }
  // Asks the server anew, so the value is the zone's pool at this moment and not one kept from an
  // earlier reply.
  int64_t Pool(int32_t house) {
    Info()->SetGiftLevel(house);
    EXPECT_EQ(Send(Info()), 0);
    return Info()->Kept().m_nPoolPoint;
  }
  // Changes the server's balance alone, by replacing the stored value.
  void SetStoredCredits(int64_t credits) {
    EditStoredRecord([&](json_object* record) {
      json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kPoint,
                             json_object_new_int64(credits));
    });
  }

  // The watched quest, counting events of the goal and parameters from 0.
  SWebSaveQuestInfo* Watch(int32_t goal, int32_t p1, int32_t p2) {
    // The quest serves as a counter: its goal and parameters are overwritten with the event under
    // test. The returned pointer leads into my record, so progress made by later draws is read
    // through it.
    Mine()->m_Quests.AddQuest(kWatchedQuest, 1);
    SWebSaveQuestInfo* quest = Mine()->m_Quests.FindQuest(kWatchedQuest);
    EXPECT_NE(quest, nullptr);
    if (quest == nullptr) return nullptr;
    quest->m_Desc.m_Target.m_eType = goal;
    quest->m_Desc.m_Target.m_nParam1 = p1;
    quest->m_Desc.m_Target.m_nParam2 = p2;
    // Far above the few draws a test makes, so the quest does not reach its target.
    quest->m_Desc.m_Target.m_nTarget = 1000;
    // Stored and pending progress are both cleared, so GetProgress() starts from 0 even when the
    // same quest was watched before.
    quest->SetStored(0);
    quest->DropPending();
    return quest;
  }

  // The goods of both records as "list rid upid cnt" lines, the balances
  // first: what a draw gave must read the same on both sides.
  std::string MineHeld() {
    // The map sorts the lines and counts equal ones, so the order of goods in either record does
    // not matter. Two equal armor entries become one line ending in x2.
    std::map<std::string, int> lines;
    const SWebSaveRoleInfo& role = Mine()->m_Role;
    std::string held = "credits " + std::to_string(role.GetCredits()) + " coins " + std::to_string(role.GetCoins()) +
                       " pops " + std::to_string(role.GetPop()) + "\n";
    for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
      lines["item " + std::to_string(prop.m_nMerchandiseId) + " " + std::to_string(prop.m_nUserItemId) + " " +
            std::to_string(prop.m_Count.Get())]++;
    }
    for (const SWebSaveArmorInfo& armor : Mine()->m_Armor) {
      lines["armor " + std::to_string(armor.m_nMerchandiseId) + " " + std::to_string(armor.m_nUserItemId)]++;
    }
    for (const auto& line : lines) held += line.first + " x" + std::to_string(line.second) + "\n";
    return held;
  }
  // Must build exactly the text that MineHeld() builds; a change of format in one needs the same
  // change in the other.
  std::string StoredHeld() {
    CWireReader::JsonPtr record = StoredRecord();
    json_object* role = json_object_object_get(record.get(), Record::kRoleInfo);
    // A missing member reads as 0, since json-c returns null for it and takes null as the integer
    // 0.
    auto number = [](json_object* object, const char* key) {
      return std::to_string(json_object_get_int64(json_object_object_get(object, key)));
    };
    std::string held = "credits " + number(role, Record::kPoint) + " coins " + number(role, Record::kGold) + " pops " +
                       number(role, Record::kPop) + "\n";
    std::map<std::string, int> lines;
    for (const char* list : {Record::kItemList, Record::kArmorList}) {
      json_object* entries = json_object_object_get(record.get(), list);
      for (size_t i = 0; entries != nullptr && i < json_object_array_length(entries); ++i) {
        json_object* entry = json_object_array_get_idx(entries, i);
        // Compares pointers, not text; this works because the loop variable is copied from the
        // same constant.
        std::string line = (list == Record::kItemList ? "item " : "armor ") + number(entry, Record::kRid) + " " +
                           number(entry, Record::kUpid);
        // Armor has no count in MineHeld() either, so it is added for items alone.
        if (list == Record::kItemList) line += " " + number(entry, Record::kCnt);
        lines[line]++;
      }
    }
    for (const auto& line : lines) held += line.first + " x" + std::to_string(line.second) + "\n";
    return held;
  }

  CEventCountingSeam m_Seam;
};

TEST_F(EventRequestsTest, ACapsuleFreeDrawComesOnlyAfterItsIntervalAndIsOneDraw) {
  ASSERT_EQ(Send(Query()), 0);
  EXPECT_TRUE(Query()->IsValid());
  EXPECT_TRUE(Query()->IsFreeAvailable()) << "never drawn";
  EXPECT_EQ(Query()->GetPayPoint(), kCapsulePrice);
  // Parameters 0 and 1 stand for a free draw of one; a paid draw has 1 as its first parameter and
  // its count as the second.
  SWebSaveQuestInfo* free = Watch(Event::kQuestCapsule, 0, 1);
  const int32_t credits = Mine()->m_Role.GetCredits();

  // The count of 50 must be ignored: one prize, no credits taken, and progress on the quest that
  // asks for a single draw.
  ASSERT_EQ(DrawCapsule(50, 1), 0) << "a free draw with the last paid count";
  ASSERT_NE(Capsule()->GetDrawGiftList(), nullptr);
  EXPECT_EQ(Capsule()->GetDrawGiftList()->count(), 1u);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  EXPECT_EQ(Mine()->m_Role.m_nCapsuleToyFreeTime, Server().Clock().NowSeconds());
  // No query was sent in between, so the draw's reply itself has to change what the query object
  // keeps.
  EXPECT_FALSE(Query()->IsFreeAvailable()) << "a draw clears the marker";
  EXPECT_EQ(free->GetProgress(), 1);
  EXPECT_EQ(MineHeld(), StoredHeld());

  // Advance() takes milliseconds. This goes to 86390 seconds after the draw, the next step to
  // 86398, where the draw is still refused.
  Server().Clock().Advance((kDay - 10) * 1000);
  ASSERT_EQ(Send(Query()), 0);
  EXPECT_FALSE(Query()->IsFreeAvailable());
  Server().Clock().Advance(8 * 1000);  // now - last = interval - 2
  const std::string before = StoredBody();
  EXPECT_EQ(DrawCapsule(1, 1), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(free->GetProgress(), 1);

  Server().Clock().Advance(1000);  // now - last = interval - 1
  // Given at 86399 seconds, one short of the full day. Together with the refusal at 86398 this
  // fixes the exact second at which the server gives way.
  EXPECT_EQ(DrawCapsule(1, 1), 0);
  EXPECT_EQ(free->GetProgress(), 2);
}

TEST_F(EventRequestsTest, PaidCapsuleDrawsTakeCreditsOnTheServerAndMyRecordFollowsIt) {
  SetStoredCredits(1000);
  // Matches paid draws of exactly ten, so the later draw of 50 must leave the progress at 1.
  SWebSaveQuestInfo* ten = Watch(Event::kQuestCapsule, 1, 10);
  const int syncs = m_Seam.m_nSyncs;
  ASSERT_EQ(DrawCapsule(10, 0), 0);
  EXPECT_EQ(Capsule()->GetDrawGiftList()->count(), 10u);
  // Ten draws take 100 and leave 900; the 50 that follow take 500 more and leave 400.
  EXPECT_EQ(StoredRoleInt(Record::kPoint), 1000 - 10 * kCapsulePrice);
  EXPECT_EQ(MineHeld(), StoredHeld());
  EXPECT_EQ(ten->GetProgress(), 1) << "once per reply, not per prize";
  EXPECT_EQ(m_Seam.m_nSyncs, syncs + 1);
  ASSERT_EQ(DrawCapsule(50, 0), 0);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), 1000 - 60 * kCapsulePrice);
  EXPECT_EQ(MineHeld(), StoredHeld());
  EXPECT_EQ(ten->GetProgress(), 1);
}

TEST_F(EventRequestsTest, AFreeSeniorDrawSentWithCountTenIsOneDrawAndTakesNoCredits) {
  // With no credits at all, a draw that was charged for could not go through.
  SetStoredCredits(0);
  SWebSaveQuestInfo* one = Watch(Event::kQuestLuckyHouse, Event::kSenior, 1);
  Info()->SetGiftLevel(Event::kSenior);
  ASSERT_EQ(Send(Info()), 0);
  ASSERT_NE(Info()->Kept().m_pSeniorInfo, nullptr);
  // Starts at 0, so a reply without the field fails the check below as well.
  int32_t offered = 0;
  CReplyFieldReader(Info()->Kept().m_pSeniorInfo, "senior_info").Int32(Event::kFreeDraw, &offered);
  EXPECT_EQ(offered, 1);

  // The quest watches for a count of 1, so progress shows that the draw was counted as one and not
  // as the ten that were set.
  ASSERT_EQ(DrawLucky(Event::kSenior, 10, 1), 0);
  ASSERT_NE(Lucky()->GetUserGiftList(), nullptr);
  EXPECT_EQ(Lucky()->GetUserGiftList()->count(), 1u);
  EXPECT_EQ(one->GetProgress(), 1);
  EXPECT_EQ(MineHeld(), StoredHeld()) << "goods, coins, credits or pops won arrive alike";

  // The same edge as for the capsule: refused 86398 seconds after the draw, given at 86399.
  Server().Clock().Advance((kDay - 2) * 1000);
  const std::string before = StoredBody();
  EXPECT_EQ(DrawLucky(Event::kSenior, 1, 1), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(one->GetProgress(), 1);
  Server().Clock().Advance(1000);
  EXPECT_EQ(DrawLucky(Event::kSenior, 1, 1), 0);
  EXPECT_EQ(one->GetProgress(), 2);
}

TEST_F(EventRequestsTest, JuniorFreeDrawsLastForTheDayAndComeBackTheNext) {
  SWebSaveQuestInfo* junior = Watch(Event::kQuestLuckyHouse, Event::kJunior, 1);
  // The junior house gives one prize whatever count is set, and it needs no free flag.
  ASSERT_EQ(DrawLucky(Event::kJunior, 10, 0), 0);
  EXPECT_EQ(Lucky()->GetUserGiftList()->count(), 1u);
  EXPECT_EQ(MineHeld(), StoredHeld());
  Info()->SetGiftLevel(Event::kJunior);
  ASSERT_EQ(Send(Info()), 0);
  int32_t used = 0;
  int32_t last = 0;
  const CReplyFieldReader info(Info()->Kept().m_pJuniorInfo, "junior_info");
  info.Int32(Event::kTodayUseCnt, &used);
  info.Int32(Event::kLastTime, &last);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(last, Server().Clock().NowSeconds());
  const std::string before = StoredBody();
  // The junior house counts draws per day, so the refusal is kCodeLimitReached, not the
  // kCodeWrongState of a free draw that comes before its interval.
  EXPECT_EQ(DrawLucky(Event::kJunior, 1, 0), ApiNames::kCodeLimitReached);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(junior->GetProgress(), 1);
  Server().Clock().Advance(kDay * 1000);
  EXPECT_EQ(DrawLucky(Event::kJunior, 1, 0), 0);
  EXPECT_EQ(junior->GetProgress(), 2);
}

TEST_F(EventRequestsTest, PaidSeniorDrawsFeedThePoolAndAJackpotPaysAndResetsIt) {
  // Enough for the first draw and all 40 batches, which take at most 200 + 40 * 1000 = 40200
  // credits.
  SetStoredCredits(1000000);
  const int64_t start = Pool(Event::kSenior);
  EXPECT_EQ(start, kPoolStart);
  ASSERT_EQ(DrawLucky(Event::kSenior, 10, 0), 0);
  EXPECT_EQ(Lucky()->GetUserGiftList()->count(), 10u);
  // 1000 + 10 * 20 / 10 = 1020. This takes it that the first ten draws win no jackpot, which the
  // loop's first look at the pool confirms.
  int64_t pool = start + 10 * kSeniorPrice / 10;
  bool jackpot = false;
  // Draws until one wins the jackpot (1 in 100 a draw), the seed fixed.
  for (int batch = 0; batch < 40 && !jackpot; ++batch) {
    const int64_t before = Pool(Event::kSenior);
    EXPECT_EQ(before, pool);
    ASSERT_EQ(DrawLucky(Event::kSenior, 50, 0), 0);
    // The whole batch is paid in before any prize is worked out: from 1020 the pool stands at
    // 1120, and that is what a jackpot anywhere in the batch pays.
    pool = before + 50 * kSeniorPrice / 10;
    CReplyFieldReader::ForEachEntry(Lucky()->GetUserGiftList(), "won", 50, [&](const CReplyFieldReader& won) {
      int32_t type = -1;
      int32_t paid = 0;
      won.Int32(Event::kGiftType, &type);
      won.Int32(Event::kResId, &paid);
      if (type != Event::kGiftJackpot) return;
      // The first jackpot of a batch takes the fed pool. A second one in the same batch finds the
      // pool reset and gets 1000, since the batch's share went in before.
      EXPECT_EQ(paid, jackpot ? kPoolStart : pool) << "the pool as fed by this draw, then the fresh one";
      jackpot = true;
      pool = kPoolStart;
    });
    EXPECT_EQ(MineHeld(), StoredHeld());
  }
  ASSERT_TRUE(jackpot);
  EXPECT_EQ(Pool(Event::kSenior), kPoolStart);
  EXPECT_EQ(Pool(Event::kJunior), kPoolStart) << "one pool for the zone";
}

TEST_F(EventRequestsTest, TheWinnersListIsTheZonesLatestFiftyOfEveryPlayer) {
  // The name is put straight into the stored record, so the rows of the list can be traced to this
  // player.
  EditStoredRecord([](json_object* record) {
    json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kNickname,
                           json_object_new_string("Drawer"));
  });
  SetStoredCredits(1000000);
  const std::string mine = "Drawer";
  // 400 draws at 20 credits take 8000, well within the balance, and bring in more winners than the
  // list may hold.
  for (int batch = 0; batch < 8; ++batch) ASSERT_EQ(DrawLucky(Event::kSenior, 50, 0), 0);
  // The list is read by a second player who has drawn nothing, so finding the first player's name
  // in it shows that it belongs to the zone.
  LogInGuest("device-record-2", SendAndDeliver);
  Enter();
  CGameHttp_Event_luckyHhistory* history = CGameHttp_Event_luckyHhistory::GetSharedInstance();
  history->SetGiftLevel(Event::kSenior);
  ASSERT_EQ(Send(history), 0);
  ASSERT_NE(history->GetHistoryList(), nullptr);
  EXPECT_EQ(history->GetHistoryList()->count(), Event::kMaxHistory);
  CReplyFieldReader::ForEachEntry(history->GetHistoryList(), "history", 50, [&](const CReplyFieldReader& row) {
    std::string name;
    row.Text(Event::kNickname, 259, &name);
    EXPECT_EQ(name, mine);
  });
  // No junior draw was made, so the list must be there but empty.
  history->SetGiftLevel(Event::kJunior);
  ASSERT_EQ(Send(history), 0);
  EXPECT_EQ(history->GetHistoryList()->count(), 0u) << "each house has its own";
}

TEST_F(EventRequestsTest, RefusedDrawsChangeNothingAndCountNoProgress) {
  // These three use up the free capsule, the free senior draw and the day's junior draw, which the
  // rows on early and second draws depend on. The junior draw goes through even with a count of 0.
  ASSERT_EQ(DrawCapsule(1, 1), 0);
  ASSERT_EQ(DrawLucky(Event::kSenior, 1, 1), 0);
  ASSERT_EQ(DrawLucky(Event::kJunior, 0, 0), 0);
  // Below both prices, 10 and 20. The rows with a bad count still expect kCodeInvalidArgument, so
  // the count has to be checked before the balance.
  SetStoredCredits(5);
  struct SRow {
    const char* what;
    bool capsule;
    int32_t house;
    int32_t count;
    int32_t free;
    int code;
  } rows[] = {
      {"capsule free before its interval", true, 0, 1, 1, ApiNames::kCodeWrongState},
      {"capsule paid 2", true, 0, 2, 0, ApiNames::kCodeInvalidArgument},
      {"capsule paid 0", true, 0, 0, 0, ApiNames::kCodeInvalidArgument},
      {"capsule paid 51", true, 0, 51, 0, ApiNames::kCodeInvalidArgument},
      {"capsule short of credits", true, 0, 1, 0, ApiNames::kCodeCreditsShort},
      {"senior free before its interval", false, Event::kSenior, 1, 1, ApiNames::kCodeWrongState},
      {"senior paid 2", false, Event::kSenior, 2, 0, ApiNames::kCodeInvalidArgument},
      {"senior paid 0", false, Event::kSenior, 0, 0, ApiNames::kCodeInvalidArgument},
      {"senior paid 51", false, Event::kSenior, 51, 0, ApiNames::kCodeInvalidArgument},
      {"senior short of credits", false, Event::kSenior, 1, 0, ApiNames::kCodeCreditsShort},
      {"second junior draw of the day", false, Event::kJunior, 1, 0, ApiNames::kCodeLimitReached},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The quest is set to match the draw the row asks for, so that progress counted by mistake
    // would show. A free capsule draw gives 0 and 1, a paid capsule draw of 51 gives 1 and 51, a
    // senior draw of 2 gives the house and 2.
    const int32_t p1 = row.capsule ? (row.free ? 0 : 1) : row.house;
    // The condition before the question mark is the whole "or": free draws and junior draws count
    // as one, others as the count set.
    const int32_t p2 = row.free || (!row.capsule && row.house == Event::kJunior) ? 1 : row.count;
    SWebSaveQuestInfo* quest = Watch(row.capsule ? Event::kQuestCapsule : Event::kQuestLuckyHouse, p1, p2);
    // Both snapshots come after Watch(), which starts the quest from 0 again for each row.
    const std::string before = StoredBody();
    const std::string held = MineHeld();
    EXPECT_EQ(row.capsule ? DrawCapsule(row.count, row.free) : DrawLucky(row.house, row.count, row.free), row.code);
    EXPECT_EQ(StoredBody(), before);
    EXPECT_EQ(MineHeld(), held);
    EXPECT_EQ(quest->GetProgress(), 0);
  }
}
