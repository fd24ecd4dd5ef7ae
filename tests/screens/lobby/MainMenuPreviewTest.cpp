// The main menu's 3D preview: the 3D view drawn through the borrowed
// post-processing node and read back, the fighter turned by a drag and by
// the controller, the look buttons and keys, the statistics panel's width
// beside it, and the player bar's keys under the left trigger.
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/VirtualGamepad.h"

namespace main_menu_preview_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// The colour the 3D pass clears to; no picture of the menu has it.
constexpr unsigned char kThreeDClear[3] = {12, 140, 99};

// Takes the place of the 3D pass: it ignores the time and the flag and fills the target with one
// known colour. OpenGL takes channels from 0 to 1, so 140 is passed as 140 / 255, about 0.549. A
// read pixel within 1 of kThreeDClear then shows that the 3D view reached the window.
void ClearToThreeDColour(float, int) {
  glClearColor(kThreeDClear[0] / 255.0f, kThreeDClear[1] / 255.0f, kThreeDClear[2] / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The game system's preview as the menu meets it: the calls, and the sum of the turns.
class CPreviewRecorder : public IPlayerPreview {
 public:
  // This and the next three calls leave no trace, so the expected lists hold nothing but openings
  // and looks.
  void Restart() override {}
  void Update(float) override {}
  void Render3D(float, int) override {}
  void Close() override {}
  void Open() override { calls.push_back("open"); }
  void ShowPlayer(int teamSkin, int weaponSelector) override {
    // Look 1 with weapon choice 0 is noted as "show 1 0".
    calls.push_back("show " + std::to_string(teamSkin) + " " + std::to_string(weaponSelector));
  }
  // Turns are summed, so a test checks the whole angle however many frames it was spread over.
  void Rotate(float angle) override { turned += angle; }
  std::vector<std::string> calls;
  float turned = 0.0f;
};

// What a fixture chooses before SetUp: the window's size, whether the settings allow the preview
// and whether a virtual controller is attached.
struct SPreviewBedShape {
  int wide;
  int high;
  bool preview;
  bool controller;
};

// Common ground of the preview tests. SetUp puts m_Preview among the game's neighbours and the
// clearing hook into the director, so the menu's calls can be read from the recorder and its 3D
// view from the window. Settings and neighbours are global, so copies are kept and put back in
// TearDown.
class MainMenuPreviewBed : public screens_test::ScreensTest {
 protected:
  explicit MainMenuPreviewBed(const SPreviewBedShape& shape) : m_Shape(shape) {
    m_wide = shape.wide;
    m_high = shape.high;
  }
  void SetUp() override {
    if (m_Shape.controller) {
      // The input service starts before the pad is attached, and the poll after that lets it
      // notice the pad before the menu exists.
      ASSERT_TRUE(platform::CGameControllerInput::Shared().Start());
      std::string error;
      ASSERT_TRUE(m_pad.Attach(&error)) << error;
      platform::CGameControllerInput::Shared().Poll();
    }
    ScreensTest::SetUp();
    m_KeptSettings = g_GameSettings;
    g_GameSettings.b_3DRoleMainmenuEable = m_Shape.preview ? 1 : 0;
    // Fixed factors that the expected angles rest on: 2.5 for a drag across the whole touch area,
    // 4 radians a second for the controller.
    g_GameSettings.f_3DRoleMainmenuTurnAngleFactor = 2.5f;
    g_GameSettings.f_3DRole_TurnSpeedFactor_GamePad = 4.0f;
    m_KeptNeighbours = g_GameNeighbours;
    // Points into the fixture, so the kept neighbours must be back before the fixture is
    // destroyed.
    g_GameNeighbours.preview = &m_Preview;
    SetMenuNeighbours(&m_Bar);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    // A step before the one from which the news opens, so no dialog covers the menu.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(33);
    CCDirector* director = CCDirector::sharedDirector();
    director->createPostProcessing(1.0f);
    // The node exists but is switched off, so finding it on later shows that the menu did it.
    director->setPostProcessingEnabled(false);
    director->setRender3DHook(&ClearToThreeDColour);
  }
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    // The base is torn down first, while the hook, the preview and the menu bar that the menu
    // works with are still set.
    ScreensTest::TearDown();
    director->setRender3DHook(nullptr);
    director->setPostProcessingEnabled(false);
    // The player bar is shared by the whole process, so one made by the trigger test would
    // otherwise stay for the next test.
    GameUI_playerBar::PurgeSharedPlayerBar();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameNeighbours = m_KeptNeighbours;
    g_GameSettings = m_KeptSettings;
    // Only a bed that started the input stops it, in the reverse order: pad first, then service.
    if (m_Shape.controller) {
      m_pad.Detach();
      platform::CGameControllerInput::Shared().Stop();
    }
  }

  // Builds the menu directly, not through a registered screen builder, so these tests register
  // none. Gives null when the menu cannot be created.
  CGameUI_Scene_Mainmenu_Chart* ShowMainMenu() {
    CGameUI_Scene_Mainmenu_Chart* menu = CGameUI_Scene_Mainmenu_Chart::create();
    if (menu == nullptr) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(menu);
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return menu;
  }
  // Adds a frame to the base fixture's tap, so the menu has run once more before the test looks.
  void TapNode(cocos2d::CCNode* node) {
    ScreensTest::TapNode(node);
    Frame(1.0 / 60);
  }
  void Poll() { platform::CGameControllerInput::Shared().Poll(); }

  SPreviewBedShape m_Shape;
  VirtualGamepad m_pad;
  CPreviewRecorder m_Preview;
  screens_test::CTestMenuNeighbours m_Bar;
  SGameSettings m_KeptSettings;
  SGameNeighbours m_KeptNeighbours;
};

class MainMenuPreviewTest : public MainMenuPreviewBed {
 protected:
  MainMenuPreviewTest() : MainMenuPreviewBed({960, 640, true, false}) {}
};

TEST_F(MainMenuPreviewTest, TheThreeDViewShowsUnderTheMenuThroughTheBorrowedPostProcessingNode) {
  DrawWholeFrames();
  // A battle left its flash and grey on the node.
  cocos2d::CCPostProcessing* post = CCDirector::sharedDirector()->getPostProcessing();
  ASSERT_NE(post, nullptr);
  post->setAddColor(cocos2d::ccc3(255, 0, 0));
  post->setAddColorAlpha(1.0f);
  post->setGrayAlpha(0.7f);
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(CCDirector::sharedDirector()->isPostProcessingEnabled());
  // Opening comes before the first look, and it happens once.
  EXPECT_EQ(m_Preview.calls, (std::vector<std::string>{"open", "show 1 0"})) << "the blue look, weapon choice 0";
  // The director's node is borrowed: while the menu runs it is the menu's child, at the order that
  // keeps it under the menu's own parts.
  EXPECT_EQ(post->getParent(), menu);
  EXPECT_EQ(post->getZOrder(), 0);
  EXPECT_TRUE(post->isGradingNeutral());
  EXPECT_FLOAT_EQ(post->getLuminance(), 0.0f);
  cocos2d::CCNode* backdrop = menu->GetContentLayer()->getChildByTag(GameUI_normalScene::kBackdropTag);
  ASSERT_NE(backdrop, nullptr);
  // The backdrop picture would hide the 3D view, so it has to be off.
  EXPECT_FALSE(backdrop->isVisible());
  // Off the fighter (the double draws none) the touch area shows the 3D pass's clear colour.
  GameUI_control* area = menu->GetPreviewTouchArea();
  ASSERT_NE(area, nullptr);
  const cocos2d::CCPoint middle = MiddleOf(area);
  const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  // One step of tolerance covers the rounding between bytes and floats.
  EXPECT_NEAR(pixel.r, kThreeDClear[0], 1) << pixel;
  EXPECT_NEAR(pixel.g, kThreeDClear[1], 1) << pixel;
  EXPECT_NEAR(pixel.b, kThreeDClear[2], 1) << pixel;

  // Leaving switches post-processing off.
  CCDirector::sharedDirector()->replaceScene(CCScene::create());
  Run(0.2);
  EXPECT_FALSE(CCDirector::sharedDirector()->isPostProcessingEnabled());
}

TEST_F(MainMenuPreviewTest, ADragAcrossTheTouchAreasWidthTurnsTheFighterByTheFactor) {
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  GameUI_control* area = menu->GetPreviewTouchArea();
  ASSERT_NE(area, nullptr);
  const float width = area->getContentSize().width;
  // Middle of the left edge in world points, the start from which the drags are measured.
  const cocos2d::CCPoint left = area->convertToWorldSpace(cocos2d::CCPoint(0, area->getContentSize().height / 2));
  // The drag stays one point inside each edge, so the area must be much wider than those two
  // points.
  ASSERT_GT(width, 100.0f);
  // From edge to edge (a point inside each) in four moves, a frame after each: every movement turns once.
  const float across = width - 2;
  Touch(0, left.x + 1, left.y);
  Frame(1.0 / 60);
  for (int step = 1; step <= 4; ++step) {
    // Each move adds a quarter of the way, so the four turns together make up the whole drag.
    Touch(1, left.x + 1 + across * step / 4, left.y);
    Frame(1.0 / 60);
  }
  // The turn is the factor times the share of the width covered: in an area 402 points wide, 400
  // points give 2.5 * 400 / 402, about 2.49.
  const float turn = 2.5f * across / width;
  EXPECT_NEAR(m_Preview.turned, turn, 1e-3f);
  // A finger that stops or lifts turns nothing more.
  Run(0.2);
  Touch(2, left.x + 1 + across, left.y);
  Run(0.2);
  EXPECT_NEAR(m_Preview.turned, turn, 1e-3f);
  // Back by half the width: half the factor the other way.
  m_Preview.turned = 0.0f;
  Touch(0, left.x + width * 0.75f, left.y);
  // From three quarters to one quarter is -0.5 of the width, and -0.5 * 2.5 gives the -1.25
  // expected.
  Touch(1, left.x + width * 0.25f, left.y);
  Frame(1.0 / 60);
  Touch(2, left.x + width * 0.25f, left.y);
  EXPECT_NEAR(m_Preview.turned, -1.25f, 1e-3f);
}

TEST_F(MainMenuPreviewTest, TheRedLookIsKeptOnReturnAndTheKeysSwitchTheLook) {
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  cocos2d::extension::CCControl* blue = menu->GetLookButton(CGameUI_Scene_Mainmenu_Chart::kBlueTeamTag);
  cocos2d::extension::CCControl* red = menu->GetLookButton(CGameUI_Scene_Mainmenu_Chart::kRedTeamTag);
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_TRUE(blue->isSelected());
  EXPECT_FALSE(red->isSelected());
  // Drops the calls of the menu's opening, so the tap's own call stands alone.
  m_Preview.calls.clear();
  TapNode(red);
  EXPECT_EQ(menu->GetPreviewTeam(), CGameUI_Scene_Mainmenu_Chart::kRedTeamLook);
  EXPECT_TRUE(red->isSelected());
  EXPECT_FALSE(blue->isSelected());
  // The red look is number 0 for the preview and the blue one number 1.
  EXPECT_EQ(m_Preview.calls, (std::vector<std::string>{"show 0 0"}));

  // A pushed screen and back: the fighter comes back in the red look.
  CCDirector::sharedDirector()->pushScene(CCScene::create());
  Run(0.2);
  CCDirector::sharedDirector()->popScene();
  Run(0.2);
  // The first entry is still the tap's. Coming back adds an opening and the look chosen before,
  // not the blue one the menu starts with.
  EXPECT_EQ(m_Preview.calls, (std::vector<std::string>{"show 0 0", "open", "show 0 0"}));
  EXPECT_TRUE(red->isSelected());
  m_Preview.calls.clear();
  TapNode(red);
  EXPECT_TRUE(m_Preview.calls.empty()) << "the current look again changes nothing";
  EXPECT_TRUE(red->isSelected());

  // Up is the blue look, down the red one, each with the click.
  m_kit->sounds.clear();
  KeyDown(9002);
  KeyUp(9002);
  EXPECT_EQ(menu->GetPreviewTeam(), CGameUI_Scene_Mainmenu_Chart::kBlueTeamLook);
  EXPECT_TRUE(blue->isSelected());
  KeyDown(9006);
  KeyUp(9006);
  EXPECT_EQ(menu->GetPreviewTeam(), CGameUI_Scene_Mainmenu_Chart::kRedTeamLook);
  // One call per key press; the releases add nothing.
  EXPECT_EQ(m_Preview.calls, (std::vector<std::string>{"show 1 0", "show 0 0"}));
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg", "ui_click.ogg"}));
}

// A window, whether the preview is allowed, and the panel width expected there.
struct SPanelCase {
  int wide;
  int high;
  bool preview;
  float width;  // points at scale 1
};

class MainMenuPanelWidthTest : public MainMenuPreviewBed, public ::testing::WithParamInterface<SPanelCase> {
 protected:
  MainMenuPanelWidthTest() : MainMenuPreviewBed({GetParam().wide, GetParam().high, GetParam().preview, false}) {}
};

TEST_P(MainMenuPanelWidthTest, ThePanelStandsRightOfThePreviewOrCentredWithoutIt) {
  const SPanelCase& c = GetParam();
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  const float s = GetUIScale();
  const cocos2d::CCSize content = menu->GetContentLayer()->getContentSize();
  cocos2d::CCLayer* panel = menu->GetStatsPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->getContentSize().width, c.width * s);
  if (c.preview) {
    // The panel ends 10 units before the right edge. With content 960 wide at scale 1 and a panel
    // of 480 it starts at 470, and the touch area takes 960 - 480 - 30 = 450.
    EXPECT_FLOAT_EQ(panel->getPositionX(), content.width - c.width * s - 10 * s);
    ASSERT_NE(menu->GetPreviewTouchArea(), nullptr);
    EXPECT_FLOAT_EQ(menu->GetPreviewTouchArea()->getContentSize().width, content.width - c.width * s - 30 * s);
  } else {
    // 280 is half of the 560 units the panel has without the preview, which centres it.
    EXPECT_FLOAT_EQ(panel->getPositionX(), content.width / 2 - 280 * s);
    EXPECT_EQ(menu->GetPreviewTouchArea(), nullptr);
    EXPECT_EQ(menu->GetLookButton(CGameUI_Scene_Mainmenu_Chart::kBlueTeamTag), nullptr);
    // Switched off in the settings, the preview is not even opened, and the post-processing node
    // stays without a parent.
    EXPECT_TRUE(m_Preview.calls.empty());
    EXPECT_EQ(CCDirector::sharedDirector()->getPostProcessing()->getParent(), nullptr);
  }
}

// With the preview the panel is 420 wide at 1024x768 and 480 in the two other windows; without it,
// 560 in both windows listed.
const SPanelCase kPanelCases[] = {
    {1024, 768, true, 420}, {960, 640, true, 480}, {1136, 640, true, 480},
    {1024, 768, false, 560}, {960, 640, false, 560},
};

INSTANTIATE_TEST_SUITE_P(WindowsAndPreview, MainMenuPanelWidthTest, ::testing::ValuesIn(kPanelCases),
                         [](const ::testing::TestParamInfo<SPanelCase>& info) {
                           // Gives names such as 1024x768WithPreview; GoogleTest accepts only
                           // letters, digits and underscores here, and each name must be unique.
                           return std::to_string(info.param.wide) + "x" + std::to_string(info.param.high) +
                                  (info.param.preview ? "WithPreview" : "WithoutPreview");
                         });

class MainMenuPreviewGamepadTest : public MainMenuPreviewBed {
 protected:
  MainMenuPreviewGamepadTest() : MainMenuPreviewBed({960, 640, true, true}) {}
};

TEST_F(MainMenuPreviewGamepadTest, TheDpadAndTheStickOutsideItsDeadZoneTurnTheFighter) {
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  // Read from the options, so the case inside the dead zone stays inside it whatever the setting
  // is.
  const float deadZone = g_GameOption.m_fMoveStickDeadZone;
  // One input per case. The direction is the share of full speed: -1 or 1 for the D-pad, 0 within
  // the dead zone, and the stick's own value outside it.
  const struct {
    int button;  // -1: the stick
    float stick;
    float direction;
  } cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, -1},
               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 1},
               {-1, deadZone * 0.5f, 0},
               {-1, -0.6f, -0.6f}};
  for (const auto& c : cases) {
    if (c.button >= 0) m_pad.SetButton(c.button, true);
    if (c.button < 0) m_pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.stick);
    Poll();
    // Zeroed after the poll and before the frames, so just this case's turning is summed. For the
    // stick at -0.6 that is -0.6 * 4 * 0.5 = -1.2 radians.
    m_Preview.turned = 0.0f;
    Run(0.5);
    // Thirty frames of 1/60 s at 4 radians a second.
    EXPECT_NEAR(m_Preview.turned, c.direction * 4.0f * 0.5f, 0.01f) << c.button << " " << c.stick;
    if (c.button >= 0) m_pad.SetButton(c.button, false);
    m_pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    // The release has to be polled and a frame run, or the input would still be held when the next
    // case starts.
    Poll();
    Frame(1.0 / 60);
  }
}

class MainMenuTriggerTest : public MainMenuPreviewBed {
 protected:
  MainMenuTriggerTest() : MainMenuPreviewBed({960, 640, true, true}) {}
  // How many of the hints show.
  static int Shown(const std::vector<cocos2d::CCNode*>& hints) {
    int shown = 0;
    // A hint that was not made counts as not shown, so the list may hold null entries.
    for (cocos2d::CCNode* hint : hints) shown += hint != nullptr && hint->isVisible() ? 1 : 0;
    return shown;
  }
};

TEST_F(MainMenuTriggerTest, HoldingTheLeftTriggerSwitchesTheBarsKeysOffAndTheLookHintsAway) {
  // The real bar behind the menu frame.
  CLobbyMenuNeighbours::Install();
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  // Showing the menu must have created the shared bar through the neighbours installed above.
  ASSERT_TRUE(GameUI_playerBar::IsCreated());
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  EXPECT_TRUE(bar->AreKeysActive());
  // The next button's and the two look buttons' hints.
  EXPECT_EQ(Shown(menu->GetPlainKeyHints()), 3);
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  // The poll takes in the trigger's new position, and the frame after it lets the menu and the bar
  // act on it.
  Poll();
  Frame(1.0 / 60);
  EXPECT_FALSE(bar->AreKeysActive());
  EXPECT_EQ(Shown(menu->GetPlainKeyHints()), 0);
  // Down under the trigger is no look key.
  KeyDown(9006);
  KeyUp(9006);
  // Without the trigger this key would choose the red look, so still being blue shows that the
  // press was ignored.
  EXPECT_EQ(menu->GetPreviewTeam(), CGameUI_Scene_Mainmenu_Chart::kBlueTeamLook);
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  Poll();
  Frame(1.0 / 60);
  // Letting go brings back the bar's keys and all three hints, so the switch lasts no longer than
  // the hold.
  EXPECT_TRUE(bar->AreKeysActive());
  EXPECT_EQ(Shown(menu->GetPlainKeyHints()), 3);
}

}  // namespace main_menu_preview_test
