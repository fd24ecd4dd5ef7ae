/*
 * Decides which levels are open to this client and which guns a level's restriction lets in. The
 * listing functions scan the level table from row 1 and share one row test, then narrow the result
 * by mode; the others work on a filled record or on plain codes. Client type, installed version,
 * save data and experience are asked of the host during each call, so a list holds only for the
 * moment it was built.
 */
#include "GameSystem/src/tables/levels/LevelQueries.h"

#include "GameSystem/src/config/FormulaAccessors.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

namespace {

bool IsDataVersionInstalled(const ILevelQueryHost& host, int requiredVersion) {
  // With version 5 installed, requirements 1 to 5 pass, while 0 and 6 fail.
  return requiredVersion > 0 && requiredVersion <= host.GetInstalledLevelDataVersion();
}

// A row with an id, installed data and offered to this client.
bool IsRowOpen(const ILevelQueryHost& host, const CTableBase& table, int row) {
  return table.GetInt(row, 0) != 0 && IsDataVersionInstalled(host, table.GetInt(row, 9)) &&
         IsLevelRowOfferedToClient(table, row, host.GetClientType()) != 0;
}

}  // namespace

bool IsLevelDataAvailable(const ILevelQueryHost& host, const SLevelInfoDesc& desc) {
  return IsDataVersionInstalled(host, desc.m_nRequiredDataVersion);
}

int32_t GetLevelClientValue(const SLevelInfoDesc& desc, int index) {
  if (index < 0 || static_cast<size_t>(index) >= desc.m_ClientAvailability.size()) return 0;
  return desc.m_ClientAvailability[static_cast<size_t>(index)];
}

int32_t GetLevelClientValueForMe(const ILevelQueryHost& host, const SLevelInfoDesc& desc) {
  return GetLevelClientValue(desc, host.GetClientType());
}

int32_t IsLevelRowOfferedToClient(const CTableBase& table, int row, int clientType) {
  if (clientType < 0 || clientType >= SLevelInfoDesc::kClientTypeCount) return 1;
  // Client type 0 reads column 54 and client type 5 reads column 59.
  return table.GetInt(row, 54 + clientType);
}

int CheckLevelEntry(const ILevelQueryHost& host, const SLevelInfoDesc& desc, int skipCheck) {
  // Only asks that the level names a data version at all. Whether that version is installed is a
  // separate question, answered by IsLevelDataAvailable, so a caller that needs both has to ask
  // both.
  if (desc.m_nRequiredDataVersion <= 0) return kLevelEntryNoLevelData;
  if (!host.HasSaveFileSystem()) return kLevelEntryNoSaveData;
  // Placed after the data and save tests, so skipCheck waives the experience requirement and
  // nothing else.
  if (skipCheck) return kLevelEntryOk;
  int64_t experience = 0;
  // Without a player record there is no experience to check against.
  if (!host.GetPlayerExperience(&experience)) return kLevelEntryNoSaveData;
  // Having exactly the required experience is enough.
  if (experience < desc.m_nRequiredExp) return kLevelEntryLowExperience;
  return kLevelEntryOk;
}

void ResetLevelInfoDesc(SLevelInfoDesc* desc) {
  if (desc != nullptr) desc->Reset();
}

void GetOpenLevels(const CTableMng* tables, const ILevelQueryHost& host, std::vector<int32_t>* ids,
                   int competitionMode) {
  const CTableBase* table = FindTable(tables, kLevelTableName);
  if (table == nullptr || ids == nullptr) return;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (!IsRowOpen(host, *table, row)) continue;
    if (competitionMode != -1 && table->GetInt(row, 13) != competitionMode) continue;
    ids->push_back(table->GetInt(row, 0));
  }
}

int32_t GetRandomArenaChallengeLevel(const CTableMng* tables, const ILevelQueryHost& host) {
  const CTableBase* table = FindTable(tables, kLevelTableName);
  if (table == nullptr) return -1;
  // The candidates are gathered first so that one random number can choose among them evenly.
  std::vector<int32_t> ids;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (IsRowOpen(host, *table, row) && table->GetInt(row, 3) == kGameModeArenaChallenge)
      ids.push_back(table->GetInt(row, 0));
  }
  if (ids.empty()) return -1;
  // The random number scaled by 2^-31 into [0, 1), then into 0..count-1.
  const int64_t random = host.Random() & 0x7FFFFFFF;
  // With 3 levels, a random number of 1073741824 (2^30) gives 3 * 2^30 >> 31 = 1, the second id.
  // The product needs 64 bits, as it passes the 32-bit range for 3 levels already.
  const size_t index = static_cast<size_t>((random * static_cast<int64_t>(ids.size())) >> 31);
  // The random number is below 2^31, so the index is below the count; the clamp only restates that
  // bound.
  return ids[index < ids.size() ? index : ids.size() - 1];
}

std::vector<int> OpenRealTimeLevelIds(const CTableMng* tables, const ILevelQueryHost& host, int competitionMode) {
  std::vector<int> ids;
  const CTableBase* table = FindTable(tables, kLevelTableName);
  if (table == nullptr) return ids;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const int mode = table->GetInt(row, 3);
    if (mode != kGameModeMPVS && mode != kGameModeMPCooperation) continue;
    const int rowCompetition = table->GetInt(row, 13);
    // Asks about the row's own mode, so a mode that is switched off stays out even when
    // competitionMode is -1.
    if (!host.IsMPCompetitionModeOpen(rowCompetition)) continue;
    if (competitionMode != -1 && rowCompetition != competitionMode) continue;
    if (!IsRowOpen(host, *table, row)) continue;
    ids.push_back(table->GetInt(row, 0));
  }
  return ids;
}

void ListOpenRealTimeLevels(const CTableMng* tables, const ILevelQueryHost& host, int competitionMode,
                            std::string* text) {
  if (text == nullptr) return;
  for (int id : OpenRealTimeLevelIds(tables, host, competitionMode)) {
    *text += std::to_string(id);
    *text += ';';
  }
}

// Codes 1, 3 and 5 bar the master gun, and 2, 4 and 5 the second gun, so 5 bars both. Any other
// code, 0 included, bars neither.
bool IsMasterGunAllowed(int restriction) { return restriction != 1 && restriction != 3 && restriction != 5; }

bool IsSecondGunAllowed(int restriction) { return restriction != 2 && restriction != 4 && restriction != 5; }

bool GunMatchesRestriction(int gunClassCode, int gunKind, int restrictionType) {
  // Types 1 and 3 look only at gunKind, types 2 and 4 only at gunClassCode. A type outside 1 to 4
  // restricts nothing here, so 5 matches whatever gun is passed.
  switch (restrictionType) {
    case 1:
      return gunKind == 2 || gunKind == 3;
    case 2:
      return gunClassCode == 52 || gunClassCode == 53;
    case 3:
      return gunKind == 1;
    case 4:
      return gunClassCode == 54 || gunClassCode == 55;
    default:
      return true;
  }
}

int32_t GetMaxProtectorCount(int playerLevel) {
  if (playerLevel < 10) return 1;
  if (playerLevel < 20) return 2;
  if (playerLevel < 30) return 3;
  if (playerLevel < 40) return 4;
  return 5;
}

// Level 15 has two slots, which gives 20. From level 40 the count stays at 5 and the answer at 50,
// even for level 60, so 50 does not promise a further slot.
int32_t GetNextProtectorUnlockLevel(int playerLevel) { return GetMaxProtectorCount(playerLevel) * 10; }
