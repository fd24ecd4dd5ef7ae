/*
 * Copies one quest row into a SQuestDesc, with the list number choosing which of the two tables is
 * searched. All refusals come before the first write, so a failed call leaves desc unchanged.
 */
#include "GameSystem/src/tables/progress/QuestTableReaders.h"

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillQuestDesc(const CTableMng* tables, int questId, SQuestDesc* desc, int list, IDebugConsole* console) {
  if (questId == -1 || desc == nullptr) return kTableInvalidArgument;
  const char* name = list == 0 ? kQuestMainTableName : list == 1 ? kQuestDailyTableName : nullptr;
  if (name == nullptr) return kTableFail;
  const CTableKeyRow row(tables, name, questId);
  if (!row.HasTable() || !row.KeyMatches()) return kTableFail;

  desc->m_nQuestId = questId;
  desc->m_nNameTextId = row.Int(2);
  // Parameter i sits in column 3 + i, so the thirteen end at column 15, just before the goal type.
  for (int i = 0; i < SQuestDesc::kParamCount; ++i) desc->m_anParams[i] = row.Int(3 + i);
  desc->m_Target.m_eType = row.Int(16);
  if (desc->m_Target.m_eType < 0 || desc->m_Target.m_eType > SQuestTarget::kMaxType) {
    // Reported before the reset, so the message shows the table's value: 803 is printed as 803 and
    // stored as 0.
    ConsolePrintf(console, 1, "Error: FillQuestDesc(), read a invalid m_Target.m_eType(=%d) for QuestID(=%d)\n",
                  desc->m_Target.m_eType, questId);
    desc->m_Target.m_eType = 0;
  }
  desc->m_Target.m_nTarget = row.Int(17);
  desc->m_Target.m_nParam1 = row.Int(18);
  desc->m_Target.m_nParam2 = row.Int(19);
  desc->m_nValue20 = row.Int(20);
  desc->m_nValue21 = row.Int(21);
  return kTableOk;
}
