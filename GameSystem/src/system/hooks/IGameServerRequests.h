#pragma once
// The game server's requests that the player records, the quest progress
// and the game-flow hooks send, and the server's merchandise cache. Built
// with the game-server client: installed in g_GameNeighbours.serverRequests
// once it is; without it nothing is sent and the callers treat the request
// as refused. Every request completes exactly once, later, on the main
// thread, with success or failure (a time-out is a failure); an empty
// completion is allowed. The client adds the logged-in user's id ("uid",
// 64-bit, "%lld") and token itself, and builds the fields that the record
// holds (fight settlement, units, targets) from the record when it sends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "GameSystem/src/records/SMSvrInfo.h"

// One confirmation of "player/confirm_notice": the notice kind and its
// value (a user item id, a merchandise id or -1), and the flag 1.
struct SConfirmNoticeItem {
  int32_t m_nKind = 0;
  int32_t m_nValue = -1;
  int32_t m_nFlag = 1;
};

// One support-unit entry of "player/save_uavs", as the record holds it when
// it is queued.
struct SSupportUnitSave {
  int32_t m_nMerchandiseId = -1;  // "rid"
  int32_t m_nReady = 0;           // "c_cnt"
  int32_t m_nBuilding = 0;        // "b_cnt"
  int32_t m_nBuildStart = 0;      // "b_s_t"
  float m_fBuildProgress = 0.0f;  // "b_p_t"
};

class IGameServerRequests {
 public:
  using Completion = std::function<void(bool success)>;
  // The fight requests by game mode and rules.
  enum EFight { kFightSingle, kFightMulti, kFightArenaChallenge, kFightArenaDeathMatch };

  virtual ~IGameServerRequests() = default;

  // "player/use_fatigue" with the fight type and the fatigue percent; the
  // reply applies the deduction to my record.
  virtual void UseFatigue(int32_t fightType, int32_t percent, Completion done) = 0;
  // Delivers the fatigue request's reply if it has arrived, running its
  // completion (main thread). A caller that holds the frame until the answer
  // calls it between its sleeps. False when this client cannot deliver
  // outside the frame: the caller must not wait then.
  virtual bool DeliverFatigueAnswer() { return false; }
  // "player/confirm_notice" with the items in order.
  virtual void ConfirmNotices(const std::vector<SConfirmNoticeItem>& items, Completion done) = 0;
  // "player/save_uavs" with the entries in order.
  virtual void SaveSupportUnits(const std::vector<SSupportUnitSave>& units, Completion done) = 0;
  // "prop/buy" of count units of the cached support-unit merchandise.
  virtual void BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) = 0;
  // "task/update_target" for the quests of the goal type; kAllGoals sends
  // every quest's target.
  static constexpr int32_t kAllGoals = -1;
  virtual void UpdateTaskTarget(int32_t goalType, Completion done) = 0;
  // The same request for the one quest. A client that does not send it
  // refuses at once.
  virtual void UpdateOneTaskTarget(int32_t /*taskId*/, Completion done) {
    if (done) done(false);
  }
  // "task/refresh_list".
  virtual void RefreshTaskList(Completion done) = 0;
  // The fight start (the level id goes with the single and multiplayer
  // kinds) and the fight end with my record's settlement.
  virtual void FightStart(EFight kind, int32_t levelId, Completion done) = 0;
  virtual void FightEnd(EFight kind, Completion done) = 0;
  // "player/save_setting".
  virtual void SaveSetting(Completion done) = 0;
  // "player/save_bag" of my record's bag of the key (0 to 5), as it is now.
  // A client that does not send it refuses at once.
  virtual void SaveBag(int32_t /*bagKey*/, Completion done) {
    if (done) done(false);
  }
  // "player/save_state": my kill text and sound and the bag in use.
  virtual void SavePlayerState(Completion done) {
    if (done) done(false);
  }

  // The chat lists. A client that does not send them completes them at once
  // with failure. "chat/full_list": chat type 1 (the global channel, uid 0)
  // or 2 (one private conversation with the uid, "send_uid" as "%lld");
  // done gets the reply's "chat_list" in reply order.
  using ChatListDone = std::function<void(bool success, const std::vector<SChatMessage>& messages)>;
  virtual void ChatFullList(int32_t /*chatType*/, int64_t /*sendUid*/, ChatListDone done) {
    if (done) done(false, {});
  }
  // "chat/new_list" in mode 0 (the chat cache) or 1 (the chat dialog); done
  // gets the reply's "global_list" and "private_list" in reply order.
  using ChatNewListDone = std::function<void(bool success, const std::vector<SChatMessage>& globals,
                                             const std::vector<SChatMessage>& privates)>;
  virtual void ChatNewList(int32_t /*mode*/, ChatNewListDone done) {
    if (done) done(false, {}, {});
  }
  // The online-time heart-beat, from the per-frame update: whole 30-second
  // beats go out with "server/heart" outside battles. A client that does not
  // report online time counts nothing.
  virtual void TickOnlineHeartBeat(float /*dt*/) {}
  // "chat/send": chat type 1 (the world, target 0) or 2 (to the target
  // uid) with the body; the reply's balances and the day's world shouts
  // become my record's.
  virtual void ChatSend(int32_t /*chatType*/, int64_t /*targetUid*/, const std::string& /*body*/, Completion done) {
    if (done) done(false);
  }
  // "player/share_gift".
  virtual void ShareGift(Completion done) {
    if (done) done(false);
  }
  // "player/update_guide" with the new-player guide's step in "guide_step";
  // done also on failure and time-out.
  virtual void UpdateGuide(int32_t /*step*/, Completion done) {
    if (done) done(false);
  }
  // "player/update_achieve" with "achieve_id", "achieve_val" and
  // "is_alert" (1 once the progress met the target).
  virtual void UpdateAchievement(int32_t /*id*/, int32_t /*value*/, int32_t /*alert*/, Completion done) {
    if (done) done(false);
  }
  // The "client_down_url" of the device-registration reply, as it came;
  // false when there is none.
  virtual bool GetClientDownloadUrl(std::string* /*url*/) { return false; }

  // The merchandise-information cache: true with the entry when it holds
  // that merchandise in the class (10: support units).
  virtual bool GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) = 0;
};
