#pragma once
// Puts the room screens in the screen registry under their class names:
// the versus and co-operative rooms and the room settings dialog, so that
// the room flow, the matchmaking agent and the charts open them.
void RegisterRoomScreens();

// The owner's room settings dialog (team balance, aim assist, password).
extern const char* const kScreenRoomSettings;
// The auto-match search (values: competition mode, game mode, map id).
extern const char* const kScreenAutoSearch;

// The room list's battle-mode filter and a listed room's password (values[0]
// the room's index in the last room-list reply).
extern const char* const kScreenRoomFilter;
extern const char* const kScreenRoomPassword;
