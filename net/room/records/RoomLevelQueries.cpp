/*
 * Answers from the level table and the game system's configuration path, with a fallback when
 * either source has no answer.
 */
#include "net/room/records/RoomLevelQueries.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

namespace {
// Client types above the table's columns are always let in.
constexpr uint8_t kAlwaysAllowedClientTypes = 0xC0;
}  // namespace

uint8_t GetLevelClientTypeMask(int32_t levelId) {
  uint8_t mask = kAlwaysAllowedClientTypes;
  SLevelInfoDesc level;
  // A failed lookup returns here, before the unfilled description is read.
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return mask;
  for (int type = 0; type < SLevelInfoDesc::kClientTypeCount; ++type) {
    // Values set for types 0 and 2 give 0xC0 | 0x01 | 0x04 = 0xC5.
    if (GetLevelClientValue(level, type) != 0) mask = static_cast<uint8_t>(mask | 1u << type);
  }
  return mask;
}

int32_t GetInstalledLevelDataVersion() {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? ReadInstalledLevelDataVersion(system->GetConfigPath()) : 1;
}
