// Cost of building one campaign chapter page (CCampaignPageBuilder::
// BuildChapterPage: groups, passed and open levels, the level rows and the
// icons with their pictures, labels and animations) on generated full-size
// tables of 40 groups and 300 levels, against the bare table reads of the
// same page (the groups, every level row the page looks at and the shown
// levels' picture names) in the same run. "ratio" is the build's multiple
// of the reads; "build_ms" stays under one 16 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCNode.h"
#include "platform/app/CSdlWindow.h"
#include "screens/lobby/campaign/CCampaignPageBuilder.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "tools/lib/CPictureWriter.h"
#include "tools/lib/CTableWriter.h"

using namespace cocos2d;

namespace {

constexpr int kGroups = 40;
// Shared out over 40 groups this gives 7 or 8 levels each. Their ids run from 1000 to 1299.
constexpr int kLevels = 300;
constexpr int kFirstLevel = 1000;
constexpr int kIconId = 7001;

// Gives the director a 960 x 640 frame, the size Build passes for its page, while the real window
// is only 64 x 64. It makes no GL context and still reports GL as ready, so the window has to be
// created before this view is set.
class CBenchView : public CCEGLViewProtocol {
 public:
  CBenchView() { setFrameSize(960, 640); }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {}
  void setIMEKeyboardState(bool) override {}
};

// Fixed answers keep every run on the same path: the random number is a constant 0, and the
// experience query returns false without writing to its out parameter.
class CBenchLevels : public ILevelQueryHost {
 public:
  int GetClientType() const override { return 1; }
  int GetInstalledLevelDataVersion() const override { return 3; }
  bool HasSaveFileSystem() const override { return true; }
  bool GetPlayerExperience(int64_t*) const override { return false; }
  bool IsMPCompetitionModeOpen(int) const override { return true; }
  int32_t Random() const override { return 0; }
};

class CPageRig {
 public:
  CPageRig() {
    char pattern[] = "/tmp/zorvo-pagebench-XXXXXX";
    // mkdtemp fills in the X characters in place, so the pattern must be a writable array. On
    // failure m_sFolder stays empty, and the destructor then has nothing to delete.
    if (mkdtemp(pattern) == nullptr) return;
    m_sFolder = pattern;
    m_window = platform::CSdlWindow::Create(64, 64, "CampaignPageBench");
    // The checks run left to right and stop at the first failure. Any early return leaves m_bReady
    // false and m_pCell null, which the destructor allows for.
    if (m_window == nullptr || !WritePictures() || !WriteTables()) return;
    CCFileUtils::sharedFileUtils()->setResourceRoot(m_sFolder.c_str());
    CCDirector::sharedDirector()->setOpenGLView(new CBenchView());
    // The campaign lobby plays online, on my online record.
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    m_Store.Init();
    m_Store.AddPlayerData(77, true);
    // Half the road passed: groups show levels in the middle of their series.
    for (int i = 0; i < kLevels; i += 2) m_Store.GetMyOnlinePlayerDataPtr()->SetLevelRecord(0, kFirstLevel + i, 3, 0);
    m_pBuilder = std::make_unique<CCampaignPageBuilder>(&m_Tables, &m_Levels, nullptr, nullptr, nullptr);
    m_pCell = CCNode::create();
    // create() returns an autoreleased node. Without this retain, the pool clear in Build would
    // free the cell after the first page.
    m_pCell->retain();
    m_bReady = true;
  }
  ~CPageRig() {
    // The cell and the builder let go of their nodes first, then the pool is drained. All of this
    // happens while m_window is still open, because members are destroyed only after this body.
    if (m_pCell != nullptr) m_pCell->release();
    m_pBuilder.reset();
    if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    // With an error code, remove_all reports a failed deletion through it instead of throwing out
    // of the destructor.
    std::error_code ignored;
    if (!m_sFolder.empty()) std::filesystem::remove_all(m_sFolder, ignored);
  }
  bool IsReady() const { return m_bReady; }

  void Build() {
    m_pBuilder->BuildChapterPage(m_pCell, CCSize(960, 640), 0, SCampaignSelection());
    // No director loop runs here to drain the pool, so autoreleased objects would pile up from one
    // iteration to the next. The drain falls inside the timed build.
    if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  }
  // The reads the page cannot do without, nothing decided or drawn: its
  // groups (every level row of them), then one level row and its picture
  // name per group.
  int ReadOnly() {
    // clear() keeps the vector's capacity, so later iterations do not pay again for growing the
    // outer list.
    m_Groups.clear();
    ListLevelGroups(&m_Tables, m_Levels, 1, &m_Groups);
    int found = 0;
    char picture[260];
    SLevelInfoDesc level;
    for (const SLevelGroupDesc& group : m_Groups) {
      // back() needs a group with at least one level; the generated groups hold 7 or 8. For the
      // first one, ids 1000 to 1006, it reads level 1006.
      found += FillLevelInfoDesc(&m_Tables, group.m_LevelIds.back(), &level) == 0 ? 1 : 0;
      found += MakeIconFilename(&m_Tables, picture, sizeof picture, level.m_nIconId) >= 0 ? 1 : 0;
    }
    // Each group adds at most 2. The sum exists so that the caller can consume it and the reads
    // are not optimised away.
    return found;
  }
  size_t Icons() const { return m_pBuilder->GetPageIcons(0).size(); }

 private:
  bool WritePicture(const std::string& name, const std::string& drawing) {
    tools::CPictureWriter writer;
    std::istringstream in(drawing);
    std::string error;
    return writer.Read(in, &error) && writer.WritePng(m_sFolder + "/" + name, &error);
  }
  bool WritePictures() {
    // The name matches the file and extension columns of the Icon.txt rows, so the two must change
    // together.
    bool ok = WritePicture("Level_bench.png", "size 64 32\nfill 200 120 0 255\n");
    for (const char* name : {"GameUI_bg_lobby_campaign_0.png", "GameUI_frame_normal_4.png",
                             "GameUI_frame_level_icon_split_line.png", "GameUI_frame_level_icon_split_line_2.png",
                             "GameUI_frame_level_icon_new.png"}) {
      ok = ok && WritePicture(name, "size 16 8\nfill 20 60 90 255\n");
    }
    for (int i = 1; i <= 7; ++i) {
      ok = ok && WritePicture("Level_Select_0" + std::to_string(i) + ".png", "size 16 8\nfill 250 200 0 255\n");
    }
    for (int i = 1; i <= 4; ++i) {
      ok = ok && WritePicture("Level_Unselected_0" + std::to_string(i) + ".png", "size 16 8\nfill 0 90 200 255\n");
    }
    return ok;
  }
  using Rows = std::vector<std::vector<std::string>>;
  // TTable is the reader class constructed on the written file. The && order matters: the table is
  // created only once its file was written successfully.
  template <class TTable>
  bool WriteTable(const char* name, const Rows& rows) {
    tools::CTableWriter writer;
    for (const auto& row : rows) writer.AddRow(row);
    const std::string path = m_sFolder + "/" + name;
    return writer.Write(path) && m_Tables.AddTable(name, new TTable(0, path.c_str(), nullptr)) == 1;
  }
  bool WriteTables() {
    Rows levels = {std::vector<std::string>(60, "Col")};
    levels[0][0] = "LevelID";
    // The extra pass at -1 writes a row with id 1 ahead of the real levels; the group and icon
    // tables begin with an id 1 row too.
    for (int i = -1; i < kLevels; ++i) {
      std::vector<std::string> row(60, "0");
      row[0] = std::to_string(i < 0 ? 1 : kFirstLevel + i);
      row[3] = "101";
      row[8] = std::to_string(kIconId);
      row[9] = i < 0 ? "0" : "1";
      // Chains the levels by id: 1000 gets -1, 1001 gets 1000, and 1299 gets 1298. The id 1 row
      // stays outside the chain.
      row[12] = i <= 0 ? "-1" : std::to_string(kFirstLevel + i - 1);
      row[24] = std::to_string(i * 10);
      for (int c = 54; c < 60; ++c) row[static_cast<size_t>(c)] = "1";
      levels.push_back(row);
    }
    // 26 columns leave room for the 10 fixed cells and up to 16 level ids; the generated rows use
    // 17 or 18.
    Rows groups = {std::vector<std::string>(26, "Col")};
    groups[0][0] = "GroupID";
    groups.push_back({"1", "default", "0", "-1", "-1", "0.5", "0.5", "0", "0", "0"});
    int next = 0;
    for (int g = 0; g < kGroups; ++g) {
      // Dividing what is left by the groups left spreads the remainder: groups 0 to 19 get 7
      // levels (140) and groups 20 to 39 get 8 (160). The last group divides by 1, so no level is
      // left over.
      const int count = (kLevels - next) / (kGroups - g);
      // The two fractions lay the groups out in 8 columns and 5 rows. g / 8 is meant as integer
      // division: g = 39 is column 7, row 4, giving 0.95 and 0.9.
      std::vector<std::string> row = {std::to_string(10 + g), "g", "1", "0", "0",
                                      std::to_string(0.05 + 0.9 * (g % 8) / 7.0),
                                      std::to_string(0.1 + 0.8 * (g / 8) / 4.0), std::to_string(g % 3), "0",
                                      std::to_string(count)};
      for (int i = 0; i < count; ++i) row.push_back(std::to_string(kFirstLevel + next + i));
      next += count;
      groups.push_back(row);
    }
    // Both rows name the same picture, so one file serves every level.
    Rows icons = {{"IconID", "Note", "File", "Ext", "Atlas"},
                                                   {"1", "unknown", "Level_bench", "png", "icons"},
                                                   {std::to_string(kIconId), "bench", "Level_bench", "png", "icons"}};
    return WriteTable<CExcelLevel>("LevelTable.txt", levels) &&
           WriteTable<CExcelLevelGroup>("LevelGroup.txt", groups) && WriteTable<CExcelIcon>("Icon.txt", icons);
  }

  // Set as the last step of the constructor, so true means the whole fixture was made.
  bool m_bReady = false;
  std::string m_sFolder;
  std::unique_ptr<platform::CSdlWindow> m_window;
  // The builder keeps working on pointers to this and m_Levels, so both are declared before it and
  // outlive it.
  CTableMng m_Tables;
  CBenchLevels m_Levels;
  CWebSaveSystem m_Store;
  std::unique_ptr<CCampaignPageBuilder> m_pBuilder;
  CCNode* m_pCell = nullptr;
  std::vector<SLevelGroupDesc> m_Groups;
};

// The build and the reads alternately, so that both see the same machine.
void BM_ChapterPageOverTableReads(benchmark::State& state) {
  // Made outside the timed loop, so writing the fixture is not measured. The library may call this
  // function several times while choosing an iteration count, and each call gets a new rig and
  // folder.
  CPageRig rig;
  if (!rig.IsReady()) {
    state.SkipWithError("no GL window or no fixture");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double build = 0;
  double reads = 0;
  // The library's own time per iteration covers the build and the reads together; only the
  // counters below separate them.
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    rig.Build();
    const Clock::time_point middle = Clock::now();
    benchmark::DoNotOptimize(rig.ReadOnly());
    const Clock::time_point end = Clock::now();
    build += std::chrono::duration<double>(middle - start).count();
    reads += std::chrono::duration<double>(end - middle).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["icons"] = static_cast<double>(rig.Icons());
  // Seconds summed over all iterations become mean milliseconds: 0.5 s over 100 iterations is 5
  // ms.
  state.counters["build_ms"] = build * 1e3 / runs;
  state.counters["reads_ms"] = reads * 1e3 / runs;
  // A ratio of the two totals, not a mean of per-iteration ratios, so one very short read cannot
  // dominate it. The guard avoids dividing by zero.
  state.counters["ratio"] = reads > 0 ? build / reads : 0.0;
}
BENCHMARK(BM_ChapterPageOverTableReads)->Unit(benchmark::kMillisecond);

}  // namespace
