#pragma once
// One command for a living object's AI, as level designs, world objects and
// the room hand it over: the command code and up to four arguments, 32-bit
// values read by the AI as its command defines. Bombs and task objects lure
// monsters with {1, -1, their runtime id}.
#include <cstdint>

struct SAICommand {
  enum { kCodeTarget = 1 };

  int32_t m_anValues[5] = {0, 0, 0, 0, 0};

  SAICommand() = default;
  SAICommand(int32_t code, int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0) : m_anValues{code, a, b, c, d} {}
};
