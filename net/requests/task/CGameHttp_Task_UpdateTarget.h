#pragma once
// "task/update_target": my quests' progress for the server, as "task_list"
// of {"task_id", "target_a", "task_status"} (1 done, 0 open), main quests
// first, each list in id order. The reply lists the progress the server
// keeps (its best, capped at the target): a quest of mine below it takes it.
#include <cstdint>
#include <set>

#include "net/requests/task/CGameHttpTaskRequest.h"
#include "net/wire/ApiNames.h"

struct SWebSaveQuestInfo;

class CGameHttp_Task_UpdateTarget : public CGameHttpTaskRequest {
 public:
  static constexpr int32_t kAllTasks = -1;

  static CGameHttp_Task_UpdateTarget* GetSharedInstance() { return SharedInstance<CGameHttp_Task_UpdateTarget>(); }
  // One quest, or kAllTasks.
  void SetTaskId(int32_t taskId) { m_TaskIds = taskId == kAllTasks ? std::set<int32_t>() : std::set<int32_t>{taskId}; }
  // The quests listed go, and those of the goal types; both empty: every
  // quest.
  void SetTaskIds(std::set<int32_t> taskIds) { m_TaskIds = std::move(taskIds); }
  void SetGoalTypes(std::set<int32_t> goalTypes) { m_GoalTypes = std::move(goalTypes); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Task_UpdateTarget() = default;
  const char* GetPath() const override { return ApiNames::Path::kTaskUpdateTarget; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  bool IsWanted(const SWebSaveQuestInfo& quest) const;

  std::set<int32_t> m_TaskIds;
  std::set<int32_t> m_GoalTypes;
};
