#pragma once
// What game logic reports of quests and achievements, gathered and sent in
// order. Quest syncs ("task/update_target" by goal type) and list refreshes
// ("task/refresh_list"): while a battle runs every counted event would ask
// again, so they wait and go out as one update (and one refresh) after it,
// with the fight end's sync of every quest or the next ask outside a
// battle; one asked while its request is in flight goes when that reply is
// delivered. Achievement reports ("player/update_achieve") go one after the
// other, in the order asked. Every completion runs once, with the outcome
// of the send that carried it. Main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CTaskSyncQueue {
 public:
  using Completion = std::function<void(bool success)>;
  static constexpr int32_t kAllGoals = -1;
  // Reports waiting past this many are refused at once: a report is sent
  // again after every battle.
  static constexpr size_t kMaxAchievementReports = 64;

  // The quests of the goal type (kAllGoals: all) want a sync; held while
  // `hold` (but for kAllGoals), else sent with whatever is held.
  void Sync(int32_t goalType, Completion done, bool hold);
  // The one quest wants a sync; held while `hold`, as a goal type's.
  void SyncTask(int32_t taskId, Completion done, bool hold);
  void Refresh(Completion done, bool hold);
  void ReportAchievement(int32_t id, int32_t value, int32_t alert, Completion done);

 private:
  struct SAchievementReport {
    int32_t id;
    int32_t value;
    int32_t alert;
    Completion done;
  };

  // A sync is wanted with the completion; sent unless held.
  void WantSync(Completion done, bool hold);
  void SendSync();
  void SendRefresh();
  void SendAchievement();
  // A send's completion: runs the waiting ones, then sends what was asked
  // meanwhile (if this queue is still there).
  Completion Carry(std::vector<Completion> waiting, void (CTaskSyncQueue::*next)());

  bool m_bSyncWanted = false;
  bool m_bAllGoals = false;
  std::set<int32_t> m_Goals;
  std::set<int32_t> m_TaskIds;
  std::vector<Completion> m_SyncWaiting;
  bool m_bRefreshWanted = false;
  std::vector<Completion> m_RefreshWaiting;
  std::deque<SAchievementReport> m_Achievements;
  std::shared_ptr<char> m_pAlive = std::make_shared<char>(0);
};
