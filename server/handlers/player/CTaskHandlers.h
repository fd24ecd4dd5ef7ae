#pragma once
// Quests and achievements of the asking player's record in its zone, by the
// game's tables:
//   "task/refresh_list"   the current quests: every quest of "QuestMain.txt"
//                         and "QuestDaily.txt" whose reward was not given
//                         (a daily one again on a later local day) joins the
//                         record's "quest_list"; the reply lists them all;
//   "task/update_target"  progress of current quests only (else 5006): the
//                         best value kept, capped at the quest's target;
//   "task/get_gift"       the reward of a finished current quest, once (5007
//                         for a second, 5006 for a quest never current);
//   "player/update_achieve" progress of an achievement 1 to 46 with a row
//                         (else 5006), kept as its best, capped at its target
//                         (44 to 46 also at the number of achievements
//                         reached); its reward once, when reached (5007 after).
// What the client says is done ("task_status", "is_alert") is recomputed.
// Rewards answer with the new balances and "attr_info".
#include <cstdint>

class CGameRules;
class CHandlerTable;
class CRecordClock;
class CReply;
class CServerClock;
class CServerLog;
class CWireWriter;
struct SQuestDesc;
struct SRequestContext;
struct json_object;

class CTaskHandlers {
 public:
  CTaskHandlers(const CGameRules& rules, const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

 private:
  int RefreshList(SRequestContext& request);
  int UpdateTarget(SRequestContext& request);
  int GetGift(SRequestContext& request);
  int UpdateAchievement(SRequestContext& request);

  // The quest's row and list (0 main, 1 daily); false when neither table
  // has it.
  bool QuestRow(int32_t questId, SQuestDesc* desc, int* list) const;
  // Adds the quests that are due to the record's list, each as
  // {"task_id", "target_a"} to `added` too.
  void AddDueQuests(json_object* record, int64_t today, CWireWriter& added) const;
  // Adds the amounts to the role and answers the new balances and
  // "attr_info".
  void Reward(json_object* role, int64_t coins, int64_t credits, int64_t pops, int64_t exp, CReply& reply) const;
  // Achievements other than 44 to 46 the record has reached.
  int64_t ReachedAchievements(json_object* list) const;

  const CGameRules& m_Rules;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
