/*
 * Answers the formula code's questions from the server clock and from my saved VIP level.
 */
#include "GameSystem/src/records/CRecordFormulaHost.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"

// The leading :: reaches the global function; without it this method would call itself forever.
int64_t CRecordFormulaHost::GetServerTime() const { return ::GetServerTime(); }

int CRecordFormulaHost::IsVIPSureUpgrade() const {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  SVIPDesc vip;
  // Without my record or a readable VIP row the upgrade is not sure.
  if (mine == nullptr || FillVIPDesc(RecordTables(), mine->m_Role.m_nVIPLevel, &vip) != kTableOk) return 0;
  return vip.IsUpgradeSure() ? 1 : 0;
}
