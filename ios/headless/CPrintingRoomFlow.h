#pragma once
// The lobby's room-flow controller for a headless driver: the room server's
// answers as lines ("create <code>", "room created <id>", "join <code>",
// "room entered <id>", "disconnected <code>").
#include "net/room/IRoomFlowController.h"

class CPrintingRoomFlow : public IRoomFlowController {
 public:
  void createRoomCallBack(int result) override;
  void joinRoomCallBack(int result) override;
  void socketDisconnect(int code) override;
  void NotifyAgentRoomJoined() override {}
  void StopRTMPAgent(int) override {}
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
};
