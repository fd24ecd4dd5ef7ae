#pragma once
// "task/get_gift": the reward of one finished quest ("task_id"), given once.
// The reply's balances and "attr_info" experience are the server's and win;
// on code 0 the claimed quest leaves my quests and the quests the reply's
// "task_list" adds join them (synced back when any did). The gift records
// ("gift_list") and the experience and level are kept for the quest screen,
// which shows them: the reward is already in my record.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "net/requests/task/CGameHttpTaskRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Task_GetGift : public CGameHttpTaskRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_TASK_GETGIFT";

  static CGameHttp_Task_GetGift* GetSharedInstance() { return SharedInstance<CGameHttp_Task_GetGift>(); }
  void SetTaskId(int32_t taskId) { m_nTaskId = taskId; }
  int32_t GetTaskId() const { return m_nTaskId; }

  // Of the last reply with code 0 or 1000 and above: the gift records (null
  // when none), the experience (-1 without "attr_info") and the level.
  cocos2d::CCArray* GetGiftList() const { return m_pGiftList; }
  int64_t GetExp() const { return m_nExp; }
  int32_t GetLevel() const { return m_nLevel; }
  void ClearCache() override;
  ~CGameHttp_Task_GetGift() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Task_GetGift() = default;
  const char* GetPath() const override { return ApiNames::Path::kTaskGetGift; }
  void FillFields(CWireWriter& fields) override;
  void ParseReply(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nTaskId = -1;
  cocos2d::CCArray* m_pGiftList = nullptr;
  int64_t m_nExp = -1;
  int32_t m_nLevel = 0;
};
