/*
 * Checks how wave rows travel from a text file or a zip package, through the table manager, into a
 * wave description and a map of monster kinds. Most tests build rows in memory, load them with
 * LoadWaves and read them back by wave id, comparing both the filled values and the console
 * reports. Invalid cells are clamped or dropped and reported, while the fill still succeeds. The
 * last two tests read content files instead, so their expected numbers must change together with
 * those files.
 */
#include <gtest/gtest.h>
#include <zzip/zzip.h>

#include <map>
#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderTest.h"
#include "GameSystem/src/tables/levels/CExcelWaves.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/WaveTableReaders.h"
#include "tools/lib/CPackageWriter.h"

namespace {

// Eight leading cells, four generators of 11 cells and one last value: 8 + 4 * 11 + 1 = 53, which
// puts the last value in column 52.
constexpr int kWidth = 53;
// The living-character limit given to the fill. It caps a generator's zombie maximum, so 12 in a
// cell becomes 8.
constexpr int kMaxLiving = 8;
const char* const kWaves = "Test_Waves.txt";

// The generator cells that tests vary. WaveRow writes fixed values into the remaining ones.
struct SGeneratorCells {
  int start;
  int maxZombies;
  int ids[4];
  int wayPoint;
};

// A wave row: id, mission type, generator count and up to four generators.
std::vector<std::string> WaveRow(int id, int mission, int count, const std::vector<SGeneratorCells>& generators,
                                 int last = 0) {
  // The count cell takes `count` as given, whatever the size of `generators`, so a test can write
  // a count that disagrees with the generators present. Column 1 stays empty.
  std::vector<std::string> row = WideRow(kWidth, {{0, std::to_string(id)},
                                                  {2, std::to_string(mission)},
                                                  {3, "10"},
                                                  {4, "11"},
                                                  {5, "0"},
                                                  {6, "1.25"},
                                                  {7, std::to_string(count)},
                                                  {52, std::to_string(last)}});
  // Pass at most four generators. A fifth would start at column 52, overwrite the last value and
  // then write past the row's end, as operator[] checks no bounds.
  for (size_t g = 0; g < generators.size(); ++g) {
    const SGeneratorCells& gen = generators[g];
    // Generator 0 starts at column 8, generator 1 at 19 and generator 3 at 41, ending at 51.
    const size_t c = 8 + 11 * g;
    row[c] = std::to_string(gen.start);
    row[c + 1] = "3";
    row[c + 2] = std::to_string(gen.maxZombies);
    row[c + 3] = "0.5";
    row[c + 4] = "6";
    for (size_t z = 0; z < 4; ++z) row[c + 5 + z] = std::to_string(gen.ids[z]);
    row[c + 9] = "2";
    row[c + 10] = std::to_string(gen.wayPoint);
  }
  return row;
}

// A generator with nothing to report under kMaxLiving, for rows whose invalid value lies
// elsewhere.
const SGeneratorCells kPlain = {0, 4, {1051, 0, 0, 0}, 1};

class WaveTableTest : public TableReaderTest {
 protected:
  // Puts a header row above the waves, so the first wave is row 1. Calling it again rewrites the
  // same file and replaces the stored table. A failed ASSERT in here leaves only this helper; the
  // calling test goes on.
  void LoadWaves(const TableRows& waves) {
    TableRows rows = {WideRow(kWidth, {{0, "WaveID"}})};
    rows.insert(rows.end(), waves.begin(), waves.end());
    m_files.WriteRows(kWaves, rows);
    ASSERT_EQ(m_mng.LoadWaveTableFromFile((m_files / "").c_str(), kWaves, &m_console), 1);
  }
  int32_t Fill(int id) { return FillLevelWaveDesc(&m_mng, id, &m_desc, kWaves, kMaxLiving, &m_console); }

  SLevelWaveDesc m_desc;
};

TEST_F(WaveTableTest, FillsAWave) {
  // The zero ids are skipped and the rest keep their order: {1051, 0, 2030, 0} becomes {1051,
  // 2030}.
  LoadWaves({WaveRow(1, 1, 2, {{1, 6, {1051, 0, 2030, 0}, 4}, kPlain}, 7)});
  // Preset to a different value, so the 7 read below must have come from column 52.
  m_desc.m_nLastValue = 99;
  ASSERT_EQ(Fill(1), kTableOk);
  EXPECT_TRUE(m_console.m_Lines.empty());
  EXPECT_EQ(m_desc.m_nWaveId, 1);
  EXPECT_EQ(m_desc.m_eMissionType, 1);
  EXPECT_EQ(m_desc.m_nMissionValue0, 10);
  EXPECT_EQ(m_desc.m_nMissionValue1, 11);
  EXPECT_FLOAT_EQ(m_desc.m_fScaleFactor, 1.25f);
  // Fatal, because the next line indexes the vector.
  ASSERT_EQ(m_desc.m_Generators.size(), 2u);
  const SZombieGeneratorDesc& gen = m_desc.m_Generators[0];
  EXPECT_EQ(gen.m_eStartConditionType, 1);
  EXPECT_EQ(gen.m_nStartConditionValue, 3);
  EXPECT_EQ(gen.m_nMaxNumZombies, 6);
  EXPECT_FLOAT_EQ(gen.m_fValue, 0.5f);
  EXPECT_EQ(gen.m_nValue, 6);
  EXPECT_EQ(gen.m_ZombieIds, (std::vector<int32_t>{1051, 2030}));
  EXPECT_EQ(gen.m_nValue2, 2);
  EXPECT_EQ(gen.m_nWayPointStrategy, 4);
  EXPECT_EQ(m_desc.m_nLastValue, 7);

  // An id no row holds, a table never loaded and a null table name all fail. These calls leave out
  // the console, which is optional.
  EXPECT_EQ(FillLevelWaveDesc(&m_mng, -1, &m_desc, kWaves, kMaxLiving), kTableFail);
  EXPECT_EQ(FillLevelWaveDesc(&m_mng, 1, &m_desc, "Other_Waves.txt", kMaxLiving), kTableFail);
  EXPECT_EQ(FillLevelWaveDesc(&m_mng, 1, &m_desc, nullptr, kMaxLiving), kTableFail);
}

// Each row breaks one value, so each fill must succeed, give the corrected value and print exactly
// one report.
TEST_F(WaveTableTest, ClampsAndReportsInvalidValues) {
  struct SCase {
    std::vector<std::string> row;
    size_t generators;
    int maxZombies;
    std::vector<int32_t> ids;
    int start;
    int wayPoint;
    int mission;
    std::string report;
  };
  // %ID% stands in for the wave id until the loop below fills it in.
  const std::string tail = " for WaveID=%ID% in Level=Test_Waves.txt\n";
  // Corrections expected: a generator count of 6 becomes 4 and 0 becomes 1; a zombie maximum of 0
  // becomes 1 and 12 becomes 8; start condition 7 becomes 3; way point strategy -2 becomes 0;
  // mission type 5 becomes 0. A generator without a positive id gets no substitute: its id list
  // stays empty.
  const SCase cases[] = {
      {WaveRow(1, 0, 6, {kPlain, kPlain, kPlain, kPlain}),
       4,
       4,
       {1051},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid nNumOfZombieGenerator(=6)" + tail},
      {WaveRow(2, 0, 0, {kPlain}),
       1,
       4,
       {1051},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid nNumOfZombieGenerator(=0)" + tail},
      {WaveRow(3, 0, 1, {{0, 0, {1051, 0, 0, 0}, 1}}),
       1,
       1,
       {1051},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid ZG0_nMaxNumZombies(=0)" + tail},
      {WaveRow(4, 0, 1, {{0, 12, {1051, 0, 0, 0}, 1}}),
       1,
       kMaxLiving,
       {1051},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid ZG0_nMaxNumZombies(=12)" + tail},
      {WaveRow(5, 0, 1, {{0, 4, {0, -1, 0, 0}, 1}}),
       1,
       4,
       {},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid ZG0_nZombieID0 - ID3, At least one should be valid" + tail},
      {WaveRow(6, 0, 1, {{7, 4, {1051, 0, 0, 0}, 1}}),
       1,
       4,
       {1051},
       3,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid ZG0_eStartConditionType(=7)" + tail},
      {WaveRow(7, 0, 1, {{0, 4, {1051, 0, 0, 0}, -2}}),
       1,
       4,
       {1051},
       0,
       0,
       0,
       "Error: FillLevelWaveDesc(), read a invalid ZG0_nWayPointStrategy(=-2)" + tail},
      {WaveRow(8, 5, 1, {kPlain}),
       1,
       4,
       {1051},
       0,
       1,
       0,
       "Error: FillLevelWaveDesc(), read a invalid eMissionType(=5)" + tail},
  };
  TableRows rows;
  // The ids 1 to 8 are distinct, so the rows can share one table and one load.
  for (const SCase& c : cases) rows.push_back(c.row);
  LoadWaves(rows);
  for (const SCase& c : cases) {
    const int id = std::stoi(c.row[0]);
    SCOPED_TRACE(id);
    m_console.m_Lines.clear();
    // A fresh description, so a value left by the previous case can't pass for one this row
    // filled.
    m_desc = SLevelWaveDesc();
    ASSERT_EQ(Fill(id), kTableOk);
    ASSERT_EQ(m_desc.m_Generators.size(), c.generators);
    const SZombieGeneratorDesc& gen = m_desc.m_Generators[0];
    EXPECT_EQ(gen.m_nMaxNumZombies, c.maxZombies);
    EXPECT_EQ(gen.m_ZombieIds, c.ids);
    EXPECT_EQ(gen.m_eStartConditionType, c.start);
    EXPECT_EQ(gen.m_nWayPointStrategy, c.wayPoint);
    EXPECT_EQ(m_desc.m_eMissionType, c.mission);
    std::string report = c.report;
    report.replace(report.find("%ID%"), 4, std::to_string(id));
    // The whole list is compared, so an extra report fails as surely as a missing one.
    EXPECT_EQ(m_console.m_Lines, std::vector<std::string>{report});
  }
  // Generator numbers appear in the reports; column 52 of 0 keeps the
  // caller's last value.
  m_console.m_Lines.clear();
  m_desc = SLevelWaveDesc();
  m_desc.m_nLastValue = 42;
  ASSERT_EQ(Fill(1), kTableOk);
  EXPECT_EQ(m_desc.m_nLastValue, 42);
}

TEST_F(WaveTableTest, LaterGeneratorsNameThemselves) {
  LoadWaves({WaveRow(1, 0, 3, {kPlain, kPlain, {0, 4, {0, 0, 0, 0}, 1}})});
  // Called directly because Fill would pass kMaxLiving, and this test needs a limit of 0.
  ASSERT_EQ(FillLevelWaveDesc(&m_mng, 1, &m_desc, kWaves, 0, &m_console), kTableOk);
  // A missing living-character limit still leaves one zombie per generator.
  EXPECT_EQ(m_desc.m_Generators[0].m_nMaxNumZombies, 1);
  // Three reports come from the maximum of 4 exceeding the limit, one per generator. The fourth is
  // about generator 2's missing ids, which are checked after its maximum, so it comes last at
  // index 3.
  ASSERT_EQ(m_console.m_Lines.size(), 4u);
  EXPECT_EQ(m_console.m_Lines[3],
            "Error: FillLevelWaveDesc(), read a invalid ZG2_nZombieID0 - ID3, At least one should be valid for "
            "WaveID=1 in Level=Test_Waves.txt\n");
}

TEST_F(WaveTableTest, CollectsMonsterKinds) {
  LoadWaves({WaveRow(1, 0, 1, {{0, 4, {1051, 0, 0, 0}, 1}}),
             WaveRow(2, 0, 2, {{0, 4, {1052, 2030, 0, 0}, 1}, {0, 4, {0, 0, 0, 2031}, 1}}),
             WaveRow(0, 0, 1, {{0, 4, {3050, 0, 0, 0}, 1}})});  // no wave id: left out
  // The entry {1, 1} must vanish: the map is emptied before kinds are collected.
  std::map<int, int> kinds = {{1, 1}};
  CollectWaveMonsterKinds(&m_mng, kWaves, &kinds);
  // A kind is the id without its last digit: 1051 and 1052 both give 105, 2030 and 2031 both give
  // 203. Finding 2031 takes a look at the second generator's fourth id cell.
  EXPECT_EQ(kinds, (std::map<int, int>{{105, 105}, {203, 203}}));
  CollectWaveMonsterKinds(&m_mng, nullptr, &kinds);
  EXPECT_TRUE(kinds.empty());
  // Filled again, since an already empty map couldn't show that an unknown table clears it.
  kinds[1] = 1;
  CollectWaveMonsterKinds(&m_mng, "Other_Waves.txt", &kinds);
  EXPECT_TRUE(kinds.empty());
}

TEST_F(WaveTableTest, ManagerLoadsWaveTablesFromFilesAndPackages) {
  // A failed load returns 0, stores nothing under the name and prints one report with both the
  // folder and the joined path.
  EXPECT_EQ(m_mng.LoadWaveTableFromFile((m_files / "").c_str(), "Absent_Waves.txt", &m_console), 0);
  EXPECT_EQ(m_mng.GetTable("Absent_Waves.txt"), nullptr);
  ASSERT_EQ(m_console.m_Lines.size(), 1u);
  EXPECT_EQ(m_console.m_Lines[0], "Error: Failed in LoadWaveTableFromFile(), FilePath = " + (m_files / "") +
                                      ", FileName = " + (m_files / "Absent_Waves.txt") + "\n");

  LoadWaves({WaveRow(1, 0, 1, {kPlain})});
  const CTableBase* first = m_mng.GetTable(kWaves);
  ASSERT_NE(first, nullptr);
  LoadWaves({WaveRow(1, 0, 1, {kPlain}), WaveRow(2, 0, 1, {kPlain})});
  ASSERT_NE(m_mng.GetTable(kWaves), nullptr);
  // The header plus two waves makes 3 rows; the table loaded first had 2.
  EXPECT_EQ(m_mng.GetTable(kWaves)->GetRowCount(), 3);  // the newer table

  tools::CTableWriter writer;
  ASSERT_TRUE(writer.AddRow(WideRow(kWidth, {{0, "WaveID"}})));
  ASSERT_TRUE(writer.AddRow(WaveRow(5, 2, 1, {kPlain})));
  const std::vector<uint8_t> bytes = writer.GetBytes();
  const std::string package = m_files / "level.zip";
  tools::CPackageWriter packer;
  ASSERT_TRUE(packer.Open(package));
  ASSERT_TRUE(packer.AddData("Zip_Waves.txt", bytes.data(), bytes.size()));
  // The package has to be closed before zzip opens it, as the archive's directory is written at
  // its end.
  ASSERT_TRUE(packer.Close());
  // The test owns this handle and must release it with zzip_dir_close. The null argument declines
  // an error code.
  ZZIP_DIR* open = zzip_dir_open(package.c_str(), nullptr);
  ASSERT_NE(open, nullptr);
  // Drops the report about the absent file, so the list below holds only what the zip loads print.
  m_console.m_Lines.clear();
  EXPECT_EQ(m_mng.LoadWaveTableFromZip(open, "Zip_Waves.txt", &m_console), 1);
  EXPECT_EQ(m_mng.LoadWaveTableFromZip(open, "None_Waves.txt", &m_console), 0);
  // A null package fails like a missing entry, with 0 and the same form of report. The successful
  // load prints nothing, so two lines remain, in call order.
  EXPECT_EQ(m_mng.LoadWaveTableFromZip(nullptr, "Zip_Waves.txt", &m_console), 0);
  zzip_dir_close(open);
  EXPECT_EQ(m_console.m_Lines,
            (std::vector<std::string>{"Error: Failed in LoadWaveTableFromZip(), FileName = None_Waves.txt\n",
                                      "Error: Failed in LoadWaveTableFromZip(), FileName = Zip_Waves.txt\n"}));
  // Filled after the package was closed, so the stored table must not depend on the open handle.
  ASSERT_EQ(FillLevelWaveDesc(&m_mng, 5, &m_desc, "Zip_Waves.txt", kMaxLiving), kTableOk);
  EXPECT_EQ(m_desc.m_eMissionType, 2);
}

TEST(WaveContentTest, DemoWaveTableNamesItsMonsters) {
  CTableMng mng;
  // The macro is a string literal that the compiler joins with "/", giving the folder the
  // separator it needs.
  ASSERT_EQ(mng.LoadWaveTableFromFile(ZORVO_CONTENT_DIR "/", "Outpost_Waves.txt"), 1);
  std::map<int, int> kinds;
  CollectWaveMonsterKinds(&mng, "Outpost_Waves.txt", &kinds);
  EXPECT_EQ(kinds, (std::map<int, int>{{105, 105}, {203, 203}}));
  SLevelWaveDesc wave;
  ASSERT_EQ(FillLevelWaveDesc(&mng, 3, &wave, "Outpost_Waves.txt", 8), kTableOk);
  ASSERT_EQ(wave.m_Generators.size(), 2u);
  EXPECT_EQ(wave.m_Generators[1].m_ZombieIds, std::vector<int32_t>{2030});
  EXPECT_EQ(wave.m_nLastValue, 2);
}

// The depot level's waves, as its start script names them, and the kill
// mission that steps them.
TEST(WaveContentTest, TheDepotWavesReadAsWritten) {
  const char* const table = "Depot_Waves.txt";
  CTableMng mng;
  // Brings in the tables that the level check at the end reads. Wave tables are loaded separately,
  // by name. LoadAll answers 1 even for an absent folder, so this assertion alone doesn't prove
  // that content was found.
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  ASSERT_EQ(mng.LoadWaveTableFromFile(ZORVO_CONTENT_DIR "/", table), 1);
  std::map<int, int> kinds;
  CollectWaveMonsterKinds(&mng, table, &kinds);
  // Ids 3010 and 3020 lose their last digit and give 301 and 302.
  EXPECT_EQ(kinds, (std::map<int, int>{{301, 301}, {302, 302}}));

  // One generator's expected values. The loop below pairs each field with the description's
  // member.
  struct SGen {
    int start, startValue, most;
    float interval;
    int total, id, group, strategy;
  };
  struct SWave {
    int id, goal, goalMonster, next;
    float scale;
    SGen gens[2];
    int startScript;
  };
  // Wave 3, for example, expects mission values 4 and 3020, next wave 1 and scale 1.5. The
  // generator maximums here are 2 or 3, below the limit of 8 passed to the fill, so they must come
  // back unclamped.
  const SWave waves[] = {
      {1, 6, 0, 0, 1.0f, {{0, 0, 3, 2.0f, 4, 3010, 1, 0}, {2, 0, 2, 2.0f, 0, 3010, 2, 1}}, 511},
      {2, 8, 0, 0, 1.0f, {{0, 0, 3, 1.5f, 0, 3010, 1, 2}, {1, 2, 2, 3.0f, 0, 3020, 2, 0}}, 512},
      {3, 4, 3020, 1, 1.5f, {{0, 0, 2, 4.0f, 0, 3010, 2, 1}, {0, 3, 2, 2.5f, 0, 3020, 1, 0}}, 513},
  };
  for (const SWave& w : waves) {
    SCOPED_TRACE(w.id);
    SLevelWaveDesc wave;
    ASSERT_EQ(FillLevelWaveDesc(&mng, w.id, &wave, table, 8), kTableOk);
    EXPECT_EQ(wave.m_nWaveId, w.id);
    EXPECT_EQ(wave.m_eMissionType, 0);  // kill count
    EXPECT_EQ(wave.m_nMissionValue0, w.goal);
    EXPECT_EQ(wave.m_nMissionValue1, w.goalMonster);
    EXPECT_EQ(wave.m_nNextWaveId, w.next);
    EXPECT_FLOAT_EQ(wave.m_fScaleFactor, w.scale);
    EXPECT_EQ(wave.m_nLastValue, w.startScript);
    // Fatal, so the inner loop can't index past a shorter vector.
    ASSERT_EQ(wave.m_Generators.size(), 2u);
    for (size_t g = 0; g < 2; ++g) {
      const SZombieGeneratorDesc& gen = wave.m_Generators[g];
      const SGen& e = w.gens[g];
      EXPECT_EQ(gen.m_eStartConditionType, e.start) << g;
      EXPECT_EQ(gen.m_nStartConditionValue, e.startValue) << g;
      EXPECT_EQ(gen.m_nMaxNumZombies, e.most) << g;
      EXPECT_FLOAT_EQ(gen.m_fValue, e.interval) << g;
      EXPECT_EQ(gen.m_nValue, e.total) << g;
      // Braces make a list holding this one id; parentheses would make a vector of that many
      // zeros.
      EXPECT_EQ(gen.m_ZombieIds, std::vector<int32_t>{e.id}) << g;
      EXPECT_EQ(gen.m_nValue2, e.group) << g;
      EXPECT_EQ(gen.m_nWayPointStrategy, e.strategy) << g;
    }
  }

  // Level 1007 plays the depot design as a kill mission (rules mode 2).
  SLevelInfoDesc level;
  ASSERT_EQ(FillLevelInfoDesc(&mng, 1007, &level), kTableOk);
  // Wrapping the expected name in std::string makes this compare text rather than addresses.
  EXPECT_EQ(level.m_szDesignFile, std::string("depot.level"));
  EXPECT_EQ(level.m_nCompetitionMode, 2);
  EXPECT_EQ(level.m_nTargetCount, 20);
  // Matches the three waves listed above.
  EXPECT_EQ(level.m_nTargetWaveCount, 3);
}

}  // namespace
