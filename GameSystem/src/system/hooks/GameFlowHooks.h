#pragma once
// The moments of the game flow that the game logic hands on: loading a
// level (with its stamina and the room's synchronised start), reporting a
// fight's start and end to the game server, opening the battle report, and
// thin forwarders to the user interface. Each decides what the moment means
// for my player record, the game server and the room, then calls the UI
// side of the bridge (IGameUIBridge). Main thread only.
#include <cstdint>

// A level is to be loaded; spend: its stamina is taken first (the load goes
// on when the server has taken it; without it nothing loads).
void EAI_OnLoadLevel(bool spend);
// The fight on the level begins.
void ReportFightStart(int32_t levelId);
// The fight ended: wear, results, the end request, settings, task
// targets, used support units, the commit and the leaderboards.
void ReportFightEnd();
// The battle report with the result code of the rules.
void NotifyUI_ShowBattleReport();
// A battle state runs and its rules are playing.
bool IsBattlePlaying();
// My experience when the last fight start was reported.
int64_t GetFightStartExperience();

void NotifyUI_RefreshPlayerBar();
void NotifyUI_NewMessage();
void NotifyUI_CreateRoomResult(int error);
void NotifyUI_RoomUpdate();
void NotifyUI_ChangeTeamError(int code);
void NotifyUI_SocketDisconnected(int error);
// Nothing for a null text.
void NotifyUI_ShowFloatText(const char* text);
// The toast of the language text's key; nothing for a null key.
void NotifyUI_ShowToast(const char* textKey);
// The video state's name hook: the value as it is.
int32_t ResolveVideoName(int32_t value);
