// The controller's key pictures as the running game's UI kit makes them,
// from the built content: nothing without a controller unless forced, the
// code's picture at the size, anchor and place asked for, the label beside
// it, and the television channels' shoulder pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/VirtualGamepad.h"

using namespace cocos2d;

namespace {

// Makes key icons with the real UI kit, installed in place of the bed's own after the base SetUp,
// and hangs them under a parent node that the fixture keeps alive. Pictures are compared by
// texture pointer against what the texture cache returns for the expected file name. Icons are
// made either with the force flag set or after a virtual controller has been attached and polled.
// TearDown releases the parent and resets the platform neighbour and the controller input before
// the bed goes down.
class GamepadKeyIconTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    SetUIKit(&m_realKit);
    // Pictures load from the built content, as in the game.
    CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
    m_parent = CCNode::create();
    // create() returns an autoreleased node. The extra reference keeps it alive across frames
    // until TearDown releases it.
    m_parent->retain();
  }
  void TearDown() override {
    m_parent->release();
    g_GameNeighbours.platform = nullptr;
    platform::CGameControllerInput& pad = platform::CGameControllerInput::Shared();
    // A failed ASSERT can leave the controller test before its own Stop, so a running input is
    // stopped here.
    if (pad.IsStarted()) pad.Stop();
    ScreensTest::TearDown();
  }
  // The texture the picture of the name loads as.
  static CCTexture2D* Texture(const char* name) {
    // The cache returns the same object for the same name, so equal pointers mean equal pictures.
    return CCTextureCache::sharedTextureCache()->addImage(name);
  }
  static CCTexture2D* TextureOf(CCNode* icon) {
    // A null icon and a node that is no sprite both give null here, so a missing icon fails the
    // comparison instead of crashing.
    auto* sprite = dynamic_cast<CCSprite*>(icon);
    return sprite != nullptr ? sprite->getTexture() : nullptr;
  }

  CUIKit m_realKit{ZORVO_CONTENT_DIR};
  CCNode* m_parent = nullptr;
};

TEST_F(GamepadKeyIconTest, EveryCodesPictureIsInTheBuiltContent) {
  // Both ends count, which makes 1001 codes. Codes without a picture of their own name the neutral
  // one, so a file is expected for each.
  for (int32_t code = 9000; code <= 10000; ++code) {
    const char* name = GetGamepadKeyIconName(code);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ZORVO_CONTENT_DIR) + "/" + name)) << code << " " << name;
  }
}

TEST_F(GamepadKeyIconTest, WithoutAControllerOnlyAForcedIconIsMade) {
  ASSERT_EQ(IsGamepadConnected(), 0);
  // The 0 before the last argument is the force flag. Without a controller the call returns null
  // and adds nothing to the parent.
  EXPECT_EQ(m_realKit.CreateGamepadKeyIcon(9010, m_parent, CCPoint(10, 20), CCPoint(0.5f, 0.5f), CCSize(32, 32), 0,
                                           nullptr),
            nullptr);
  EXPECT_EQ(m_parent->getChildrenCount(), 0u);

  CCNode* icon = m_realKit.CreateGamepadKeyIcon(9010, m_parent, CCPoint(10, 20), CCPoint(1, 0.5f), CCSize(32, 16), 1,
                                                nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getParent(), m_parent);
  EXPECT_EQ(icon->getZOrder(), 49);
  EXPECT_EQ(TextureOf(icon), Texture("GameUI_icon_gamepad_A.png"));
  // The scale is worked out for each axis, so picture size times scale gives exactly 32 by 16 even
  // if that changes the picture's proportions.
  EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), 32.0f);
  EXPECT_FLOAT_EQ(icon->getContentSize().height * icon->getScaleY(), 16.0f);
  EXPECT_EQ(icon->getAnchorPoint().x, 1.0f);
  EXPECT_EQ(icon->getAnchorPoint().y, 0.5f);
  EXPECT_EQ(icon->getPosition().x, 10.0f);
  EXPECT_EQ(icon->getPosition().y, 20.0f);
  EXPECT_EQ(icon->getChildrenCount(), 0u) << "no label";
  // A code without a picture of its own shows the neutral one.
  EXPECT_EQ(TextureOf(m_realKit.CreateGamepadKeyIcon(9999, m_parent, CCPoint(), CCPoint(), CCSize(8, 8), 1, nullptr)),
            Texture("GameUI_icon_pingjia_0_1.png"));
}

TEST_F(GamepadKeyIconTest, AnAttachedControllerShowsTheKeyDrawnWithItsLabelBeside) {
  DrawWholeFrames();
  platform::CGameControllerInput& pad = platform::CGameControllerInput::Shared();
  ASSERT_TRUE(pad.Start());
  VirtualGamepad gamepad;
  std::string error;
  ASSERT_TRUE(gamepad.Attach(&error)) << error;
  // Attaching alone is not noticed. The connection state changes when the input is polled, and the
  // same holds for the detach below.
  pad.Poll();
  ASSERT_EQ(IsGamepadConnected(), 1);

  const float s = m_realKit.GetUIScale();
  // Not forced this time: the attached controller is enough.
  CCNode* icon = m_realKit.CreateGamepadKeyIcon(9011, m_parent, CCPoint(100, kHigh / 2), CCPoint(0.5f, 0.5f),
                                                CCSize(64, 64), 0, "GAME_UI_BATTLE_HINT_KILL_0");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(TextureOf(icon), Texture("GameUI_icon_gamepad_B.png"));
  ASSERT_EQ(icon->getChildrenCount(), 1u);
  auto* label = dynamic_cast<CCLabelTTF*>(icon->getChildren()->objectAtIndex(0));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getZOrder(), 50);
  EXPECT_EQ(std::string(label->getString()), m_realKit.GetUIText("GAME_UI_BATTLE_HINT_KILL_0"));
  EXPECT_EQ(label->getColor().r, 255);
  EXPECT_EQ(label->getColor().g, 255);
  EXPECT_EQ(label->getColor().b, 100);
  // The label sits 16 scaled units right of the 64 wide icon and 2 below its middle. With a UI
  // scale of 1 that is (80, 30).
  EXPECT_FLOAT_EQ(label->getPosition().x, 64 + 16 * s);
  EXPECT_FLOAT_EQ(label->getPosition().y, 32 - 2 * s);
  // A child inherits its parent's scale, so the label carries the inverse: an icon scaled by 0.5
  // needs a label scaled by 2.
  EXPECT_FLOAT_EQ(label->getScaleX() * icon->getScaleX(), 1.0f) << "the label keeps its size";

  // Drawn: the B button's red disc left of its letter, at the window's
  // middle height.
  m_scene->addChild(m_parent);
  Frame(1.0 / 60);
  // The icon is 64 wide around x = 100 and covers 68 to 132, so x = 80 is well inside the disc but
  // clear of the letter in the middle.
  const SPixel red = Pixel(100 - 20, kHigh / 2);
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 100);
  // The node survives its removal from the scene through the reference taken in SetUp.
  m_parent->removeFromParentAndCleanup(true);

  gamepad.Detach();
  pad.Poll();
  EXPECT_EQ(m_realKit.CreateGamepadKeyIcon(9011, m_parent, CCPoint(), CCPoint(), CCSize(8, 8), 0, nullptr), nullptr);
  pad.Stop();
}

TEST_F(GamepadKeyIconTest, TelevisionChannelsShowTheTriggersAsTheirSecondCodes) {
  CRecordingPlatform platform;
  g_GameNeighbours.platform = &platform;
  const struct {
    const char* channel;
    int32_t code;
    const char* picture;
  } kCases[] = {
      {"CHANNEL_Android_NibiruTV", 9052, "GameUI_icon_gamepad_L2.png"},
      {"CHANNEL_Android_ATET_TV", 9051, "GameUI_icon_gamepad_R1.png"},
      {"CHANNEL_Android_ATET_TV", 9030, "GameUI_icon_gamepad_L3.png"},
      {"CHANNEL_Android_ATET_TV", 9010, "GameUI_icon_gamepad_A.png"},
      {"CHANNEL_AppStore", 9052, "GameUI_icon_gamepad_LT.png"},
  };
  // The same platform object changes its channel between cases, so the picture must be chosen anew
  // for each icon. Code 9052 gives L2 on a television channel and LT on the other one, while 9010
  // stays A.
  for (const auto& c : kCases) {
    platform.m_sChannel = c.channel;
    EXPECT_EQ(TextureOf(m_realKit.CreateGamepadKeyIcon(c.code, m_parent, CCPoint(), CCPoint(), CCSize(8, 8), 1,
                                                       nullptr)),
              Texture(c.picture))
        << c.channel << " " << c.code;
  }
}

}  // namespace
