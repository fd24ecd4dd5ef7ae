/*
 * Answers both directory queries with an empty list, keeping no state.
 */
#include "server/room/CEmptyRoomDirectory.h"

std::vector<IRoomDirectory::SRoom> CEmptyRoomDirectory::Rooms() const { return {}; }

std::vector<IRoomDirectory::SRoomServer> CEmptyRoomDirectory::FreeServers() const { return {}; }
