#pragma once
// One carried-item entry of a battle participant, by effect type (0 to 32):
// the effect with its two values and how many are carried.
#include <cstdint>

struct SPlayerItem {
  static constexpr int kEffectCount = 33;

  // The entry of the effect with the count; an effect type outside 0 to 32
  // leaves the entry as it is.
  void Init(int32_t effectType, int32_t value1, int32_t value2, int32_t count) {
    if (effectType < 0 || effectType >= kEffectCount) return;
    m_nEffectType = effectType;
    m_nValue1 = value1;
    m_nValue2 = value2;
    m_nFlag = 1;
    m_nCount = count;
    m_nExtra = -1;
  }
  // Adds n when it is positive.
  void Add(int32_t n) {
    if (n > 0) m_nCount += n;
  }
  bool IsCarried() const { return m_nEffectType >= 0; }

  int32_t m_nEffectType = -1;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
  int32_t m_nFlag = 0;
  int32_t m_nCount = 0;
  int32_t m_nExtra = -1;
};
