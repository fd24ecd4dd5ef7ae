#pragma once
// One "Armor.txt" row as FillArmorDesc reads it, in column order.
#include <cstdint>
#include <vector>

// One skill of an armour part; a new slot has no skill.
struct SArmorSkillSlot {
  int32_t m_nSkillId = -1;
  int32_t m_nParam1 = 0;
  int32_t m_nParam2 = 0;
};

struct SArmorDesc {
  static constexpr int kMaxSkills = 4;
  // Skill ids 0 to 32 are skills; any other leaves its slot empty.
  static constexpr int kMaxSkillId = 32;
  // Armour parts 0, 1 and 2.
  static constexpr int kMaxType = 2;

  int32_t m_nItemId = -1;             // 0, the key
  int32_t m_nValueA = 0;              // 2
  int32_t m_nValueB = 0;              // 3
  int32_t m_eType = 0;                // 4: 0, 1 or 2
  int32_t m_nValueC = 0;              // 5
  int32_t m_nAttributeValue = 0;      // 6: the part's second attribute
  int32_t m_nBaseDefence = 0;         // 7
  int32_t m_nBaseMoveSpeedBonus = 0;  // 8: per cent
  // Count in column 9; slot k: id 10 + 3k, parameters 11 + 3k and 12 + 3k.
  std::vector<SArmorSkillSlot> m_Skills;
};
