#pragma once
// One argument of a waypoint or a script statement as the design file
// gives it: its type and its value. The type is kept, so that an action
// reads a string only where the file put one.
#include <cstdint>

struct SDesignArg {
  // Types of the file.
  enum : int32_t { kInt = 0, kFloat = 1, kString = 2 };

  int32_t m_nType = kInt;
  // The integer or float value; 0 for a type that carries none. A string's
  // pool offset stays in m_nInt.
  union {
    int32_t m_nInt = 0;
    float m_fFloat;
  };
  // Into the design's pool for a string, else null.
  const char* m_szText = nullptr;
};
