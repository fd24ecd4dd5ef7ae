/*
 * Reads armour rows by item id, either whole into a SArmorDesc or just the type column. Bad cells
 * do not fail the read: an unknown type or skill count is reported, replaced, and the call still
 * returns kTableOk.
 */
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillArmorDesc(const CTableMng* tables, int itemId, SArmorDesc* desc, IDebugConsole* console) {
  if (itemId == -1 || desc == nullptr) return kTableInvalidArgument;
  const CTableKeyRow row(tables, kArmorTableName, itemId);
  if (!row.HasTable() || !row.KeyMatches()) return kTableFail;

  desc->m_nItemId = itemId;
  desc->m_nValueA = row.Int(2);
  desc->m_nValueB = row.Int(3);
  desc->m_eType = row.Int(4);
  if (desc->m_eType < 0 || desc->m_eType > SArmorDesc::kMaxType) {
    ConsolePrintf(console, 1, "Error: FillArmorDesc(), read a invalid m_eType(=%d) for ItemID(=%d)\n", desc->m_eType,
                  itemId);
    desc->m_eType = 0;
  }
  desc->m_nValueC = row.Int(5);
  desc->m_nAttributeValue = row.Int(6);
  desc->m_nBaseDefence = row.Int(7);
  desc->m_nBaseMoveSpeedBonus = row.Int(8);

  // Cleared before the count is checked, so a refused count cannot leave the skills of an earlier
  // item in a reused desc.
  desc->m_Skills.clear();
  const int32_t count = row.Int(9);
  if (count < 0 || count > SArmorDesc::kMaxSkills) {
    ConsolePrintf(console, 1, "Error: FillArmorDesc(), read a invalid nNumOfSkills(=%d) for ItemID(=%d)\n", count,
                  itemId);
    return kTableOk;
  }
  desc->m_Skills.resize(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Each slot takes three columns from 10 on: slot 0 reads 10 to 12 and slot 3 reads 19 to 21.
    const int32_t skill = row.Int(10 + 3 * k);
    // The skipped slot keeps its default values and its place, so later skills do not move up.
    if (skill < 0 || skill > SArmorDesc::kMaxSkillId) continue;
    SArmorSkillSlot& slot = desc->m_Skills[static_cast<size_t>(k)];
    slot.m_nSkillId = skill;
    slot.m_nParam1 = row.Int(11 + 3 * k);
    slot.m_nParam2 = row.Int(12 + 3 * k);
  }
  return kTableOk;
}

int32_t GetArmorRowType(const CTableMng* tables, int itemId) {
  const CTableKeyRow row(tables, kArmorTableName, itemId);
  if (itemId == -1 || !row.HasTable() || !row.KeyMatches()) return -1;
  return row.Int(4);
}
