#pragma once
// The game server's requests as game logic reaches them
// (IGameServerRequests): the merchandise look-up reads the cache, a unit
// purchase goes out as "prop/buy", the fight starts and ends and the
// player's, quests' and achievements' requests through their request
// classes (completed after their reply's dispatch; quest syncs of a battle
// go as one after it); the chat lists and lines through the chat requests,
// their rows handed over in dispatch. Entries of a list request
// that could not be sent yet stay queued for its next send.
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "net/requests/server/COnlineHeartBeat.h"
#include "net/requests/task/CTaskSyncQueue.h"

class CGameServerRequests : public IGameServerRequests {
 public:
  void UseFatigue(int32_t fightType, int32_t percent, Completion done) override;
  bool DeliverFatigueAnswer() override;
  void ConfirmNotices(const std::vector<SConfirmNoticeItem>& items, Completion done) override;
  void SaveSupportUnits(const std::vector<SSupportUnitSave>& units, Completion done) override;
  void BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) override;
  void UpdateTaskTarget(int32_t goalType, Completion done) override;
  void UpdateOneTaskTarget(int32_t taskId, Completion done) override;
  void RefreshTaskList(Completion done) override;
  void FightStart(EFight kind, int32_t levelId, Completion done) override;
  void FightEnd(EFight kind, Completion done) override;
  void SaveSetting(Completion done) override;
  void SaveBag(int32_t bagKey, Completion done) override;
  void SavePlayerState(Completion done) override;
  void ShareGift(Completion done) override;
  void UpdateGuide(int32_t step, Completion done) override;
  void ChatFullList(int32_t chatType, int64_t sendUid, ChatListDone done) override;
  void ChatNewList(int32_t mode, ChatNewListDone done) override;
  void ChatSend(int32_t chatType, int64_t targetUid, const std::string& body, Completion done) override;
  bool GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) override;
  // The device registration's kept address (http or https only).
  bool GetClientDownloadUrl(std::string* url) override;

  // Quests and achievements (CTaskSyncQueue): the quest syncs of a battle
  // wait for its end and go out as one; achievement reports go in order.
  void UpdateAchievement(int32_t id, int32_t value, int32_t alert, Completion done) override;
  // Beats of a battle wait for its end.
  void TickOnlineHeartBeat(float dt) override { m_HeartBeat.Update(dt, IsBattleRunning()); }

 protected:
  // A battle runs: quest syncs wait.
  virtual bool IsBattleRunning() const;

 private:
  CTaskSyncQueue m_TaskSyncs;
  COnlineHeartBeat m_HeartBeat;

  static void Refuse(const Completion& done);
};
