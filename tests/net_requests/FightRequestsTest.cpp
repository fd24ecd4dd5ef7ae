// The fight requests through the seam the game logic calls, against the
// real server: every start and end, the campaign's gift draw, what the
// server bounds and what a refusal leaves. After each reply my record and
// the stored one agree on what the fight touched.
#include <functional>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "RecordRequestBed.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeEnd.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchEnd.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchStart.h"
#include "net/requests/fight/CGameHttp_MultiFightEnd.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/requests/fight/CGameHttp_SingleFightEnd.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "server/handlers/account/CCredentials.h"
#include "server/store/CAccountStore.h"

namespace {

using EFight = IGameServerRequests::EFight;
// Past 31 bits: a 32-bit read of the defender would miss it.
constexpr int64_t kDefender = 2147483649LL;

// Most tests follow one path: Start opens the fight, Wait moves the server's clock, Settle writes
// the outcome into my record, End sends it, and ExpectMineIsStored compares both sides. The wait
// matters: ends after 90 and 120 s are accepted here, one after 2 s is refused.
class FightRequestsTest : public RecordRequestBed {
 protected:
  // Sends through the seam as the game flow does and delivers `request`;
  // the completion's answer (false also when it never ran).
  bool Through(const std::function<void(IGameServerRequests::Completion)>& send, CGameHttpBase* request) {
    // Counts the runs rather than noting that one happened, so a completion that runs twice fails
    // just like one that never runs.
    int calls = 0;
    bool success = false;
    send([&](bool ok) {
      ++calls;
      success = ok;
    });
    // The seam has already sent the request, so this waits and dispatches with Deliver;
    // SendAndDeliver would send it a second time. Deliver is also true for a request that was
    // never in flight, and then the count below catches it.
    EXPECT_TRUE(Deliver(request));
    EXPECT_EQ(calls, 1);
    return calls == 1 && success;
  }
  // My battle data is cleared before the request goes out, so a test that plays several fights in
  // a row carries nothing from one into the next.
  bool Start(EFight kind, int32_t level, CGameHttpBase* request) {
    Mine()->ClearBattleData();
    return Through([&](IGameServerRequests::Completion done) { m_Requests.FightStart(kind, level, done); }, request);
  }
  // The end as the game flow sends it: my record commits the settlement
  // locally right after.
  bool End(EFight kind, CGameHttpBase* request) {
    return Through(
        [&](IGameServerRequests::Completion done) {
          // The order matters. The request is handed over first, then my record commits, and the
          // reply is dispatched only later, inside Deliver. The server's values therefore land on
          // top of the local commit.
          m_Requests.FightEnd(kind, done);
          Mine()->CommitBattleResults();
        },
        request);
  }
  // Moves the server's clock without sleeping. The clock counts milliseconds, so Wait(120)
  // advances it by 120000.
  void Wait(int64_t seconds) { Server().Clock().Advance(seconds * 1000); }

  // My record's settlement as the battle's rules leave it: a fight that
  // meets a campaign level's every target within its par time.
  void Settle(int32_t level, int32_t rating, int32_t gold, int32_t pop, int32_t exp, int32_t outcome = 0) {
    SWebSavePlayerData* mine = Mine();
    // Slot 0 carries the level and slot 1 the rating. The rating of 5 sent for level 1008 comes
    // back as the grade in that level's entry.
    mine->m_anBattleScratch[0] = level;
    mine->m_anBattleScratch[1] = rating;
    SFightStat& stat = mine->m_FightEndStat;
    stat.Clear();
    stat.m_nCount = 1;
    stat.m_nKills = 20;
    stat.m_nDeaths = 1;
    stat.m_nHeadshots = 10;
    stat.m_nMaxCombo = 10;
    // An outcome sets its own counter to 1 and leaves the other two at 0. The campaign tests pass
    // no outcome and get the default 0.
    stat.m_nWins = outcome == ApiNames::Fight::kOutcomeWin ? 1 : 0;
    stat.m_nTies = outcome == ApiNames::Fight::kOutcomeTie ? 1 : 0;
    stat.m_nLosses = outcome == ApiNames::Fight::kOutcomeLose ? 1 : 0;
    mine->m_nFightEndRevives = 0;
    mine->m_nFightEndSeconds = 100;
    // These are pending amounts, kept apart from the balances until CommitBattleResults. A test
    // can therefore read its balance before Settle and expect the sum after End.
    mine->m_Role.m_PendingCoins.Set(gold);
    mine->m_Role.m_PendingPop.Set(pop);
    mine->m_Role.m_nPendingExp = exp;
  }

  // The stored record read as the client reads one.
  SWebSavePlayerData Stored() {
    // A new snapshot is built on each call, from the stored JSON through the client's own reader,
    // so a difference in how the two sides name or read a field shows up as a mismatch.
    SWebSavePlayerData stored;
    CWireReader::JsonPtr json = StoredRecord();
    cocos2d::CCDictionary* record = CGameHttpBase::ToCCDictionary(json.get());
    CPlayerRecordReader::Read(record, &stored);
    // The converted dictionary is reference counted and this function holds a reference, so it is
    // released once the values have been read into the snapshot.
    if (record != nullptr) record->release();
    return stored;
  }
  // Compares one block field by field; the block number in the message tells which of the blocks
  // in the caller's loop differs.
  static void ExpectSameStat(const SFightStat& a, const SFightStat& b, int block) {
    EXPECT_EQ(a.m_nKills, b.m_nKills) << block;
    EXPECT_EQ(a.m_nDeaths, b.m_nDeaths) << block;
    EXPECT_EQ(a.m_nHeadshots, b.m_nHeadshots) << block;
    EXPECT_EQ(a.m_nMaxCombo, b.m_nMaxCombo) << block;
    EXPECT_EQ(a.m_nCount, b.m_nCount) << block;
    EXPECT_EQ(a.m_nWins, b.m_nWins) << block;
    EXPECT_EQ(a.m_nTies, b.m_nTies) << block;
    EXPECT_EQ(a.m_nLosses, b.m_nLosses) << block;
  }
  // What a fight touches: balances, experience and level, statistics and
  // the level's entry.
  void ExpectMineIsStored(int32_t level) {
    // One snapshot serves the whole comparison, so the checks all look at the same stored state.
    const SWebSavePlayerData stored = Stored();
    const SWebSaveRoleInfo& role = Mine()->m_Role;
    EXPECT_EQ(role.GetCoins(), stored.m_Role.GetCoins());
    EXPECT_EQ(role.GetCredits(), stored.m_Role.GetCredits());
    EXPECT_EQ(role.GetPop(), stored.m_Role.GetPop());
    EXPECT_EQ(role.GetExp(), stored.m_Role.GetExp());
    EXPECT_EQ(role.GetLevel(), stored.m_Role.GetLevel());
    EXPECT_EQ(role.m_nArenaFightsToday, stored.m_Role.m_nArenaFightsToday);
    EXPECT_EQ(Mine()->m_Stats.m_nHeroRank, stored.m_Stats.m_nHeroRank);
    EXPECT_EQ(Mine()->m_Stats.m_nMaxCombo, stored.m_Stats.m_nMaxCombo);
    // Goes through all the blocks, not just the one played, so a fight that one side counted under
    // another kind is found too.
    for (int block = 0; block < SWebSaveStatInfo::kBlockCount; ++block) {
      ExpectSameStat(Mine()->m_Stats.m_aBlocks[block], stored.m_Stats.m_aBlocks[block], block);
    }
    const SLevelRecord* mine = Mine()->GetLevelRecord(level);
    const SLevelRecord* theirs = stored.GetLevelRecord(level);
    // Both pointers are read below, so a missing entry has to stop here. The assertion leaves only
    // this helper; the calling test runs on, marked as failed.
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->m_nGrade, theirs->m_nGrade);
    EXPECT_EQ(mine->m_nTimesToday, theirs->m_nTimesToday);
  }

  // An account past 31 bits with a record in the zone, ranked.
  void SeedDefender(int64_t heroRank) {
    // The defender gets a copy of my own stored record with just the hero rank replaced, which
    // gives a complete record without building one by hand. The inner object is borrowed from the
    // record, and adding under an existing key replaces its value.
    CWireReader::JsonPtr record = StoredRecord();
    json_object_object_add(json_object_object_get(record.get(), ApiNames::Record::kStatInfo),
                           ApiNames::Record::kHeroRank, json_object_new_int64(heroRank));
    CRecordStore::SRow row;
    row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
    row.level = 3;
    // The rank stands both in the record's body and in the row, and the two must be given the same
    // number.
    row.heroRank = heroRank;
    std::string error;
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    CAccountStore::SAccount account;
                    account.uid = kDefender;
                    account.userName = "defender";
                    account.deviceId = "device-defender";
                    // Only the digest goes into the account. The new token itself is dropped,
                    // since no test logs in as the defender.
                    account.tokenDigest = CCredentials::TokenDigest(CCredentials::NewToken());
                    CAccountStore(db).Insert(account, 0);
                    // Account and record are written in the same store write, and the result of
                    // the save decides what the callback reports. A failure in Write shows through
                    // the status and the error text.
                    return CRecordStore(db).Save(kDefender, kZone, row, Server().Clock().NowSeconds());
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
};

TEST_F(FightRequestsTest, ACampaignFightStartsEndsAndDrawsItsGiftWithMyRecordTheServers) {
  CGameHttp_SingleFightStart* start = CGameHttp_SingleFightStart::GetSharedInstance();
  ASSERT_TRUE(Start(IGameServerRequests::kFightSingle, 1008, start));
  // The id has to be a real one, because the gift draw further down names this fight by it.
  EXPECT_GT(start->GetUserFightId(), 0);
  ASSERT_NE(Mine()->GetLevelRecord(1008), nullptr);
  // The play is counted by the start: the entry already shows one play today before any end was
  // sent.
  EXPECT_EQ(Mine()->GetLevelRecord(1008)->m_nTimesToday, 1);
  ExpectMineIsStored(1008);

  Wait(120);
  // Read after the start and before the settlement, so the difference checked below is the fight's
  // 350 coins alone.
  const int32_t coins = Mine()->m_Role.GetCoins();
  Settle(1008, 5, 350, 25, 150);
  ASSERT_TRUE(End(IGameServerRequests::kFightSingle, CGameHttp_SingleFightEnd::GetSharedInstance()));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 350);
  EXPECT_EQ(Mine()->m_Role.GetExp(), 150);
  // The role had no experience before, so the 150 of this fight is its total, and that is enough
  // for level 2.
  EXPECT_EQ(Mine()->m_Role.GetLevel(), 2);
  EXPECT_EQ(Mine()->m_Stats.m_aBlocks[SWebSaveStatInfo::kStage].m_nKills, 20);
  EXPECT_EQ(Mine()->GetLevelRecord(1008)->m_nGrade, 5);
  ExpectMineIsStored(1008);

  // The lottery's green card: the screen takes the price at once, the
  // reply's balance stands.
  Server().Random().Seed(11);
  CGameHttp_fight_gift* gift = CGameHttp_fight_gift::GetSharedInstance();
  gift->SetFightType(101);
  gift->SetUserFightId(start->GetUserFightId());
  gift->SetDrawType(2);
  const int32_t credits = Mine()->m_Role.GetCredits();
  Mine()->m_Role.SetCredits(credits - 10);
  ASSERT_EQ(Send(gift), ApiNames::kCodeOk) << gift->GetMsg();
  // Two prizes are accepted, so the test holds whichever of them the seeded draw picks.
  EXPECT_TRUE(gift->GetResId() == 21003 || gift->GetResId() == 21005) << gift->GetResId();
  EXPECT_GT(gift->GetUserPropId(), 0);
  ASSERT_NE(gift->GetGiftList(), nullptr);
  EXPECT_EQ(gift->GetGiftList()->count(), 9u);
  // The prize is entered under the id the server gave it, so that my item and the stored one can
  // be matched by that id.
  Mine()->AddMerchandise(gift->GetResId(), gift->GetUserPropId(), 1);
  // The reply sets the balance and does not subtract again: with 100 credits, say, the local step
  // leaves 90 and the reply leaves 90, not 80.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - 10);
  ExpectMineIsStored(1008);
  bool owned = false;
  // The loop's range is a member of a temporary record; binding to it keeps the whole temporary
  // alive until the loop ends.
  for (const SWebSaveItemInfo& prop : Stored().m_Props) owned |= prop.m_nUserItemId == gift->GetUserPropId();
  EXPECT_TRUE(owned);

  // One card a fight.
  const std::string before = StoredBody();
  // The same fight id is sent again without taking the price locally first. The refusal must leave
  // the stored body identical and my credits untouched.
  EXPECT_EQ(Send(gift), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits - 10);
}

TEST_F(FightRequestsTest, MultiplayerAndArenaFightsEndWithTheServersSettlement) {
  SeedDefender(2);
  // The seam's FightStart takes just a kind and a level, so the defender must be set on the shared
  // request before the loop reaches the challenge.
  CGameHttp_ArenaChallengeStart::GetSharedInstance()->SetDefender(kDefender);
  struct SCase {
    EFight kind;
    CGameHttpBase* start;
    CGameHttpBase* end;
    int32_t level;
    int32_t outcome;
    int block;
  };
  // Each kind is paired with its own statistics block. The death match is the one that is lost, so
  // the loss counter is covered as well as the wins.
  const SCase cases[] = {
      {IGameServerRequests::kFightMulti, CGameHttp_MultiFightStart::GetSharedInstance(),
       CGameHttp_MultiFightEnd::GetSharedInstance(), 1004, ApiNames::Fight::kOutcomeWin, SWebSaveStatInfo::kMultiFight},
      {IGameServerRequests::kFightArenaDeathMatch, CGameHttp_ArenaDeathMatchStart::GetSharedInstance(),
       CGameHttp_ArenaDeathMatchEnd::GetSharedInstance(), 1010, ApiNames::Fight::kOutcomeLose,
       SWebSaveStatInfo::kTangled},
      {IGameServerRequests::kFightArenaChallenge, CGameHttp_ArenaChallengeStart::GetSharedInstance(),
       CGameHttp_ArenaChallengeEnd::GetSharedInstance(), 1009, ApiNames::Fight::kOutcomeWin,
       SWebSaveStatInfo::kArenaAttack},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(Start(c.kind, c.level, c.start)) << c.level;
    Wait(90);
    const bool won = c.outcome == ApiNames::Fight::kOutcomeWin;
    Settle(c.level, won ? 5 : 1, 40, 5, 60, c.outcome);
    ASSERT_TRUE(End(c.kind, c.end)) << c.level;
    const SFightStat& block = Mine()->m_Stats.m_aBlocks[c.block];
    // The three cases use three different blocks, so a count of exactly 1 also shows that the
    // other fights were not added here.
    EXPECT_EQ(block.m_nCount, 1) << c.level;
    EXPECT_EQ(block.m_nWins, won ? 1 : 0) << c.level;
    EXPECT_EQ(block.m_nLosses, won ? 0 : 1) << c.level;
    ExpectMineIsStored(c.level);
  }
  // The challenge was won against a better-ranked defender: the ranks
  // changed places, and the defender came back whole.
  CGameHttp_ArenaChallengeEnd* challenge = CGameHttp_ArenaChallengeEnd::GetSharedInstance();
  EXPECT_EQ(challenge->GetState(), CGameHttp_ArenaChallengeEnd::kStateApplied);
  // The defender was seeded with rank 2, so winning gives me 2, both in the reply and in my
  // record.
  EXPECT_EQ(challenge->GetHeroRank(), 2);
  EXPECT_EQ(Mine()->m_Stats.m_nHeroRank, 2);
  std::string body;
  ASSERT_TRUE(CRecordStore(Server().Store().Connection()).Find(kDefender, kZone, body));
  CWireReader::JsonPtr defender = CWireReader::Parse(body);
  // Starts at 0, which is not the expected value, so a rank that could not be read fails the check
  // instead of passing it.
  int64_t rank = 0;
  CWireReader::ReadInt64(json_object_object_get(defender.get(), ApiNames::Record::kStatInfo),
                         ApiNames::Record::kHeroRank, rank);
  EXPECT_EQ(rank, -1);
}

TEST_F(FightRequestsTest, ClaimsPastTheBoundTakeTheServersValueOverTheLocalCommit) {
  // The first pair is what the client claims, the second what the server keeps. For 120 s the coin
  // bound is 300 + 2 * 600 = 1500 and the experience bound 2 * 600 = 1200; a claim of 10 lies
  // under either and is kept whole.
  struct SRow {
    int32_t gold;
    int32_t exp;
    int32_t keptGold;
    int32_t keptExp;
  };
  // 120 s on level 1008: its 300 coins and 600 coins and experience a
  // minute of the settings.
  const SRow rows[] = {{1000000000, 10, 1500, 10}, {10, 1000000000, 10, 1200}};
  for (const SRow& row : rows) {
    ASSERT_TRUE(Start(IGameServerRequests::kFightSingle, 1008, CGameHttp_SingleFightStart::GetSharedInstance()));
    Wait(120);
    // Read anew in each round, since the second row builds on the balances the first one left.
    const int32_t coins = Mine()->m_Role.GetCoins();
    const int64_t exp = Mine()->m_Role.GetExp();
    Settle(1008, 5, row.gold, 0, row.exp);
    ASSERT_TRUE(End(IGameServerRequests::kFightSingle, CGameHttp_SingleFightEnd::GetSharedInstance()));
    // The local commit has already added the full claim by now. The expected sum therefore holds
    // only if the reply's balance replaced it.
    EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + row.keptGold);
    EXPECT_EQ(Mine()->m_Role.GetExp(), exp + row.keptExp);
    ExpectMineIsStored(1008);
    Wait(86400);  // the next day's plays
  }
}

TEST_F(FightRequestsTest, ARefusedEndAppliesNothing) {
  ASSERT_TRUE(Start(IGameServerRequests::kFightSingle, 1008, CGameHttp_SingleFightStart::GetSharedInstance()));
  // Two seconds after the start is too soon for the server to accept an end.
  Wait(2);
  Settle(1008, 5, 100, 10, 100);
  const std::string before = StoredBody();
  // A full copy, taken after the settlement was filled in, to compare with after the refusal.
  const SWebSavePlayerData mine = *Mine();
  CGameHttp_SingleFightEnd* end = CGameHttp_SingleFightEnd::GetSharedInstance();
  // Sends through the seam directly and not through End, which would commit the settlement locally
  // and change the very record this test expects to stay as it was.
  EXPECT_FALSE(
      Through([&](IGameServerRequests::Completion done) { m_Requests.FightEnd(IGameServerRequests::kFightSingle, done); },
              end));
  EXPECT_EQ(end->GetCode(), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), before);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), mine.m_Role.GetCoins());
  EXPECT_EQ(Mine()->m_Role.GetExp(), mine.m_Role.GetExp());
  EXPECT_EQ(Mine()->m_Stats.m_aBlocks[SWebSaveStatInfo::kStage].m_nCount, 0);
  EXPECT_EQ(Mine()->GetLevelRecord(1008)->m_nGrade, mine.GetLevelRecord(1008)->m_nGrade);
}

}  // namespace
