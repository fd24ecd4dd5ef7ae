/*
 * Drives CCMenuItemSprite through its states and setters and reads back which of its child images
 * are visible, what size and colour it reports, and whom it calls. The fixture makes blank sprites
 * on a live GL context and turns visibility into a short string, so a whole state can be compared
 * at once. Taps is the callback target and keeps its senders in a list. Steps within a test build
 * on the state left by the step before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCMenuItemSprite.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

class Taps : public CCObject {
 public:
  void onTap(CCObject* sender) { senders.push_back(sender); }
  std::vector<CCObject*> senders;
};

class MenuItemSpriteTest : public sprite_test::SpriteGLTest {
 protected:
  CCSprite* Image(unsigned int w, unsigned int h) { return CCSprite::createWithTexture(Blank(w, h)); }
  // "N", "S" and "D" for each visible image, in that order.
  static std::string Shown(CCMenuItemSprite* item) {
    std::string shown;
    // A missing image counts as not shown. Two images visible at once would give a string such as
    // "NS", which matches none of the expected values.
    if (item->getNormalImage() && item->getNormalImage()->isVisible()) shown += "N";
    if (item->getSelectedImage() && item->getSelectedImage()->isVisible()) shown += "S";
    if (item->getDisabledImage() && item->getDisabledImage()->isVisible()) shown += "D";
    return shown;
  }
};

TEST_F(MenuItemSpriteTest, TheImagesFollowTheSelectedAndEnabledStates) {
  struct Step {
    const char* name;
    void (*act)(CCMenuItemSprite*);
    const char* withDisabled;
    const char* withoutDisabled;
  };
  // The order matters, since both items carry their state from row to row. Selecting while
  // disabled shows the selected image, and enabling then goes back to the normal one. Without a
  // disabled image, the normal image stands in for it.
  const Step steps[] = {
      {"created", [](CCMenuItemSprite*) {}, "N", "N"},
      {"selected", [](CCMenuItemSprite* i) { i->selected(); }, "S", "S"},
      {"unselected", [](CCMenuItemSprite* i) { i->unselected(); }, "N", "N"},
      {"disabled", [](CCMenuItemSprite* i) { i->setEnabled(false); }, "D", "N"},
      {"selected while disabled", [](CCMenuItemSprite* i) { i->selected(); }, "S", "S"},
      {"enabled", [](CCMenuItemSprite* i) { i->setEnabled(true); }, "N", "N"},
  };
  CCMenuItemSprite* with = CCMenuItemSprite::create(Image(20, 10), Image(20, 10), Image(20, 10));
  CCMenuItemSprite* without = CCMenuItemSprite::create(Image(20, 10), Image(20, 10), nullptr);
  ASSERT_NE(with, nullptr);
  ASSERT_NE(without, nullptr);
  for (const Step& step : steps) {
    step.act(with);
    step.act(without);
    EXPECT_EQ(Shown(with), step.withDisabled) << step.name;
    EXPECT_EQ(Shown(without), step.withoutDisabled) << step.name;
  }
  EXPECT_EQ(with->getNormalImage()->getTag(), kCCMenuItemNormalTag);
  EXPECT_EQ(with->getDisabledImage()->getTag(), kCCMenuItemDisabledTag);
  EXPECT_EQ(CCMenuItemSprite::create(nullptr, Image(4, 4), nullptr), nullptr) << "the normal image is needed";
}

TEST_F(MenuItemSpriteTest, ActivationCallsTheTargetOnlyWhenEnabled) {
  Taps taps;
  CCMenuItemSprite* item =
      CCMenuItemSprite::create(Image(8, 8), nullptr, nullptr, &taps, menu_selector(Taps::onTap));
  item->activate();
  item->setEnabled(false);
  item->activate();
  // Two activations leave one entry, with the item itself as sender, because the second came after
  // it was disabled.
  EXPECT_EQ(taps.senders, (std::vector<CCObject*>{item}));
  CCMenuItemSprite* untargeted = CCMenuItemSprite::create(Image(8, 8), nullptr, nullptr);
  untargeted->activate();
  EXPECT_TRUE(untargeted->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
}

TEST_F(MenuItemSpriteTest, TheNormalImageGivesTheSizeAndTheColour) {
  CCSprite* selected = Image(40, 40);
  CCMenuItemSprite* item = CCMenuItemSprite::create(Image(30, 12), selected, nullptr);
  EXPECT_TRUE(item->getContentSize().equals(CCSize(30, 12)));
  item->setSelectedImage(selected);
  EXPECT_EQ(item->getSelectedImage(), selected) << "the same node again changes nothing";
  // The normal and the selected image: no disabled image was given, and setting the same selected
  // node did not add it twice.
  EXPECT_EQ(item->getChildrenCount(), 2u);
  CCSprite* wider = Image(50, 20);
  item->setNormalImage(wider);
  EXPECT_TRUE(item->getContentSize().equals(CCSize(50, 20)));
  EXPECT_EQ(item->getChildrenCount(), 2u) << "the old normal image left";
  EXPECT_TRUE(wider->getAnchorPoint().equals(CCPoint(0, 0)));

  item->setColor(ccColor3B{10, 20, 30});
  EXPECT_EQ(item->getColor().b, 30);
  EXPECT_EQ(selected->getColor().g, 20);
  item->setOpacity(128);
  EXPECT_EQ(item->getOpacity(), 128);
  EXPECT_EQ(selected->getOpacity(), 128);
  EXPECT_FALSE(item->isOpacityModifyRGB());
}

}  // namespace
