#pragma once
// A player's passive skills: the item table of its equipment record (one
// entry per type 0 to 32) and the skills its armour and guns carry. The
// player asks it and adds what needs the battle (the records, the HUD).
#include <cstdint>
#include <vector>

#include "GameSystem/src/player/SPlayerItem.h"

class CPassiveSkills {
 public:
  static constexpr int32_t kTypeCount = SPlayerItem::kEffectCount;

  // The table is copied from the equipment record.
  void SetItemTable(const SPlayerItem* table);
  void SetEquipmentSkills(const std::vector<SPlayerItem>& skills) { m_EquipmentSkills = skills; }
  void SetDisabled(bool disabled) { m_bDisabled = disabled; }
  // Versus modes take the second value of each skill.
  void SetVersusMode(bool versus) { m_bVersus = versus; }
  // One entry made anew: the skill with its two values and that many uses
  // (units per use and units left at the skill's default).
  void InitEntry(int32_t type, int32_t value1, int32_t value2, int32_t uses);

  bool HasSkill(int32_t type) const;
  int32_t GetValue(int32_t type) const;
  // 1 + value / 100 for a skill the player has, else 1.
  float GetFactor(int32_t type) const;
  // Uses n units; true when that spent a whole use (its item's count then
  // falls by one in the player's records).
  bool Consume(int32_t type, int32_t n);
  int32_t GetUses(int32_t type) const;
  int32_t GetUnitsLeft(int32_t type) const;
  int32_t GetUnitsPerUse(int32_t type) const;

  // An entry of the HUD's skill row: the skill, its icon in one line (its
  // uses) or two (uses and units left), and those values.
  struct SHudEntry {
    int32_t m_nType = 0;
    int32_t m_bOneLine = 1;
    int32_t m_nUses = 0;
    int32_t m_nUnits = 0;
  };
  // The skills the HUD shows, in its order: the charge skills, the damage
  // shares with their units, the reload and handling skills and, only in
  // versus modes, the versus skills.
  void BuildPassiveSkillList(bool versusMode, std::vector<SHudEntry>* list) const;

  // 1 + 0.01 x (own value + the friends' values) of a team skill.
  static float TeamFactor(int32_t ownValue, const std::vector<int32_t>& friendValues);

  const SPlayerItem& GetEntry(int32_t type) const { return m_aTable[type]; }

 private:
  static bool InRange(int32_t type) { return type >= 0 && type < kTypeCount; }
  const SPlayerItem* FindEquipmentSkill(int32_t type) const;
  int32_t ModeValue(const SPlayerItem& entry) const { return m_bVersus ? entry.m_nValue2 : entry.m_nValue1; }

  SPlayerItem m_aTable[kTypeCount];
  std::vector<SPlayerItem> m_EquipmentSkills;
  bool m_bDisabled = false;
  bool m_bVersus = false;
};
