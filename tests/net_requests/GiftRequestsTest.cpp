// Daily and one-time rewards through the client's own requests against the
// real server: the sign-in week, the login ladder, the online gift fed by
// heart-beats and the download gift, each given by the server with my
// balances following its reply; a new local day makes the daily ones
// claimable again, and every refusal leaves the stored record as it was.
#include <functional>
#include <limits>
#include <string>

#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "RecordRequestBed.h"
#include "TestClientInfo.h"
#include "net/http/CGameHttpConfig.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"
#include "net/requests/player/CGameHttp_Player_GetSignGift.h"
#include "net/requests/player/CGameHttp_Player_GetSignList.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/requests/server/COnlineHeartBeat.h"

namespace {

namespace Record = ApiNames::Record;

// The bed's day is a Monday (week day 2). Content "gifts": Sunday 200
// coins, Monday 300 coins, Tuesday 5 pops, a missed day 10 credits, day 8
// 20 credits; login ladder day 1 100 coins; online steps 60 s (100 coins)
// and 300 s (5 pops); the download gift 30 credits.
constexpr int32_t kMonday = 2;
// Week days count from 1 for Sunday to 7 for Saturday. With the bed's day a Monday, Sunday is a
// missed day and Friday one still to come.
constexpr int32_t kSunday = 1;
constexpr int32_t kFriday = 6;
// Has to match the price in the server's gift content; the sign list's reply is checked against
// it.
constexpr int32_t kMissedDayPrice = 10;
// In milliseconds, as the server's clock takes it; the fixture's Later takes seconds instead. The
// LL keeps the product in 64 bits.
constexpr int64_t kDayMs = 86400 * 1000LL;

}  // namespace

// The helpers each send one shared request and return the code of its reply, 0 for success.
// Because the requests are shared instances, values set on them outlast a test unless TearDown
// resets them.
class GiftRequestsTest : public RecordRequestBed {
 protected:
  // The configuration is given the address of m_Info, a member of this fixture, so it is cleared
  // before the fixture goes. The confirmed beats live on the shared request and would carry into
  // the next test.
  void TearDown() override {
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(0);
    RecordRequestBed::TearDown();
  }

  int Sign(int32_t weekDay) {
    CGameHttp_Player_GetSignGift* sign = CGameHttp_Player_GetSignGift::GetSharedInstance();
    sign->SetWeekDay(weekDay);
    return Send(sign);
  }
  int Heart(int32_t beats) {
    CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
    heart->SetBeats(beats);
    return Send(heart);
  }
  int OnlineGift() { return Send(CGameHttp_Player_GetOnlineGift::GetSharedInstance()); }
  int LoginGift() { return Send(CGameHttp_GetContinueLoginGift::GetSharedInstance()); }
  int DownloadGift() { return Send(CGameHttp_Player_lvlDownGift::GetSharedInstance()); }
  void Later(int64_t seconds) { Server().Clock().Advance(seconds * 1000); }
  // Enters again with this level-data version.
  void EnterWithLevelData(int32_t version) {
    // The version is set before entering, because the entry is what brings it to the server.
    m_Info.level = version;
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
    Enter();
  }

  // My balances are the server's.
  void ExpectBalancesStored() {
    // Covers coins, credits and pops; experience and items are checked by the tests that change
    // them.
    EXPECT_EQ(Mine()->m_Role.GetCoins(), StoredRoleInt(Record::kGold));
    EXPECT_EQ(Mine()->m_Role.GetCredits(), StoredRoleInt(Record::kPoint));
    EXPECT_EQ(Mine()->m_Role.GetPop(), StoredRoleInt(Record::kPop));
  }

  CTestClientInfo m_Info;
};

TEST_F(GiftRequestsTest, SignWeekGivesTodayFreeAndAMissedDayForCredits) {
  CGameHttp_Player_GetSignList* list = CGameHttp_Player_GetSignList::GetSharedInstance();
  ASSERT_EQ(Send(list), 0);
  CGameHttp_Player_GetSignList::DayList days = list->GetList();
  // Seven week days and the big gift as day 8. Entry i stands for day i + 1, which is why the
  // checks below index with the day minus 1.
  ASSERT_EQ(days.size(), 8u);
  EXPECT_EQ(list->GetPayPoint(), kMissedDayPrice);
  for (size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i]->m_nWeekDay, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(days[i]->m_nStatus, 0);
  }
  const int64_t coins = StoredRoleInt(Record::kGold);
  const int64_t credits = StoredRoleInt(Record::kPoint);
  ASSERT_EQ(Sign(kMonday), 0);
  EXPECT_EQ(StoredRoleInt(Record::kGold), coins + 300);
  ASSERT_EQ(Sign(kSunday), 0);
  // Both gifts together: 300 for Monday and 200 for the missed Sunday. Monday was free, so the
  // credits fall by the price of one missed day.
  EXPECT_EQ(StoredRoleInt(Record::kGold), coins + 500);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), credits - kMissedDayPrice);
  ExpectBalancesStored();

  ASSERT_EQ(Send(list), 0);
  CGameHttp_Player_GetSignList::DayList signedDays = list->GetList();
  EXPECT_EQ(signedDays[kSunday - 1]->m_nStatus, 1);
  EXPECT_EQ(signedDays[kMonday - 1]->m_nStatus, 1);
  EXPECT_EQ(signedDays[kFriday - 1]->m_nStatus, 0);
  // Entries a screen took from the earlier reply stay as they were.
  EXPECT_EQ(days[kMonday - 1]->m_nStatus, 0);
}

TEST_F(GiftRequestsTest, BigGiftDayFollowsTheSevenDays) {
  // Saturday: the six days before it are made up, then the seventh is today.
  Later(5 * 86400);
  // Making up six missed days costs 6 * 10 = 60 credits; 1000 makes sure that a short balance is
  // not what decides the test.
  EditStoredRecord([](json_object* record) {
    json_object* role = nullptr;
    // The role object is borrowed from the record, so changing it changes the record, and it must
    // not be released here.
    json_object_object_get_ex(record, Record::kRoleInfo, &role);
    json_object_object_add(role, Record::kPoint, json_object_new_int(1000));
  });
  for (int32_t day = 1; day <= 6; ++day) ASSERT_EQ(Sign(day), 0) << day;
  // Six days are signed and the seventh is not, so day 8 is still refused; the same request
  // succeeds once day 7 is signed.
  EXPECT_EQ(Sign(8), ApiNames::kCodeWrongState);
  ASSERT_EQ(Sign(7), 0);
  // Read after the made-up days are paid for, so the difference of 20 is the big gift alone.
  const int64_t credits = StoredRoleInt(Record::kPoint);
  ASSERT_EQ(Sign(8), 0);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), credits + 20);
  ExpectBalancesStored();
}

TEST_F(GiftRequestsTest, LoginLadderListsTheDayAndGivesItsGiftOnce) {
  CGameHttp_GetContinueLoginGiftList* list = CGameHttp_GetContinueLoginGiftList::GetSharedInstance();
  ASSERT_EQ(Send(list), 0);
  SLoginGiftList ladder = list->GetList();
  EXPECT_EQ(ladder.curr_gift_step, 1);
  EXPECT_EQ(ladder.next_gift_step, 2);
  ASSERT_EQ(ladder.curr_gift_list.size(), 7u);
  EXPECT_EQ(ladder.next_gift_list.size(), 7u);
  EXPECT_EQ(ladder.curr_gift_list[0].gift_type, 0);
  EXPECT_EQ(ladder.curr_gift_list[0].gift_cnt, 100);
  // Index 3 is the fourth day of the ladder, whose gift is an item and so carries a resource id.
  EXPECT_EQ(ladder.curr_gift_list[3].res_id, 100020);
  EXPECT_EQ(ladder.login_days, 1);
  EXPECT_FALSE(ladder.is_get_gift);

  const int64_t coins = StoredRoleInt(Record::kGold);
  ASSERT_EQ(LoginGift(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kGold), coins + 100);
  ExpectBalancesStored();
  ASSERT_EQ(Send(list), 0);
  // The list is asked for again, because the flag in the copy taken earlier describes the state
  // before the claim.
  EXPECT_TRUE(list->GetList().is_get_gift);
}

TEST_F(GiftRequestsTest, LoginLadderGivesExperienceAndMerchandise) {
  // The fifth day in a row gives 300 experience; the fourth an item.
  EditStoredRecord([](json_object* record) {
    json_object* role = nullptr;
    json_object_object_get_ex(record, Record::kRoleInfo, &role);
    // Puts the record on the fourth day without playing three days first. The entry a day later
    // then counts on to the fifth.
    json_object_object_add(role, Record::kLoginDays, json_object_new_int(4));
  });
  const size_t props = Mine()->m_Props.size();
  ASSERT_EQ(LoginGift(), 0);
  // An item changes no balance, so the growth of my item list by one is what shows that it
  // arrived.
  EXPECT_EQ(Mine()->m_Props.size(), props + 1);
  Later(86400);
  Enter();
  // Read after the new entry, so that the 300 is measured from what the server holds at the claim.
  const int64_t experience = StoredRoleInt(Record::kExp);
  ASSERT_EQ(LoginGift(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kExp), experience + 300);
  EXPECT_EQ(Mine()->m_Role.GetExp(), experience + 300);
}

TEST_F(GiftRequestsTest, HeartCountsTimeSinceTheLastCreditAndTheOnlineGiftFollowsIt) {
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  // The counter belongs to the shared request, so it is set to 0 before the sum of 3 is expected
  // below.
  heart->SetConfirmedBeats(0);
  Later(30);
  ASSERT_EQ(Heart(1), 0);
  Later(30);
  // 300 s reported 30 s after the last credit: 60 s counted.
  ASSERT_EQ(Heart(10), 0);
  // A beat is 30 s. The first heart counts 30, the second claims 300 but gets the 30 s that passed
  // plus one beat, 60, which makes 90.
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineSec), 90);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds], 90);
  // Confirmed are the beats the server counted, 1 + 2, and not the 11 that were reported.
  EXPECT_EQ(heart->GetConfirmedBeats(), 3);

  const int64_t coins = StoredRoleInt(Record::kGold);
  ASSERT_EQ(OnlineGift(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kGold), coins + 100);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds], 60);
  // Taking the gift starts the online time again from 0, and the step taken, 60 s, is remembered
  // so that the 300 s step comes next.
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds], 0);
  ExpectBalancesStored();

  // The next step needs 300 s: reports of 300 s at once count one beat each.
  ASSERT_EQ(Heart(10), 0);
  ASSERT_EQ(Heart(10), 0);
  // No time passed between the two hearts, so each gets just the one beat of allowance: 2 * 30 =
  // 60, short of the 300 the next step needs.
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineSec), 60);
  const std::string before = StoredBody();
  EXPECT_EQ(OnlineGift(), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  // With 300 s passed, the ten reported beats count in full: 60 + 300 = 360, which is past the
  // step.
  Later(300);
  ASSERT_EQ(Heart(10), 0);
  EXPECT_EQ(OnlineGift(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineLastGiftSec), 300);
}

TEST_F(GiftRequestsTest, PastMidnightTheDailyGiftsAreClaimableAgainOncePerDay) {
  // Makes the online and login gifts due and takes them. Two beats after 60 s give exactly the 60
  // s of the first online step.
  auto claimAll = [this] {
    Later(60);
    EXPECT_EQ(Heart(2), 0);
    EXPECT_EQ(OnlineGift(), 0);
    EXPECT_EQ(LoginGift(), 0);
  };
  claimAll();
  ASSERT_EQ(Sign(kMonday), 0);
  // Taken after the last successful claim, so the three refusals below are all compared with the
  // same body.
  const std::string claimed = StoredBody();
  EXPECT_EQ(Sign(kMonday), ApiNames::kCodeWrongState);
  EXPECT_EQ(LoginGift(), ApiNames::kCodeWrongState);
  EXPECT_EQ(OnlineGift(), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), claimed);

  Server().Clock().Advance(kDayMs);
  // The days in a row are counted at entry: online past midnight, the
  // ladder waits for it.
  EXPECT_EQ(LoginGift(), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), claimed);
  Enter();
  // The entry raises the days in a row from 1 to 2, and the login gift in claimAll depends on it.
  EXPECT_EQ(StoredRoleInt(Record::kLoginDays), 2);
  claimAll();
  // The clock moved on by one day, so today is Tuesday. Monday's signature does not stand in its
  // way.
  EXPECT_EQ(Sign(kMonday + 1), 0);
  const std::string again = StoredBody();
  EXPECT_EQ(Sign(kMonday + 1), ApiNames::kCodeWrongState);
  EXPECT_EQ(LoginGift(), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), again);
  ExpectBalancesStored();
}

TEST_F(GiftRequestsTest, DownloadGiftIsGivenOnceAfterTheSecondPackage) {
  // The level-data version has to reach 2 before the gift is given; after an entry with version 1
  // it is refused.
  EnterWithLevelData(2);
  ASSERT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState], 0);
  const int64_t credits = StoredRoleInt(Record::kPoint);
  ASSERT_EQ(DownloadGift(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kPoint), credits + 30);
  EXPECT_EQ(StoredRoleInt(Record::kLvlDownGiftState), 1);
  // State 1 means taken. My record has it from the reply, without another entry.
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState], 1);
  ExpectBalancesStored();
  // Taken for good: a new day does not bring it back.
  Server().Clock().Advance(kDayMs);
  EnterWithLevelData(2);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState], 1);
  EXPECT_EQ(DownloadGift(), ApiNames::kCodeWrongState);
}

TEST_F(GiftRequestsTest, VipGiftInfoListsTheLevelsWithNothingWaiting) {
  GameHttp_VIP_GiftInfo* info = GameHttp_VIP_GiftInfo::GetSharedInstance();
  ASSERT_EQ(Send(info), 0);
  EXPECT_EQ(info->GetVipLevel(), 0);
  // At VIP level 0 the day gift reads as taken, so a screen has nothing to offer, while the list
  // still shows the three levels.
  EXPECT_TRUE(info->IsDayGiftTaken());
  ASSERT_NE(info->GetGiftList(), nullptr);
  EXPECT_EQ(info->GetGiftList()->count(), 3u);
}

TEST_F(GiftRequestsTest, HeartBeatTimerReportsWholeBeatsOutsideBattles) {
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  COnlineHeartBeat timer(heart);
  COnlineClock::Start(Server().Clock().NowSeconds());
  // The server counts no more than the time that passed and one beat, so its clock must be ahead
  // for the 90 s below to be counted in full.
  Later(120);
  timer.Update(29.0f, false);
  EXPECT_FALSE(heart->IsInFlight());
  // 29 s made no whole beat but were kept: 29 + 61 = 90 s, three beats. They are held back because
  // a battle is running.
  timer.Update(61.0f, true);
  EXPECT_EQ(timer.PendingBeats(), 3);
  EXPECT_FALSE(heart->IsInFlight());
  // A frame of no length adds no time; it is the first one outside the battle, so the beats that
  // were held go out.
  timer.Update(0.0f, false);
  EXPECT_EQ(timer.PendingBeats(), 0);
  ASSERT_TRUE(Deliver(heart));
  EXPECT_EQ(heart->GetCode(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineSec), 90);
  // Frame times that are no time count nothing.
  timer.Update(-1e30f, false);
  timer.Update(std::numeric_limits<float>::infinity(), false);
  EXPECT_EQ(timer.PendingBeats(), 0);
  // With the clock stopped, a frame of 30 s, otherwise a whole beat, counts nothing.
  COnlineClock::Stop();
  timer.Update(30.0f, false);
  EXPECT_EQ(timer.PendingBeats(), 0);
}

TEST_F(GiftRequestsTest, TheGameSeamReportsOnlineTimeOutsideBattles) {
  // The seam while a battle runs, or not.
  struct CBattleSeam : CGameServerRequests {
    bool m_bBattle = true;
    bool IsBattleRunning() const override { return m_bBattle; }
  } seam;
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  COnlineClock::Start(Server().Clock().NowSeconds());
  Later(60);
  // 61 s hold two whole beats. The odd second is not reported, so the server counts 60 in the end.
  seam.TickOnlineHeartBeat(61.0f);
  EXPECT_FALSE(heart->IsPending());
  seam.m_bBattle = false;
  seam.TickOnlineHeartBeat(0.0f);
  ASSERT_TRUE(heart->IsPending()) << "sent once the battle is over";
  ASSERT_TRUE(Deliver(heart));
  EXPECT_EQ(heart->GetCode(), 0);
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineSec), 60);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds], 60);
}

TEST_F(GiftRequestsTest, OnlineTimeOfTwoPeriodsInABattleGoesOutAfterItAsOneHeart) {
  struct CBattleFlagRequests : CGameServerRequests {
    bool m_bBattle = true;
    bool IsBattleRunning() const override { return m_bBattle; }
  } requests;
  // The global points at a local object, so it has to be set back to null before this test
  // returns.
  g_GameNeighbours.serverRequests = &requests;
  CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
  // Counts how often the heart's path occurs in the server's log. The search goes on one character
  // past the last hit, so no entry is counted twice.
  auto hearts = [this] {
    size_t count = 0;
    const std::string log = Log();
    for (size_t at = log.find(ApiNames::Path::kServerHeart); at != std::string::npos;
         at = log.find(ApiNames::Path::kServerHeart, at + 1)) {
      ++count;
    }
    return count;
  };
  const size_t before = hearts();
  COnlineClock::Stop();
  // A whole beat's time arrives while the clock is off and must be lost. Were it kept, the total
  // at the end would be 90 and not 60.
  GLI_UpdateOnlineTime(30.0f);
  EXPECT_FALSE(heart->IsInFlight()) << "off until the server entry";
  COnlineClock::Start(Server().Clock().NowSeconds());
  Later(60);
  // Four frames of 15 s make 60 s, two beats, all of it during the battle.
  for (int frame = 0; frame < 4; ++frame) GLI_UpdateOnlineTime(15.0f);
  EXPECT_FALSE(heart->IsInFlight()) << "nothing goes out during the battle";
  requests.m_bBattle = false;
  GLI_UpdateOnlineTime(0.0f);
  ASSERT_TRUE(Deliver(heart));
  EXPECT_EQ(heart->GetCode(), 0);
  // Both beats travel in one request: the log shows a single new heart and the record the full 60
  // s.
  EXPECT_EQ(hearts(), before + 1);
  EXPECT_EQ(StoredRoleInt(Record::kDayOnlineSec), 60);
  g_GameNeighbours.serverRequests = nullptr;
  COnlineClock::Stop();
}

TEST_F(GiftRequestsTest, RefusalsLeaveTheStoredRecordAsItWas) {
  // setUp brings about the state in which the request must fail, send makes the request, and code
  // is the refusal expected. The functions run in the loop below, not when the table is built.
  struct SCase {
    const char* name;
    std::function<void()> setUp;
    std::function<int()> send;
    int code;
  };
  const SCase cases[] = {
      {"sign twice", [this] { ASSERT_EQ(Sign(kMonday), 0); }, [this] { return Sign(kMonday); },
       ApiNames::kCodeWrongState},
      {"sign a later day", [] {}, [this] { return Sign(kFriday); }, ApiNames::kCodeWrongState},
      {"big gift day first", [] {}, [this] { return Sign(8); }, ApiNames::kCodeWrongState},
      {"week day 0", [] {}, [this] { return Sign(0); }, ApiNames::kCodeInvalidArgument},
      {"week day 9", [] {}, [this] { return Sign(9); }, ApiNames::kCodeInvalidArgument},
      {"missed day short of credits",
       [this] {
         // Leaves 9 credits, one less than a missed day costs, to test the bound right at its
         // edge.
         EditStoredRecord([](json_object* record) {
           json_object* role = nullptr;
           json_object_object_get_ex(record, Record::kRoleInfo, &role);
           json_object_object_add(role, Record::kPoint, json_object_new_int(kMissedDayPrice - 1));
         });
       },
       [this] { return Sign(kSunday); }, ApiNames::kCodeCreditsShort},
      {"online gift too early", [this] { Later(30); ASSERT_EQ(Heart(1), 0); }, [this] { return OnlineGift(); },
       ApiNames::kCodeWrongState},
      {"login gift twice", [this] { ASSERT_EQ(LoginGift(), 0); }, [this] { return LoginGift(); },
       ApiNames::kCodeWrongState},
      {"heart of no whole beat", [] {}, [this] {
         // Zero is set on the shared request here and sent as it is; it must be refused like the
         // negative count in the next row.
         CGameHttp_Server_Heart* heart = CGameHttp_Server_Heart::GetSharedInstance();
         heart->SetBeats(0);
         return Send(heart);
       },
       ApiNames::kCodeInvalidArgument},
      {"heart of negative beats", [] {}, [this] { return Heart(-2); }, ApiNames::kCodeInvalidArgument},
      {"download gift before the package", [this] { EnterWithLevelData(1); }, [this] { return DownloadGift(); },
       ApiNames::kCodeWrongState},
      {"download gift twice", [this] { EnterWithLevelData(2); ASSERT_EQ(DownloadGift(), 0); },
       [this] { return DownloadGift(); }, ApiNames::kCodeWrongState},
  };
  // The rows share one server and one record, so the order counts. Signing on Monday comes first
  // while it is still open, and the version 1 row comes before the one that takes the download
  // gift for good.
  for (const SCase& row : cases) {
    SCOPED_TRACE(row.name);
    row.setUp();
    // Taken after setUp, which may itself change the record through a claim, an edit or an entry;
    // just the refused request lies between the two readings.
    const std::string before = StoredBody();
    const int32_t coins = Mine()->m_Role.GetCoins();
    const int32_t credits = Mine()->m_Role.GetCredits();
    EXPECT_EQ(row.send(), row.code);
    EXPECT_EQ(StoredBody(), before);
    // Checks my own balances as well, since a refusal that left the store alone could still have
    // changed the client's record.
    EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
    EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  }
}
