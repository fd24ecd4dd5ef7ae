#pragma once
// One entry of a battle participant's item table, by passive-skill type (0
// to 32): the skill's value outside and in versus modes, how many units
// one use covers (100 for types 18 and 19, else 1), the uses left and the
// units left in the current use.
#include <cstdint>

#include "GameSystem/src/tables/goods/SItemDesc.h"

struct SPlayerItem {
  static constexpr int kEffectCount = 33;

  static int32_t DefaultUnitsPerUse(int32_t effectType) { return effectType == 18 || effectType == 19 ? 100 : 1; }
  // -1 (an empty slot) counts as out of range too.
  static bool IsKnownType(int32_t effectType) { return static_cast<uint32_t>(effectType) < kEffectCount; }

  // The entry of an "Item.txt" row: its passive-skill type and two values
  // are taken as they stand (one unit per use), even for a type outside 0
  // to 32; only a known type also gets its units per use, the count and the
  // units left (the full use when 0 or less is given).
  void Init(const SItemDesc& desc, int32_t count, int32_t limit) {
    m_nEffectType = desc.m_ePassiveSkillType;
    m_nValue1 = desc.m_nPassiveSkillValue1;
    m_nValue2 = desc.m_nPassiveSkillValue2;
    m_nFlag = 1;
    InitKind(desc.m_ePassiveSkillType, count, limit);
  }
  // The same for a bare type: the two values stay as they are, and a type
  // outside 0 to 32 leaves the whole entry as it is. False then.
  bool InitKind(int32_t effectType, int32_t count, int32_t limit = 0) {
    if (!IsKnownType(effectType)) return false;
    m_nEffectType = effectType;
    m_nFlag = DefaultUnitsPerUse(effectType);
    m_nCount = count;
    m_nExtra = limit > 0 ? limit : m_nFlag;
    return true;
  }
  // InitKind with the two values, set only for a known type.
  void Init(int32_t effectType, int32_t value1, int32_t value2, int32_t count, int32_t limit = 0) {
    if (!InitKind(effectType, count, limit)) return;
    m_nValue1 = value1;
    m_nValue2 = value2;
  }
  // Takes n units off the current use: 0 while some are left, else 1 after
  // starting the next use (a full one) and taking one use off the count.
  int32_t Use(int32_t n) {
    m_nExtra -= n;
    if (m_nExtra > 0) return 0;
    m_nExtra = m_nFlag;
    --m_nCount;
    return 1;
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
