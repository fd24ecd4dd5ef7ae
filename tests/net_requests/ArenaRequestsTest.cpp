// The arena's requests through the client's own classes against the real
// server: my record and the stored one agree after each reply, refusals
// leave both as they were, and other players' uids come back whole.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <set>

#include "RecordRequestBed.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/arena/CGameHttp_AIProtectorData.h"
#include "net/requests/arena/CGameHttp_ArenaAutoMatch.h"
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "net/requests/arena/CGameHttp_arena_BuyChallenge.h"
#include "net/requests/arena/CGameHttp_arena_BuyUnfreeze.h"
#include "net/requests/arena/CGameHttp_herorank_rewards.h"
#include "server/store/CAccountStore.h"

namespace {

namespace Record = ApiNames::Record;

// Past 31 bits: a 32-bit read turns it negative.
constexpr int64_t kArenaOtherUid = 2147483649LL;
// The settings' bots hold ranks 1 to 5.
constexpr int32_t kArenaBotCount = 5;
// One day, 24 * 60 * 60 * 1000, in the milliseconds that the server clock's NowMs and Set use. The
// rank-gift test adds it to step into the next reward period.
constexpr int64_t kArenaDayMs = 86400000LL;

// Keeps the players in the order they were handed over, so tests can address them by index.
// Nothing clears the list during a test: players of a second reply follow those of the first.
class CRecordingAIRoom : public IAIRoomPlayers {
 public:
  void AddAIRoomPlayer(const SAIRoomPlayer& player) override { players.push_back(player); }
  std::vector<SAIRoomPlayer> players;
};

// The requests under test are shared instances that outlive a test, while the server's data and
// the room are set up anew. Whatever a test leaves in those instances must therefore be undone in
// TearDown.
class ArenaRequestsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    RecordRequestBed::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // seeding below would go on with a server that may not be running.
    if (HasFatalFailure()) return;
    IAIRoomPlayers::Install(&m_Room);
    SeedOther();
  }
  // Runs even when SetUp failed. The room is uninstalled first, because m_Room dies with the
  // fixture and the installed pointer would dangle; then the uid lists are emptied so the next
  // test does not ask for this one's players.
  void TearDown() override {
    IAIRoomPlayers::Install(nullptr);
    CGameHttp_AIPlayerData::GetSharedInstance()->Reset();
    CGameHttp_AIProtectorData::GetSharedInstance()->Reset();
    CGameHttp_UserRoleInfo::GetSharedInstance()->GetUids().clear();
    RecordRequestBed::TearDown();
  }

  // Another account in zone 1, ranked just behind the bots.
  void SeedOther() {
    std::string error;
    // The account and its record go in as one write, and anything but COMMITTED fails the seeding
    // with the store's error text. gtest skips the test body after a fatal failure here.
    ASSERT_EQ(Server().Store().Write(
                  [](CDatabase& db) {
                    CAccountStore::SAccount other;
                    other.uid = kArenaOtherUid;
                    other.userName = "other";
                    other.tokenDigest = "x";
                    other.deviceId = "other-device";
                    CAccountStore(db).Insert(other, 0);
                    CAccountStore(db).SetProfile(kArenaOtherUid, "Other", "Clan");
                    // Level and hero rank are stored twice, in the JSON body and in the row's own
                    // columns, and must match: level 4, rank 5 + 1 = 6. The uid in the body is
                    // kArenaOtherUid written out. Later tests look for employee 1001 and for the 5
                    // gold not being passed on.
                    CRecordStore::SRow row;
                    row.body = R"({"role_info":{"uid":2147483649,"level":4,"gold":5},)"
                               R"("gun_list":[{"upid":9,"rid":100001,"dur":100,"mup_lvl":1}],)"
                               R"("stat_info":{"hero_rank":6},"employ_list":[{"uid":1001}]})";
                    row.level = 4;
                    row.heroRank = kArenaBotCount + 1;
                    return CRecordStore(db).Save(kArenaOtherUid, kZone, row, 0);
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }

  // INT64_MIN stands for a value that was not found. It cannot be mistaken for -1, which is a real
  // rank value: the one my record holds before the first lobby visit.
  int64_t StoredStat(const char* key) {
    CWireReader::JsonPtr record = StoredRecord();
    json_object* stats = nullptr;
    int64_t value = INT64_MIN;
    if (json_object_object_get_ex(record.get(), Record::kStatInfo, &stats)) CWireReader::ReadInt64(stats, key, value);
    return value;
  }
  // For values at the top level of the record, outside role_info and stat_info. The end of the
  // arena cooldown is one of them.
  int64_t StoredTop(const char* key) {
    CWireReader::JsonPtr record = StoredRecord();
    int64_t value = INT64_MIN;
    CWireReader::ReadInt64(record.get(), key, value);
    return value;
  }
  // Reads the rank from the table's column, not from the JSON body, so a test can tell whether
  // both copies were updated. The number is copied out before Reset, as the statement is only
  // borrowed from the connection.
  int64_t StoredRankColumn() {
    CStatement& rank = Server().Store().Connection().Query("SELECT hero_rank FROM record WHERE uid = ?1 AND zone_id = 1");
    rank.Bind(1, Uid());
    const int64_t value = rank.Step() ? rank.Int(0) : INT64_MIN;
    rank.Reset();
    return value;
  }
  // The record must already have a role_info object. The pointer to it is borrowed and must not be
  // released; json_object_object_add takes over the new number and replaces a value already under
  // that key.
  static void SetRole(json_object* record, const char* key, int64_t value) {
    json_object* role = nullptr;
    json_object_object_get_ex(record, Record::kRoleInfo, &role);
    json_object_object_add(role, key, json_object_new_int64(value));
  }
  // My balances and the stored ones agree.
  void ExpectBalancesStored() {
    // The names differ between the two sides: coins are kGold in the record, and credits are
    // kPoint.
    EXPECT_EQ(Mine()->m_Role.GetCoins(), StoredRoleInt(Record::kGold));
    EXPECT_EQ(Mine()->m_Role.GetCredits(), StoredRoleInt(Record::kPoint));
    EXPECT_EQ(Mine()->m_Role.GetPop(), StoredRoleInt(Record::kPop));
  }
  // Each call returns the same shared object, and the next call fills it again, so values needed
  // for a comparison must be copied first. EXPECT is used because ASSERT cannot be used in a
  // function that returns a value.
  CGameHttp_LobbyArena* Lobby() {
    CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
    lobby->SetOpponentCount(5);
    EXPECT_EQ(Send(lobby), ApiNames::kCodeOk) << lobby->GetMsg();
    return lobby;
  }

  // Installed by address in SetUp, so it must stay in place until TearDown takes it out.
  CRecordingAIRoom m_Room;
};

TEST_F(ArenaRequestsTest, TheFirstLobbyRanksMeLastAndListsThoseNearestAbove) {
  // -1 means no rank yet. The lobby visit below assigns one, so the test must read this before
  // calling Lobby.
  EXPECT_EQ(Mine()->m_Stats.m_nHeroRank, -1);
  CGameHttp_LobbyArena* lobby = Lobby();
  // Five bots and the seeded account take ranks 1 to 6, which leaves 5 + 2 = 7 for me. The same 7
  // must show in the reply, my client record, the stored body and the rank column.
  EXPECT_EQ(lobby->m_nHeroRank, kArenaBotCount + 2);
  EXPECT_EQ(Mine()->m_Stats.m_nHeroRank, kArenaBotCount + 2);
  EXPECT_EQ(StoredStat(Record::kHeroRank), kArenaBotCount + 2);
  EXPECT_EQ(StoredRankColumn(), kArenaBotCount + 2);
  // Ranks 2 to 6 in rank order, the account's uid whole.
  ASSERT_EQ(lobby->m_vecOpponents.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lobby->m_vecOpponents[i].hero_rank, static_cast<int32_t>(i + 2));
  EXPECT_EQ(lobby->m_vecOpponents[4].uid, kArenaOtherUid);
  EXPECT_EQ(lobby->m_vecOpponents[4].nick_name, "Other");
  EXPECT_EQ(lobby->m_nRemainNoc, 5);
  EXPECT_EQ(lobby->m_nCurPrice, 10);
  EXPECT_FALSE(lobby->m_bCanRevLastRewards);
  // The rank band up to 10 and the next local midnight.
  EXPECT_EQ(lobby->m_nRewardsCoins, 1500);
  EXPECT_EQ(lobby->m_nRewardsTime, g_RecordServerConfig.m_nHeroRewardTime);
  // The reward time lies strictly ahead of now and at most 86400 seconds away, whatever time of
  // day the test runs.
  EXPECT_GT(lobby->m_nRewardsTime, Server().Clock().NowSeconds());
  EXPECT_LE(lobby->m_nRewardsTime, Server().Clock().NowSeconds() + 86400);
  // A second visit keeps the rank.
  EXPECT_EQ(Lobby()->m_nHeroRank, kArenaBotCount + 2);
}

TEST_F(ArenaRequestsTest, DefenceRecordsComeWithTheAttackersProfile) {
  // A local constant, so the lambda below can use its value without capturing it.
  const int64_t other = kArenaOtherUid;
  EditStoredRecord([](json_object* record) {
    json_object* list = json_object_new_array();
    // The three results are sent as 1, 2 and 0 and must come out as lost, draw and won. The order
    // of the list is kept, so index 0 is the fight sent as 1.
    for (int sent : {1, 2, 0}) {
      json_object* fight = json_object_new_object();
      // The fight stores the attacker by uid alone. The nickname "Other" expected below can
      // therefore only come from the attacker's account, looked up when the lobby is answered.
      json_object_object_add(fight, ApiNames::kUid, json_object_new_int64(other));
      json_object_object_add(fight, "result", json_object_new_int(sent));
      json_object_object_add(fight, "time", json_object_new_int(1765790000));
      json_object_object_add(fight, "my_herorank_to", json_object_new_int(9));
      json_object_object_add(fight, "coins_spoiled", json_object_new_int(30));
      json_object_array_add(list, fight);
    }
    // The record takes over the list, as the list took over each fight, so nothing is released
    // here.
    json_object_object_add(record, Record::kArenaBattleRecords, list);
  });
  CGameHttp_LobbyArena* lobby = Lobby();
  ASSERT_EQ(lobby->m_vecBattleRecords.size(), 3u);
  // Refers into the shared lobby object, so it holds only until the next lobby request.
  const SArenaBattleRecord& lost = lobby->m_vecBattleRecords[0];
  EXPECT_EQ(lost.result, SArenaBattleRecord::kLost);
  EXPECT_EQ(lobby->m_vecBattleRecords[1].result, SArenaBattleRecord::kDraw);
  EXPECT_EQ(lobby->m_vecBattleRecords[2].result, SArenaBattleRecord::kWon);
  EXPECT_EQ(lost.time, 1765790000);
  EXPECT_EQ(lost.attacker.uid, kArenaOtherUid);
  EXPECT_EQ(lost.attacker.nick_name, "Other");
  EXPECT_EQ(lost.my_herorank_to, 9);
  EXPECT_EQ(lost.coins_spoiled, 30);
}

TEST_F(ArenaRequestsTest, TheRankGiftOfThePeriodBeforeIsTakenOnce) {
  // The first visit gives me rank 7 in the current period. A day later that period is over, and
  // the second visit reports the same 7 as the last rank, with its gift of 1500 coins and 15 pops.
  Lobby();
  Server().Clock().Set(Server().Clock().NowMs() + kArenaDayMs);
  CGameHttp_LobbyArena* lobby = Lobby();
  ASSERT_TRUE(lobby->m_bCanRevLastRewards);
  EXPECT_EQ(lobby->m_nLastHeroRank, kArenaBotCount + 2);
  EXPECT_EQ(lobby->m_nLastCoins, 1500);
  EXPECT_EQ(lobby->m_nLastPops, 15);
  // Copied before the claim, so the test can see that the gift adds exactly 1500, and later that
  // the refused claim adds nothing more.
  const int32_t coins = Mine()->m_Role.GetCoins();
  CGameHttp_herorank_rewards* gift = CGameHttp_herorank_rewards::GetSharedInstance();
  ASSERT_EQ(Send(gift), ApiNames::kCodeOk) << gift->GetMsg();
  EXPECT_EQ(gift->GetGold(), 1500);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 1500);
  ExpectBalancesStored();
  EXPECT_FALSE(Lobby()->m_bCanRevLastRewards);
  // A second claim in the same period.
  const std::string before = StoredBody();
  // The bodies are compared as whole strings, so a refusal that changed any other field of the
  // record would show too, not just one that paid twice.
  EXPECT_EQ(Send(gift), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 1500);
}

TEST_F(ArenaRequestsTest, AChallengeIsBoughtAtTheServersPriceWithinTheVipLimit) {
  // Five fights already fought use up the day's five. That is needed here: a purchase while
  // challenges are left is refused with kCodeWrongState.
  EditStoredRecord([](json_object* record) {
    SetRole(record, Record::kVip, 2);
    SetRole(record, Record::kPoint, 100);
    SetRole(record, Record::kArenaFightDayCnt, 5);
  });
  ASSERT_EQ(Lobby()->m_nCurPrice, 10);
  CGameHttp_arena_BuyChallenge* buy = CGameHttp_arena_BuyChallenge::GetSharedInstance();
  // The client states the price it expects to pay and the server compares it with its own. At 10
  // they agree, and 100 - 10 leaves 90 credits.
  buy->SetPayPoint(10);
  ASSERT_EQ(Send(buy), ApiNames::kCodeOk) << buy->GetMsg();
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 90);
  EXPECT_EQ(Mine()->m_Role.m_nArenaFightsBought, 1);
  EXPECT_EQ(StoredRoleInt(Record::kArenaFightDayBuyCnt), 1);
  ExpectBalancesStored();
  // Five fights a day plus one bought, less five fought, leaves 5 + 1 - 5 = 1.
  EXPECT_EQ(Lobby()->m_nRemainNoc, 1);
}

TEST_F(ArenaRequestsTest, ACooldownIsEndedAtTheServersPrice) {
  // The cooldown is stored as the server time in seconds at which it ends, here ten minutes ahead,
  // and not as a duration. The value is known only at run time, so the lambda has to capture it.
  const int64_t end = Server().Clock().NowSeconds() + 600;
  EditStoredRecord([end](json_object* record) {
    SetRole(record, Record::kPoint, 100);
    json_object_object_add(record, Record::kArenaCdTime, json_object_new_int64(end));
  });
  EXPECT_EQ(Lobby()->m_nCdTime, end);
  CGameHttp_arena_BuyUnfreeze* unfreeze = CGameHttp_arena_BuyUnfreeze::GetSharedInstance();
  unfreeze->SetPayPoint(5);
  ASSERT_EQ(Send(unfreeze), ApiNames::kCodeOk) << unfreeze->GetMsg();
  // Ending the cooldown sets its end time to 0 on both sides, in the client's configuration and in
  // the stored record.
  EXPECT_EQ(g_RecordServerConfig.m_nArenaCooldownEnd, 0);
  EXPECT_EQ(StoredTop(Record::kArenaCdTime), 0);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kArenaUnfreezeBuys], 1);
  // One index serves both sides: m_anDaily holds the client's counters and kDailyCounters the
  // record's key for each.
  EXPECT_EQ(StoredRoleInt(Record::kDailyCounters[SWebSaveRoleInfo::kArenaUnfreezeBuys]), 1);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 95);
  ExpectBalancesStored();
}

// Values the client states that the server decides: each refused, both
// records as they were.
TEST_F(ArenaRequestsTest, TamperedPurchasesAreRefusedAndChangeNothing) {
  const int64_t cooling = Server().Clock().NowSeconds() + 600;
  // A row sets up the stored record, the price the client states and the refusal expected. Where a
  // challenge row is not about challenges left, fought is 5 + bought, so none remain and that
  // check cannot answer first. Examples: 9 credits against a price of 10, or 4 against 5.
  const struct {
    const char* what;
    bool challenge;  // else the cooldown
    // -1 stands for a player without VIP.
    int64_t vip;
    int64_t fought;
    int64_t bought;
    int64_t credits;
    // Server time in seconds; 0 means no cooldown is running.
    int64_t cooldownEnd;
    int32_t pay;
    int code;
  } rows[] = {
      {"challenge price", true, 2, 5, 0, 100, 0, 5, ApiNames::kCodeValueDiffers},
      {"challenge price of a later buy", true, 2, 6, 1, 100, 0, 10, ApiNames::kCodeValueDiffers},
      {"no VIP", true, -1, 5, 0, 100, 0, 10, ApiNames::kCodeLimitReached},
      {"VIP limit of the day", true, 2, 10, 5, 100, 0, 50, ApiNames::kCodeLimitReached},
      {"challenges left", true, 2, 0, 0, 100, 0, 10, ApiNames::kCodeWrongState},
      {"credits short", true, 2, 5, 0, 9, 0, 10, ApiNames::kCodeCreditsShort},
      {"unfreeze price", false, 2, 0, 0, 100, cooling, 1, ApiNames::kCodeValueDiffers},
      {"unfreeze without a cooldown", false, 2, 0, 0, 100, 0, 5, ApiNames::kCodeWrongState},
      {"unfreeze credits short", false, 2, 0, 0, 4, cooling, 5, ApiNames::kCodeCreditsShort},
  };
  for (const auto& row : rows) {
    // The rows share one stored record, so each sets all five fields, also those it does not test.
    // Otherwise a value of the row before, such as a running cooldown, would carry over.
    EditStoredRecord([&row](json_object* record) {
      SetRole(record, Record::kVip, row.vip);
      SetRole(record, Record::kArenaFightDayCnt, row.fought);
      SetRole(record, Record::kArenaFightDayBuyCnt, row.bought);
      SetRole(record, Record::kPoint, row.credits);
      json_object_object_add(record, Record::kArenaCdTime, json_object_new_int64(row.cooldownEnd));
    });
    // Taken after the edit and before the request, so a difference below can come only from the
    // refused purchase.
    const std::string before = StoredBody();
    // The price is set through the concrete class, then the request goes on as its base so that
    // one Send serves both kinds.
    CGameHttpBase* request = nullptr;
    if (row.challenge) {
      CGameHttp_arena_BuyChallenge::GetSharedInstance()->SetPayPoint(row.pay);
      request = CGameHttp_arena_BuyChallenge::GetSharedInstance();
    } else {
      CGameHttp_arena_BuyUnfreeze::GetSharedInstance()->SetPayPoint(row.pay);
      request = CGameHttp_arena_BuyUnfreeze::GetSharedInstance();
    }
    EXPECT_EQ(Send(request), row.code) << row.what;
    EXPECT_EQ(StoredBody(), before) << row.what;
    // My own record must hold the row's values too: the edit has reached it, and the refusal took
    // no credits and counted no purchase.
    EXPECT_EQ(Mine()->m_Role.GetCredits(), row.credits) << row.what;
    EXPECT_EQ(Mine()->m_Role.m_nArenaFightsBought, row.bought) << row.what;
  }
}

TEST_F(ArenaRequestsTest, AnOpponentsFileJoinsTheRecordStoreAndTheRoomWithItsUidWhole) {
  CGameHttp_AIPlayerData* files = CGameHttp_AIPlayerData::GetSharedInstance();
  // The uid list belongs to a shared instance, so it is emptied before this test adds its own.
  files->Reset();
  files->AddUid(kArenaOtherUid);
  ASSERT_EQ(Send(files), ApiNames::kCodeOk) << files->GetMsg();
  // The opponent's data is looked up under the full 64-bit uid. Had the uid been cut to 32 bits on
  // the way, this would find nothing.
  const SWebSavePlayerData* other = m_Store.GetPlayerDataPtr(kArenaOtherUid);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_Role.m_nUid, kArenaOtherUid);
  EXPECT_EQ(other->m_Role.m_sNickname, "Other");
  EXPECT_EQ(other->m_Role.GetLevel(), 4);
  EXPECT_EQ(other->m_Role.GetCoins(), 0);  // balances are not sent
  ASSERT_EQ(m_Room.players.size(), 1u);
  EXPECT_EQ(m_Room.players[0].uid, kArenaOtherUid);
  // The room shows the clan name as the player's title.
  EXPECT_EQ(m_Room.players[0].title, "Clan");
  // The bodyguard comes from the employ_list in the seeded record.
  EXPECT_EQ(files->GetBodyguards(), std::vector<int64_t>{1001});
  // Protectors carry the side they fight on; a bot has a file too.
  CGameHttp_AIProtectorData* protectors = CGameHttp_AIProtectorData::GetSharedInstance();
  protectors->Reset();
  // Each protector is named twice: AddUid asks for the file, and the side call says where the
  // player will fight. The file itself does not carry the side.
  protectors->AddUid(kArenaOtherUid);
  protectors->AddOpponentSideUid(kArenaOtherUid);
  protectors->AddUid(1002);
  protectors->AddOwnSideUid(1002);
  ASSERT_EQ(Send(protectors), ApiNames::kCodeOk) << protectors->GetMsg();
  // One player from the first request and two protectors. The protectors stand at 1 and 2, in the
  // order they were asked for.
  ASSERT_EQ(m_Room.players.size(), 3u);
  EXPECT_TRUE(m_Room.players[1].opponentSide && !m_Room.players[1].ownSide);
  EXPECT_EQ(m_Room.players[2].uid, 1002);
  EXPECT_EQ(m_Room.players[2].nickname, "Bulwark");
  EXPECT_TRUE(m_Room.players[2].ownSide && !m_Room.players[2].opponentSide);
}

// A reply naming a record that was not asked for, or mine, changes no
// record; a portrait that is not a web address is left out.
TEST_F(ArenaRequestsTest, FilesNotAskedForAndForeignAddressesAreIgnored) {
  const int32_t myCoins = Mine()->m_Role.GetCoins();
  CGameHttp_AIPlayerData* files = CGameHttp_AIPlayerData::GetSharedInstance();
  files->Reset();
  files->AddUid(kArenaOtherUid);
  const std::string mine = std::to_string(Uid());
  // The reply is built by hand and handled without the server. It names my own uid with gold 1,
  // which would overwrite my coins if taken, and uid 77, which was not requested. It is put
  // together at run time because my uid is not known earlier.
  files->StoreReply(0, "", CWireReader::Parse(R"({"code":0,"file_list":[{"role_info":{"uid":")" + mine +
                                               R"(","gold":"1"}},{"role_info":{"uid":"77"}}]})"),
                    "");
  // Runs the reply's handler, which is where records and room players would be added.
  files->Dispatch();
  EXPECT_EQ(Mine()->m_Role.GetCoins(), myCoins);
  EXPECT_EQ(m_Store.GetPlayerDataPtr(77), nullptr);
  EXPECT_TRUE(m_Room.players.empty());
  CGameHttp_UserRoleInfo* profiles = CGameHttp_UserRoleInfo::GetSharedInstance();
  profiles->StoreReply(0, "", CWireReader::Parse(R"({"code":0,"file_list":[{"uid":"4294967297","game_lvl":"0",)"
                                                  R"("portrait_url":"file:///etc/passwd","nick_name":"N"}]})"),
                       "");
  profiles->Dispatch();
  ASSERT_EQ(profiles->GetProfiles().size(), 1u);
  // 4294967297 is 2^32 + 1, so a 32-bit read would give 1. The bad portrait address costs the
  // profile only that field, and a level sent as 0 comes out as 1.
  EXPECT_EQ(profiles->GetProfiles()[0].uid, 4294967297LL);
  EXPECT_EQ(profiles->GetProfiles()[0].portrait_url, "");
  EXPECT_EQ(profiles->GetProfiles()[0].game_lvl, 1);
}

TEST_F(ArenaRequestsTest, ProfilesCarryMyRelationsAndRefuseUnknownUids) {
  const int64_t other = kArenaOtherUid;
  // The relation is stored in my record, not in the other player's. Type 2 must come back as enemy
  // and not as friend.
  EditStoredRecord([](json_object* record) {
    json_object* relation = json_object_new_object();
    json_object_object_add(relation, ApiNames::kUid, json_object_new_int64(other));
    json_object_object_add(relation, Record::kRelationType, json_object_new_int(2));
    json_object* list = json_object_new_array();
    json_object_array_add(list, relation);
    json_object_object_add(record, Record::kRelationList, list);
  });
  CGameHttp_UserRoleInfo* profiles = CGameHttp_UserRoleInfo::GetSharedInstance();
  // GetUids returns the request's own list, so assigning to it replaces what an earlier request
  // left there.
  profiles->GetUids() = {kArenaOtherUid};
  ASSERT_EQ(Send(profiles), ApiNames::kCodeOk) << profiles->GetMsg();
  ASSERT_EQ(profiles->GetProfiles().size(), 1u);
  const SUserRoleInfo& info = profiles->GetProfiles()[0];
  EXPECT_EQ(info.uid, kArenaOtherUid);
  EXPECT_EQ(info.clan_name, "Clan");
  // The rank level is the record's level 4, and the hero rank is the seeded 5 + 1 = 6.
  EXPECT_EQ(info.rank_level, 4);
  EXPECT_EQ(info.hero_rank, kArenaBotCount + 1);
  EXPECT_EQ(info.is_enmey, 1);
  EXPECT_EQ(info.is_friend, 0);
  // A uid no one holds; then twenty-one.
  profiles->GetUids() = {kArenaOtherUid, 4294967296LL + 12345};
  // One unknown uid refuses the whole request, although the other one exists. The low 32 bits of
  // the unknown uid are 12345, so a cut uid would ask for a different player.
  EXPECT_EQ(Send(profiles), ApiNames::kCodeNotFound);
  profiles->GetUids().assign(21, 1001);
  EXPECT_EQ(Send(profiles), ApiNames::kCodeInvalidArgument);
}

TEST_F(ArenaRequestsTest, MatchesAreDistinctOthersAndTheTopListsTheBestRanks) {
  // A fixed seed makes the server draw the same opponents on each run.
  Server().Random().Seed(7);
  CGameHttp_ArenaAutoMatch* match = CGameHttp_ArenaAutoMatch::GetSharedInstance();
  match->SetOpponentCount(4);
  ASSERT_EQ(Send(match), ApiNames::kCodeOk) << match->GetMsg();
  // A set drops duplicates, so four entries at the end mean four different players.
  std::set<int64_t> uids;
  for (const SUserRoleInfo& opponent : match->GetOpponents()) {
    EXPECT_NE(opponent.uid, Uid());
    EXPECT_GE(opponent.rank_level, 1);
    uids.insert(opponent.uid);
  }
  EXPECT_EQ(uids.size(), 4u);
  CGameHttp_HeroRankTopN* top = CGameHttp_HeroRankTopN::GetSharedInstance();
  top->SetHeroCount(6);
  ASSERT_EQ(Send(top), ApiNames::kCodeOk) << top->GetMsg();
  // The hero list is read between Lock and Unlock. Index 0 is rank 1, so index 5 is rank 6.
  top->Lock();
  ASSERT_EQ(top->GetHeroes().size(), 6u);
  EXPECT_EQ(top->GetHeroes()[0].nick_name, "Warden");
  EXPECT_EQ(top->GetHeroes()[0].hero_rank, 1);
  EXPECT_EQ(top->GetHeroes()[5].uid, kArenaOtherUid);
  top->Unlock();
}

}  // namespace
