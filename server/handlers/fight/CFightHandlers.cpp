/*
 * Runs a fight from its start through its settlement to a paid card draw. Start checks level,
 * plays, stamina and opponent, then opens a stored fight whose id goes to the client. End finds
 * that fight by id, measures its length on the server's clock, and cuts the reported results to
 * what the time and level allow before paying them into the player's record. Gift accepts only a
 * campaign fight that End has closed as won and whose gift is not yet drawn. Start and End serve
 * several kinds of fight, told apart by a mode that both the path table and the stored fight
 * carry.
 */
#include "server/handlers/fight/CFightHandlers.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/LevelAppraisal.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/event/CEventDraws.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CFightRecord.h"
#include "server/records/CRecordSession.h"
#include "server/records/CFatigueCost.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"
#include "server/store/CRecordStore.h"

namespace {

namespace Fight = ApiNames::Fight;
namespace Record = ApiNames::Record;

// The upper bound for reported counts and map ids, so that the later casts to int32_t keep their
// value.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int32_t kCampaign = 101;
constexpr int32_t kArenaChallenge = 201;
constexpr int32_t kArenaDeathMatch = 202;
// Closes the range of arena game modes: LongestFight and End treat 201 to 203 as arena, although
// LevelFitsKind accepts only 201 and 202.
constexpr int32_t kArenaLast = 203;
constexpr int32_t kVersus = 301;
constexpr int32_t kCoop = 302;
// The competition modes (rules kinds) of the two arena fights.
constexpr int32_t kRulesArenaVersus = 10;
constexpr int32_t kRulesArenaHero = 11;
// Both the highest rating an end may report and the rating an arena win must reach for the
// opponent bonus in End.
constexpr int32_t kBestRating = 5;

// The handlers registered in AddTo keep references to these rows, so the table must have static
// lifetime.
const CFightHandlers::SKind kKinds[] = {
    {CFightStore::kModeStage, ApiNames::Path::kStageFightStart, ApiNames::Path::kStageFightEnd},
    {CFightStore::kModeMulti, ApiNames::Path::kMultiFightStart, ApiNames::Path::kMultiFightEnd},
    {CFightStore::kModeArenaChallenge, ApiNames::Path::kArenaFightStart, ApiNames::Path::kArenaFightEnd},
    {CFightStore::kModeArenaDeathMatch, ApiNames::Path::kArenaTangledFightStart,
     ApiNames::Path::kArenaTangledFightEnd},
};

// An integer field in [least, most]; an absent optional one reads as 0.
bool ReadFightField(const CRequestFields& fields, const char* name, int64_t least, int64_t most, bool required,
               int64_t& value) {
  // Absence fails only a required field, and the value is zeroed either way. An optional field
  // that is present still has to lie in the range.
  if (!fields.Has(name)) {
    value = 0;
    return !required;
  }
  return fields.IntIn(name, least, most, &value);
}

// The level suits the path: its game mode, and for the arena its rules.
bool LevelFitsKind(const SLevelInfoDesc& level, CFightStore::EMode mode) {
  // The mode comes from the request path and the level from the client's map id, so this stops a
  // level of one kind from being started through the path of another.
  switch (mode) {
    case CFightStore::kModeStage:
      return level.m_eGameMode == kCampaign;
    case CFightStore::kModeMulti:
      return level.m_eGameMode == kVersus || level.m_eGameMode == kCoop;
    case CFightStore::kModeArenaChallenge:
      // Both arena kinds need the game mode and the competition mode to agree: 201 goes with 11
      // here, and 202 with 10 below.
      return level.m_eGameMode == kArenaChallenge && level.m_nCompetitionMode == kRulesArenaHero;
    case CFightStore::kModeArenaDeathMatch:
      return level.m_eGameMode == kArenaDeathMatch && level.m_nCompetitionMode == kRulesArenaVersus;
  }
  return false;
}

// Picks the statistics block an end is counted in. Only the multiplayer mode needs the level's
// game mode, to part co-op (302) from the rest; the other modes name their block directly.
CFightRecord::EBlock BlockOf(CFightStore::EMode mode, int32_t gameMode) {
  switch (mode) {
    case CFightStore::kModeStage:
      return CFightRecord::kStage;
    case CFightStore::kModeArenaChallenge:
      return CFightRecord::kArenaAttack;
    case CFightStore::kModeArenaDeathMatch:
      return CFightRecord::kTangled;
    case CFightStore::kModeMulti:
      break;
  }
  return gameMode == kCoop ? CFightRecord::kMultiCoop : CFightRecord::kMultiFight;
}

// What an end reports.
struct SReported {
  int64_t mapId = 0;
  // Read only for an arena challenge. It stays 0 for the other kinds, which matches the 0 that
  // Start stores for them, so End can compare the two without a special case.
  int64_t defender = 0;
  int64_t result = 0;
  int64_t rating = 0;
  int64_t kills = 0;
  int64_t deaths = 0;
  int64_t headshots = 0;
  int64_t maxCombo = 0;
  int64_t revives = 0;
  int64_t seconds = 0;
  int64_t gold = 0;
  int64_t pop = 0;
  int64_t exp = 0;
  int64_t outcome = 0;
};

// Reads stop at the first field that fails, and the caller then drops the whole request. Map,
// result, rating and the three amounts to be paid are required; the counts, the seconds and the
// outcome may be absent and then read as 0.
bool ReadReported(const CRequestFields& f, CFightStore::EMode mode, SReported& r) {
  return ReadFightField(f, Fight::kMapId, 0, kInt32Max, true, r.mapId) &&
         (mode != CFightStore::kModeArenaChallenge || ReadFightField(f, Fight::kDefender, 1, kInt64Max, true, r.defender)) &&
         ReadFightField(f, Fight::kResult, 0, 1, true, r.result) &&
         ReadFightField(f, Fight::kRating, 0, kBestRating, true, r.rating) &&
         ReadFightField(f, Fight::kKills, 0, kInt32Max, false, r.kills) &&
         ReadFightField(f, Fight::kDeaths, 0, kInt32Max, false, r.deaths) &&
         ReadFightField(f, Fight::kHeadshots, 0, kInt32Max, false, r.headshots) &&
         ReadFightField(f, Fight::kMaxCombo, 0, kInt32Max, false, r.maxCombo) &&
         ReadFightField(f, Fight::kRevives, 0, kInt32Max, false, r.revives) &&
         ReadFightField(f, Fight::kFightSec, 0, kInt32Max, false, r.seconds) &&
         ReadFightField(f, Fight::kGotGold, 0, kInt32Max, true, r.gold) &&
         ReadFightField(f, Fight::kGotPop, 0, kInt32Max, true, r.pop) &&
         ReadFightField(f, Fight::kGotExp, 0, kInt32Max, true, r.exp) &&
         ReadFightField(f, Fight::kWinTieLose, Fight::kOutcomeNone, Fight::kOutcomeLose, false, r.outcome);
}

// The values the battle's settlement takes from the game settings.
const SGameSettings& SettlementSettings() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const SGameSettings settings;
  return settings;
}

// Start and End both answer with this, so the client sees the same three numbers of a level entry
// before and after a fight.
CWireWriter LevelInfo(json_object* entry) {
  CWireWriter info;
  for (const char* key : {Record::kMid, Record::kLvl, Record::kCnt}) info.SetInt(key, RecordFields::Int(entry, key, 0));
  return info;
}

// The fallback covers text that does not parse and a missing key. The value found is borrowed from
// the parsed object, so the number is taken out before that object is released on return.
double NumberIn(const std::string& json, const char* key, double fallback) {
  CWireReader::JsonPtr parsed = CWireReader::Parse(json);
  json_object* value = nullptr;
  if (!parsed || !json_object_object_get_ex(parsed.get(), key, &value)) return fallback;
  return json_object_get_double(value);
}

}  // namespace

CFightHandlers::CFightHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                               const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log)
    : m_Config(config), m_Rules(rules), m_Random(random), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {
  // Scales the daily allowance of levels in CheckPlays; without the setting the allowance counts
  // as it stands.
  m_fDayPlaysRatio = NumberIn(config.entry.configInfo, Record::kMapDayFightRatio, 1.0);
  for (const auto& value : config.entry.formula) {
    // Scales the experience bound in End. The same entry is sent to the client as text by
    // FillStartReply, so both sides work with one ratio. With atof, text that is not a number
    // gives 0.
    if (value.first == Fight::kExpRatio) m_fExpRatio = std::atof(value.second.c_str());
  }
}

void CFightHandlers::AddTo(CHandlerTable& table) {
  for (const SKind& kind : kKinds) {
    CHandlerTable::SEntry start;
    // The handler keeps this object's address, so the object has to outlive the table's use of it.
    // The row is captured by reference, not copied.
    start.handler = [this, &kind](SRequestContext& r) { return Start(r, kind); };
    table.Add(kind.startPath, start);
    CHandlerTable::SEntry end;
    end.handler = [this, &kind](SRequestContext& r) { return End(r, kind); };
    table.Add(kind.endPath, end);
  }
  CHandlerTable::SEntry gift;
  gift.handler = [this](SRequestContext& r) { return Gift(r); };
  table.Add(ApiNames::Path::kEventFightGift, gift);
}

bool CFightHandlers::ReadLevel(int64_t mapId, SLevelInfoDesc& level) const {
  // A map id of 0 passes the field check but fails here. The range is tested before the cast so
  // that it cannot wrap, and the id filled in must equal the one asked for.
  return mapId > 0 && mapId <= kInt32Max &&
         FillLevelInfoDesc(&m_Rules.Tables(), static_cast<int32_t>(mapId), &level) == kTableOk &&
         level.m_nLevelId == mapId;
}

// Only looks and changes nothing: Start raises the play count once the remaining checks have
// passed. The session must already be open, since role and record are read from it.
int CFightHandlers::CheckPlays(const CRecordSession& session, const SLevelInfoDesc& level, const char* path,
                               int64_t uidValue) const {
  const long long uid = static_cast<long long>(uidValue);
  json_object* role = session.Role();
  // Open: its data is out and the player's experience reached it.
  if (level.m_nRequiredDataVersion <= 0 || RecordFields::Int(role, Record::kExp, 0) < level.m_nRequiredExp) {
    m_Log.Line("%s: level %d is not open to uid %lld", path, level.m_nLevelId, uid);
    return ApiNames::kCodeWrongState;
  }
  json_object* entry = CFightRecord::LevelEntry(session.Record(), level.m_nLevelId, false);
  // The product is cut to a whole number: an allowance of 3 with a ratio of 1.5 gives 4.5, so 4
  // plays. An allowance of 0 or less on the level means no daily limit.
  const int64_t allowed = static_cast<int64_t>(static_cast<double>(level.m_nEntryAllowance) * m_fDayPlaysRatio);
  if (level.m_nEntryAllowance > 0 && RecordFields::Int(entry, Record::kCnt, 0) >= allowed) {
    m_Log.Line("%s: uid %lld has played level %d %lld times today", path, uid, level.m_nLevelId,
               static_cast<long long>(allowed));
    return ApiNames::kCodeLimitReached;
  }
  // The cost the fatigue use will take, with the player's fatigue prop.
  const CFatigueCost fatigue(m_Rules.Tables(), m_Config.entry);
  int64_t cost = 0;
  fatigue.Cost(level.m_eGameMode, fatigue.Percent(session.Record(), session.Now()), &cost);
  // Power and energy count together, so a player with 3 of one and 4 of the other can start a
  // fight that costs 7. Nothing is taken from either here.
  const int64_t stamina = RecordFields::Int(role, Record::kPower, 0) + RecordFields::Int(role, Record::kEnergy, 0);
  if (stamina < cost) {
    m_Log.Line("%s: uid %lld has %lld stamina, the fight costs %lld", path, uid, static_cast<long long>(stamina),
               static_cast<long long>(cost));
    return ApiNames::kCodeLimitReached;
  }
  return ApiNames::kCodeOk;
}

int CFightHandlers::Start(SRequestContext& request, const SKind& kind) {
  const char* path = kind.startPath;
  int64_t mapId = 0;
  int64_t defender = 0;
  // A challenge needs an opponent other than the player. For the other kinds the field is not read
  // and the defender stays 0, which the code below takes to mean that there is none.
  if (!ReadFightField(request.fields, Fight::kMapId, 0, kInt32Max, true, mapId) ||
      (kind.mode == CFightStore::kModeArenaChallenge &&
       (!ReadFightField(request.fields, Fight::kDefender, 1, kInt64Max, true, defender) || defender == request.uid))) {
    return ApiNames::kCodeInvalidArgument;
  }
  SLevelInfoDesc level;
  if (!ReadLevel(mapId, level)) {
    m_Log.Line("%s: no level %lld", path, static_cast<long long>(mapId));
    return ApiNames::kCodeNotFound;
  }
  if (!LevelFitsKind(level, kind.mode)) {
    m_Log.Line("%s: level %lld is not a level of this fight", path, static_cast<long long>(mapId));
    return ApiNames::kCodeInvalidArgument;
  }
  // This session's time is also stored as the start of the fight, and End subtracts it from its
  // own session's time.
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(path);
  // The checks read the record, so they run only after the session has opened.
  if (code == ApiNames::kCodeOk) code = CheckPlays(session, level, path, request.uid);
  if (code != ApiNames::kCodeOk) return code;
  std::string defenderBody;
  // A defender may be a stored player of the same zone or a bot from the settings. The body read
  // here serves only to show that the record exists; End reads it again when it settles.
  if (defender != 0 && !CRecordStore(*request.db).Find(defender, request.zoneId, defenderBody) &&
      m_Config.arena.FindBot(defender) == nullptr) {
    m_Log.Line("%s: the defender %lld is neither a bot nor has a record in zone %d", path,
               static_cast<long long>(defender), request.zoneId);
    return ApiNames::kCodeNotFound;
  }
  json_object* role = session.Role();
  const int64_t challenges = RecordFields::Int(role, Record::kArenaFightDayCnt, 0);
  if (kind.mode == CFightStore::kModeArenaChallenge) {
    // The day's free challenges and those bought.
    if (m_Config.arena.freeFights + RecordFields::Int(role, Record::kArenaFightDayBuyCnt, 0) - challenges <= 0) {
      m_Log.Line("%s: uid %lld has no challenge left today", path, static_cast<long long>(request.uid));
      return ApiNames::kCodeLimitReached;
    }
    // The challenge is used up at the start, so leaving the fight does not give it back.
    RecordFields::SetInt(role, Record::kArenaFightDayCnt, challenges + 1);
  }
  json_object* entry = CFightRecord::LevelEntry(session.Record(), mapId, true);
  // The play counts from the start as well, whatever becomes of the fight. This is the count
  // CheckPlays holds against the allowance.
  RecordFields::SetInt(entry, Record::kCnt, RecordFields::AddClamped(RecordFields::Int(entry, Record::kCnt, 0), 1));
  // Level, defender, mode and start time are fixed in the stored fight. End checks the client's
  // report against them, so whatever End must verify has to be stored here.
  const int64_t id = CFightStore(*request.db).Open(request.uid, request.zoneId, kind.mode,
                                                   static_cast<int32_t>(mapId), defender, session.Now());
  code = session.Save();
  if (code != ApiNames::kCodeOk) return code;
  FillStartReply(request.reply, id, entry);
  request.reply.SetInt(Fight::kMapId, mapId);
  if (defender != 0) {
    request.reply.SetInt(Fight::kDefender, defender);
    // Sends the raised challenge count. The defender is nonzero only for a challenge, so this
    // agrees with the value written to the role above.
    request.reply.SetValue(Record::kRoleInfo, std::move(CWireWriter().SetInt(Record::kArenaFightDayCnt, challenges + 1)));
  }
  return ApiNames::kCodeOk;
}

// Of the formula settings only the experience ratio and the gold pack ratios are sent, under their
// own names and with their text unchanged. The entry must already hold the raised play count.
void CFightHandlers::FillStartReply(CReply& reply, int64_t id, json_object* levelEntry) const {
  reply.SetInt(Fight::kUserFightId, id);
  for (const auto& value : m_Config.entry.formula) {
    const bool ratio = value.first == Fight::kExpRatio ||
                       std::find_if(std::begin(Fight::kGoldPackRatios), std::end(Fight::kGoldPackRatios),
                                    [&](const char* name) { return value.first == name; }) !=
                           std::end(Fight::kGoldPackRatios);
    if (ratio) reply.Set(value.first.c_str(), value.second);
  }
  reply.SetValue(Fight::kLevelInfo, LevelInfo(levelEntry));
}

// The upper bound End puts on a fight's length. A limit of 180.5 seconds is rounded up to 181 and
// the margin added; arena levels use their own time limit.
int64_t CFightHandlers::LongestFight(const SLevelInfoDesc& level) const {
  const bool arena = level.m_eGameMode >= kArenaChallenge && level.m_eGameMode <= kArenaLast;
  const float limit = arena ? level.m_fArenaTimeLimit : level.m_fTimeLimit;
  // Written as a negation so that a limit that is not a number also falls back to the general
  // maximum, as zero and negative limits do.
  if (!(limit > 0.0f)) return m_Config.fight.maxSeconds;
  return static_cast<int64_t>(std::ceil(limit)) + m_Config.fight.marginSeconds;
}

// Adding 59 before the division rounds up, so a part of a unit counts as a whole one: 10 a minute
// over 61 seconds is 610 / 60, which gives 11.
int64_t CFightHandlers::ForSeconds(int64_t perMinute, int64_t seconds) { return (perMinute * seconds + 59) / 60; }

// Reads the role as it stands, so call it after the amounts have been paid or charged.
void CFightHandlers::SetBalances(CReply& reply, json_object* role) {
  reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold, 0))
      .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint, 0))
      .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop, 0));
}

int CFightHandlers::End(SRequestContext& request, const SKind& kind) {
  const char* path = kind.endPath;
  const long long uid = static_cast<long long>(request.uid);
  int64_t id = 0;
  SReported reported;
  if (!ReadFightField(request.fields, Fight::kUserFightId, 1, kInt64Max, true, id) ||
      !ReadReported(request.fields, kind.mode, reported)) {
    return ApiNames::kCodeInvalidArgument;
  }
  CFightStore fights(*request.db);
  CFightStore::SFight fight;
  // A closed fight is refused, which keeps a repeated end from being paid twice. The mode must
  // match too, so a fight started on one path cannot be ended on another.
  if (!fights.Find(id, request.uid, request.zoneId, fight) || fight.closed || fight.mode != kind.mode) {
    m_Log.Line("%s: uid %lld has no open fight %lld of this kind", path, uid, static_cast<long long>(id));
    return ApiNames::kCodeWrongState;
  }
  SLevelInfoDesc level;
  if (!ReadLevel(fight.mapId, level)) return ApiNames::kCodeNotFound;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  // The length is taken from the server's two times. The seconds the client reports never widen a
  // bound; they only go into the run, capped by this value.
  const int64_t lasted = session.Now() - fight.started;
  if (lasted < m_Config.fight.minSeconds || lasted > LongestFight(level)) {
    m_Log.Line("%s: fight %lld of uid %lld lasted %lld s", path, static_cast<long long>(id), uid,
               static_cast<long long>(lasted));
    return ApiNames::kCodeWrongState;
  }
  if (reported.mapId != fight.mapId || reported.defender != fight.defender) {
    m_Log.Line("%s: fight %lld of uid %lld was not on that level or against that player", path,
               static_cast<long long>(id), uid);
    return ApiNames::kCodeValueDiffers;
  }
  int code = session.Open(path);
  if (code != ApiNames::kCodeOk) return code;
  json_object* record = session.Record();
  json_object* role = session.Role();

  // What the minutes fought allow of the counts.
  SLevelRun run;
  run.seconds = static_cast<int32_t>(std::min(reported.seconds, lasted));
  // At 20 kills a minute, 90 seconds allow 30, so a report of 50 becomes 30. Headshots and the
  // best combo are then capped by this lowered count, so kills have to be settled first.
  run.kills = static_cast<int32_t>(std::min(reported.kills, ForSeconds(m_Config.fight.killsPerMinute, lasted)));
  run.headshots = static_cast<int32_t>(std::min<int64_t>(reported.headshots, run.kills));
  run.bestCombo = static_cast<int32_t>(std::min<int64_t>(reported.maxCombo, run.kills));
  run.revives = static_cast<int32_t>(reported.revives);
  const int32_t gameMode = level.m_eGameMode;
  bool won = reported.result == 1;
  // In a versus fight the reported outcome decides and the result flag is ignored; elsewhere the
  // flag decides.
  if (gameMode == kVersus) won = reported.outcome == Fight::kOutcomeWin;
  int32_t outcome = static_cast<int32_t>(reported.outcome);
  // The arena kinds get their outcome from the win alone, whatever was reported. Co-op does so
  // only when no outcome came; a versus fight without one keeps none.
  if (kind.mode != CFightStore::kModeMulti && kind.mode != CFightStore::kModeStage) {
    outcome = won ? Fight::kOutcomeWin : Fight::kOutcomeLose;
  } else if (gameMode == kCoop && outcome == Fight::kOutcomeNone) {
    outcome = won ? Fight::kOutcomeWin : Fight::kOutcomeLose;
  }

  // The rating the results give, and what the level pays at it.
  int64_t bestRating = won ? kBestRating : 1;
  if (kind.mode == CFightStore::kModeStage) {
    CFormulaScope scope = m_Rules.Scope(session.Now());
    bestRating = won ? AppraiseMetLevel(level, CFormulaScope::Constants(), run) : 0;
  }
  // The report can lower the rating but not raise it above what the results give.
  const int64_t rating = std::min(reported.rating, bestRating);
  const SGameSettings& settings = SettlementSettings();
  const bool arena = gameMode >= kArenaChallenge && gameMode <= kArenaLast;
  // The level's own reward falls away at rating 0. A rating of 1 in the arena pays the share set
  // for a failed fight, while outside the arena it still counts in full.
  double scale = rating == 0 ? 0.0 : 1.0;
  if (arena && rating == 1) scale = settings.f_HttpMP_Faied_GetRewardScale;
  // A ceiling, not the payment: the level's scaled reward plus what the time allows. With 100 on
  // the level, scale 1 and 60 a minute over 90 seconds, it is 100 + 90 = 190. At rating 0 only the
  // time part is left.
  int64_t goldBound = static_cast<int64_t>(level.m_nColumn24 * scale) + ForSeconds(m_Config.fight.goldPerMinute, lasted);
  int64_t popBound = static_cast<int64_t>(level.m_nColumn25 * scale) + ForSeconds(m_Config.fight.popPerMinute, lasted);
  // Holds the opponent's parsed record until the settlement. It stays empty for a bot and for
  // fights without a defender, and the code below uses that to decide whether there is a second
  // record to update.
  CWireReader::JsonPtr defender;
  if (fight.defender != 0) {
    std::string body;
    const CArenaSettings::SBot* bot = m_Config.arena.FindBot(fight.defender);
    if (CRecordStore(*request.db).Find(fight.defender, request.zoneId, body)) defender = CWireReader::Parse(body);
    // Decided before anything is paid, so an unreadable opponent leaves the player's record
    // unchanged and the fight open.
    if (bot == nullptr && (!defender || RecordFields::Object(defender.get(), Record::kRoleInfo) == nullptr)) {
      m_Log.Line("%s: the defender %lld of fight %lld has no readable record", path,
                 static_cast<long long>(fight.defender), static_cast<long long>(id));
      return ApiNames::kCodeNotFound;
    }
    // A bot keeps its rank and record in the settings.
    if (bot != nullptr) defender.reset();
    const int64_t opponent =
        bot != nullptr ? bot->level
                       : RecordFields::Int(RecordFields::Object(defender.get(), Record::kRoleInfo), Record::kLevel, 0);
    // Only the best rating earns the opponent bonus, which grows with the square of the level.
    // With parameters A = 2 and B = 10, an opponent of level 4 adds 10 + 3 * 3 * 2 = 28 to the
    // bound.
    if (rating == kBestRating && opponent > 0) {
      popBound += settings.n_HttpChallengeWinGetPop_ParamB +
                  (opponent - 1) * (opponent - 1) * settings.n_HttpChallengeWinGetPop_ParamA;
    }
  }
  // The ratio is applied to the rate and cut to a whole number before the time counts: 10 a minute
  // at ratio 1.5 is 15, and 90 seconds then allow 23.
  const int64_t expBound = ForSeconds(static_cast<int64_t>(m_Config.fight.expPerMinute * m_fExpRatio), lasted);
  // A bound below zero counts as 0, so the settlement cannot take gold from the player. Popularity
  // and experience below follow the same rule.
  const int64_t gold = std::min(reported.gold, std::max<int64_t>(goldBound, 0));
  const int64_t pop = std::min(reported.pop, std::max<int64_t>(popBound, 0));
  const int64_t exp = std::min(reported.exp, std::max<int64_t>(expBound, 0));

  // The settlement.
  RecordFields::SetInt(role, Record::kGold, RecordFields::AddClamped(RecordFields::Int(role, Record::kGold, 0), gold));
  RecordFields::SetInt(role, Record::kPop, RecordFields::AddClamped(RecordFields::Int(role, Record::kPop, 0), pop));
  // A negative stored value counts as 0 before the gain is added. This total gives the new level
  // and is sent back in the reply.
  const int64_t experience = std::max<int64_t>(RecordFields::Int(role, Record::kExp, 0), 0) + exp;
  RecordFields::SetInt(role, Record::kExp, experience);
  const int32_t rank = GetRankByExp(&m_Rules.Tables(), experience, settings.n_PlayerMaxRankLevel);
  // The level only rises: if the table gives a lower rank for this experience, the stored level
  // stays.
  if (rank > RecordFields::Int(role, Record::kLevel, 1)) RecordFields::SetInt(role, Record::kLevel, rank);
  CFightRecord::SCounts counts;
  counts.kills = run.kills;
  counts.deaths = reported.deaths;
  counts.headshots = run.headshots;
  counts.maxCombo = run.bestCombo;
  // Campaign fights add their kills and other counts but carry no win, tie or loss.
  counts.outcome = kind.mode == CFightStore::kModeStage ? Fight::kOutcomeNone : outcome;
  CFightRecord::Count(record, BlockOf(kind.mode, gameMode), counts);
  json_object* entry = CFightRecord::LevelEntry(record, fight.mapId, true);
  // The entry keeps the best rating reached on the level, so a worse replay does not lower it.
  if (rating > RecordFields::Int(entry, Record::kLvl, 0)) RecordFields::SetInt(entry, Record::kLvl, rating);
  if (defender) {
    CFightRecord::SCounts defence;
    // The defender's outcome mirrors the attacker's; anything but a win or a loss passes through
    // unchanged.
    defence.outcome = outcome == Fight::kOutcomeWin    ? Fight::kOutcomeLose
                      : outcome == Fight::kOutcomeLose ? Fight::kOutcomeWin
                                                       : outcome;
    CFightRecord::Count(defender.get(), CFightRecord::kArenaDefence, defence);
    // The swap works on both records, so it has to come before the defender's is saved here and
    // the player's below.
    if (won) CFightRecord::SwapHeroRanksOnWin(record, defender.get());
    if (!CRecordStore(*request.db).SaveRecord(fight.defender, request.zoneId, defender.get(), session.Now())) {
      return ApiNames::kCodeLimitReached;
    }
  }
  // Stores the win along with the closing, because Gift later asks the stored fight, not the
  // client, whether it was won.
  fights.Close(id, won);
  code = session.Save();
  // The reply is filled only after the save has succeeded, so the client is not shown amounts that
  // were not kept.
  if (code != ApiNames::kCodeOk) return code;

  CReply& reply = request.reply;
  // These are the values after all caps, not the reported ones, so the client can correct what it
  // showed.
  reply.SetInt(Fight::kUserFightId, id)
      .SetInt(Fight::kMapId, fight.mapId)
      .SetInt(Fight::kResult, won ? 1 : 0)
      .SetInt(Fight::kRating, rating)
      .SetInt(Fight::kGotGold, gold)
      .SetInt(Fight::kGotPop, pop)
      .SetInt(Fight::kGotExp, exp);
  reply.SetValue(Record::kRoleInfo, std::move(CWireWriter()
                                                  .SetInt(Record::kExp, experience)
                                                  .SetInt(Record::kLevel, RecordFields::Int(role, Record::kLevel, 1))));
  CWireWriter stats;
  // The macro declares both key and value; the value is read again by key through
  // RecordFields::Int, and the cast to void only quiets the warning about the unused one.
  json_object_object_foreach(CFightRecord::Stats(record), key, value) {
    (void)value;
    stats.SetInt(key, RecordFields::Int(CFightRecord::Stats(record), key, 0));
  }
  reply.SetValue(Record::kStatInfo, std::move(stats));
  reply.SetValue(Fight::kLevelInfo, LevelInfo(entry));
  if (kind.mode == CFightStore::kModeArenaChallenge) {
    // The gold paid is sent a second time under the coins name for a challenge. The hero rank is
    // read after the swap, so it is the new one.
    reply.SetInt(Fight::kHeroRank, CFightRecord::HeroRank(record)).SetInt(Fight::kGotCoins, gold);
  }
  SetBalances(reply, role);
  return ApiNames::kCodeOk;
}

int CFightHandlers::Gift(SRequestContext& request) {
  const char* path = ApiNames::Path::kEventFightGift;
  const long long uid = static_cast<long long>(request.uid);
  int64_t fightType = 0;
  int64_t id = 0;
  int64_t drawType = 0;
  if (!ReadFightField(request.fields, Fight::kFightType, 0, kInt32Max, true, fightType) ||
      !ReadFightField(request.fields, Fight::kUserFightId, 1, kInt64Max, true, id) ||
      !ReadFightField(request.fields, Fight::kDrawType, Fight::kFirstDrawType, Fight::kLastDrawType, true, drawType) ||
      fightType != kCampaign) {
    return ApiNames::kCodeInvalidArgument;
  }
  CFightStore fights(*request.db);
  CFightStore::SFight fight;
  // All of these come from the stored fight, so End must have run first, and a fight gives at most
  // one gift.
  if (!fights.Find(id, request.uid, request.zoneId, fight) || fight.mode != CFightStore::kModeStage || !fight.closed ||
      !fight.won || fight.giftDrawn) {
    m_Log.Line("%s: fight %lld of uid %lld has no gift to draw", path, static_cast<long long>(id), uid);
    return ApiNames::kCodeWrongState;
  }
  const CFightSettings& settings = m_Config.fight;
  // The draw type was range-checked above, so this is an index from 0 into both the gift pools and
  // their prices.
  const int row = static_cast<int>(drawType - Fight::kFirstDrawType);
  if (settings.giftPools[row].empty()) {
    m_Log.Line("%s: the settings have no gifts", path);
    return ApiNames::kCodeWrongState;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(path);
  if (code != ApiNames::kCodeOk) return code;
  json_object* role = session.Role();
  const int64_t credits = RecordFields::Int(role, Record::kPoint, 0);
  const int64_t price = settings.giftPrices[row];
  // The price is checked and taken before the draw, but only in the open session. The later error
  // returns leave before Save.
  if (credits < price) return ApiNames::kCodeCreditsShort;
  RecordFields::SetInt(role, Record::kPoint, credits - price);

  // Every card's gift, row by row; the chosen row's first is the one won.
  auto draw = [&](int from) {
    const std::vector<CFightSettings::SGift>& pool = settings.giftPools[from];
    int64_t total = 0;
    for (const CFightSettings::SGift& gift : pool) total += gift.weight;
    int64_t roll = m_Random.Between(0, total - 1);
    for (const CFightSettings::SGift& gift : pool) {
      if (roll < gift.weight) return gift.merchandiseId;
      roll -= gift.weight;
    }
    // Every path must return a gift; a roll below the total has already met its gift in the loop.
    return pool.back().merchandiseId;
  };
  CWireWriter cards = CWireWriter::Array();
  int32_t won = 0;
  for (int from = 0; from < CFightSettings::kRows; ++from) {
    for (int card = 0; card < Fight::kCardsPerRow; ++card) {
      const int32_t merchandiseId = draw(from);
      // Each card is an independent draw, so a gift may show up more than once. The row paid for
      // decides the pool of the gift won, and its first card in the list must be that same draw.
      if (from == row && card == 0) won = merchandiseId;
      cards.AppendValue(std::move(
          CWireWriter().SetInt(Fight::kDrawType, from + Fight::kFirstDrawType).SetInt(Fight::kResId, merchandiseId)));
    }
  }
  // One unit of the merchandise, as a purchase gives it (its amount of
  // items), so that my record adds the same.
  int64_t userItemId = 0;
  // Runs before the fight is marked, so a gift that cannot be given leaves the fight's draw
  // unused.
  if (!CEventDraws::GiveMerchandise(m_Rules.Tables(), session.Record(), session.Now(), won, 1, &userItemId)) {
    m_Log.Line("%s: the settings' gift %d cannot be given", path, won);
    return ApiNames::kCodeWrongState;
  }
  // This mark is what the giftDrawn check above reads, and it turns down a second request for the
  // same fight.
  fights.MarkGiftDrawn(id);
  code = session.Save();
  if (code != ApiNames::kCodeOk) return code;
  request.reply.SetInt(Fight::kResId, won)
      .SetInt(Fight::kUserPropId, userItemId)
      .SetInt(Fight::kEffectedTime, session.Now())
      .SetInt(Fight::kExpiredTime, 0)
      .SetValue(Fight::kGiftList, std::move(cards));
  SetBalances(request.reply, role);
  return ApiNames::kCodeOk;
}
