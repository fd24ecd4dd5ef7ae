#pragma once
// A passive skill of a gun: its id (-1 none) and two values (outside versus
// modes, in versus modes).
#include <cstdint>

struct SGunSkill {
  int32_t m_nID = -1;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
};
