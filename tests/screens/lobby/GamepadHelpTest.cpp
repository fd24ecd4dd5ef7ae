// The controller help through the lobby's screen registry: its captions
// sit on the controller picture at every content scale, the picture shows
// in the panel's centre, and each entry into the scene is reported once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_GamePad.h"
#include "screens/lobby/LobbyScreens.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace screens_test {
namespace gamepad_help_test {

using cocos2d::CCDirector;
using cocos2d::CCPoint;
using Help = CGameUI_Dialog_GamePad;

// The content's controller picture paints its body in this colour.
constexpr int kControllerTeal[3] = {52, 128, 140};

class GamepadHelpTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    const char* picture = "GameUI_frame_gamepad_intro.png";
    std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    m_pKeptReporting = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_Events;
    RegisterLobbyScreens();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    ClearScreenBuilders();
    g_GameNeighbours.reporting = m_pKeptReporting;
  }
  // The help as the player bar and the main menu open it: pushed by name.
  Help* OpenHelp() {
    if (!PushScreen(kScreenGamepadHelp, SScreenArgs(), 0.5f)) return nullptr;
    Run(0.8);
    return RunningLayer<Help>();
  }
  int Reports() const {
    int count = 0;
    for (const std::string& line : m_Events.m_Lines) count += line == "ui_gamepad|" ? 1 : 0;
    return count;
  }

  CEventLog m_Events;
  IGameReporting* m_pKeptReporting = nullptr;
};

TEST_F(GamepadHelpTest, CaptionsAreChildrenOfThePictureAtTheTablePlacesAtContentScalesOneAndTwo) {
  m_kit->texts["GAME_UI_GAMEPAD_LAB_MOVE"] = "Move";
  m_kit->texts["GAMEU_GAMEPAD_LAB_CHOOSE_SCENE_DOWN"] = "Grenade";
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    CCDirector::sharedDirector()->setContentScaleFactor(factor);
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    Help* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    cocos2d::CCSprite* picture = help->GetPicture();
    ASSERT_NE(picture, nullptr);
    // The file's 462 x 390 pixels are the table's frame.
    EXPECT_FLOAT_EQ(picture->getContentSize().width, Help::kPictureWide / factor);
    EXPECT_FLOAT_EQ(picture->getContentSize().height, Help::kPictureHigh / factor);
    const std::vector<cocos2d::CCLabelTTF*> captions = shell_test::ChildrenOfKind<cocos2d::CCLabelTTF>(picture);
    ASSERT_EQ(captions.size(), static_cast<size_t>(Help::kCaptionCount));
    for (int i = 0; i < Help::kCaptionCount; ++i) {
      const Help::SCaption& expected = Help::kCaptions[i];
      SCOPED_TRACE(expected.key);
      cocos2d::CCLabelTTF* caption = captions[i];
      EXPECT_EQ(caption->getString(), m_kit->GetUIText(expected.key));
      EXPECT_EQ(caption->getZOrder(), 1);
      EXPECT_FLOAT_EQ(caption->getPosition().x, expected.x / factor);
      EXPECT_FLOAT_EQ(caption->getPosition().y, expected.y / factor);
      EXPECT_FLOAT_EQ(caption->getAnchorPoint().x, expected.anchorX);
      EXPECT_FLOAT_EQ(caption->getAnchorPoint().y, expected.anchorY);
    }
    // On the window the captions keep their place against the drawn picture:
    // "Move" ends 4 units left of its edge at 57 % of its height, "Grenade"
    // hangs 4 units below it at 34 % of its width.
    const CCPoint origin = picture->convertToWorldSpace(CCPoint(0, 0));
    const CCPoint corner = picture->convertToWorldSpace(
        CCPoint(picture->getContentSize().width, picture->getContentSize().height));
    const float unitX = (corner.x - origin.x) / Help::kPictureWide;
    const float unitY = (corner.y - origin.y) / Help::kPictureHigh;
    const CCPoint move = captions[0]->convertToWorldSpace(CCPoint(captions[0]->getContentSize().width, 0));
    EXPECT_NEAR(move.x, origin.x - 4 * unitX, 0.01f);
    const CCPoint down = captions[12]->convertToWorldSpace(
        CCPoint(captions[12]->getContentSize().width / 2, captions[12]->getContentSize().height));
    EXPECT_NEAR(down.x, origin.x + (0.34f * Help::kPictureWide - 4) * unitX, 0.01f);
    EXPECT_NEAR(down.y, origin.y - 4 * unitY, 0.01f);
    // The picture fills 462 x 390 design points at the UI scale.
    EXPECT_NEAR(corner.x - origin.x, Help::kPictureWide * m_kit->GetUIScale(), 0.01f);
    CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(GamepadHelpTest, ThePictureShowsInThePanelsCentreAndEachEntryIsReportedOnce) {
  DrawWholeFrames();
  Help* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(Reports(), 1);
  const CCPoint centre = MiddleOf(help->GetContentLayer());
  const SPixel pixel = Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_NEAR(pixel.r, kControllerTeal[0], 6);
  EXPECT_NEAR(pixel.g, kControllerTeal[1], 6);
  EXPECT_NEAR(pixel.b, kControllerTeal[2], 6);
  for (const std::string& missing : m_kit->missing) EXPECT_NE(missing, "GameUI_frame_gamepad_intro.png");

  // A screen pushed over the help and popped: the scene is entered again.
  CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
  Run(0.1);
  EXPECT_EQ(Reports(), 1);
  CCDirector::sharedDirector()->popScene();
  Run(0.1);
  EXPECT_EQ(Reports(), 2);
  EXPECT_EQ(RunningLayer<Help>(), help);
}

}  // namespace gamepad_help_test
}  // namespace screens_test
