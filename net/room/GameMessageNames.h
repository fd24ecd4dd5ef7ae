#pragma once
// The names the send and receive logs print for game message ids.
#include <cstdint>

// "undefine description" for an id without a name.
const char* GetGameMessageName(uint16_t id);
