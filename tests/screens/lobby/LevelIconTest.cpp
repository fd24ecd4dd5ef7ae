// The level icon on the real director: its parts, its selection look read
// back from GL, and the push-button handling of real touches.
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace level_icon_test {

using cocos2d::extension::CCControlEvent;

// Hears every event of an icon.
class CIconEvents : public cocos2d::CCObject {
 public:
  // Events are kept as ints so that a whole sequence compares with a list of the control's
  // constants.
  void OnEvent(cocos2d::CCObject*, CCControlEvent event) { events.push_back(static_cast<int>(event)); }
  // Given to CreateIcon as the icon's own action, apart from OnEvent, so one tap is noted in both
  // lists.
  void OnUpInside(cocos2d::CCObject* sender, CCControlEvent) { senders.push_back(sender); }
  std::vector<int> events;
  std::vector<cocos2d::CCObject*> senders;
};

SPixel Solid(const unsigned char* rgb) { return SPixel{rgb[0], rgb[1], rgb[2], 255}; }

// Red 250 marks a selected frame and blue 250 an unselected one, while green rises by 40 per
// frame, so a single pixel tells both the set and the frame.
const unsigned char kSelectColours[7][3] = {{250, 0, 0},   {250, 40, 0}, {250, 80, 0}, {250, 120, 0},
                                            {250, 160, 0}, {250, 200, 0}, {250, 240, 0}};
const unsigned char kUnselectColours[4][3] = {{0, 0, 250}, {0, 40, 250}, {0, 80, 250}, {0, 120, 250}};

// Fixture for one icon at a time. SetUp writes the animation frames as solid pictures before an
// icon can load them, Show builds the icon and hooks it to m_pEvents, and AnimationPixel reads a
// frame colour back.
class LevelIconTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // File numbers start at 01, so index 0 becomes Level_Select_01.png.
    for (int i = 0; i < 7; ++i) WriteSolid("Level_Select_0" + std::to_string(i + 1) + ".png", kSelectColours[i]);
    for (int i = 0; i < 4; ++i) WriteSolid("Level_Unselected_0" + std::to_string(i + 1) + ".png", kUnselectColours[i]);
    // The fixture holds the reference made by new and gives it back in TearDown, after the icon
    // that reports to it has been removed.
    m_pEvents = new CIconEvents();
  }
  void TearDown() override {
    // Null when no icon was shown or when a test has already removed its own.
    if (m_pIcon != nullptr) m_pIcon->removeFromParentAndCleanup(true);
    m_pEvents->release();
    ScreensTest::TearDown();
  }
  // An icon in the middle of the window that reports every event.
  CLevelIcon* Show(bool isNew) {
    m_pIcon = CLevelIcon::CreateIcon("Level_test.png", "Mission", isNew, m_pEvents,
                                     cccontrol_selector(CIconEvents::OnUpInside));
    EXPECT_NE(m_pIcon, nullptr);
    // The mask 0x7F takes the seven lowest event bits, touch-down to touch-up-outside in cocos2d's
    // numbering; touch-cancel lies above them and is not recorded.
    m_pIcon->addTargetWithActionForControlEvents(m_pEvents, cccontrol_selector(CIconEvents::OnEvent), 0x7F);
    m_pIcon->setPosition(cocos2d::CCPoint(240, 160));
    m_menu->addChild(m_pIcon);
    Run(0.05);
    return m_pIcon;
  }
  std::vector<std::string> LabelTexts() {
    std::vector<std::string> texts;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pIcon->getChildren(), child) {
      // The cast skips the pictures among the children, so the texts come back in child order.
      if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(child)) texts.emplace_back(label->getString());
    }
    return texts;
  }
  // A point of the animations clear of the picture: below and left of the
  // icon's corner.
  SPixel AnimationPixel() {
    const cocos2d::CCPoint corner = m_pIcon->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    return Pixel(static_cast<int>(corner.x - 12), static_cast<int>(corner.y - 12));
  }

  CIconEvents* m_pEvents = nullptr;
  CLevelIcon* m_pIcon = nullptr;
};

TEST_F(LevelIconTest, OnlyANewIconCarriesTheBadgeLabel) {
  Show(false);
  EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"Mission"}));
  const unsigned plain = m_pIcon->getChildrenCount();
  // Show overwrites m_pIcon, so the first icon has to leave the menu here; TearDown reaches the
  // second one only.
  m_pIcon->removeFromParentAndCleanup(true);
  Show(true);
  EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"Mission", "New"}));
  EXPECT_EQ(m_pIcon->getChildrenCount(), plain + 2);  // the badge picture and its label
  // The picture and its strip, the strip below it hanging out.
  const float unit = CLevelIcon::kIconScale * GetUIScale();
  EXPECT_FLOAT_EQ(m_pIcon->getContentSize().width, 180 * unit);
  EXPECT_NEAR(m_pIcon->getContentSize().height, 105 * unit, 0.01f);
}

TEST_F(LevelIconTest, SelectionShowsTheFrameAndTheLoopingSelectedFrames) {
  DrawWholeFrames();
  Show(false);
  auto* caption = static_cast<cocos2d::CCLabelTTF*>(m_pIcon->getChildByTag(CLevelIcon::kCaptionTag));
  // Gives the index of the matching frame colour, or -1 when the pixel belongs to none of the set.
  auto isOneOf = [](const SPixel& pixel, const unsigned char (*colours)[3], int count) {
    for (int i = 0; i < count; ++i) {
      if (pixel == Solid(colours[i])) return i;
    }
    return -1;
  };
  EXPECT_GE(isOneOf(AnimationPixel(), kUnselectColours, 4), 0) << AnimationPixel();
  EXPECT_FALSE(m_pIcon->getChildByTag(CLevelIcon::kFrameTag)->isVisible());

  m_pIcon->SetSelected(true);
  Run(0.05);
  // The index is kept so that a different one 0.3 seconds later shows the animation running, while
  // both being at least 0 shows it stayed within the selected set.
  const int first = isOneOf(AnimationPixel(), kSelectColours, 7);
  EXPECT_GE(first, 0) << AnimationPixel();
  Run(0.3);
  const int later = isOneOf(AnimationPixel(), kSelectColours, 7);
  EXPECT_GE(later, 0) << AnimationPixel();
  EXPECT_NE(later, first);  // the frames move on
  EXPECT_TRUE(m_pIcon->getChildByTag(CLevelIcon::kFrameTag)->isVisible());
  EXPECT_EQ(caption->getColor().b, 0);
  EXPECT_FALSE(m_pIcon->isSelected());  // the control's own state is left alone

  m_pIcon->SetSelected(false);
  Run(0.05);
  EXPECT_GE(isOneOf(AnimationPixel(), kUnselectColours, 4), 0) << AnimationPixel();
  EXPECT_FALSE(m_pIcon->getChildByTag(CLevelIcon::kFrameTag)->isVisible());
  EXPECT_EQ(caption->getColor().b, 255);
}

TEST_F(LevelIconTest, TouchesActAsAPushButton) {
  using namespace cocos2d::extension;
  // Expected events per touch path. The tap's row leaves out the drag-inside event, which the loop
  // puts in as its second entry.
  const struct {
    const char* what;
    bool enabled;
    float endX;  // the touch starts in the middle
    std::vector<int> events;
    size_t upInside;
  } cases[] = {
      {"tap", true, 240, {CCControlEventTouchDown, CCControlEventTouchUpInside}, 1},
      {"dragged out",
       true,
       400,
       {CCControlEventTouchDown, CCControlEventTouchDragOutside, CCControlEventTouchDragExit,
        CCControlEventTouchUpOutside},
       0},
      {"disabled", false, 240, {}, 0},
  };
  for (const auto& c : cases) {
    Show(false);
    m_pIcon->setEnabled(c.enabled);
    // One recorder serves all the cases, so what an earlier one left is dropped before the touch.
    m_pEvents->events.clear();
    m_pEvents->senders.clear();
    // Phase 0 puts the finger down, 1 moves it and 2 lifts it. The tap also sends a move, to the
    // point where it already is.
    Touch(0, 240, 160);
    Touch(1, c.endX, 160);
    Touch(2, c.endX, 160);
    Run(0.05);
    std::vector<int> expected = c.events;
    // A move inside raises drag-inside.
    if (c.what == std::string("tap")) expected.insert(expected.begin() + 1, CCControlEventTouchDragInside);
    EXPECT_EQ(m_pEvents->events, expected) << c.what;
    EXPECT_EQ(m_pEvents->senders.size(), c.upInside) << c.what;
    if (c.upInside == 1) {
      EXPECT_EQ(m_pEvents->senders[0], m_pIcon);
    }
    m_pIcon->removeFromParentAndCleanup(true);
    // Cleared so that TearDown does not remove the same icon again after the last case.
    m_pIcon = nullptr;
  }
}

TEST(LevelIconTextTest, TextsAreKeptTo259BytesOfWholeCharacters) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE8\xAA\x9E";  // three bytes each
  const struct {
    std::string text;
    // Characters are kept whole within 259 bytes: wide keeps 86 of them, 258 bytes, as one more
    // would make 261. A leading "a" gives 1 + 258 = 259, an exact fit, and "ab" gives 2 + 255 =
    // 257, as the next would reach 260.
    size_t bytes;
  } cases[] = {{std::string(300, 'a'), 259}, {wide, 258}, {"a" + wide, 259}, {"ab" + wide, 257}, {"short", 5}};
  for (const auto& c : cases) {
    const std::string kept = CLevelIcon::BoundedText(c.text.c_str());
    EXPECT_EQ(kept.size(), c.bytes);
    // The kept text must be an unchanged prefix, not just one of the right length.
    EXPECT_EQ(kept, c.text.substr(0, c.bytes));
  }
  EXPECT_EQ(CLevelIcon::BoundedText(nullptr), "");
}

}  // namespace level_icon_test
