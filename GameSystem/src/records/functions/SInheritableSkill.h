#pragma once
// One skill type a level-up target may inherit from its materials.
#include <cstdint>

struct SInheritableSkill {
  int32_t m_nValue = 0;   // the best value among the materials
  int32_t m_nValue2 = 0;  // that skill's second value
  int32_t m_nCount = 0;   // materials offering the type
  int32_t m_nWeight = 0;
};
