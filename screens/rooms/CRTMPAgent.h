#pragma once
// The matchmaking agent: keeps the player in touch with real-time matches
// while he is in the menus. As join agent it polls the room list and offers
// suitable rooms one at a time through the join prompt; as host agent it
// watches the room of an owner who went back to the menus and brings him
// back when somebody enters it. One agent per process, updated once a frame
// on the main thread; it runs only on Wi-Fi and past the early guide.
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCPoint.h"
#include "net/room/records/SRoomInfo.h"
#include "net/room/records/SRoomListItem.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"

namespace cocos2d {
class CCNode;
}
struct SRoomListRow;

class CRTMPAgent : public cocos2d::CCObject, public CMsgBoxDelegate {
 public:
  enum EMode : int32_t { kModeOff = 0, kModeHost = 1, kModeJoin = 2 };

  CRTMPAgent();
  ~CRTMPAgent() override;

  bool StartJoinAgent();
  bool StartHostAgent();
  // Analytics "stop" of the running mode, then off; the pending rooms are
  // dropped, the offered ones kept.
  void Stop();
  void Update(float dt);

  // Host agent: the box's button 1 returns to the room, any other leaves it.
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // The join prompt's and the host box's share of the frame.
  void UpdatePrompt(cocos2d::CCNode* layer, const cocos2d::CCPoint& position);
  // Another player entered the session: marked when hosting our own room.
  void NotifyRoomJoined();
  void ClearSomebodyJoined() { m_bSomebodyJoined = false; }
  // Removes the first pending room, first copying it to the offered ones
  // when `offered`; false when nothing was pending.
  bool TakePendingRoom(bool offered);
  // A new start of the game offers every room again.
  void ClearOfferedRooms() { m_vecOfferedRooms.clear(); }

  int32_t GetMode() const { return m_nMode; }
  float GetPollTimer() const { return m_fPollTimer; }
  bool IsRequestInFlight() const { return m_bRequestInFlight; }
  bool IsSomebodyJoined() const { return m_bSomebodyJoined; }
  bool IsReturning() const { return m_bReturning; }
  int32_t GetRoomCount() const { return m_nRoomCount; }
  const std::vector<SRoomListItem>& GetPendingRooms() const { return m_vecPendingRooms; }
  const std::vector<SRoomListItem>& GetOfferedRooms() const { return m_vecOfferedRooms; }

  // The room list's reply as the join agent takes it: the pending rooms
  // become the rows not yet offered whose room id the room server can take,
  // in reply order.
  void TakeRoomList(int32_t roomCount, const std::vector<SRoomListRow>& rows);

  // The owner's room record, kept when he leaves the room screen with the
  // host agent running; the return to the room restores it.
  void SaveRoomRecord() { m_SavedRoomInfo = g_RoomInfo; }
  void RestoreRoomRecord() { g_RoomInfo = m_SavedRoomInfo; }
  const SRoomInfo& GetSavedRoomRecord() const { return m_SavedRoomInfo; }
  // The versus and co-operative room screens say when they show: the host
  // agent's box waits meanwhile.
  void SetRoomScreenShowing(bool showing) { m_bRoomScreenShowing = showing; }

  // Forgets that a join agent ever started in this process (tests).
  void ResetFirstStart() { m_bJoinStartedBefore = false; }

 private:
  void RunJoinStep(float dt);
  void SendRoomListRequest();
  void OnRoomListReply(bool success);
  void ShowHostBox(cocos2d::CCNode* layer);
  void ResumeGame();

  int32_t m_nMode = kModeOff;
  float m_fPollTimer = -1.0f;
  bool m_bRequestInFlight = false;
  bool m_bSomebodyJoined = false;
  std::vector<SRoomListItem> m_vecPendingRooms;
  int32_t m_nRoomCount = 0;
  std::vector<SRoomListItem> m_vecOfferedRooms;
  float m_fReturnCountdown = -1.0f;
  bool m_bReturning = false;
  bool m_bJoinStartedBefore = false;
  bool m_bRoomScreenShowing = false;
  // The host box paused a running game system.
  bool m_bPausedGame = false;
  SRoomInfo m_SavedRoomInfo;
};

// The process's agent.
CRTMPAgent* GetRTMPAgent();
// Past level "n_Adv_Ctrl_RankLevel" and guide step 3000 with an online
// record: true when the join agent runs (already, or started now).
bool TryStartRTMPJoinAgent();
// True when the host agent runs (already, or started now).
bool TryStartRTMPHostAgent();
// A hosting agent leaves its room first when `leaveRoom`; then Stop.
void StopRTMPAgent(int leaveRoom);
// Stops only a join agent; returns the mode left running.
int StopRTMPJoinAgent();
// Offers a pending room on the layer at the position, or shows the host
// agent's box there; from the per-frame updates of dialogs and menus.
void UpdateRTMPAgentPrompt(cocos2d::CCNode* layer, const cocos2d::CCPoint& position);
void NotifyAgentRoomJoined();
void ClearAgentJoinedFlag();
// Leaves any battle and opens the saved room's scene again.
void ReturnToAgentRoom();
void UpdateRTMPAgent(float dt);
bool TakePendingRoom(int offered);
