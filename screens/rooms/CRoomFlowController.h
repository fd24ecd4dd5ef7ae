#pragma once
// What the room client and the room functions call on the screens' side:
// the room server's answers and the lost connection go to the room flow
// (GameUI_netInterface), the agent's start, stop and "somebody joined" mark
// to the matchmaking agent. Installed in the process's slot where the
// program starts its room client. Main thread.
#include "net/room/IRoomFlowController.h"

class CRoomFlowController : public IRoomFlowController {
 public:
  // The process's one controller put in an empty slot (one installed
  // before, as a test's, stays), and taken out again only when it is there.
  static void Install();
  static void Uninstall();

  void createRoomCallBack(int result) override;
  void joinRoomCallBack(int result) override;
  void socketDisconnect(int code) override;

  void NotifyAgentRoomJoined() override;
  void StopRTMPAgent(int leaveRoom) override;
  bool TryStartRTMPJoinAgent() override;
  void ClearAgentJoinedFlag() override;
};
