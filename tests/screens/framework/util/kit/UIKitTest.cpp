/*
 * Runs the real CUIKit instead of the test bed's usual kit and checks that its answers agree with
 * the functions and objects behind it. Metrics are compared with the scale functions, fonts with
 * the shared language object, and pictures with the files in the fixture's folder or in the
 * bundle. The widget factories are checked by the concrete class they return. The kit, the debug
 * console, the resource root and the bundle path are global settings, so whatever a test replaces
 * is put back afterwards.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"

using namespace cocos2d;

namespace {

using screens_test::LineConsole;

class UIKitTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Comes after the base set-up, so that the real kit is the one in force while the test runs.
    SetUIKit(&m_realKit);
    IDebugConsole::Install(&m_console);
  }
  void TearDown() override {
    // The console is a member of this fixture and must be taken out before it is destroyed.
    IDebugConsole::Install(nullptr);
    ScreensTest::TearDown();
  }
  // m_folder belongs to the base class and is therefore already constructed when its path is read
  // here.
  CUIKit m_realKit{m_folder.path()};
  LineConsole m_console;
};

TEST_F(UIKitTest, MetricsFontsAndPicturesComeFromTheWindowLanguageAndFolder) {
  EXPECT_FLOAT_EQ(m_realKit.GetUIScale(), UIScaleOf(kWide, kHigh));
  EXPECT_FLOAT_EQ(m_realKit.GetTopBarHeight(), TopBarHeightOf(kWide, kHigh));
  GameBase_language* language = GameBase_language::GetInstance();
  // The kit counts fonts from 0 and the language object from 1, so 5 is compared with 6, and 0
  // with 1 below.
  EXPECT_FLOAT_EQ(m_realKit.GetFontSize(5), static_cast<float>(language->GetFontSize(6)));
  EXPECT_STREQ(m_realKit.GetFontName(0), language->GetFontName(1));
  EXPECT_EQ(m_realKit.CheckImageFile("frame", "GameUI_bg_shell.png"), "GameUI_bg_shell.png");
  Quietly([&] { EXPECT_EQ(m_realKit.CheckImageFile("frame", "nowhere.png"), kDefaultPictureName); });
  // A key without a text comes back as the key itself.
  EXPECT_EQ(m_realKit.GetUIText("NO_SUCH_KEY"), "NO_SUCH_KEY");
}

// As the shell runs: no folder of its own and no resource root, the
// pictures in the application's bundle.
TEST_F(UIKitTest, WithoutFolderOrResourceRootPicturesAreFoundInTheBundle) {
  CUIKit shellKit;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  // With the root gone and no folder given to the kit, only the bundle path set next can lead to
  // the picture.
  files->setResourceRoot(nullptr);
  CCFileUtils::setBundlePath(m_folder.path().c_str());
  EXPECT_EQ(shellKit.CheckImageFile("frame", "GameUI_bg_shell.png"), "GameUI_bg_shell.png");
  Quietly([&] { EXPECT_EQ(shellKit.CheckImageFile("frame", "nowhere.png"), kDefaultPictureName); });
  CCFileUtils::setBundlePath(nullptr);
  // The root is put back for the code that runs after this test.
  files->setResourceRoot(m_folder.path().c_str());
}

TEST_F(UIKitTest, ButtonsAreThePictureButtonsAndLaterWidgetsSayTheyAreNotThere) {
  EXPECT_NE(dynamic_cast<GameUI_customBtn*>(m_realKit.CreateCustomButton(
                "OK", "GameUI_components_normalBtn_0.png", nullptr, nullptr, nullptr, CCSize(80, 30), nullptr, 0)),
            nullptr);
  EXPECT_NE(dynamic_cast<GameUI_imgBtn*>(m_realKit.CreateImageButton("GameUI_components_normalBtn_0.png", nullptr,
                                                                     nullptr, nullptr, CCSize(30, 30))),
            nullptr);
  EXPECT_NE(dynamic_cast<GameUI_TextBox*>(m_realKit.CreateTextBox("name", "Helvetica", 12, false, CCSize(100, 20), 8)),
            nullptr);
  EXPECT_FALSE(m_realKit.IsTextBoxEditing(nullptr));
  m_realKit.OnPlayerBarMessageBoxResult(nullptr, 0, 0, 0);
  // The second call, with another result, must add no second line to the console.
  m_realKit.OnPlayerBarMessageBoxResult(nullptr, 1, 0, 0);
  EXPECT_EQ(m_console.lines, (std::vector<std::string>{"Waring: the player bar is not available yet\n"}))
      << "once";
}

}  // namespace
