/*
 * Answers a default-binding query by reading the action's row and picking one of its entries.
 */
#include "GameSystem/src/tables/progress/CTableDefaultKeyMap.h"

#include <cstddef>

#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/SDefKeyMapDesc.h"
#include "GameSystem/src/tables/TableStatus.h"

bool CTableDefaultKeyMap::GetDefaultBinding(int preset, int action, SKeyBinding* binding) const {
  // The preset becomes an index into m_Entries further down, so it is bounded to 0 to 6 before the
  // table is read.
  if (binding == nullptr || preset < 0 || preset >= SDefKeyMapDesc::kEntryCount) return false;
  SDefKeyMapDesc desc;
  if (FillDefKeyMapDesc(m_pTables, action, &desc) != kTableOk) return false;
  const SDefKeyMapDesc::Entry& entry = desc.m_Entries[static_cast<size_t>(preset)];
  // The binding is written only from here on, so a false result leaves it as the caller passed it.
  binding->m_nFirstDown = entry[0];
  binding->m_nSecondDown = entry[1];
  binding->m_nFirstUp = entry[2];
  binding->m_nSecondUp = entry[3];
  return true;
}
