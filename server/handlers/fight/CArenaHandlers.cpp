/*
 * Serves the arena: the lobby, opponents to fight, the top list, the rank gift, bought challenges,
 * an early end of the waiting time and the files of other players. Most handlers open a record
 * session, work on the caller's record and build the profiles of others through CArenaRoster.
 * Handlers that change the record end by returning the result of Save; those that just read skip
 * it. Rank gifts depend on a fixed order: CarryRankIntoPeriod notes the rank for the current
 * period, then CanTakeGift judges that note.
 */
#include "server/handlers/fight/CArenaHandlers.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CArenaRoster.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"

namespace {

namespace Arena = ApiNames::Arena;
namespace Record = ApiNames::Record;
using RecordFields::Int;
using RecordFields::SetInt;

// Upper bound for the level the client reports about itself in the lobby.
constexpr int64_t kMaxGameLvl = 1000;

// Attaches a missing stats object to the record, which then owns it. Used for writing; HeroRankOf
// reads without creating anything.
json_object* ArenaStats(json_object* record) {
  json_object* stats = RecordFields::Object(record, Record::kStatInfo);
  if (stats == nullptr) {
    stats = json_object_new_object();
    json_object_object_add(record, Record::kStatInfo, stats);
  }
  return stats;
}

// Gives -1 for a player without a rank; callers treat whatever is below 1 as unranked.
int64_t HeroRankOf(json_object* record) { return Int(RecordFields::Object(record, Record::kStatInfo), Record::kHeroRank, -1); }

// Pulls a request for 0 or fewer entries up to 1 and a too large one down to the list limit, so a
// bad count is not an error.
int64_t ArenaCount(const SRequestContext& request, const char* key, int64_t fallback) {
  return std::clamp<int64_t>(request.fields.Int(key, fallback), 1, Arena::kMaxListCount);
}

// "get_uids": 1 to 20 positive decimal uids separated by commas.
bool ParseUids(const std::string& text, std::vector<int64_t>& uids) {
  size_t start = 0;
  // The comparison includes the end of the text, so a trailing comma is seen as an empty piece:
  // for "7," the second pass starts at 2, finds its end at 2 and refuses. An empty text fails the
  // same way on the first pass.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // The limit is tested before the next uid is parsed, so a list of exactly the maximum length
    // passes.
    if (end == start || static_cast<int64_t>(uids.size()) == Arena::kMaxListCount) return false;
    int64_t uid = 0;
    for (size_t i = start; i < end; ++i) {
      const char digit = text[i];
      // Tested before the multiplication, as signed overflow is undefined. With 922337203685477580
      // read so far, a next digit 7 gives INT64_MAX and passes, while 8 is refused.
      if (digit < '0' || digit > '9' || uid > (INT64_MAX - (digit - '0')) / 10) return false;
      uid = uid * 10 + (digit - '0');
    }
    // Zero is no uid. Leading zeros are accepted, so "007" is 7, and a repeated uid stays in the
    // list twice.
    if (uid < 1) return false;
    uids.push_back(uid);
    start = end + 1;
  }
  return !uids.empty();
}

}  // namespace

CArenaHandlers::CArenaHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                               const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log)
    : m_Config(config), m_Rules(rules), m_Random(random), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

// The stored handlers capture this object by pointer, so it must live as long as the table may
// call them.
void CArenaHandlers::AddTo(CHandlerTable& table) {
  auto add = [&table](const char* path, CHandlerTable::Handler handler) {
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    table.Add(path, entry);
  };
  add(ApiNames::Path::kArenaLobby, [this](SRequestContext& r) { return Lobby(r); });
  add(ApiNames::Path::kArenaAutoMatch, [this](SRequestContext& r) { return AutoMatch(r); });
  add(ApiNames::Path::kArenaHeroRank, [this](SRequestContext& r) { return HeroRank(r); });
  add(ApiNames::Path::kArenaGetRankGift, [this](SRequestContext& r) { return RankGift(r); });
  add(ApiNames::Path::kArenaBuyFightCnt, [this](SRequestContext& r) { return BuyFight(r); });
  add(ApiNames::Path::kArenaBuyUnfreeze, [this](SRequestContext& r) { return BuyUnfreeze(r); });
  add(ApiNames::Path::kServerGetFile, [this](SRequestContext& r) { return GetFile(r); });
  add(ApiNames::Path::kServerGetBaseFile, [this](SRequestContext& r) { return GetBaseFile(r); });
}

// Numbers the periods in local time and rounds down on both sides of zero. With a length of 86400
// and an offset of 3600, the time 82800 is local 86400 and so period 1. Local -1 gives -((1 +
// 86399) / 86400) = -1, where plain division would give 0 and merge two periods.
int64_t CArenaHandlers::Period(int64_t now) const {
  const int64_t local = now + m_Config.entry.utcOffsetSeconds;
  const int64_t length = m_Config.arena.periodSeconds;
  return local >= 0 ? local / length : -((-local + length - 1) / length);
}

void CArenaHandlers::CarryRankIntoPeriod(json_object* record, int64_t now) const {
  json_object* role = RecordFields::Object(record, Record::kRoleInfo);
  const int64_t period = Period(now);
  // The first call in a period notes the rank, and later calls leave it alone, so a rank won or
  // lost afterwards does not change this period's gift. The fallback INT64_MIN stands for a player
  // who has no period noted yet.
  if (Int(role, Record::kArenaRankPeriod, INT64_MIN) == period) return;
  const int64_t rank = HeroRankOf(record);
  SetInt(role, Record::kArenaLastRank, rank >= 1 ? rank : -1);
  SetInt(role, Record::kArenaRankPeriod, period);
}

// Needs CarryRankIntoPeriod to have run at the same time value, otherwise it judges the rank noted
// for an older period. True while the noted rank earns a gift and the gift was not taken in this
// period.
bool CArenaHandlers::CanTakeGift(json_object* record, int64_t now) const {
  json_object* role = RecordFields::Object(record, Record::kRoleInfo);
  return m_Config.arena.GiftFor(Int(role, Record::kArenaLastRank, -1)) != nullptr &&
         Int(role, Record::kArenaGiftPeriod, INT64_MIN) != Period(now);
}

void CArenaHandlers::ReplyBalances(SRequestContext& request, json_object* role) {
  request.reply.SetInt(ApiNames::kUserGold, Int(role, Record::kGold));
  request.reply.SetInt(ApiNames::kUserPoint, Int(role, Record::kPoint));
  request.reply.SetInt(ApiNames::kUserPops, Int(role, Record::kPop));
}

int CArenaHandlers::Lobby(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaLobby);
  if (code != ApiNames::kCodeOk) return code;
  json_object* record = session.Record();
  json_object* role = session.Role();
  const int64_t now = session.Now();
  const CArenaSettings& arena = m_Config.arena;
  // The client's own number is kept within 1 and the limit before it reaches the record.
  SetInt(role, Record::kGameLvl, std::clamp<int64_t>(request.fields.Int(Arena::kClientLvl, 1), 1, kMaxGameLvl));
  // Must come before a newcomer gets a place below. The newcomer is then noted with -1 and has no
  // gift to take in the period of the first visit.
  CarryRankIntoPeriod(record, now);
  CArenaRoster roster(*request.db, request.zoneId, arena, m_Config.entry.newPlayer, m_Config.entry.brokeragePrice);
  int64_t rank = HeroRankOf(record);
  if (rank < 1) {
    // A first visit takes the place after the last.
    rank = roster.NextFreeRank();
    SetInt(ArenaStats(record), Record::kHeroRank, rank);
  }
  const CArenaSettings::SRankGift* gift = arena.GiftFor(rank);
  // Read after the carry, so it is the rank noted for the current period, while the rank above is
  // the live one.
  const int64_t lastRank = Int(role, Record::kArenaLastRank, -1);
  const CArenaSettings::SRankGift* lastGift = arena.GiftFor(lastRank);
  const int64_t bought = Int(role, Record::kArenaFightDayBuyCnt);
  CReply& reply = request.reply;
  reply.SetInt(Arena::kHeroRank, rank);
  // The end of the current period, turned back from local time to UTC. For period 1 with a length
  // of 86400 and an offset of 3600 that is 2 * 86400 - 3600 = 169200.
  reply.SetInt(Arena::kRewardsTime, (Period(now) + 1) * arena.periodSeconds - m_Config.entry.utcOffsetSeconds);
  reply.SetInt(Arena::kRewardsCoins, gift != nullptr ? gift->coins : 0);
  reply.SetInt(Arena::kRewardsPops, gift != nullptr ? gift->pops : 0);
  reply.SetInt(Arena::kCdTime, Int(record, Record::kArenaCdTime));
  // Free plus bought less used: 5 free, 2 bought and 6 used leave 1. A negative result, for
  // instance after the free number was lowered in the settings, shows as 0.
  reply.SetInt(Arena::kRemainNoc, std::max<int64_t>(0, arena.freeFights + bought - Int(role, Record::kArenaFightDayCnt)));
  reply.SetInt(Arena::kCurPrice, CArenaSettings::PriceAfter(arena.fightPrices, bought));
  reply.SetInt(Arena::kIsLastRev, CanTakeGift(record, now) ? 1 : 0);
  reply.SetInt(Arena::kLastHeroRankReply, lastRank);
  reply.SetInt(Arena::kLastCoins, lastGift != nullptr ? lastGift->coins : 0);
  reply.SetInt(Arena::kLastPops, lastGift != nullptr ? lastGift->pops : 0);
  CWireWriter opponents = CWireWriter::Array();
  for (const CArenaRoster::SRanked& opponent :
       roster.Opponents(request.uid, rank, ArenaCount(request, Arena::kNum, 5))) {
    CWireWriter profile;
    // An opponent whose profile cannot be built is left out, so the list can be shorter than
    // asked.
    if (roster.Profile(opponent.uid, record, profile)) opponents.AppendValue(std::move(profile));
  }
  reply.SetValue(Arena::kOppoList, std::move(opponents));
  // The defence records the arena fights wrote, with the attacker's profile
  // as it is now.
  CWireWriter defences = CWireWriter::Array();
  json_object* stored = RecordFields::List(record, Record::kArenaBattleRecords);
  // The null test comes first in the condition because a player may have no list of defences yet.
  for (size_t i = 0; stored != nullptr && i < json_object_array_length(stored); ++i) {
    json_object* fight = json_object_array_get_idx(stored, i);
    CWireWriter entry;
    // Skips the fight when its attacker has no profile to show; the stored entry stays in the
    // record.
    if (!roster.Profile(Int(fight, Arena::kUid), record, entry)) continue;
    entry.SetInt(Arena::kResult, Int(fight, Arena::kResult));
    entry.SetInt(Arena::kTime, Int(fight, Arena::kTime));
    entry.SetInt(Arena::kMyHeroRankTo, Int(fight, Arena::kMyHeroRankTo));
    entry.SetInt(Arena::kCoinsSpoiled, Int(fight, Arena::kCoinsSpoiled));
    defences.AppendValue(std::move(entry));
  }
  reply.SetValue(Arena::kBrList, std::move(defences));
  // The lobby is more than a read: the level, the noted rank and a newcomer's place have to be
  // saved.
  return session.Save();
}

int CArenaHandlers::AutoMatch(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaAutoMatch);
  if (code != ApiNames::kCodeOk) return code;
  CArenaRoster roster(*request.db, request.zoneId, m_Config.arena, m_Config.entry.newPlayer,
                      m_Config.entry.brokeragePrice);
  std::vector<int64_t> pool = roster.MatchPool(request.uid, Int(session.Role(), Record::kLevel, 1));
  // Limited by the pool, so with nobody to match the count is 0, no number is drawn and the list
  // is empty.
  const int64_t count = std::min<int64_t>(ArenaCount(request, Arena::kNumOppo, 1), pool.size());
  CWireWriter matched = CWireWriter::Array();
  for (int64_t i = 0; i < count; ++i) {
    // Without putting back: the drawn one swaps to the front.
    const int64_t drawn = m_Random.Between(i, static_cast<int64_t>(pool.size()) - 1);
    std::swap(pool[i], pool[drawn]);
    CWireWriter profile;
    if (roster.Profile(pool[i], session.Record(), profile)) matched.AppendValue(std::move(profile));
  }
  request.reply.SetValue(Arena::kOppoList, std::move(matched));
  return ApiNames::kCodeOk;
}

int CArenaHandlers::HeroRank(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaHeroRank);
  if (code != ApiNames::kCodeOk) return code;
  CArenaRoster roster(*request.db, request.zoneId, m_Config.arena, m_Config.entry.newPlayer,
                      m_Config.entry.brokeragePrice);
  CWireWriter top = CWireWriter::Array();
  // The caller's record goes into each profile as well, so the session is needed although nothing
  // is saved.
  for (const CArenaRoster::SRanked& hero : roster.Top(ArenaCount(request, Arena::kNum, 5))) {
    CWireWriter profile;
    if (roster.Profile(hero.uid, session.Record(), profile)) top.AppendValue(std::move(profile));
  }
  request.reply.SetValue(Arena::kTopList, std::move(top));
  return ApiNames::kCodeOk;
}

int CArenaHandlers::RankGift(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaGetRankGift);
  if (code != ApiNames::kCodeOk) return code;
  json_object* record = session.Record();
  json_object* role = session.Role();
  // The player may claim without having opened the lobby in this period, so the rank is noted here
  // too.
  CarryRankIntoPeriod(record, session.Now());
  if (!CanTakeGift(record, session.Now())) return ApiNames::kCodeWrongState;
  // Cannot be null: CanTakeGift has just found a gift for the same noted rank.
  const CArenaSettings::SRankGift* gift = m_Config.arena.GiftFor(Int(role, Record::kArenaLastRank, -1));
  SetInt(role, Record::kGold, RecordFields::AddClamped(Int(role, Record::kGold), gift->coins));
  SetInt(role, Record::kPop, RecordFields::AddClamped(Int(role, Record::kPop), gift->pops));
  // Marks the gift as taken in this period, which makes CanTakeGift refuse a second claim until
  // the next one.
  SetInt(role, Record::kArenaGiftPeriod, Period(session.Now()));
  request.reply.SetInt(Arena::kGetGold, gift->coins);
  request.reply.SetInt(Arena::kGetPop, gift->pops);
  ReplyBalances(request, role);
  return session.Save();
}

int CArenaHandlers::BuyFight(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaBuyFightCnt);
  if (code != ApiNames::kCodeOk) return code;
  json_object* role = session.Role();
  const CArenaSettings& arena = m_Config.arena;
  const int64_t bought = Int(role, Record::kArenaFightDayBuyCnt);
  // Only a player without challenges left buys one.
  if (arena.freeFights + bought - Int(role, Record::kArenaFightDayCnt) > 0) return ApiNames::kCodeWrongState;
  const int64_t vip = Int(role, Record::kVip, -1);
  SVIPDesc desc;
  // Players below VIP level 1, or with a level that has no table row, cannot buy challenges at
  // all.
  if (vip < 1 || FillVIPDesc(&m_Rules.Tables(), static_cast<int>(vip), &desc) != 0) return ApiNames::kCodeLimitReached;
  const int32_t limit = desc.GetArenaChallengeBuyLimit();
  // A limit of 0 allows no purchase and a negative one sets no bound. With a limit of 2, the third
  // purchase of the day is refused because 2 are already counted.
  if (limit == 0 || (limit > 0 && bought >= limit)) return ApiNames::kCodeLimitReached;
  const int32_t price = CArenaSettings::PriceAfter(arena.fightPrices, bought);
  if (price < 1) return ApiNames::kCodeWrongState;
  // The client must name the price it agreed to, so nothing is charged when its display is out of
  // date. The fallback of -1 cannot match, since the price is at least 1 here.
  if (request.fields.Int(Arena::kPayPoint, -1) != price) return ApiNames::kCodeValueDiffers;
  const int64_t credits = Int(role, Record::kPoint);
  if (credits < price) return ApiNames::kCodeCreditsShort;
  SetInt(role, Record::kPoint, credits - price);
  SetInt(role, Record::kArenaFightDayBuyCnt, bought + 1);
  request.reply.SetInt(Record::kArenaFightDayBuyCnt, bought + 1);
  // The price of the next purchase, counted with the one just made, so the client can show it
  // without asking again.
  request.reply.SetInt(Arena::kCurPrice, CArenaSettings::PriceAfter(arena.fightPrices, bought + 1));
  ReplyBalances(request, role);
  return session.Save();
}

int CArenaHandlers::BuyUnfreeze(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kArenaBuyUnfreeze);
  if (code != ApiNames::kCodeOk) return code;
  json_object* role = session.Role();
  // There is something to buy only while the waiting time lies in the future; a time equal to now
  // has already run out.
  if (Int(session.Record(), Record::kArenaCdTime) <= session.Now()) return ApiNames::kCodeWrongState;
  // The position ties this to the order of the daily counters. If that list is reordered, the
  // purchase would raise another counter and take its price from the wrong count.
  const char* counter = Record::kDailyCounters[2];  // "arena_unfreeze_day_buy_cnt"
  const int64_t bought = Int(role, counter);
  const int32_t price = CArenaSettings::PriceAfter(m_Config.arena.unfreezePrices, bought);
  if (price < 1) return ApiNames::kCodeWrongState;
  if (request.fields.Int(Arena::kPayPoint, -1) != price) return ApiNames::kCodeValueDiffers;
  const int64_t credits = Int(role, Record::kPoint);
  if (credits < price) return ApiNames::kCodeCreditsShort;
  SetInt(role, Record::kPoint, credits - price);
  SetInt(role, counter, bought + 1);
  // Zero lies in the past for each later check, so the waiting time is over at once and a repeated
  // purchase is refused.
  SetInt(session.Record(), Record::kArenaCdTime, 0);
  request.reply.SetInt(Arena::kCdTime, 0);
  request.reply.SetInt(counter, bought + 1);
  ReplyBalances(request, role);
  return session.Save();
}

int CArenaHandlers::GetFile(SRequestContext& request) {
  std::vector<int64_t> uids;
  if (!ParseUids(request.fields.Text(Arena::kGetUids), uids)) return ApiNames::kCodeInvalidArgument;
  CArenaRoster roster(*request.db, request.zoneId, m_Config.arena, m_Config.entry.newPlayer,
                      m_Config.entry.brokeragePrice);
  CWireWriter files = CWireWriter::Array();
  for (int64_t uid : uids) {
    CWireReader::JsonPtr file = roster.File(uid, m_Clock.NowSeconds());
    // One uid without a file fails the whole request, so the client does not get a shorter list
    // that it would have to match to its uids.
    if (!file) return ApiNames::kCodeNotFound;
    CWireWriter entry;
    // Adding to an object takes over a reference, so each value gets one of its own first. Without
    // it, the file and the entry would both release the same value.
    json_object_object_foreach(file.get(), key, value) { json_object_object_add(entry.Root(), key, json_object_get(value)); }
    files.AppendValue(std::move(entry));
  }
  request.reply.SetValue(Arena::kFileList, std::move(files));
  return ApiNames::kCodeOk;
}

int CArenaHandlers::GetBaseFile(SRequestContext& request) {
  std::vector<int64_t> uids;
  if (!ParseUids(request.fields.Text(Arena::kGetUids), uids)) return ApiNames::kCodeInvalidArgument;
  // Opened after the uids are checked, so a malformed list costs no record access. Unlike GetFile,
  // this path needs the caller's record for the profiles.
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kServerGetBaseFile);
  if (code != ApiNames::kCodeOk) return code;
  CArenaRoster roster(*request.db, request.zoneId, m_Config.arena, m_Config.entry.newPlayer,
                      m_Config.entry.brokeragePrice);
  CWireWriter profiles = CWireWriter::Array();
  for (int64_t uid : uids) {
    CWireWriter profile;
    // Stricter than the lobby, which skips such a player: here the client named the uids itself,
    // so a missing one is an error.
    if (!roster.Profile(uid, session.Record(), profile)) return ApiNames::kCodeNotFound;
    profiles.AppendValue(std::move(profile));
  }
  request.reply.SetValue(Arena::kFileList, std::move(profiles));
  return ApiNames::kCodeOk;
}
