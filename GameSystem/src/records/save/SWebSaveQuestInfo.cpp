/*
 * Tracks the progress of one quest towards the target of its table row. CountEvent checks the
 * event's parameters against the goal and hands matching ones to AddPending, which adds to the
 * pending or the stored value depending on the goal type and may notify the server. Commit later
 * folds pending into stored, while DropPending discards it. Init has to succeed first, because the
 * target and goal type come from the row it loads.
 */
#include "GameSystem/src/records/save/SWebSaveQuestInfo.h"

#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/tables/progress/QuestTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// One value for the whole process, shared by the quests of all player records.
int32_t g_nLastCompletedQuest = -1;

// The level group whose records the goal 201 looks at.
constexpr int32_t kGoalLevelGroup = 101;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Goal types that count into the pending value, until the fight report.
bool CountsPending(int32_t type) {
  // The two type lists overlap only in part: 103, 205 and 703 count as pending without a server
  // call, while 304 and 305 go straight to the stored value and do notify it.
  return type == 103 || type == 104 || type == 205 || InRange(type, 300, 303) || InRange(type, 500, 502) ||
         type == 702 || type == 703;
}

// Goal types whose progress the server hears of at once.
bool TellsServer(int32_t type) {
  return type == 101 || type == 102 || type == 104 || InRange(type, 200, 203) || type == 206 || type == 207 ||
         InRange(type, 300, 305) || InRange(type, 400, 404) || InRange(type, 500, 502) || InRange(type, 600, 603) ||
         type == 702 || type == 801 || type == 802;
}

}  // namespace

int32_t GetLastCompletedQuest() { return g_nLastCompletedQuest; }

void SetLastCompletedQuest(int32_t questId) { g_nLastCompletedQuest = questId; }

bool SWebSaveQuestInfo::Init(SWebSavePlayerData* owner, int32_t list, int32_t questId, int32_t count) {
  if (owner == nullptr || list > 1) return false;
  // The row is read into a local first, so a failed Init leaves the quest's fields untouched.
  SQuestDesc desc;
  if (FillQuestDesc(RecordTables(), questId, &desc, list, RecordConsole()) != kTableOk) return false;
  m_pOwner = owner;
  m_nList = list;
  m_nQuestId = questId;
  m_Desc = desc;
  if (count <= 0) {
    const int32_t param1 = desc.m_Target.m_nParam1;
    switch (desc.m_Target.m_eType) {
      case 0:
        // Goal type 0 asks for nothing, so it starts at its target.
        count = desc.m_Target.m_nTarget;
        break;
      case 101:
        count = owner->m_Role.GetLevel();
        break;
      case 102:
        count = owner->m_Achievements.IsAchieved(param1) ? 1 : 0;
        break;
      case 201: {
        std::vector<const SLevelRecord*> records;
        owner->GetLevelRecordsOfGroup(kGoalLevelGroup, &records);
        count = 0;
        for (const SLevelRecord* record : records) {
          // Having a record for the level is enough; its contents are not looked at.
          if (record->m_nLevelId == param1) count = 1;
        }
        break;
      }
      case 305:
        count = owner->GetItemCount(param1);
        break;
      default:
        count = 0;
        break;
    }
  }
  // Must come after m_Desc is set, as SetStored caps by the target found there.
  SetStored(count);
  return true;
}

// With target 10, storing 14 keeps 10. There is no lower limit.
void SWebSaveQuestInfo::SetStored(int32_t n) { m_Stored.Set(n < GetTarget() ? n : GetTarget()); }

int32_t SWebSaveQuestInfo::GetProgress() const {
  return ClampToInt32(static_cast<int64_t>(m_Stored.Get()) + m_Pending.Get());
}

bool SWebSaveQuestInfo::IsFinished() const { return GetGoalType() == 0 || GetProgress() >= GetTarget(); }

void SWebSaveQuestInfo::AddPending(int32_t n) {
  const int32_t type = GetGoalType();
  if (CountsPending(type)) {
    m_Pending.Add(n);
    // Tested before the cap below. With stored 3 and target 10, pending 7 hits the target and is
    // noted; a jump from 6 to 8 makes 11 and is not, though the cap then brings it to 10.
    if (GetProgress() == GetTarget()) SetLastCompletedQuest(m_nQuestId);
    const int32_t room = ClampToInt32(static_cast<int64_t>(GetTarget()) - m_Stored.Get());
    if (m_Pending.Get() > room) m_Pending.Set(room);
  } else {
    SetStored(ClampToInt32(static_cast<int64_t>(m_Stored.Get()) + n));
  }
  if (!TellsServer(type)) return;
  IGameServerRequests* requests = RecordRequests();
  // Without a client the progress is still kept; only the notification is skipped.
  if (requests == nullptr) return;
  requests->UpdateTaskTarget(type, nullptr);
  if (IsFinished()) requests->RefreshTaskList(nullptr);
}

void SWebSaveQuestInfo::CountEvent(int32_t n, int32_t p1, int32_t p2) {
  const int32_t type = GetGoalType();
  const int32_t param1 = m_Desc.m_Target.m_nParam1;
  const int32_t param2 = m_Desc.m_Target.m_nParam2;
  // Goal types with no rule below, such as 206, count every event.
  bool counts = true;
  if (type == 101) {
    // The level is an absolute value, so only the difference is added and n is ignored: level 12
    // with 9 stored adds 3.
    if (m_pOwner != nullptr) AddPending(ClampToInt32(static_cast<int64_t>(m_pOwner->m_Role.GetLevel()) - GetStored()));
    return;
  }
  if (type == 102 || InRange(type, 201, 203) || InRange(type, 300, 305) || type == 702 || type == 703) {
    counts = p1 == param1;
  } else if (type == 103 || type == 104) {
    // Parameter 3 takes both 1 and 2, parameter 9 every value from 4 to 8.
    if (p1 == 1 || p1 == 2) {
      // Parameter 0 accepts any value of the branch. With parameter 9, p1 = 5 counts but p1 = 1
      // does not.
      counts = param1 == 0 || param1 == 3 || param1 == p1;
    } else if (InRange(p1, 4, 8)) {
      counts = param1 == 0 || param1 == 9 || param1 == p1;
    } else {
      counts = false;
    }
  } else if (type == 205 || type == 602 || type == 603) {
    counts = p1 == param1 && p2 == param2;
  }
  if (counts) AddPending(n);
}

void SWebSaveQuestInfo::Commit() {
  // The sum has to be taken before pending is cleared, or the battle's progress would be lost.
  m_Stored.Set(GetProgress());
  m_Pending.Set(0);
}
