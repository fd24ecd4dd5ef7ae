/*
 * Turns rows of the level table into SLevelInfoDesc records and answers single-column questions
 * about a level. Both fill functions end in ReadLevelRow, which checks nothing itself, so the id,
 * the record and the table have to be tested before it is called. The single-value readers test
 * only for a negative id and a missing table. An id without a row therefore gets row 1's value
 * from them, while FillLevelInfoDesc refuses it. The search by design file runs the other way,
 * over row indices instead of keys.
 */
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

#include <vector>

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/text/CLanguageText.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

// Fills from the row keyed by levelId (empty cells read row 1).
void ReadLevelRow(const CTableMng* tables, int levelId, SLevelInfoDesc* desc) {
  const uint32_t key = static_cast<uint32_t>(levelId);
  auto readInt = [&](int col) { return tables->GetIntByKey(kLevelTableName, 0, key, col); };
  auto readFloat = [&](int col) { return tables->GetFloatByKey(kLevelTableName, 0, key, col); };

  desc->m_nLevelId = readInt(0);
  desc->m_nPlayerLimit = readInt(2);
  // Only the upper side is capped: a cell of 20 is stored as 12, while 0 or a negative number
  // stays as read.
  if (desc->m_nPlayerLimit > SLevelInfoDesc::kMaxPlayers) desc->m_nPlayerLimit = SLevelInfoDesc::kMaxPlayers;
  desc->m_eGameMode = readInt(3);
  desc->m_nWeaponRestriction = readInt(4);
  // The record holds a pointer and no copy of the name, so it must not outlive the table.
  desc->m_szDesignFile = tables->GetStringByKey(kLevelTableName, 0, key, 5);
  desc->m_nNameTextId = readInt(6);
  desc->m_nDescTextId = readInt(7);
  desc->m_nIconId = readInt(8);
  desc->m_nRequiredDataVersion = readInt(9);
  desc->m_nLevelGroupId = readInt(10);
  desc->m_nRequiredExp = readInt(11);
  desc->m_nGroupId = readInt(12);
  desc->m_nCompetitionMode = readInt(13);
  // Column 3 a second time: after a fill both game mode fields hold the same value.
  desc->m_eGameMode2 = readInt(3);
  desc->m_nTargetMonsterId = readInt(14);
  desc->m_nTargetCount = readInt(15);
  desc->m_nPickUpItemId = readInt(17);
  desc->m_nPickUpCount = readInt(18);
  desc->m_nEscapePointId = readInt(19);
  desc->m_nTargetWaveCount = readInt(20);
  desc->m_nDefendedObjectId = readInt(21);
  desc->m_nDefendedObjectLimit = readInt(22);
  desc->m_fTimeLimit = readFloat(16);
  desc->m_nColumn23 = readInt(23);
  desc->m_nColumn30 = readInt(30);
  desc->m_fArenaTimeLimit = readFloat(31);
  // Two columns per pair, so m_Pairs[1][0] reads 32 + 3 * 2 = 38 and 39, and m_Pairs[2][2] ends at
  // 49. Each read moves col on, so the two must stay separate statements in this order.
  int col = 32;
  for (auto& group : desc->m_Pairs) {
    for (SLevelInfoDesc::SPair& pair : group) {
      pair.m_nFirst = readInt(col++);
      pair.m_nSecond = readInt(col++);
    }
  }
  desc->m_nColumn24 = readInt(24);
  desc->m_nColumn25 = readInt(25);
  desc->m_nReviveAllowance = readInt(26);
  desc->m_nParTime = readInt(27);
  desc->m_nComboTarget = readInt(28);
  desc->m_fHeadshotRatioTarget = readFloat(29);
  desc->m_nEntryAllowance = readInt(50);
  // The table gives metres: a cell of 2.5 is stored as 160 world units.
  desc->m_fColumn52Length = readFloat(52) * kWorldUnitsPerMetre;
  desc->m_fColumn51Length = readFloat(51) * kWorldUnitsPerMetre;
  desc->m_fFloorHeight = readFloat(53) * kWorldUnitsPerMetre;
  // A new record has an empty vector and Reset leaves it alone, so it needs its size before the
  // loop indexes it. Element i takes column 54 + i.
  desc->m_ClientAvailability.resize(SLevelInfoDesc::kClientTypeCount);
  for (int i = 0; i < SLevelInfoDesc::kClientTypeCount; ++i) desc->m_ClientAvailability[i] = readInt(54 + i);
}

// Serves the name and the description, which differ only in the column that holds the text id.
std::string LevelText(const CTableMng* tables, const CLanguageText& language, int levelId, int col) {
  if (levelId < 0 || FindTable(tables, kLevelTableName) == nullptr) return std::string();
  const int textId = tables->GetIntByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), col);
  const char32_t* text = nullptr;
  // A failed call, a null pointer and an empty text all count as missing. The null test has to
  // precede the look at the first character.
  if (language.FillLanguageText(textId, &text, 0) != 0 || text == nullptr || text[0] == U'\0') return "UnknownText";
  const int count = Engine::WideStrLen(text);
  // Four bytes per character at most, and the terminator.
  std::vector<char> utf8(static_cast<size_t>(count) * 4 + 1);
  // The vector starts zeroed and the string is built up to the first zero byte, so spare room does
  // no harm. Ten characters get 41 bytes.
  Engine::WideToUtf8(text, count, utf8.data(), static_cast<int>(utf8.size()));
  return std::string(utf8.data());
}

}  // namespace

// The tests come before the first write, so on failure a reused record still holds its former
// level.
int32_t FillLevelInfoDesc(const CTableMng* tables, int levelId, SLevelInfoDesc* desc) {
  if (levelId < 0 || desc == nullptr || FindTable(tables, kLevelTableName) == nullptr) return kTableFail;
  // The getters answer row 1 for an id without a row; that is not this level.
  if (tables->GetIntByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), 0) != levelId) return kTableFail;
  ReadLevelRow(tables, levelId, desc);
  return kTableOk;
}

int32_t FillDefaultLevelInfoDesc(const CTableMng* tables, SLevelInfoDesc* desc) {
  const CTableBase* table = FindTable(tables, kLevelTableName);
  // Rows count from 0, so row 1 exists only when there are at least two.
  if (desc == nullptr || table == nullptr || table->GetRowCount() < 2) return kTableFail;
  // ReadLevelRow works by key, so the row's own id is fetched first. That id also ends up in
  // m_nLevelId.
  ReadLevelRow(tables, table->GetInt(1, 0), desc);
  return kTableOk;
}

const char* GetLevelDesignFile(const CTableMng* tables, int levelId) {
  if (levelId < 0 || FindTable(tables, kLevelTableName) == nullptr) return nullptr;
  return tables->GetStringByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), 5);
}

std::string GetLevelNameText(const CTableMng* tables, const CLanguageText& language, int levelId) {
  return LevelText(tables, language, levelId, 6);
}

std::string GetLevelDescText(const CTableMng* tables, const CLanguageText& language, int levelId) {
  return LevelText(tables, language, levelId, 7);
}

// A result of 0 can mean failure or a cell that holds 0; the caller cannot tell them apart.
int32_t GetLevelIconID(const CTableMng* tables, int levelId) {
  if (levelId < 0 || FindTable(tables, kLevelTableName) == nullptr) return 0;
  return tables->GetIntByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), 8);
}

// Failure is -1 here, not the 0 of GetLevelIconID, because 0 is also the mode a reset record
// holds.
int32_t GetLevelGameMode(const CTableMng* tables, int levelId) {
  if (levelId < 0 || FindTable(tables, kLevelTableName) == nullptr) return -1;
  return tables->GetIntByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), 3);
}

int32_t GetLevelCompetitionMode(const CTableMng* tables, int levelId) {
  if (levelId < 0 || FindTable(tables, kLevelTableName) == nullptr) return -1;
  return tables->GetIntByKey(kLevelTableName, 0, static_cast<uint32_t>(levelId), 13);
}

// Names are compared by hash alone, so two names with equal hashes count as the same file, and the
// lowest row wins.
int32_t GetLevelIdByDesignFile(const CTableMng* tables, const char* designFile) {
  const CTableBase* table = FindTable(tables, kLevelTableName);
  if (table == nullptr || designFile == nullptr) return -1;
  const uint32_t hash = Engine::HashName(designFile);
  // Row 0 is left out, but the defaults row 1 takes part and can be the answer.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const char* name = table->GetString(row, 5);
    if (table->HasText(row, 5) && name != nullptr && Engine::HashName(name) == hash) return table->GetInt(row, 0);
  }
  return -1;
}
