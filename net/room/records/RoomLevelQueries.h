#pragma once
// What a room creation tells the room server about its level.
#include <cstdint>

// Bit i set when the level table offers the level to client type i (0 to
// 5); bits 6 and 7 always set. Only those two for a level without a row.
uint8_t GetLevelClientTypeMask(int32_t levelId);
// The installed level-data version: the number in the resource root's
// "version" file, 1 when there is none.
int32_t GetInstalledLevelDataVersion();
