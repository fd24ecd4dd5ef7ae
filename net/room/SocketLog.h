#pragma once
// "Socket.log": one line per room-server message sent or received, appended
// to the file in the current directory ("%Y-%m-%d %H:%M\t<name>\t<length>").
// Level 0 writes nothing, 1 every message but the relayed game data, 2 the
// relayed game data (ids 112 to 114) too. The level starts at 1; the game
// sets it from its configuration. Any thread.
#include <cstdint>

void SetSocketLogLevel(int level);
int GetSocketLogLevel();
// The length is the frame's length field for a sent message and the body
// size for a received one. A file that cannot be opened loses the line.
void WriteSocketLog(const char* name, uint32_t length, uint16_t id);
