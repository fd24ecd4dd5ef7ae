/*
 * Checks three kinds of picture button: their size and font, the difference between the press
 * sound and the action, their place in the touch order and the pictures they ask for. Clicks
 * counts the actions that reach the target, while the kit keeps the sounds played and the names of
 * pictures not found. A swallowing modal layer above the scene shows who was asked first, because
 * a touch it claims does not go on to a delegate of weaker priority.
 */
#include <gtest/gtest.h>

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_normalBtn.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class Clicks : public CCObject {
 public:
  void Clicked(CCObject*, unsigned int) { ++clicks; }
  int clicks = 0;
};

// A modal layer swallowing every touch at a strong priority.
class ModalLayer : public CCLayer {
 public:
  // The pool gives up its reference later, so a caller has to add the layer to a parent or retain
  // it before then.
  static ModalLayer* create() {
    auto* layer = new ModalLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  void registerWithTouchDispatcher() override {
    // Lower numbers are asked first, so -528 comes before the -128 of a button. The last argument
    // makes a claimed touch end here.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -528, true);
  }
  // Claims the touch wherever it falls; the count shows whether it got past the button.
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

class PictureButtonTest : public screens_test::ScreensTest {
 protected:
  Clicks m_clicks;
};

// Each margin is truncated before it is doubled: 35 * 0.5 = 17.5 becomes 17 and adds 34 to the
// width, where doubling first would add 35. In height it is 4 on each side, so 8.
TEST_F(PictureButtonTest, NormalButtonGrowsWithItsCaptionByTheScaledMargins) {
  GameUI_normalBtn* button = GameUI_normalBtn::create("A rather long caption for a button", &m_clicks,
                                                      cccontrol_selector(Clicks::Clicked));
  ASSERT_NE(button, nullptr);
  const float scale = GetUIScale();  // 0.5 on 480 x 320
  const CCSize caption = button->getTitleLabel()->getContentSize();
  const CCSize background = button->getBackgroundSprite()->getContentSize();
  EXPECT_FLOAT_EQ(background.width, caption.width + 2 * static_cast<int>(35 * scale));
  EXPECT_FLOAT_EQ(background.height, caption.height + 2 * static_cast<int>(8 * scale));
  EXPECT_EQ(button->getHorizontalMargin(), 17) << "truncated toward zero";
  EXPECT_FLOAT_EQ(static_cast<CCLabelTTF*>(button->getTitleLabel())->getFontSize(), GetUIFontSize(5));
  EXPECT_FALSE(button->getZoomOnTouchDown());
}

// The sound belongs to the touch's beginning and the action to its end inside. The first touch
// gives only a sound, the tap after it gives both.
TEST_F(PictureButtonTest, TouchDownClicksEvenWhenTheTouchEndsOutsideAndOnlyUpInsideActs) {
  GameUI_customBtn* button = GameUI_customBtn::create("OK", "GameUI_components_primaryBtn_0.png", "missing_1.png",
                                                      &m_clicks, cccontrol_selector(Clicks::Clicked), CCSize(100, 40));
  ASSERT_NE(button, nullptr);
  button->setPosition(CCPoint(240, 160));
  m_scene->addChild(button);
  Touch(0, 240, 160);
  Touch(2, 20, 20);  // released outside
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  EXPECT_EQ(m_clicks.clicks, 0);
  Tap(240, 160);
  EXPECT_EQ(m_kit->sounds.size(), 2u);
  EXPECT_EQ(m_clicks.clicks, 1);
  EXPECT_EQ(m_kit->missing, (std::vector<std::string>{"missing_1.png"})) << "the default picture stands in";

  // SetEnabled leaves the button on show, while SetActive switches visibility and enabling
  // together, so SetActive(true) also undoes this call.
  button->SetEnabled(false);
  EXPECT_TRUE(button->isVisible());
  Tap(240, 160);
  EXPECT_EQ(m_clicks.clicks, 1) << "disabled";
  button->SetActive(true);
  Tap(240, 160);
  EXPECT_EQ(m_clicks.clicks, 2);
  button->SetActive(false);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());
}

// Being a child of the modal layer gives the button no precedence, since targeted touches go by
// priority alone.
TEST_F(PictureButtonTest, ReRegisteredButtonIsAskedBeforeItsModalLayerAndLeavesTheDispatcherOnExit) {
  ModalLayer* modal = ModalLayer::create();
  modal->setTouchEnabled(true);
  m_scene->addChild(modal);
  GameUI_imgBtn* button = GameUI_imgBtn::create("GameUI_components_primaryBtn_0.png", &m_clicks,
                                                cccontrol_selector(Clicks::Clicked), CCSize(80, 80), nullptr);
  ASSERT_NE(button, nullptr);
  button->setPosition(CCPoint(240, 160));
  modal->addChild(button);
  Tap(240, 160);
  EXPECT_EQ(m_clicks.clicks, 0) << "at -128 the modal layer takes it";
  EXPECT_EQ(modal->touches, 1);
  // Below the layer's -528, so the button now claims the touch and the layer's count stays at 1.
  button->SetTouchPriority(-578);
  Tap(240, 160);
  EXPECT_EQ(m_clicks.clicks, 1);
  EXPECT_EQ(modal->touches, 1);
  // Keeps the button alive after its parent lets go, so that a tap can show it no longer listens.
  // That tap falls through to the modal layer, whose count becomes 2.
  button->retain();
  button->removeFromParentAndCleanup(true);
  Tap(240, 160);
  EXPECT_EQ(m_clicks.clicks, 1) << "off the stage it hears nothing";
  EXPECT_EQ(modal->touches, 2);
  button->release();
}

TEST_F(PictureButtonTest, CustomButtonFontAndLocalisedPictures) {
  struct Case {
    const char* font;
    float size;
    int localised;
    const char* expectFont;
    float expectSize;
  };
  // Without a font name the given size is dropped too: 13 gives way to the default size. With a
  // name, both are used as given.
  const Case cases[] = {{nullptr, 13, 0, "Helvetica", GetUIFontSize(5)}, {"Courier", 13, 0, "Courier", 13}};
  for (const Case& c : cases) {
    GameUI_customBtn* button = GameUI_customBtn::create("x", "GameUI_components_primaryBtn_0.png", nullptr,
                                                        nullptr, nullptr, CCSize(0, 0), c.font, c.size);
    ASSERT_NE(button, nullptr);
    auto* label = static_cast<CCLabelTTF*>(button->getTitleLabel());
    EXPECT_EQ(std::string(label->getFontName()), c.expectFont);
    EXPECT_FLOAT_EQ(label->getFontSize(), c.expectSize);
  }
  // The buttons made in the loop may have added names, and only those of the next creation are to
  // be compared.
  m_kit->missing.clear();
  // With 1 before the last argument, both picture names get the language suffix and the extension:
  // GameUI_shop becomes GameUI_shop_zh_CN.png.
  GameUI_customBtn::create("x", "GameUI_shop", "GameUI_shop_1", nullptr, nullptr, CCSize(10, 10), nullptr, 0,
                           nullptr, nullptr, 1, "ignored");
  EXPECT_EQ(m_kit->missing, (std::vector<std::string>{"GameUI_shop_zh_CN.png", "GameUI_shop_1_zh_CN.png"}));
}

}  // namespace
