/*
 * Answers how strong each passive skill is, from a table indexed by skill type and a separate list
 * of skills that come with equipment. HasSkill is the gate for values and factors, and the
 * disabled flag closes it for both sources. Use counts come from the table alone and ignore that
 * flag.
 */
#include "GameSystem/src/player/fighter/CPassiveSkills.h"

void CPassiveSkills::SetItemTable(const SPlayerItem* table) {
  // Copies kTypeCount entries without a check, so the caller's array must be at least that long
  // and not null.
  for (int32_t i = 0; i < kTypeCount; ++i) m_aTable[i] = table[i];
}

void CPassiveSkills::InitEntry(int32_t type, int32_t value1, int32_t value2, int32_t uses) {
  if (InRange(type)) m_aTable[type].Init(type, value1, value2, uses);
}

const SPlayerItem* CPassiveSkills::FindEquipmentSkill(int32_t type) const {
  for (const SPlayerItem& skill : m_EquipmentSkills)
    if (skill.m_nEffectType == type) return &skill;
  return nullptr;
}

bool CPassiveSkills::HasSkill(int32_t type) const {
  if (!InRange(type) || m_bDisabled) return false;
  const SPlayerItem& entry = m_aTable[type];
  // A table entry counts while it has a type and uses left; equipment skills have no such test.
  if (entry.m_nEffectType != -1 && entry.m_nCount > 0) return true;
  return FindEquipmentSkill(type) != nullptr;
}

int32_t CPassiveSkills::GetValue(int32_t type) const {
  if (!HasSkill(type)) return 0;
  int32_t value = ModeValue(m_aTable[type]);
  const SPlayerItem* carried = FindEquipmentSkill(type);
  if (carried != nullptr) value += ModeValue(*carried);
  return value;
}

float CPassiveSkills::GetFactor(int32_t type) const {
  if (!HasSkill(type)) return 1.0f;
  // Values are percentages: 25 gives 1.25 and -10 gives 0.9. An absent skill gives 1.0, so callers
  // can multiply without asking.
  return 1.0f + static_cast<float>(GetValue(type)) * 0.01f;
}

bool CPassiveSkills::Consume(int32_t type, int32_t n) {
  return InRange(type) && m_aTable[type].Use(n) != 0;
}

int32_t CPassiveSkills::GetUses(int32_t type) const { return InRange(type) ? m_aTable[type].m_nCount : 0; }

int32_t CPassiveSkills::GetUnitsLeft(int32_t type) const { return InRange(type) ? m_aTable[type].m_nExtra : 0; }

int32_t CPassiveSkills::GetUnitsPerUse(int32_t type) const { return InRange(type) ? m_aTable[type].m_nFlag : 0; }

void CPassiveSkills::BuildPassiveSkillList(bool versusMode, std::vector<SHudEntry>* list) const {
  list->clear();
  struct SRowSkill {
    int32_t type;
    bool oneLine;
    bool versusOnly;
  };
  static constexpr SRowSkill kRow[] = {{14, true, false}, {15, true, false}, {16, true, false}, {17, true, false},
                                       {18, false, false}, {19, false, false}, {20, true, false}, {21, true, false},
                                       {22, true, false}, {23, true, true},   {25, true, true},   {26, true, true}};
  for (const SRowSkill& skill : kRow) {
    // The order of kRow is the order of the list; skills not owned leave no gap.
    if ((skill.versusOnly && !versusMode) || !HasSkill(skill.type)) continue;
    SHudEntry entry;
    entry.m_nType = skill.type;
    entry.m_bOneLine = skill.oneLine ? 1 : 0;
    entry.m_nUses = GetUses(skill.type);
    entry.m_nUnits = skill.oneLine ? 0 : GetUnitsLeft(skill.type);
    list->push_back(entry);
  }
}

float CPassiveSkills::TeamFactor(int32_t ownValue, const std::vector<int32_t>& friendValues) {
  // The wider sum keeps many large values from overflowing. An own value of 5 with friends at 10
  // and 15 gives 1.3.
  int64_t sum = ownValue;
  for (int32_t value : friendValues) sum += value;
  return 1.0f + 0.01f * static_cast<float>(sum);
}
