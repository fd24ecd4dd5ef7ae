// The depot level over a broken copy of the built content: a missing actor
// file or a wave naming an unknown monster refuses the level load with one
// error line, before anything of it fails; the system stays usable, and the
// same level loads once the content is whole again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem_gl/system/DemoBattle.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kWaveColumns = 53;
const char* const kWaves = "Depot_Waves.txt";

// The built content's files, flat, in a folder of the test's own.
void CopyContent(const std::string& to) {
  for (const fs::directory_entry& entry : fs::directory_iterator(ZORVO_CONTENT_DIR)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(to) / entry.path().filename());
  }
}

// The log's lines that report an error or a failure.
std::vector<std::string> ErrorLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("error") != std::string::npos || lower.find("fail") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

struct SBrokenContent {
  const char* name;
  // The built file taken away, or the wave table replaced (null).
  const char* removed;
  const char* reason;
};

class LevelContentErrorTest : public ::testing::TestWithParam<SBrokenContent> {
 protected:
  void SetUp() override {
    m_gl = StartDemoBattleGL(kWidth, kHeight);
    ASSERT_NE(m_gl, nullptr);
    ASSERT_FALSE(m_content.path().empty());
    CopyContent(m_content.path());
  }
  void TearDown() override { g_GameNeighbours = SGameNeighbours(); }

  // The first wave's first generator spawns the monster of the compound id.
  void WriteWavesNaming(const std::string& monster) {
    std::vector<std::string> wave = WideRow(kWaveColumns, {{0, "1"}, {3, "4"}, {6, "1.0"}, {7, "1"}, {10, "2"},
                                                            {11, "2.0"}, {12, "4"}, {13, monster}, {17, "1"}});
    const std::string written = m_tables.WriteRows(kWaves, {WideRow(kWaveColumns, {{0, "WaveID"}}), wave});
    fs::copy_file(written, fs::path(m_content.path()) / kWaves, fs::copy_options::overwrite_existing);
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  TempFolder m_content{"content"};
  TableTestFiles m_tables;
};

TEST_P(LevelContentErrorTest, RefusesTheLevelWithOneClearLineAndLoadsItOnceTheContentIsWhole) {
  const SBrokenContent& broken = GetParam();
  const fs::path folder(m_content.path());
  const fs::path kept = folder / "kept";
  if (broken.removed != nullptr) {
    fs::rename(folder / broken.removed, kept);
  } else {
    fs::copy_file(folder / kWaves, kept);
    WriteWavesNaming("7770");
  }
  std::string log;
  std::unique_ptr<CDemoBattle> battle = CDemoBattle::Open(kWidth, kHeight, &log, m_content.path());
  ASSERT_NE(battle, nullptr) << log;
  log.clear();
  EXPECT_EQ(battle->LoadLevel(CDemoBattle::kDepotLevel, &log), 0);
  // One line says which file and why (the game log writes it to its
  // console and to the engine log); nothing of the level failed first.
  const std::vector<std::string> errors = ErrorLines(log);
  ASSERT_FALSE(errors.empty()) << log;
  const std::string expected = std::string("ERROR: the level \"depot.level\" is refused: ") + broken.reason;
  for (const std::string& line : errors) EXPECT_NE(line.find(expected), std::string::npos) << line;
  EXPECT_LE(errors.size(), 2u) << log;
  // No battle runs on the refused level, and frames go on without one.
  EXPECT_EQ(battle->State(), nullptr);
  Quietly([&] {
    for (int i = 0; i < 30; ++i) battle->System().Update(1.0f / 30.0f);
  });

  // The content whole again: the same system loads the level.
  fs::rename(kept, folder / (broken.removed != nullptr ? broken.removed : kWaves));
  log.clear();
  EXPECT_EQ(battle->LoadLevel(CDemoBattle::kDepotLevel, &log), 1);
  EXPECT_EQ(log.find("is refused"), std::string::npos) << log;
  EXPECT_NE(battle->State(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Depot, LevelContentErrorTest,
    ::testing::Values(
        SBrokenContent{"FightersActorMissing", "p_1st_player.actor",
                       "the fighter's actor file \"p_1st_player.actor\" is missing"},
        SBrokenContent{"MonstersActorMissing", "m_demo_melee.actor",
                       "the actor file \"m_demo_melee.actor\" of the monster 301 is missing"},
        SBrokenContent{"WaveNamesAnUnknownMonster", nullptr,
                       "\"Depot_Waves.txt\" names the monster 777, which \"Monsters.txt\" does not have"}),
    [](const ::testing::TestParamInfo<SBrokenContent>& info) { return std::string(info.param.name); });

}  // namespace
