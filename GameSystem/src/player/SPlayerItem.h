#pragma once
// One entry of a battle participant's item table, by passive-skill type (0
// to 32): the skill's value outside and in versus modes, how many units
// one use covers (100 for types 18 and 19, else 1), the uses left and the
// units left in the current use.
#include <cstdint>

struct SPlayerItem {
  static constexpr int kEffectCount = 33;

  static int32_t DefaultUnitsPerUse(int32_t effectType) { return effectType == 18 || effectType == 19 ? 100 : 1; }

  // The entry of the effect with the count; an effect type outside 0 to 32
  // leaves the entry as it is. A limit of 0 or less takes the default.
  void Init(int32_t effectType, int32_t value1, int32_t value2, int32_t count, int32_t limit = 0) {
    if (effectType < 0 || effectType >= kEffectCount) return;
    m_nEffectType = effectType;
    m_nValue1 = value1;
    m_nValue2 = value2;
    m_nFlag = DefaultUnitsPerUse(effectType);
    m_nCount = count;
    m_nExtra = limit > 0 ? limit : m_nFlag;
  }
  // Adds n when it is positive.
  void Add(int32_t n) {
    if (n > 0) m_nCount += n;
  }
  // A skill with uses left.
  bool IsCarried() const { return m_nEffectType >= 0 && m_nCount > 0; }

  bool operator==(const SPlayerItem& o) const {
    return m_nEffectType == o.m_nEffectType && m_nValue1 == o.m_nValue1 && m_nValue2 == o.m_nValue2 &&
           m_nFlag == o.m_nFlag && m_nCount == o.m_nCount && m_nExtra == o.m_nExtra;
  }

  int32_t m_nEffectType = -1;
  int32_t m_nValue1 = 0;   // outside versus modes
  int32_t m_nValue2 = 0;   // in versus modes
  int32_t m_nFlag = 1;     // units per use
  int32_t m_nCount = 0;    // uses left
  int32_t m_nExtra = 100;  // units left in the current use
};
