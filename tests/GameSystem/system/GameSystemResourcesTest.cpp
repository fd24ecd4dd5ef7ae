/*
 * Runs LoadResourceFromPath on the demo content, or on a copy with one file missing, and checks
 * which state the game system ends up in. A full load returns 1, starts the game and writes the
 * option file; a missing formula or device file returns 0 and leaves the game stopped. The last
 * test loads no content folder: it writes a small render flow of its own and calls the stage
 * callbacks by hand. The fixture's SetUp has already made and initialised m_system by the time a
 * test body runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/render/VoRenderStage.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

namespace fs = std::filesystem;

class GameSystemResourcesTest : public GameSystemTest {
 protected:
  // The result starts at -1, so a load that never assigns it cannot pass for the 0 of a failure or
  // the 1 of a success.
  int Load(const std::string& root) {
    int result = -1;
    Quietly([&] { result = m_system->LoadResourceFromPath(root.c_str()); });
    return result;
  }

  // The demo content without the named file.
  std::string ContentWithout(const std::string& missing) {
    // Copies the top level only; subfolders are skipped along with the missing file. copy_file
    // throws when the target exists, so a test can call this once per m_content folder.
    for (const auto& entry : fs::directory_iterator(ZORVO_CONTENT_DIR)) {
      if (entry.path().filename() == missing || !entry.is_regular_file()) continue;
      fs::copy_file(entry.path(), m_content / entry.path().filename().string());
    }
    return m_content.path();
  }

  void WriteScrambled(const std::string& path, const std::string& text) {
    tools::CResourceScrambler::WriteScrambledFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

  TempFolder m_content{"content"};
};

TEST_F(GameSystemResourcesTest, TheDemoContentLoadsAndStartsTheGame) {
  ASSERT_EQ(Load(ZORVO_CONTENT_DIR), 1);
  EXPECT_EQ(m_system->IsRunning(), 1);
  // The option file appears with a successful load; the test without Formula.xml checks that a
  // failed one leaves no such file.
  EXPECT_TRUE(fs::exists(m_save / "Zorvo_option.bin"));
  EXPECT_EQ(m_system->GetSaveFileSystem()->IsLoaded(), 1);

  // 960 x 640: the screen factor is 1.2.
  const SDevParams* device = m_system->GetDevParams();
  ASSERT_NE(device, nullptr);
  EXPECT_FLOAT_EQ(device->spriteScale, 1.2f);
  EXPECT_FLOAT_EQ(m_system->GetUICfgSystem()->m_Operation.f_MoveUI_BigRadius, 108.0f);

  CTableMng* tables = m_system->GetTableMng();
  for (const char* name : {"Armor.txt", "LevelGroup.txt", "ComboStrike.txt", "QuestMain.txt", "QuestDaily.txt",
                           "TaskObject.txt", "Level_accomplished_condition.txt", "vip.txt", "Luck.txt",
                           "MerchandiseGroup.txt", "Trap.txt", "en_US"}) {
    SCOPED_TRACE(name);
    // The assert leaves the test on a missing table, before the next line would use the null
    // pointer.
    ASSERT_NE(tables->GetTable(name), nullptr);
    EXPECT_GT(tables->GetTable(name)->GetRowCount(), 2);
  }
}

TEST_F(GameSystemResourcesTest, WithoutTheFormulaFileTheGameDoesNotStart) {
  const std::string root = ContentWithout("Formula.xml");
  EXPECT_EQ(Load(root), 0);
  EXPECT_TRUE(ConsoleHas("Error! CGameSystem::LoadResourceFromPath(" + root +
                         ") LoadConfig(CFG_FILE_FORMULA) failed!"));
  EXPECT_EQ(m_system->IsRunning(), 0);
  EXPECT_FALSE(fs::exists(m_save / "Zorvo_option.bin"));

  // After the failed load the system has to behave like one that was never started, even with a
  // battle state entered and the system resumed.
  ExpectOnlyTheClockRuns();
}

TEST_F(GameSystemResourcesTest, AMissingDeviceRecordFailsTheHudParameters) {
  const std::string root = ContentWithout("DeviceSetting.xml");
  std::string log;
  int result = -1;
  // The two messages go to different places: the device error to the output that Quietly captures
  // and returns, the load failure to the recording console. Each is searched where it arrives.
  log = Quietly([&] { result = m_system->LoadResourceFromPath(root.c_str()); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(log.find("Error! GetDeivceInfo() = NULL"), std::string::npos);
  EXPECT_TRUE(ConsoleHas("CGameSystemBase::LoadResourceFromPath() failed!"));
  EXPECT_EQ(m_system->IsRunning(), 0);
}

TEST_F(GameSystemResourcesTest, EveryDeviceClassHasARecord) {
  ASSERT_EQ(Load(ZORVO_CONTENT_DIR), 1);
  // The names whose hashes the shell picks by screen size.
  const char* const names[] = {"iPhone3GS",        "iPhone4",          "iPhone5",         "iPad1",
                               "iPadNew",          "Android_800x480",  "Android_854x480", "Android_960x540",
                               "Android_1280x720", "Android_1366x720", "Android_1280x800", "Android_1024x768",
                               "ANDROID_1920x1080"};
  // The count and the lookups work together: the 13 names must all be found, and the count of 13
  // leaves no room for further records. A new device class needs a record in the content, a name
  // in the list and a higher count here.
  EXPECT_EQ(m_system->GetDeviceSettings().GetCount(), 13);
  for (const char* name : names) {
    EXPECT_NE(m_system->GetDeviceSettings().Find(Engine::HashName(name)), nullptr) << name;
  }
}

TEST_F(GameSystemResourcesTest, Stage2OfTheQualitySolutionsWidensTheViewWhileItDraws) {
  InstallAll();
  // Only Medium has a stage2. Low holds a stage1, which shows that the installer leaves other
  // stages without a callback.
  WriteScrambled(m_content / "RenderFlow.xml",
                 "<RenderFlow>"
                 "<Solution name=\"Low\"><RenderStage name=\"stage1\" type=\"SCENE\" /></Solution>"
                 "<Solution name=\"Medium\"><RenderStage name=\"stage2\" type=\"SCENE\" /></Solution>"
                 "</RenderFlow>");
  Engine::CRenderFlow* flow = Engine::GetEngine()->GetRenderFlow();
  ASSERT_NE(flow, nullptr);
  Quietly([&] { ASSERT_EQ(flow->LoadFromFile((m_content / "RenderFlow.xml").c_str()), 1); });
  // Runs after the flow is loaded, because the callbacks are attached to stages that exist by
  // then.
  m_system->InstallStage2ViewCallbacks();
  Engine::CRenderStage* low = flow->GetSolution("Low")->GetStage("stage1");
  Engine::CRenderStage* medium = flow->GetSolution("Medium")->GetStage("stage2");
  EXPECT_EQ(low->GetPreRenderCallback(), nullptr);
  ASSERT_NE(medium->GetPreRenderCallback(), nullptr);
  ASSERT_NE(medium->GetPostRenderCallback(), nullptr);

  Engine::CCamera3D camera;
  // The aspect of 1.5 matches the 960 x 640 screen. The starting view of 50 and near plane of 1
  // are the values that the later checks compare with.
  camera.SetPerspective(50.0f, 1.5f, 1.0f, 100.0f);
  m_battle.m_pCamera = &camera;
  medium->GetPreRenderCallback()(medium);  // no local player: nothing
  EXPECT_FLOAT_EQ(camera.GetFov(), 50.0f);

  m_battle.m_bLocalPlayer = true;
  m_battle.m_fFovX = 90.0f;
  medium->GetPreRenderCallback()(medium);
  // 2 atan(tan(45 degrees) x 640 / 960).
  EXPECT_NEAR(camera.GetFov(), 67.3801f, 1e-3);
  EXPECT_FLOAT_EQ(camera.GetNear(), 0.01f);
  // The post-render callback puts back the view of 50 saved before the draw. The near plane is not
  // restored: it began at 1 and stays at 0.01.
  medium->GetPostRenderCallback()(medium);
  EXPECT_FLOAT_EQ(camera.GetFov(), 50.0f);
  EXPECT_FLOAT_EQ(camera.GetNear(), 0.01f);
}

}  // namespace
