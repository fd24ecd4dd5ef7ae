#include "net/requests/task/CTaskSyncQueue.h"

#include <utility>

#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/requests/task/CGameHttp_Task_UpdateTarget.h"
#include "net/requests/task/CGameHttp_UpdateAchievement.h"

CTaskSyncQueue::Completion CTaskSyncQueue::Carry(std::vector<Completion> waiting, void (CTaskSyncQueue::*next)()) {
  std::weak_ptr<char> alive = m_pAlive;
  return [this, waiting = std::move(waiting), alive, next](bool success) {
    for (const Completion& done : waiting) {
      if (done) done(success);
    }
    if (alive.lock()) (this->*next)();
  };
}

void CTaskSyncQueue::Sync(int32_t goalType, Completion done, bool hold) {
  if (goalType == kAllGoals) {
    m_bAllGoals = true;
  } else {
    m_Goals.insert(goalType);
  }
  // The sync of every quest is the battle's last word.
  WantSync(std::move(done), hold && goalType != kAllGoals);
}

void CTaskSyncQueue::SyncTask(int32_t taskId, Completion done, bool hold) {
  m_TaskIds.insert(taskId);
  WantSync(std::move(done), hold);
}

void CTaskSyncQueue::WantSync(Completion done, bool hold) {
  m_bSyncWanted = true;
  m_SyncWaiting.push_back(std::move(done));
  if (hold) return;
  // The progress first: the server then lists quests knowing it.
  SendSync();
  SendRefresh();
}

void CTaskSyncQueue::Refresh(Completion done, bool hold) {
  m_bRefreshWanted = true;
  m_RefreshWaiting.push_back(std::move(done));
  if (hold) return;
  SendSync();
  SendRefresh();
}

void CTaskSyncQueue::SendSync() {
  if (!m_bSyncWanted) return;
  CGameHttp_Task_UpdateTarget* request = CGameHttp_Task_UpdateTarget::GetSharedInstance();
  request->SetTaskIds(m_bAllGoals ? std::set<int32_t>() : m_TaskIds);
  request->SetGoalTypes(m_bAllGoals ? std::set<int32_t>() : m_Goals);
  // Refused while one is in flight: this one goes after its reply.
  if (!request->SendWith(Carry(m_SyncWaiting, &CTaskSyncQueue::SendSync))) return;
  m_SyncWaiting.clear();
  m_bSyncWanted = false;
  m_bAllGoals = false;
  m_Goals.clear();
  m_TaskIds.clear();
}

void CTaskSyncQueue::SendRefresh() {
  if (!m_bRefreshWanted) return;
  CGameHttp_Task_RefreshList* request = CGameHttp_Task_RefreshList::GetSharedInstance();
  if (!request->SendWith(Carry(m_RefreshWaiting, &CTaskSyncQueue::SendRefresh))) return;
  m_RefreshWaiting.clear();
  m_bRefreshWanted = false;
}

void CTaskSyncQueue::ReportAchievement(int32_t id, int32_t value, int32_t alert, Completion done) {
  if (m_Achievements.size() == kMaxAchievementReports) {
    if (done) done(false);
    return;
  }
  m_Achievements.push_back({id, value, alert, std::move(done)});
  SendAchievement();
}

void CTaskSyncQueue::SendAchievement() {
  if (m_Achievements.empty()) return;
  CGameHttp_UpdateAchievement* request = CGameHttp_UpdateAchievement::GetSharedInstance();
  // The one in flight keeps the values it went out with.
  if (request->IsInFlight()) return;
  const SAchievementReport& first = m_Achievements.front();
  request->SetValues(first.id, first.value, first.alert);
  // Refused while one is in flight: the first waits for that reply, or for
  // the next report when that send was not this queue's.
  if (!request->SendWith(Carry({first.done}, &CTaskSyncQueue::SendAchievement))) return;
  m_Achievements.pop_front();
}
