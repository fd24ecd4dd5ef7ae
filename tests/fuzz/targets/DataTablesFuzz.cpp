// The game's data tables as the table manager loads them from resource
// files, each typed table converting its columns, and the row readers
// filling their descriptor records from the rows the input holds.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/tables/weapons/BulletRowReaders.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/tables/weapons/SGunPartsDesc.h"
#include "GameSystem/src/tables/goods/SIconDesc.h"
#include "GameSystem/src/tables/goods/SIconFileDesc.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/tables/levels/SLevelWaveDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/progress/SRankExpDesc.h"
#include "GameSystem/src/tables/levels/WaveTableReaders.h"

namespace {

// Writes the same input under each table name and the wave file's name, loads those files into a
// fresh table manager, then runs the row readers over them. Keys picks the ids to ask for and
// FillAll hands each id with a cleared record to a reader. The files must be written before the
// load, and the load must come before the first reader. The filled records are not compared with
// anything, so a bad read shows only as a crash.
const char* const kTableFiles[] = {"Monsters.txt",   "Bullet.txt",    "GunData.txt", "GunModify.txt",   "GunParts.txt",
                                   "LevelTable.txt", "Drop.txt",      "Item.txt",    "Merchandise.txt", "Icon.txt",
                                   "RankExp.txt",    "DummyData.txt", "KeyWord.txt"};
const char kWaves[] = "Outpost_Waves.txt";

// Every key the readers are asked for: the first column's values and a few
// that no table holds.
std::vector<int> Keys(const CTableMng& tables, const char* name) {
  // These three are asked for even when the table is missing or has no rows, so the readers'
  // lookup of an absent key is exercised too.
  std::vector<int> keys = {-1, 0, 1};
  const CTableBase* table = tables.GetTable(name);
  // The null test has to come first, as a table that did not load has no row count to ask for. At
  // most eight rows are taken: a table of 20 rows gives 3 + 8 = 11 keys, an empty one 3. Repeated
  // ids stay in the list and are simply read again.
  for (int row = 0; table != nullptr && row < table->GetRowCount() && row < 8; ++row) {
    keys.push_back(table->GetInt(row, 0));
  }
  return keys;
}

template <typename Desc, typename Fill>
void FillAll(const CTableMng& tables, const char* name, Fill fill) {
  for (int key : Keys(tables, name)) {
    // Made anew for each key, so a reader that finds no row cannot show values left by the key
    // before.
    Desc desc{};
    fill(&tables, key, &desc);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The trailing slash lets file names be appended directly below, and the same string is the
  // folder given to the loaders.
  const std::string folder = fuzz::ScratchFolder() + "/";
  for (const char* name : kTableFiles) fuzz::WriteScrambledFile(folder + name, data, size);
  fuzz::WriteScrambledFile(folder + kWaves, data, size);

  CTableMng tables;
  tables.LoadAll(folder.c_str());
  // The wave table is loaded by its own call, under the name that the wave readers below pass
  // again to find it.
  tables.LoadWaveTableFromFile(folder.c_str(), kWaves);
  FillAll<SBulletDesc>(tables, "Bullet.txt",
                       [](const CTableMng* t, int k, SBulletDesc* d) { FillBulletDesc(t, k, d); });
  FillAll<SDropItemDesc>(tables, "Drop.txt",
                         [](const CTableMng* t, int k, SDropItemDesc* d) { FillDropItemDesc(t, k, d); });
  FillAll<SDummyDesc>(tables, "DummyData.txt",
                      [](const CTableMng* t, int k, SDummyDesc* d) { FillDummyDesc(t, k, d); });
  FillAll<SGunDesc>(tables, "GunData.txt", [](const CTableMng* t, int k, SGunDesc* d) {
    FillGunDesc(t, k, d);
    // Runs on the record just filled, so this lookup meets a descriptor that already holds values
    // instead of a cleared one.
    GetGunDescById(t, k, d);
  });
  FillAll<SGunModifyDesc>(tables, "GunModify.txt",
                          [](const CTableMng* t, int k, SGunModifyDesc* d) { FillGunModifyDesc(t, k, d); });
  FillAll<SGunPartsDesc>(tables, "GunParts.txt",
                         [](const CTableMng* t, int k, SGunPartsDesc* d) { FillGunPartsDesc(t, k, d); });
  FillAll<SIconDesc>(tables, "Icon.txt", [](const CTableMng* t, int k, SIconDesc* d) {
    FillIconDesc(t, k, d);
    // The same key also goes to the icon file reader, which needs its own cleared record because
    // FillAll supplies only the icon's.
    SIconFileDesc file{};
    FillIconFileDesc(t, k, &file);
  });
  FillAll<SItemDesc>(tables, "Item.txt", [](const CTableMng* t, int k, SItemDesc* d) { FillItemDesc(t, k, d); });
  FillAll<SLevelInfoDesc>(tables, "LevelTable.txt",
                          [](const CTableMng* t, int k, SLevelInfoDesc* d) { FillLevelInfoDesc(t, k, d); });
  FillAll<SMerchandiseDesc>(tables, "Merchandise.txt",
                            [](const CTableMng* t, int k, SMerchandiseDesc* d) { FillMerchandiseDesc(t, k, d); });
  FillAll<SRankExpDesc>(tables, "RankExp.txt",
                        [](const CTableMng* t, int k, SRankExpDesc* d) { FillRankExpDesc(t, k, d); });
  // The record here is a single number, which FillAll's empty braces set to zero.
  FillAll<int32_t>(tables, "Monsters.txt", [](const CTableMng* t, int k, int32_t* d) { ReadMonsterColumn4(t, k, d); });
  FillAll<SLevelWaveDesc>(tables, kWaves,
                          [](const CTableMng* t, int k, SLevelWaveDesc* d) { FillLevelWaveDesc(t, k, d, kWaves, 16); });
  // From here on the readers take no key, so they are called once each, outside FillAll, starting
  // from a cleared record or an empty container.
  SLevelInfoDesc defaults{};
  FillDefaultLevelInfoDesc(&tables, &defaults);
  std::vector<int32_t> drops;
  CollectDropIds(&tables, &drops);
  std::map<int, int> kinds;
  CollectWaveMonsterKinds(&tables, kWaves, &kinds);
  return 0;
}
