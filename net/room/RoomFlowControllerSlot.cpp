#include "net/room/RoomFlowControllerSlot.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "net/room/IRoomFlowController.h"

namespace {

IRoomFlowController* g_pRoomFlowController = nullptr;

// Stands in while no controller is installed: the call is seen in the log,
// and nothing pretends it was handled.
class CUnsetRoomFlowController : public IRoomFlowController {
 public:
  void createRoomCallBack(int result) override { Unset("createRoomCallBack", result); }
  void joinRoomCallBack(int result) override { Unset("joinRoomCallBack", result); }
  void socketDisconnect(int code) override { Unset("socketDisconnect", code); }
  void NotifyAgentRoomJoined() override { Unset("NotifyAgentRoomJoined", 0); }
  void StopRTMPAgent(int leaveRoom) override { Unset("StopRTMPAgent", leaveRoom); }
  bool TryStartRTMPJoinAgent() override {
    Unset("TryStartRTMPJoinAgent", 0);
    // Tells the caller that no join agent is running.
    return false;
  }
  void ClearAgentJoinedFlag() override { Unset("ClearAgentJoinedFlag", 0); }

 private:
  // Calls that take no argument log 0, so only the name tells a real 0 from a missing value.
  static void Unset(const char* call, int value) {
    GameLog("No room-flow controller: %s(%d) not handled\n", call, value);
  }
};

}  // namespace

IRoomFlowController* GetRoomFlowController() { return g_pRoomFlowController; }

void SetRoomFlowController(IRoomFlowController* controller) { g_pRoomFlowController = controller; }

IRoomFlowController& RoomFlowController() {
  static CUnsetRoomFlowController unset;
  return g_pRoomFlowController != nullptr ? *g_pRoomFlowController : unset;
}
