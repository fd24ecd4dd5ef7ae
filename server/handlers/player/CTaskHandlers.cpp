/*
 * Keeps a player's quests and achievements, and pays their rewards. Quests that are due enter the
 * record's quest list, reported progress can only raise their count, and taking the gift moves a
 * quest to the done list, which decides whether it may come back. Achievements hold their count
 * and a flag that marks them as paid. Both end in Reward, which changes the role and reports the
 * new balances. Each handler opens its own session, and any return before Save leaves the stored
 * record as it was, including lists or entries created on the way.
 */
#include "server/handlers/player/CTaskHandlers.h"

#include <json-c/json.h>

#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/QuestTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"

namespace {

namespace Record = ApiNames::Record;
namespace Task = ApiNames::Task;

// These numbers are also passed to FillQuestDesc to choose the quest table.
constexpr int kMainList = 0;
constexpr int kDailyList = 1;
// Achievements 44 to 46 are judged by how many of the others are reached, so they are kept apart
// from 1 to 43.
constexpr int32_t kFirstMetaAchievement = 44;
constexpr int32_t kLastMetaAchievement = 46;
constexpr int32_t kFirstAchievement = 1;
constexpr int32_t kLastAchievement = 46;
// The quest row's reward columns (11 to 15) among its parameters (3 to 15).
constexpr int kRewardExp = 8;
// An index is the column less 3, the first parameter column: column 12 gives 9, and column 15
// gives 12.
constexpr int kRewardCoins = 9;
constexpr int kRewardPops = 10;
constexpr int kRewardCredits = 11;
constexpr int kRewardItem = 12;

// Whole decimal integers that fit 32 bits, nothing else.
bool ReadField(const CRequestFields& fields, const char* name, int32_t* value) {
  int64_t read = 0;
  // The bounds make the cast below lossless: a number beyond 32 bits is refused, not cut.
  if (!fields.IntIn(name, INT32_MIN, INT32_MAX, &read)) return false;
  *value = static_cast<int32_t>(read);
  return true;
}

bool ReadRowField(const CRequestFields::SRow& row, const char* name, int32_t* value) {
  int64_t read = 0;
  if (!CRequestFields::RowIntIn(row, name, INT32_MIN, INT32_MAX, &read)) return false;
  *value = static_cast<int32_t>(read);
  return true;
}

// The entry of the list whose `key` is `id`; null when none.
json_object* FindEntry(json_object* list, const char* key, int64_t id) {
  if (list == nullptr) return nullptr;
  const size_t count = json_object_array_length(list);
  for (size_t i = 0; i < count; ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    // Elements that are not objects are passed over, so one odd element does not end the search.
    if (json_object_is_type(entry, json_type_object) && RecordFields::Int(entry, key, -1) == id) return entry;
  }
  return nullptr;
}

// The list of the record, made empty when it is missing.
json_object* EnsureList(json_object* record, const char* key) {
  json_object* list = RecordFields::List(record, key);
  if (list == nullptr) {
    // The record takes over the new array; the pointer returned is only borrowed and must not be
    // released by the caller.
    list = json_object_new_array();
    json_object_object_add(record, key, list);
  }
  return list;
}

// A quest's target; a quest without a goal type counts as done at once.
int64_t QuestTarget(const SQuestDesc& desc) { return desc.m_Target.m_nTarget > 0 ? desc.m_Target.m_nTarget : 0; }

// Expects low to be no greater than high; the callers pass 0 and a bound that is not negative.
int64_t Bounded(int64_t value, int64_t low, int64_t high) { return value < low ? low : value > high ? high : value; }

// A negative amount in a table means no reward and must not take anything from the player.
int64_t RewardOf(int32_t amount) { return amount > 0 ? amount : 0; }

}  // namespace

// The rules, clocks and log are kept as references, so they have to outlive this object.
CTaskHandlers::CTaskHandlers(const CGameRules& rules, const CRecordClock& recordClock, const CServerClock& clock,
                             CServerLog& log)
    : m_Rules(rules), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

void CTaskHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry entry;
  entry.handler = [this](SRequestContext& r) { return RefreshList(r); };
  table.Add(ApiNames::Path::kTaskRefreshList, entry);
  entry.handler = [this](SRequestContext& r) { return UpdateTarget(r); };
  table.Add(ApiNames::Path::kTaskUpdateTarget, entry);
  entry.handler = [this](SRequestContext& r) { return GetGift(r); };
  table.Add(ApiNames::Path::kTaskGetGift, entry);
  entry.handler = [this](SRequestContext& r) { return UpdateAchievement(r); };
  table.Add(ApiNames::Path::kPlayerUpdateAchieve, entry);
}

// Finds a quest by id alone and tells which list it belongs to. The main list is tried first, so
// an id present in both counts as a main quest.
bool CTaskHandlers::QuestRow(int32_t questId, SQuestDesc* desc, int* list) const {
  for (int which : {kMainList, kDailyList}) {
    if (FillQuestDesc(&m_Rules.Tables(), questId, desc, which) == kTableOk) {
      *list = which;
      return true;
    }
  }
  return false;
}

// Gives the player each quest that is due and for which there is room, and appends those newly
// given to added. Main quests are gone through first and so take free places before daily ones. A
// quest is due when it is not already in the list and is not barred by the done list.
void CTaskHandlers::AddDueQuests(json_object* record, int64_t today, CWireWriter& added) const {
  json_object* quests = EnsureList(record, Record::kQuestList);
  json_object* done = EnsureList(record, Record::kQuestDone);
  for (int which : {kMainList, kDailyList}) {
    const char* name = which == kMainList ? kQuestMainTableName : kQuestDailyTableName;
    const CTableBase* table = m_Rules.Tables().GetTable(name);
    if (table == nullptr) continue;
    // Row 1 holds the defaults, not a quest.
    for (int row = 2; row < table->GetRowCount(); ++row) {
      // Checked again for each row because the list grows in this loop. The return ends both
      // tables; what did not fit can be given by a later call, once a place is free.
      if (json_object_array_length(quests) >= Task::kMaxTasks) return;
      const int32_t id = table->GetInt(row, 0);
      SQuestDesc desc;
      int list = -1;
      // Comparing list with which skips a daily row whose id is also a main quest, which would
      // otherwise be judged by the wrong rule.
      if (!QuestRow(id, &desc, &list) || list != which || FindEntry(quests, Record::kTid, id) != nullptr) continue;
      json_object* given = FindEntry(done, Record::kTid, id);
      // A main quest once done never returns. A daily one is held back only on the day it was
      // done: done on day 100, it is due again on day 101.
      if (given != nullptr && (which == kMainList || RecordFields::Int(given, Record::kDay, -1) == today)) continue;
      json_object* quest = json_object_new_object();
      RecordFields::SetInt(quest, Record::kTid, id);
      RecordFields::SetInt(quest, Record::kTrgA, 0);
      // The array takes over the new quest object, so it is not released here.
      json_object_array_add(quests, quest);
      added.AppendValue(std::move(CWireWriter().SetInt(Task::kTaskId, id).SetInt(Task::kTargetA, 0)));
    }
  }
}

// Adds the amounts to the role and puts the resulting totals, not the amounts, into the reply. It
// is also called with all amounts 0, just to report the balances.
void CTaskHandlers::Reward(json_object* role, int64_t coins, int64_t credits, int64_t pops, int64_t exp,
                           CReply& reply) const {
  const int64_t gold = RecordFields::AddClamped(RecordFields::Int(role, Record::kGold), coins);
  const int64_t point = RecordFields::AddClamped(RecordFields::Int(role, Record::kPoint), credits);
  const int64_t pop = RecordFields::AddClamped(RecordFields::Int(role, Record::kPop), pops);
  // The client reads experience as 32 bits.
  const int64_t experience = RecordFields::AddClamped(RecordFields::Int(role, Record::kExp), exp);
  RecordFields::SetInt(role, Record::kGold, gold);
  RecordFields::SetInt(role, Record::kPoint, point);
  RecordFields::SetInt(role, Record::kPop, pop);
  RecordFields::SetInt(role, Record::kExp, experience);
  int64_t level = RecordFields::Int(role, Record::kLevel, 1);
  // Only experience given moves the level: an update that gives none leaves it.
  const int32_t reached =
      exp > 0 ? GetRankByExp(&m_Rules.Tables(), experience, SGameSettings().n_PlayerMaxRankLevel) : 0;
  // A result of 0, either because no experience was given or because no rank was found, keeps the
  // stored level, which reads as 1 when missing.
  if (reached >= 1) {
    level = reached;
    RecordFields::SetInt(role, Record::kLevel, level);
  }
  reply.SetInt(ApiNames::kUserGold, gold).SetInt(ApiNames::kUserPoint, point).SetInt(ApiNames::kUserPops, pop);
  reply.SetValue(Task::kAttrInfo, std::move(CWireWriter().SetInt(Task::kExp, experience).SetInt(Task::kLevel, level)));
}

int CTaskHandlers::RefreshList(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  // Open answers 0 for success, so any other code leaves at once with nothing saved.
  if (int code = session.Open(ApiNames::Path::kTaskRefreshList)) return code;
  CWireWriter added = CWireWriter::Array();
  // Has to come before the list is read: it creates a missing list, so quests below is not null.
  // What it collects in added is not sent, because the reply carries the whole list.
  AddDueQuests(session.Record(), m_RecordClock.LocalDay(session.Now()), added);
  CWireWriter list = CWireWriter::Array();
  json_object* quests = RecordFields::List(session.Record(), Record::kQuestList);
  for (size_t i = 0; i < json_object_array_length(quests); ++i) {
    json_object* quest = json_object_array_get_idx(quests, i);
    list.AppendValue(std::move(CWireWriter()
                                   .SetInt(Task::kTaskId, RecordFields::Int(quest, Record::kTid, -1))
                                   .SetInt(Task::kTargetA, RecordFields::Int(quest, Record::kTrgA, 0))));
  }
  request.reply.SetValue(Task::kTaskList, std::move(list));
  return session.Save();
}

int CTaskHandlers::UpdateTarget(SRequestContext& request) {
  const std::vector<CRequestFields::SRow>* rows = request.fields.List(Task::kTaskList);
  // An empty list is accepted here and answered with an empty one.
  if (rows == nullptr || rows->size() > Task::kMaxTasks) return ApiNames::kCodeInvalidArgument;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kTaskUpdateTarget)) return code;
  json_object* quests = RecordFields::List(session.Record(), Record::kQuestList);
  CWireWriter list = CWireWriter::Array();
  for (const CRequestFields::SRow& row : *rows) {
    int32_t id = 0;
    int32_t progress = 0;
    if (!ReadRowField(row, Task::kTaskId, &id) || !ReadRowField(row, Task::kTargetA, &progress)) {
      // Rows before this one may already have raised their progress in memory; leaving without
      // Save drops that too.
      return ApiNames::kCodeInvalidArgument;
    }
    json_object* quest = FindEntry(quests, Record::kTid, id);
    SQuestDesc desc;
    int which = -1;
    // The quest must be in the player's list and still in the tables; without its row there is no
    // target to measure against. A record with no quest list ends here as well.
    if (quest == nullptr || !QuestRow(id, &desc, &which)) {
      m_Log.Line("task/update_target: quest %d is not one of uid %lld's", id, static_cast<long long>(request.uid));
      return ApiNames::kCodeNotFound;
    }
    const int64_t target = QuestTarget(desc);
    const int64_t stored = Bounded(RecordFields::Int(quest, Record::kTrgA, 0), 0, target);
    const int64_t offered = Bounded(progress, 0, target);
    // The larger value is kept. With a target of 10 and 4 stored, a report of 25 is cut to 10 and
    // the quest is done, while a report of 2 leaves 4.
    const int64_t kept = offered > stored ? offered : stored;
    RecordFields::SetInt(quest, Record::kTrgA, kept);
    list.AppendValue(std::move(CWireWriter()
                                   .SetInt(Task::kTaskId, id)
                                   .SetInt(Task::kTargetA, kept)
                                   .SetInt(Task::kTaskStatus, kept >= target ? Task::kStatusDone : Task::kStatusOpen)));
  }
  request.reply.SetValue(Task::kTaskList, std::move(list));
  return session.Save();
}

// Pays a finished quest once, records it as done and fills the freed place with quests that are
// due. The steps that can refuse come before the quest is taken out of the list.
int CTaskHandlers::GetGift(SRequestContext& request) {
  int32_t id = 0;
  if (!ReadField(request.fields, Task::kTaskId, &id)) return ApiNames::kCodeInvalidArgument;
  SQuestDesc desc;
  int which = -1;
  if (!QuestRow(id, &desc, &which)) return ApiNames::kCodeNotFound;
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kTaskGetGift)) return code;
  const int64_t today = m_RecordClock.LocalDay(session.Now());
  json_object* quests = EnsureList(session.Record(), Record::kQuestList);
  json_object* done = EnsureList(session.Record(), Record::kQuestDone);
  json_object* quest = FindEntry(quests, Record::kTid, id);
  if (quest == nullptr) {
    json_object* given = FindEntry(done, Record::kTid, id);
    // Separates a gift already taken from a quest the player does not have: a main quest done on
    // any day, or a daily one done today, answers kCodeWrongState, and everything else
    // kCodeNotFound.
    const bool again = given != nullptr && (which == kMainList || RecordFields::Int(given, Record::kDay, -1) == today);
    return again ? ApiNames::kCodeWrongState : ApiNames::kCodeNotFound;
  }
  // Progress is judged by the record alone, so the client has to report it through UpdateTarget
  // first. A quest with target 0 passes without any report.
  if (RecordFields::Int(quest, Record::kTrgA, 0) < QuestTarget(desc)) return ApiNames::kCodeWrongState;
  if (desc.m_anParams[kRewardItem] > 0) {
    // Goods are given by the shop's rules, which quests do not reach yet.
    m_Log.Line("task/get_gift: quest %d rewards merchandise %d, which quests cannot give", id,
               desc.m_anParams[kRewardItem]);
    return ApiNames::kCodeWrongState;
  }
  // The quest leaves the list; given, it is not due again (a daily one
  // until another day).
  for (size_t i = 0; i < json_object_array_length(quests); ++i) {
    // Compares pointers to find the index that the delete call needs. The deletion releases the
    // quest object, so quest must not be used after it.
    if (json_object_array_get_idx(quests, i) == quest) {
      json_object_array_del_idx(quests, i, 1);
      break;
    }
  }
  json_object* given = FindEntry(done, Record::kTid, id);
  // There is one done entry per quest: a daily quest taken again gets a new day in its old entry,
  // so the list does not grow with each day.
  if (given == nullptr) {
    given = json_object_new_object();
    RecordFields::SetInt(given, Record::kTid, id);
    json_object_array_add(done, given);
  }
  RecordFields::SetInt(given, Record::kDay, today);

  // The order of these rows is relied on below, where Reward is given the amounts by index: coins,
  // credits, pops, experience.
  const struct {
    int32_t type;
    int64_t amount;
  } gifts[] = {{Task::kGiftCoins, RewardOf(desc.m_anParams[kRewardCoins])},
               {Task::kGiftCredits, RewardOf(desc.m_anParams[kRewardCredits])},
               {Task::kGiftPops, RewardOf(desc.m_anParams[kRewardPops])},
               {Task::kGiftExp, RewardOf(desc.m_anParams[kRewardExp])}};
  CWireWriter list = CWireWriter::Array();
  for (const auto& gift : gifts) {
    // Only kinds that give something are listed, so the gift list can be empty when a quest
    // rewards nothing.
    if (gift.amount == 0) continue;
    list.AppendValue(std::move(CWireWriter()
                                   .SetInt(Task::kGiftId, id)
                                   .SetInt(Task::kGiftType, gift.type)
                                   .SetInt(Task::kGiftCount, gift.amount)
                                   .SetInt(Task::kGiftResId, -1)));
  }
  Reward(session.Role(), gifts[0].amount, gifts[1].amount, gifts[2].amount, gifts[3].amount, request.reply);
  request.reply.SetValue(Task::kGiftList, std::move(list));
  CWireWriter added = CWireWriter::Array();
  // Must follow both the removal and the done entry: without the entry, the quest just paid would
  // be due again at once. Here only the quests newly added are sent.
  AddDueQuests(session.Record(), today, added);
  request.reply.SetValue(Task::kTaskList, std::move(added));
  return session.Save();
}

// Counts the achievements from 1 to 43 whose stored value meets the table's target. The last three
// are left out so that they cannot count themselves or each other.
int64_t CTaskHandlers::ReachedAchievements(json_object* list) const {
  int64_t reached = 0;
  for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    const int64_t id = RecordFields::Int(entry, Record::kAid, -1);
    SAchievementDesc desc;
    // The range is tested on the 64-bit id before the cast. An entry without an id reads as -1 and
    // is skipped.
    if (id < kFirstAchievement || id >= kFirstMetaAchievement ||
        FillAchievementDesc(&m_Rules.Tables(), static_cast<int>(id), &desc) != kTableOk) {
      continue;
    }
    if (RecordFields::Int(entry, Record::kAVal, 0) >= desc.m_nTargetCount) ++reached;
  }
  return reached;
}

// Raises an achievement's count towards its target and pays the reward in the same save that marks
// it as reached.
int CTaskHandlers::UpdateAchievement(SRequestContext& request) {
  int32_t id = 0;
  int32_t value = 0;
  if (!ReadField(request.fields, Task::kAchieveId, &id) || !ReadField(request.fields, Task::kAchieveVal, &value)) {
    return ApiNames::kCodeInvalidArgument;
  }
  SAchievementDesc desc;
  // Unknown ids are refused before the record is opened, so no entry is made for them.
  if (id < kFirstAchievement || id > kLastAchievement ||
      FillAchievementDesc(&m_Rules.Tables(), id, &desc) != kTableOk) {
    return ApiNames::kCodeNotFound;
  }
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  if (int code = session.Open(ApiNames::Path::kPlayerUpdateAchieve)) return code;
  json_object* list = EnsureList(session.Record(), Record::kAchieveList);
  json_object* entry = FindEntry(list, Record::kAid, id);
  if (entry == nullptr) {
    entry = json_object_new_object();
    RecordFields::SetInt(entry, Record::kAid, id);
    RecordFields::SetInt(entry, Record::kAVal, 0);
    RecordFields::SetInt(entry, Record::kAlt, 0);
    json_object_array_add(list, entry);
  }
  // A set flag means the reward was paid; refusing here is what keeps it from being paid twice.
  if (RecordFields::Int(entry, Record::kAlt, 0) != 0) return ApiNames::kCodeWrongState;
  const int64_t target = desc.m_nTargetCount > 0 ? desc.m_nTargetCount : 0;
  int64_t bound = target;
  if (id >= kFirstMetaAchievement && id <= kLastMetaAchievement) {
    // These count the achievements reached, which the record shows.
    const int64_t reached = ReachedAchievements(list);
    // Limits the claim to what the record shows: with a target of 20 and 12 reached, a report of
    // 20 counts as 12 and the achievement stays open.
    if (reached < bound) bound = reached;
  }
  // The stored value is limited by the target and not by bound, so a lower count of reached
  // achievements does not take back what was already kept.
  const int64_t stored = Bounded(RecordFields::Int(entry, Record::kAVal, 0), 0, target);
  const int64_t offered = Bounded(value, 0, bound);
  const int64_t kept = offered > stored ? offered : stored;
  RecordFields::SetInt(entry, Record::kAVal, kept);
  const bool reached = kept >= target;
  // Short of the target all four amounts are 0, and Reward then only reports the balances.
  const int64_t credits = reached ? RewardOf(desc.m_nCreditsReward) : 0;
  const int64_t pops = reached ? RewardOf(desc.m_nPopReward) : 0;
  const int64_t coins = reached ? RewardOf(desc.m_nCoinsReward) : 0;
  const int64_t exp = reached ? RewardOf(desc.m_nExpReward) : 0;
  // The flag goes into the same record as the reward, so one Save stores both or neither.
  if (reached) RecordFields::SetInt(entry, Record::kAlt, 1);
  Reward(session.Role(), coins, credits, pops, exp, request.reply);
  request.reply.SetInt(Task::kAchieveId, id)
      .SetInt(Task::kAchieveVal, kept)
      .SetInt(Task::kIsAlert, reached ? 1 : 0)
      .SetInt(Task::kGetPoint, credits)
      .SetInt(Task::kGetPop, pops)
      .SetInt(Task::kGetGold, coins)
      .SetInt(Task::kGetExp, exp);
  return session.Save();
}
