#pragma once
// A forced end of the current match, asked for by the debug console: the
// rules object of the match reads it. Main thread only.
#include <cstdint>

struct SMatchEndRequest {
  bool m_bRequested = false;
  int32_t m_nResult = 0;  // 1 won, 0 lost
};

extern SMatchEndRequest g_MatchEndRequest;
