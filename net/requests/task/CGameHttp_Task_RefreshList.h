#pragma once
// "task/refresh_list": the server's current quests. Each listed
// {"task_id", "target_a"} my record lacks is added (quests held keep their
// progress); when any was added, their starting progress goes back to the
// server through the quest sync.
#include "net/requests/task/CGameHttpTaskRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Task_RefreshList : public CGameHttpTaskRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_TASK_REFRESHLIST";

  static CGameHttp_Task_RefreshList* GetSharedInstance() { return SharedInstance<CGameHttp_Task_RefreshList>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Task_RefreshList() = default;
  const char* GetPath() const override { return ApiNames::Path::kTaskRefreshList; }
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
