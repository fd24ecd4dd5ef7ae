#pragma once
// One modification slot of a gun: open flag and four allowed part ids.
#include <cstdint>

struct SGunModifySlot {
  int32_t m_nOpen = 0;
  int32_t m_anPartIDs[4] = {-1, -1, -1, -1};
};
