#pragma once
// The room-flow controller and the matchmaking agent as the room client and
// the room functions call them: the answers to this device's room creation
// and entry, the lost connection, and the agent's start, stop and "somebody
// joined" mark. The screens' controller implements it and installs itself
// in the process's slot (RoomFlowControllerSlot); while none is installed
// the calls are logged and change nothing. Main thread.

class IRoomFlowController {
 public:
  virtual ~IRoomFlowController() = default;

  // The room server's answer to this device's creation: 0 opens the room
  // scene, 11 tries the next free room server, any other shows the error.
  virtual void createRoomCallBack(int result) = 0;
  // The answer to this device's entry: 0 opens the room scene, any other
  // shows the entry error.
  virtual void joinRoomCallBack(int result) = 0;
  // The room connection was lost: 1 the socket failed, 2 the background
  // time-out left the room.
  virtual void socketDisconnect(int code) = 0;

  // Another player entered the session this device is in.
  virtual void NotifyAgentRoomJoined() = 0;
  // Stops the agent; with leaveRoom set a hosting agent first leaves its room.
  virtual void StopRTMPAgent(int leaveRoom) = 0;
  // True when the join agent runs (already, or started now).
  virtual bool TryStartRTMPJoinAgent() = 0;
  // Forgets that somebody joined the agent's room.
  virtual void ClearAgentJoinedFlag() = 0;
};
