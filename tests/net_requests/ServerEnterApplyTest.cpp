// What a server entry does beside the record: the fields it sends, the
// server clock and the online clock, the formula constants and server
// settings (kept unless sent, and only in their ranges), prices, the lost
// points and gift notices, instances, energy times and fatigue costs, the
// account's own save file, and the follow-ups of an entry in their order.
#include <memory>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/core/CCArray.h"
#include "ServerEnterBed.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "screens/lobby/menu/CLostPointNotice.h"
#include "support/TempFolder.h"

namespace {

// The record object of the fixture with the role's uid replaced.
CWireReader::JsonPtr RecordOf(int64_t uid, CWireReader::JsonPtr record) {
  // Borrowed from the record, so it is not released here. The new uid replaces the old one inside
  // the same tree, whose ownership passes through the function to the caller.
  json_object* role = nullptr;
  json_object_object_get_ex(record.get(), "role_info", &role);
  json_object_object_add(role, "uid", json_object_new_int64(uid));
  return record;
}

using ServerEnterApplyTest = ServerEnterBed;

// One entry carries all the fields at once, and the checks follow them from the clocks to the
// notices, schedules and costs, ending with the calls made after the record was applied.
TEST_F(ServerEnterApplyTest, AnEntrySetsTheClocksPricesNoticesAndSchedulesAndThenItsFollowUps) {
  // The notice flag, a schedule and the beat count get values beforehand that differ from what the
  // entry should leave, so that a reset can be told from an untouched value.
  CLostPointNotice::SetNoticed(true);
  m_store.AddDailySchedule(6, 0, 0);
  // Three days ahead of this machine, so a client clock that kept local time would miss the
  // expected value by far more than the tolerance below.
  const int64_t serverTime = static_cast<int64_t>(std::time(nullptr)) + 86400 * 3;
  CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(7);
  // The values are raw JSON text, and some numbers are quoted on purpose, such as the brokerage
  // price "140" and the su of "0"; they have to be read like plain numbers.
  Enter(FullRecord().get(),
        {{"level", "9"},
         {"server_time", std::to_string(serverTime)},
         {"relive_price", "35"},
         {"brokerage_price", "\"140\""},
         {"arena_cd_time", "1700000900"},
         {"rewards_time", "1700086400"},
         {"lost_point", "6"},
         {"gift_list", R"([{"title": "Invite", "cnt": "1", "type": "201", "rid": "500"},
                           {"title": "Welcome", "cnt": "100", "type": "101"}])"},
         {"instance_list", R"([{"iid": 1007, "su": 1}, {"iid": 1008, "su": "0"}])"},
         {"energy_time_list", R"([{"hour": 12, "minute": 30}, {"hour": 25, "minute": 0}])"},
         {"fatigue_deduct_list", R"([{"fight_type": 101, "val": 7}, {"fight_type": 301, "val": "x"}])"}});

  EXPECT_EQ(g_AccountInfo.m_nPlayerLevel, 9);
  EXPECT_EQ(g_bServerEntered, 1);
  // The clock keeps running between the entry and this line, hence the 2 seconds of tolerance. The
  // start and the day anchor below are fixed points and must match exactly.
  EXPECT_NEAR(static_cast<double>(GetServerTime()), static_cast<double>(serverTime), 2.0);
  EXPECT_TRUE(COnlineClock::IsRunning());
  EXPECT_EQ(COnlineClock::StartedAt(), serverTime);
  // The online day and its confirmed beats start again with the entry.
  EXPECT_EQ(COnlineClock::DayAnchor(), serverTime);
  EXPECT_EQ(CGameHttp_Server_Heart::GetSharedInstance()->GetConfirmedBeats(), 0);
  EXPECT_EQ(g_RecordServerConfig.m_nEntryServerTime, serverTime);
  EXPECT_EQ(g_RecordServerConfig.m_nRevivePrice, 35);
  EXPECT_EQ(g_nMyBrokeragePrice, 140);
  EXPECT_EQ(g_RecordServerConfig.m_nArenaCooldownEnd, 1700000900);
  EXPECT_EQ(g_RecordServerConfig.m_nHeroRewardTime, 1700086400);
  EXPECT_EQ(m_pEnter->GetLostPoint(), 6);
  // Lost points in the reply clear the flag set above, so the player can be told about them.
  EXPECT_FALSE(CLostPointNotice::IsNoticed());
  // The gift notices outlive the reply's dispatch.
  ASSERT_NE(m_pEnter->GetGiftList(), nullptr);
  // The second gift has no rid and is kept all the same.
  ASSERT_EQ(m_pEnter->GetGiftList()->count(), 2u);
  auto* last = dynamic_cast<cocos2d::CCDictionary*>(m_pEnter->GetGiftList()->lastObject());
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->valueForKey("title")->getCString(), "Welcome");
  // 1007 came with the number 1 and 1008 with the text "0"; both end as integers.
  EXPECT_EQ(m_store.GetItemFlags(), (std::map<int32_t, int32_t>{{1007, 1}, {1008, 0}}));
  // The hour 25 is no time of day; the earlier time stays.
  ASSERT_EQ(m_store.GetDailySchedule().size(), 2u);
  EXPECT_EQ(m_store.GetDailySchedule()[1].m_nHour, 12);
  EXPECT_EQ(m_store.GetDailySchedule()[1].m_nMinute, 30);
  // The two list entries are judged separately: 101 takes the sent 7, while 301 has the text "x"
  // and keeps its cost of 10. The factor 1.0 leaves the costs as they are.
  EXPECT_EQ(GetEnterLevelTiredCost(101, 1.0f), 7);
  EXPECT_EQ(GetEnterLevelTiredCost(301, 1.0f), 10);
  // The log names the refused entry by its index, counted from 0.
  EXPECT_TRUE(LogHas("fatigue_deduct_list[1].val refused"));
  // The pending damage upgrade reached its gun.
  EXPECT_EQ(Mine()->FindGun(7001)->m_nDamageFreezeEnd, 1700003600);
  EXPECT_EQ(Mine()->FindGun(7001)->m_nDamageFreezeNotice, 1);
  // Then reminders, achievements, the support units' catch-up (one unit
  // building since 1699999000) and the prologue's achievements, in order.
  const CallList followUps = CallsStartingWith("report ");
  EXPECT_EQ(followUps, (CallList{"report ScheduleLocalNotifications", "report ReportAllAchievements"}));
  ASSERT_FALSE(CallsStartingWith("server SaveSupportUnits").empty());
  // Looking at the last call of all, not at a filtered list, proves that nothing recorded came
  // after it.
  EXPECT_EQ(m_calls.back(), "sync SyncPrologAchievements");

  // ClearAllHttpRequestCaches forgets the notices.
  ClearAllHttpRequestCaches();
  EXPECT_EQ(m_pEnter->GetGiftList(), nullptr);
  EXPECT_EQ(m_pEnter->GetLostPoint(), 0);
}

TEST_F(ServerEnterApplyTest, FormulaValuesAndServerSettingsHoldUntilSentAndOnlyInTheirRanges) {
  SFormulaConstants& c = g_FormulaConstants;
  SRecordServerConfig& config = g_RecordServerConfig;
  // The steps run in order on the same globals, so each expected row includes what earlier steps
  // left. The 0.7 and 25 of the second step stay through the third, whose 0.0005 and 0 are too
  // small, until the fourth sends 0.5 and a quoted 30. In the last step "lots" is no number and
  // 99999999999 does not fit 32 bits, so 150 and 40 remain.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> reply;
    float repairA;
    int32_t buyCoinsA;
    int32_t expectedConfig[5];  // freeze time, power interval, recovery, power and energy maxima
  } steps[] = {
      {"nothing sent", {}, 0.5f, 20, {900, 1200, 10, 200, 50}},
      {"values set", {{"re_a", "0.7"}, {"bc_a", "25"}}, 0.7f, 25, {900, 1200, 10, 200, 50}},
      {"too small to take", {{"re_a", "0.0005"}, {"bc_a", "0"}}, 0.7f, 25, {900, 1200, 10, 200, 50}},
      {"taken again", {{"re_a", "0.5"}, {"bc_a", "\"30\""}}, 0.5f, 30, {900, 1200, 10, 200, 50}},
      {"settings sent",
       {{"config_info", R"({"prop_upgrade_freeze_time": 600, "fatigue_power_interval": 900,
                            "fatigue_power_recover_val": 5, "fatigue_power_max_val": 150,
                            "fatigue_energy_max_val": 40, "show_nav_ad_bar": 1, "map_day_fight_ratio": 1.5,
                            "user_share_power": 12, "weibo_first_point": 15, "lucky_house_open": 0,
                            "capsule_toy_open": 0})"}},
       0.5f,
       30,
       {600, 900, 5, 150, 40}},
      {"settings of the wrong kind",
       {{"config_info", R"({"fatigue_power_max_val": "lots", "fatigue_energy_max_val": 99999999999})"}},
       0.5f,
       30,
       {600, 900, 5, 150, 40}},
  };
  // Checked before the first entry, while the defaults are still untouched; the settings step
  // later closes both.
  EXPECT_EQ(config.m_nLuckyHouseOpen, 1) << "open until the server says otherwise";
  EXPECT_EQ(config.m_nCapsuleToyOpen, 1);
  for (const auto& step : steps) {
    Enter(FullRecord().get(), step.reply);
    EXPECT_FLOAT_EQ(c.f_RepairEquipmentParamA, step.repairA) << step.name;
    EXPECT_EQ(c.n_BuyCoinsParamA, step.buyCoinsA) << step.name;
    // Listed in the order of expectedConfig. The values sent in config_info end up in two places,
    // the interval and the recovery among the formula constants and the others in the server
    // settings.
    const int32_t held[5] = {config.m_nUpgradeFreezeTime, c.n_UserReviveStaminaInterval,
                             c.n_UserPerReviveStaminaValue, config.m_nPowerMax, config.m_nEnergyMax};
    EXPECT_TRUE(std::equal(std::begin(held), std::end(held), std::begin(step.expectedConfig))) << step.name;
  }
  // These were sent in the fifth step and not in the sixth, so they also show that a reply without
  // a setting leaves it alone.
  EXPECT_EQ(config.m_nShowNavAdBar, 1);
  EXPECT_FLOAT_EQ(config.m_fMapDayFightRatio, 1.5f);
  EXPECT_EQ(config.m_nSharePower, 12);
  EXPECT_EQ(config.m_nFirstShareCredits, 15);
  EXPECT_EQ(config.m_nLuckyHouseOpen, 0);
  EXPECT_EQ(config.m_nCapsuleToyOpen, 0);
  EXPECT_TRUE(LogHas("config_info.fatigue_power_max_val refused"));
}

TEST_F(ServerEnterApplyTest, ThePowerCountdownIsMeasuredWithTheRecoveryIntervalTheEntrySent) {
  // Marked 100 s ago: with the reply's 600 s interval 500 s are left, not
  // the 1100 s of the default interval.
  CWireReader::JsonPtr record = FullRecord();
  json_object* role = nullptr;
  json_object_object_get_ex(record.get(), "role_info", &role);
  // The mark is set from the bed's clock, so the 100 s do not depend on when the test runs.
  json_object_object_add(role, "power_mark_time", json_object_new_int64(m_clock.m_nNow - 100));
  // The interval arrives in the same reply as the record, so it has to be in force before the
  // countdown is worked out: 600 - 100 = 500, against 1200 - 100 = 1100 with the default.
  Enter(record.get(), {{"fatigue_power_interval", "600"}});
  EXPECT_FLOAT_EQ(Mine()->m_Role.m_fPowerCountdown, 500.0f);
}

class ServerEnterUidTest : public ServerEnterBed, public ::testing::WithParamInterface<int64_t> {};

// Follows one uid through every place that keeps it: the request sent, the record store, the role,
// the save file's name and the request after the entry. A single narrow integer on the way would
// change the number.
TEST_P(ServerEnterUidTest, TheUidOfTheEntryKeysTheRecordTheSaveFileAndTheNextRequest) {
  const int64_t uid = GetParam();
  TempFolder folder{"server-enter"};
  CFolderSaveHost host(folder.path());
  SGameOption option;
  // Enter is not given this object, yet its account id is checked afterwards, so it has to exist
  // before the entry.
  CSaveFileSystem saves(&host, &option);
  g_AccountInfo.m_nUid = uid;
  m_pEnter->SetUid(uid);

  // The record names the same uid as the request; the case where they differ has its own test
  // below.
  Enter(RecordOf(uid, FullRecord()).get());
  json_object* sent = Json(SentFields());
  ASSERT_NE(sent, nullptr);
  std::string field;
  ASSERT_TRUE(CWireReader::ReadText(sent, "uid", field));
  // Json hands over a tree that the test must release; the text was copied into field before that.
  json_object_put(sent);
  EXPECT_EQ(field, std::to_string(uid));
  EXPECT_EQ(m_store.GetMyUid(), uid);
  EXPECT_EQ(Mine()->m_Role.m_nUid, uid);
  EXPECT_EQ(saves.GetAccountUserId(), uid);
  // The file name starts with the uid in full decimal digits, for instance
  // 4294967297_Zorvo_account_new_bind_sns.bin, so that two accounts do not share a file.
  EXPECT_STREQ(saves.GetFileName(CSaveFileSystem::kTypeAccountSns),
               (std::to_string(uid) + "_Zorvo_account_new_bind_sns.bin").c_str());

  // The next request names the same account.
  http_test::CTestHttp_Probe* probe = http_test::CTestHttp_Probe::GetSharedInstance();
  probe->Reset();
  // The answer runs on the fixture server's side while the test reads the fields here, so both
  // take this lock around probeFields.
  std::mutex probeLock;
  std::string probeFields;
  CHttpFixtureServer::SAnswer answer;
  // Captures locals of this test by reference, so the probe has to be finished before they go out
  // of scope; the wait below sees to that.
  answer.reply = [&probeLock, &probeFields](const std::string& body) {
    std::lock_guard<std::mutex> hold(probeLock);
    probeFields = http_test::OpenRequest(body);
    return http_test::SignedReply(0);
  };
  m_Server.Answer("/api/v1/player/probe", answer);
  ASSERT_TRUE(probe->Send());
  ASSERT_TRUE(http_test::WaitDone(probe));
  DispatchAllHttpResponses();
  json_object* next = nullptr;
  {
    // The lock covers just the parsing. The tree made from the text is the test's own and is read
    // without it.
    std::lock_guard<std::mutex> hold(probeLock);
    next = Json(probeFields);
  }
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(CWireReader::ReadText(next, "uid", field));
  json_object_put(next);
  EXPECT_EQ(field, std::to_string(uid));
}

TEST_F(ServerEnterApplyTest, TheEntrySendsTheCoversValuesAndItsOwn) {
  // Letters outside ASCII, so that the check below also covers how the name's UTF-8 bytes survive
  // the way to the server.
  m_pEnter->SetNickname("Ярослав");
  m_pEnter->SetUserTitle("Captain");
  m_pEnter->SetAvatarUrl("https://avatars.zorvo.test/a.png");
  m_pEnter->SetPlat("1");
  m_pEnter->SetChannelId("zorvo");
  m_pEnter->SetBid("com.zorvo.game");
  m_pEnter->SetAppKey("app-7");
  m_pEnter->SetDeviceType("Linux");
  m_pEnter->SetDeviceVersion("6.1");
  m_pEnter->SetIdfa("idfa-1");
  m_pEnter->SetDeviceMac("02:00:00:00:00:00");
  Enter(FullRecord().get());
  json_object* sent = Json(SentFields());
  ASSERT_NE(sent, nullptr);
  // Without a platform bridge or a game system: client type 0, level data 1,
  // no version.
  const std::pair<const char*, const char*> expected[] = {
      {"uid", "4294967297"},      {"nickname", "Ярослав"},     {"user_title", "Captain"},
      {"avatar_url", "https://avatars.zorvo.test/a.png"},     {"plat", "1"},
      {"channel_id", "zorvo"},    {"bid", "com.zorvo.game"},   {"app_key", "app-7"},
      {"device_type", "Linux"},   {"device_version", "6.1"},   {"idfa", "idfa-1"},
      {"device_mac", "02:00:00:00:00:00"}, {"client_type", "0"}, {"game_lvl", "1"},
      {"game_version", ""},       {"login_token", http_test::kToken.c_str()}};
  for (const auto& field : expected) {
    std::string value;
    // The read must succeed even for the empty game_version: the field has to be sent, not left
    // out.
    EXPECT_TRUE(CWireReader::ReadText(sent, field.first, value)) << field.first;
    EXPECT_EQ(value, field.second) << field.first;
  }
  // The value depends on the moment of the run, so its presence is all that is checked; json-c
  // accepts a null in place of the result.
  EXPECT_TRUE(json_object_object_get_ex(sent, "client_time", nullptr));
  json_object_put(sent);
}

// Two values that 32 bits cannot carry in different ways: 4294967297 would be cut to 1, and
// 2147483649 is one past what a signed 32-bit integer reaches plus one, so it would turn negative.
INSTANTIATE_TEST_SUITE_P(Uids, ServerEnterUidTest, ::testing::Values(4294967297LL, 2147483649LL));

TEST_F(ServerEnterApplyTest, ARecordNamingAnotherAccountIsKeptAsTheEnteringOnes) {
  // The record names 4294967400 while the entry was made for kEntryUid. The record is accepted,
  // but both the store and the role get the entering uid, and the difference is left in the log.
  Enter(RecordOf(4294967400LL, FullRecord()).get());
  EXPECT_EQ(m_store.GetMyUid(), kEntryUid);
  EXPECT_EQ(Mine()->m_Role.m_nUid, kEntryUid);
  EXPECT_TRUE(LogHas("record names uid 4294967400"));
}

}  // namespace
