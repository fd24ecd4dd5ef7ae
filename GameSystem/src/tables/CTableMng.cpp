/*
 * Keeps two maps keyed by the hash of a table's name: finished tables, which the manager owns, and
 * registrations that start as just a path and a factory. LoadAll and LoadLanguageTables fill the
 * second without opening a file; GetTable looks in the first map, then in the second, where the
 * first request reads the file. The wave loaders read at once and store through AddTable. Storing
 * or registering drops what the name held before, so a name lives in at most one map. The by-key
 * getters combine GetTable with FindValueRow, whose fallback to row 1 supplies the defaults.
 */
#include "GameSystem/src/tables/CTableMng.h"

#include <string>

#include "GameSystem/src/tables/progress/CExcelAchievement.h"
#include "GameSystem/src/tables/weapons/CExcelArmor.h"
#include "GameSystem/src/tables/weapons/CExcelBullet.h"
#include "GameSystem/src/tables/weapons/CExcelComboStrike.h"
#include "GameSystem/src/tables/progress/CExcelDefKeyMap.h"
#include "GameSystem/src/tables/levels/CExcelDropItem.h"
#include "GameSystem/src/tables/weapons/CExcelDummy.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/weapons/CExcelGunModify.h"
#include "GameSystem/src/tables/weapons/CExcelGunParts.h"
#include "GameSystem/src/text/CExcelHttpString.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/text/CExcelKeyWord.h"
#include "GameSystem/src/text/CExcelLabelString.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"
#include "GameSystem/src/tables/goods/CExcelLuck.h"
#include "GameSystem/src/tables/goods/CExcelMerchGroup.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/progress/CExcelQuest.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/src/tables/levels/CExcelTaskObj.h"
#include "GameSystem/src/tables/levels/CExcelTrap.h"
#include "GameSystem/src/tables/goods/CExcelVIP.h"
#include "GameSystem/src/tables/levels/CExcel_Level_Accomplished_Condition.h"
#include "GameSystem/src/text/CExcelString.h"
#include "GameSystem/src/tables/levels/CExcelWaves.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

using TableFactory = CTableMng::TableFactory;

// The file name serves twice: appended to the folder it gives the path, and hashed it is the name
// GetTable is asked with.
struct STableEntry {
  const char* fileName;
  TableFactory create;
};

// Gives every table class the same function-pointer shape, so that a registration can put off the
// construction, which is what reads the file. Mode 0 takes path as a plain file, so no package is
// passed.
template <class T>
CTableBase* CreateFromFile(const char* path) {
  return new T(0, path, nullptr);
}

// Load order of the data tables; further tables join here as they are built.
const STableEntry kTables[] = {
    {"Monsters.txt", &CreateFromFile<CExcelMonsters>},
    {"Bullet.txt", &CreateFromFile<CExcelBullet>},
    {"GunData.txt", &CreateFromFile<CExcelGun>},
    {"GunModify.txt", &CreateFromFile<CExcelGunModify>},
    {"GunParts.txt", &CreateFromFile<CExcelGunParts>},
    {"LevelTable.txt", &CreateFromFile<CExcelLevel>},
    {"LevelGroup.txt", &CreateFromFile<CExcelLevelGroup>},
    {"Drop.txt", &CreateFromFile<CExcelDropItem>},
    {"Item.txt", &CreateFromFile<CExcelItem>},
    {"Armor.txt", &CreateFromFile<CExcelArmor>},
    {"ComboStrike.txt", &CreateFromFile<CExcelComboStrike>},
    {"Merchandise.txt", &CreateFromFile<CExcelMerchandise>},
    {"Achievement.txt", &CreateFromFile<CExcelAchievement>},
    {"Icon.txt", &CreateFromFile<CExcelIcon>},
    {"RankExp.txt", &CreateFromFile<CExcelRankExp>},
    {"DummyData.txt", &CreateFromFile<CExcelDummy>},
    {"Level_accomplished_condition.txt", &CreateFromFile<CExcel_Level_Accomplished_Condition>},
    {"TaskObject.txt", &CreateFromFile<CExcelTaskObj>},
    {"MerchandiseGroup.txt", &CreateFromFile<CExcelMerchGroup>},
    {"QuestMain.txt", &CreateFromFile<CExcelQuest>},
    {"QuestDaily.txt", &CreateFromFile<CExcelQuest>},
    {"vip.txt", &CreateFromFile<CExcelVIP>},
    {"DefKeyMap.txt", &CreateFromFile<CExcelDefKeyMap>},
    {"Luck.txt", &CreateFromFile<CExcelLuck>},
    {"Trap.txt", &CreateFromFile<CExcelTrap>},
    {"KeyWord.txt", &CreateFromFile<CExcelKeyWord>},
};

// One kind of language table, registered once per code. With storedUnderCode the lookup name is
// the bare "en_US", otherwise the whole file name, such as "en_US_Label.txt".
struct SLanguagePass {
  const char* suffix;
  TableFactory create;
  bool storedUnderCode;
};

const SLanguagePass kLanguagePasses[] = {
    {"_String.txt", &CreateFromFile<CExcelString>, true},
    {"_Label.txt", &CreateFromFile<CExcelLabelString>, false},
    {"_Http.txt", &CreateFromFile<CExcelHttpString>, false},
};

}  // namespace

// A code is the string table's lookup name, the start of each language file's name and, with
// per-language folders, the folder's name.
const char* const CTableMng::kLanguageCodes[kLanguageCount] = {"en_US", "zh_CN", "zh_TW", "ja_JP", "ko_KR"};

CTableMng::CTableMng() = default;

CTableMng::~CTableMng() {
  for (auto& entry : m_Tables) delete entry.second;
  m_Tables.clear();
  // The table is still null for a registration nobody asked for; deleting null does nothing.
  for (auto& entry : m_Deferred) delete entry.second->table;
  m_Deferred.clear();
}

int CTableMng::LoadAll(const char* folder) {
  for (const STableEntry& entry : kTables) {
    // No separator is added, so a folder without its final slash would run into the file name.
    DeferTable(entry.fileName, std::string(folder != nullptr ? folder : "") + entry.fileName, entry.create);
  }
  return 1;
}

int CTableMng::LoadLanguageTables(const char* folder, int perLanguageFolders) {
  const std::string base = folder != nullptr ? folder : "";
  for (const SLanguagePass& pass : kLanguagePasses) {
    for (const char* code : kLanguageCodes) {
      std::string fileName = std::string(code) + pass.suffix;
      // Folder "data" and code ja_JP give data/ja_JP/ja_JP_Label.txt or data/ja_JP_Label.txt; the
      // slash is added here, unlike in LoadAll.
      std::string path = perLanguageFolders ? base + "/" + code + "/" + fileName : base + "/" + fileName;
      DeferTable(pass.storedUnderCode ? code : fileName.c_str(), path, pass.create);
    }
  }
  return 1;
}

void CTableMng::DeferTable(const char* name, const std::string& path, TableFactory create) {
  const uint32_t hash = Engine::HashName(name);
  DropTable(hash);
  // A once_flag can be neither copied nor moved, so each entry gets its own heap block.
  auto deferred = std::make_unique<SDeferredTable>();
  deferred->path = path;
  deferred->create = create;
  m_Deferred[hash] = std::move(deferred);
}

// Pointers that GetTable gave out for this name dangle afterwards, so callers must not keep them
// across a new registration.
void CTableMng::DropTable(uint32_t hash) {
  auto stored = m_Tables.find(hash);
  if (stored != m_Tables.end()) {
    delete stored->second;
    m_Tables.erase(stored);
  }
  auto deferred = m_Deferred.find(hash);
  if (deferred != m_Deferred.end()) {
    delete deferred->second->table;
    m_Deferred.erase(deferred);
  }
}

// Takes ownership whatever the outcome: a refused table is deleted here, so the caller must not
// touch it after a 0.
int CTableMng::AddWaveTable(const char* fileName, CTableBase* table) {
  // A wave file that could not be read would give a level without waves.
  if (table->GetRowCount() == 0) {
    delete table;
    return 0;
  }
  return AddTable(fileName, table);
}

int CTableMng::LoadWaveTableFromFile(const char* tableFolder, const char* fileName, IDebugConsole* console) {
  const std::string folder = tableFolder != nullptr ? tableFolder : "";
  const std::string path = folder + (fileName != nullptr ? fileName : "");
  if (fileName == nullptr || !AddWaveTable(fileName, new CExcelWaves(0, path.c_str(), nullptr))) {
    ConsolePrintf(console, 1, "Error: Failed in LoadWaveTableFromFile(), FilePath = %s, FileName = %s\n",
                  folder.c_str(), path.c_str());
    return 0;
  }
  return 1;
}

int CTableMng::LoadWaveTableFromZip(ZZIP_DIR* package, const char* fileName, IDebugConsole* console) {
  // Mode 1 with an open package takes fileName as the entry's name. Both null tests must precede
  // the construction: without a package the loader would turn to the package path, which is null
  // here.
  if (fileName == nullptr || package == nullptr ||
      !AddWaveTable(fileName, new CExcelWaves(1, fileName, nullptr, package))) {
    ConsolePrintf(console, 1, "Error: Failed in LoadWaveTableFromZip(), FileName = %s\n",
                  fileName != nullptr ? fileName : "");
    return 0;
  }
  return 1;
}

int CTableMng::AddTable(const char* name, CTableBase* table) {
  if (table == nullptr) return 0;
  const uint32_t hash = Engine::HashName(name);
  auto stored = m_Tables.find(hash);
  // Adding the same pointer again must stop here: DropTable would delete the very table about to
  // be stored.
  if (stored != m_Tables.end() && stored->second == table) return 1;
  // Only the newest table under a name is reachable, so the older one goes now.
  DropTable(hash);
  m_Tables[hash] = table;
  return 1;
}

CTableBase* CTableMng::GetTable(const char* name) const {
  const uint32_t hash = Engine::HashName(name);
  auto found = m_Tables.find(hash);
  if (found != m_Tables.end()) return found->second;
  auto deferred = m_Deferred.find(hash);
  if (deferred == m_Deferred.end()) return nullptr;
  // The method is const, but what the unique_ptr points to is not, so the read can fill in the
  // table. call_once covers only this read; the maps have no lock, so no thread may register or
  // drop tables during lookups.
  SDeferredTable& entry = *deferred->second;
  // Two threads asking at once read the file once.
  std::call_once(entry.read, [&entry] { entry.table = entry.create(entry.path.c_str()); });
  return entry.table;
}

// For an unknown key FindRow gives -1, HasText answers 0 outside the grid, and the row becomes 1;
// an empty cell in a found row goes the same way. If key 7 is in row 5 and its value cell is
// empty, that value comes from row 1, while row 5's filled columns are still read from row 5. Row
// 1 itself is not checked: when it lies outside the grid, the typed reads give 0 or null.
int CTableMng::FindValueRow(const CTableBase* table, int keyColumn, uint32_t key, int valueColumn) const {
  if (table == nullptr) return -1;
  int row = table->FindRow(keyColumn, key);
  if (!table->HasText(row, valueColumn)) row = 1;
  return row;
}

int32_t CTableMng::GetIntByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const {
  const CTableBase* table = GetTable(name);
  int row = FindValueRow(table, keyColumn, key, valueColumn);
  return table != nullptr ? table->GetInt(row, valueColumn) : 0;
}

float CTableMng::GetFloatByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const {
  const CTableBase* table = GetTable(name);
  int row = FindValueRow(table, keyColumn, key, valueColumn);
  return table != nullptr ? table->GetFloat(row, valueColumn) : 0.0f;
}

const char* CTableMng::GetStringByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const {
  const CTableBase* table = GetTable(name);
  int row = FindValueRow(table, keyColumn, key, valueColumn);
  return table != nullptr ? table->GetString(row, valueColumn) : nullptr;
}

const char32_t* CTableMng::GetWStringByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const {
  const CTableBase* table = GetTable(name);
  int row = FindValueRow(table, keyColumn, key, valueColumn);
  return table != nullptr ? table->GetWString(row, valueColumn) : nullptr;
}
