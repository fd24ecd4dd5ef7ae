#pragma once
// The debug console's room commands over the room functions, for the room
// side behind the game system's room services (IRoomServices: CreateTestRoom,
// EnumRooms, EnterTestRoom) to hand on. The test room server's address and
// port come from the test settings. Main thread.
#include <cstdint>

// A room with default settings for the level. A port outside 1..65535 is
// refused with a log line.
void CreateTestRoom(int32_t levelId, const char* address, int32_t port);
// Asks for the room list; false when the room client is not logged in.
bool EnumTestRooms();
// Enters the room (its session id) of the level with no password.
void EnterTestRoom(int32_t roomId, int32_t levelId, const char* address, int32_t port);
