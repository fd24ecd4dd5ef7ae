/*
 * Copies one task object row into a record, through a CTableKeyRow bound to the table and the id.
 */
#include "GameSystem/src/tables/levels/TaskObjTableReaders.h"

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillTaskObjDesc(const CTableMng* tables, int id, STaskObjDesc* desc, IDebugConsole* console) {
  if (id == -1 || desc == nullptr) return kTableInvalidArgument;
  const CTableKeyRow row(tables, kTaskObjTableName, id);
  // Both tests precede the first write, so a failed call leaves the record as it was.
  if (!row.HasTable() || !row.KeyMatches()) return kTableFail;

  desc->m_nId = id;
  desc->m_eType = row.Int(2);
  if (desc->m_eType != STaskObjDesc::kLuring && desc->m_eType != STaskObjDesc::kPassive) {
    // Reported before the value is replaced, so the message shows what the table held: a 5 is
    // printed as 5 and stored as -1.
    ConsolePrintf(console, 1, "Error: FillTaskObjDesc(), read a invalid m_eType(=%d) for TaskObjID(=%d)",
                  desc->m_eType, id);
    desc->m_eType = STaskObjDesc::kPassive;
  }
  desc->m_fHitPoints = row.Float(3);
  desc->m_szActorFile = row.Text(4);
  // A height of 1.5 metres becomes 96 world units.
  desc->m_fBodyHeight = row.Float(5) * kWorldUnitsPerMetre;
  desc->m_fLowHitPointRatio = row.Float(6);
  desc->m_szAlarmSound = row.Text(7);
  desc->m_nAlarmSoundHash = row.TextHash(7);
  for (int i = 0; i < 3; ++i) desc->m_afValues[i] = row.Float(8 + i);
  for (int i = 0; i < 3; ++i) desc->m_anValues[i] = row.Int(11 + i);
  return kTableOk;
}
