#pragma once
// The flat functions through which the screens, the room flow and the
// matchmaking agent reach real-time rooms: joining the room server and
// creating or entering a room, the local player's state and team, beginning
// and entering the game, leaving, the owner's room settings and the room
// view. Main thread; all return at once except the two that log in, which
// pump the room client themselves while they wait for the login.
#include <cstdint>

#include "net/room/records/SRoomCreateParam.h"
#include "net/room/records/SRoomEnterParam.h"

struct SRoomListItem;
struct SRoomView;

// Results of GLI_CreateRoom and GLI_EnterRoom.
enum ERoomJoinResult : int {
  kRoomJoinSent = 0,
  kRoomJoinNoClient = 1,
  kRoomJoinConnectFailed = 2,
  kRoomJoinAlreadyInRoom = 3,
  kRoomJoinLoginTimeOut = 4,
  // Create: not a real-time level. Enter: no such level.
  kRoomJoinBadLevel = 5,
  kRoomJoinNotRealTimeLevel = 6,
  kRoomJoinModeClosed = 8,
};

// Logs in to the room server at the address (dotted IPv4) and port and asks
// for a room made from the parameters; a session-id override of 0 keeps the
// local one. A client connected to another server is reconnected first.
int GLI_CreateRoom(const char* address, uint16_t port, SRoomCreateParam param, uint32_t psidOverride);
// The same for entering the parameter's room with its password.
int GLI_EnterRoom(const char* address, uint16_t port, SRoomEnterParam param, uint32_t psidOverride);
// A room-list entry's server and room.
int GLI_EnterRoom(const SRoomListItem& item, uint32_t psidOverride);
// The room client exists, is logged in and inside a session.
bool GLI_IsInRoom();
// Asks the room server to let the local player leave with the reason; false
// outside a session.
bool GLI_ExitRoom(int reason);
// Leaves real-time play: mode 0 also leaves the battle and resets the room
// manager, 1 keeps only the local room player, other values neither.
void GLI_Disconnect(int mode);

// The local player: Prepare to Ready, Ready to Prepare.
void GLI_SetPlayerStateInRoom_Enter_Ready();
void GLI_SetPlayerStateInRoom_Enter_UnReady();
// The owner starts the game.
void GLI_BeginGame();
// A Ready guest of a playing room enters the game.
void GLI_EnterGameDirectly();
// Loads the room's level and reports it loaded to everyone.
bool GLI_LoadRoomLevel(int levelId);
// Asks to move the local player to the other team.
void GLI_RequestChangeTeam();
// The local team while Prepare, else 3 (Neutral).
int GLI_GetLocalRoomTeam();
// -1 no room, 0 owner, 1 the room is in Prepare, 2 otherwise.
int GLI_GetLocalRoomRole();
// Rebuilds the view from the room records.
void GLI_GetRoomInfo(SRoomView* view);

// The owner's room settings: 0 and nothing changed for anybody else; the
// send's result when the room server is told.
int GLI_SetRoomPasswordEnabled(bool on);
int GLI_SetRoomTeamBalance(bool on);
int GLI_SetRoomAimAssist(bool on);
int GLI_SetRoomPassword(const char* password);
int GLI_SetRoomLevel(int levelId);

// g_RoomView rebuilt, then the screens told ("GAME_EVENT_UI_ROOM_UPDATE").
void RefreshRoomView();
