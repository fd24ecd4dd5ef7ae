#pragma once
// The game's room client: the process's one session client (installed in
// the ProxyServerClientSlot by the program). It turns the room server's
// answers and notices into changes of the room record (g_RoomInfo), the
// room players and the room and host manager (INetRoomManager), hands every
// relayed game message to the manager, builds the room creation from the
// room record, and lets the room-changing operations through only while a
// real-time room is active. Main thread, inside Update.
#include <cstdint>
#include <vector>

#include "net/room/CSessionClient.h"

class CProxyServerClient : public CSessionClient {
 public:
  CProxyServerClient();
  ~CProxyServerClient() override;

  // Asks for a room as g_RoomInfo describes it (owner = the local PSID,
  // current players 1). 0 and nothing sent for a room without a level.
  int CreateRoom();
  // Leaves the session (sent only inside one) and keeps the reason for the
  // server's confirmation, whatever the send gave.
  int ExitRoom(int reason);
  // The reason of the last ExitRoom; -1 once the exit was confirmed.
  int32_t GetExitReason() const { return m_nExitReason; }

  // 0 and nothing sent unless the real-time room game runs
  // (IsRealTimeNetGameRunning); else as the session client.
  int ModifySessionName(const char* name) override;
  int ModifySessionPassword(const char* password) override;
  int ModifySessionSettings(uint16_t settings) override;
  int ModifySessionStatus(uint16_t status) override;
  int ModifySessionMapId(uint16_t levelId) override;
  int ModifyPlayerTeamColor(uint8_t team) override;
  int ModifyPlayerStateInRoom(uint8_t state) override;

 protected:
  // Each runs the session client's handler first (body and session state).
  void OnLogin(_MSG_S2C_LOGIN& message) override;
  void OnCreateSession(_MSG_S2C_CREATE_SESSION& message) override;
  void OnEnumSession(_MSG_S2C_ENUM_SESSION& message) override;
  void OnEnterSession(_MSG_S2C_ENTER_SESSION& message) override;
  void OnExitSession(_MSG_S2C_EXIT_SESSION& message) override;
  void OnModifySessionPassword(_MSG_S2C_MODIFY_SESSION_PASSWORD& message) override;
  void OnModifySessionSettings(_MSG_S2C_MODIFY_SESSION_SETTINGS& message) override;
  void OnModifySessionStatus(_MSG_S2C_MODIFY_SESSION_STATUS& message) override;
  void OnModifySessionMapId(_MSG_S2C_MODIFY_SESSION_MAP_ID& message) override;
  void OnModifyPlayerTeamColor(_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR& message) override;
  void OnModifyPlayerStateInRoom(_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM& message) override;
  // Header and exactly the relayed body to the manager's OnGameMessage; a
  // body shorter than the header is dropped with a log line.
  void OnRelayData(uint32_t bodySize) override;
  void OnSessionHost(_MSG_S2C_SESSION_HOST& message) override;
  void OnSessionOwner(_MSG_S2C_SESSION_OWNER& message) override;
  void OnSessionInfo(_MSG_S2C_SESSION_INFO& message) override;

 private:
  // The 206 steps for another player and for this device.
  void OnOtherPlayerEntered(uint32_t psid);
  void OnLocalPlayerEntered(const _MSG_S2C_ENTER_SESSION& message);
  // The 207 steps for another player.
  void OnOtherPlayerLeft(const _MSG_S2C_EXIT_SESSION& message);

  int32_t m_nExitReason = -1;
  // The last relayed body, handed to the manager.
  std::vector<uint8_t> m_RelayBody;
};
