/*
 * Copies one trap row into a record, converting the radius from metres to world units.
 */
#include "GameSystem/src/tables/levels/TrapTableReaders.h"

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillTrapDesc(const CTableMng* tables, int id, STrapDesc* desc) {
  if (id == -1 || desc == nullptr) return kTableInvalidArgument;
  const CTableKeyRow row(tables, kTrapTableName, id);
  if (!row.HasTable()) return kTableFail;
  // Taken from the row, not from the argument, so a caller can compare it with the requested id to
  // notice a missing row.
  desc->m_nId = row.Int(0);
  desc->m_fRadius = row.Float(2) * kWorldUnitsPerMetre;
  desc->m_fLifetime = row.Float(3);
  desc->m_fDamagePerSecond = row.Float(4);
  desc->m_szActorFile = row.Text(5);
  desc->m_fFalloff = row.Float(6);
  return kTableOk;
}
