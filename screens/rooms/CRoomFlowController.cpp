/*
 * Relays the room client's callbacks and keeps no state: the network results go to the shared
 * GameUI_netInterface, the agent calls to free functions of the same names.
 */
#include "screens/rooms/CRoomFlowController.h"

#include "net/room/RoomFlowControllerSlot.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/GameUI_netInterface.h"

namespace {
CRoomFlowController g_RoomFlowController;
}  // namespace

void CRoomFlowController::Install() {
  if (GetRoomFlowController() == nullptr) SetRoomFlowController(&g_RoomFlowController);
}

void CRoomFlowController::Uninstall() {
  // The comparison leaves a controller that somebody else installed in place.
  if (GetRoomFlowController() == &g_RoomFlowController) SetRoomFlowController(nullptr);
}

void CRoomFlowController::createRoomCallBack(int result) {
  GameUI_netInterface::GetSharedInstance()->createRoomCallBack(result);
}

void CRoomFlowController::joinRoomCallBack(int result) {
  GameUI_netInterface::GetSharedInstance()->joinRoomCallBack(result);
}

void CRoomFlowController::socketDisconnect(int code) {
  GameUI_netInterface::GetSharedInstance()->socketDisconnect(code);
}

// The leading :: is needed here and below; the bare name would find the member itself and recurse
// without end.
void CRoomFlowController::NotifyAgentRoomJoined() { ::NotifyAgentRoomJoined(); }

void CRoomFlowController::StopRTMPAgent(int leaveRoom) { ::StopRTMPAgent(leaveRoom); }

bool CRoomFlowController::TryStartRTMPJoinAgent() { return ::TryStartRTMPJoinAgent(); }

void CRoomFlowController::ClearAgentJoinedFlag() { ::ClearAgentJoinedFlag(); }
