// The framed multi-line text box on a running scene: typed into through the
// IME dispatcher, dragged and tapped through the view as the window's
// touches arrive, and drawn by headless GL.
#include <gtest/gtest.h>

#include <string>

#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

// Around kCentre this covers 140..340 x 120..200 on the screen, the range the drags, taps and
// pixel checks rely on.
const CCSize kBoxSize(200, 80);
const CCPoint kCentre(240, 160);
const unsigned char kFrameRed[3] = {120, 0, 0};

// Writes one-colour pictures for the frame and the thumb before a box is created, so that a
// pixel's colour tells frame, thumb and white text apart.
class NewTextBoxTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteSolid("GameUI_bg_textBox.png", kFrameRed);
    const unsigned char thumb[3] = {200, 200, 0};
    WriteSolid("GameUI_components_cooldown_progress_fs.png", thumb);
  }
  // The dispatcher is shared by the whole process, so a text field left attached would carry over
  // into the next test. It is detached before the scene is torn down.
  void TearDown() override {
    CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(Attached());
    ScreensTest::TearDown();
  }
  // The box starts with an empty text, and without a parent argument it goes straight onto the
  // scene.
  GameUI_New_TextBox* Box(CCNode* parent = nullptr, CCPoint at = kCentre, CCSize size = kBoxSize) {
    GameUI_New_TextBox* box = GameUI_New_TextBox::create("", size, 450, "Helvetica", 16);
    EXPECT_NE(box, nullptr);
    box->setPosition(at);
    (parent != nullptr ? parent : m_scene)->addChild(box, 10);
    return box;
  }
  static void Type(const std::string& text) {
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  }
  static CCIMEDelegate* Attached() { return CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(); }
  // A drag in GL points through several moves.
  void Drag(CCPoint from, CCPoint to) {
    Touch(0, from.x, from.y);
    // Four equal steps, the last of which lands on the end point, so the closing touch adds no
    // movement. A drag of 20 points moves by 5 at a time.
    for (int i = 1; i <= 4; ++i) {
      Touch(1, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    }
    Touch(2, to.x, to.y);
  }
  // Line feeds stand only between lines, so the text has exactly count lines and no empty one at
  // the end.
  static std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i > 0 ? "\n" : "") + std::string("MMMMMMMM");
    return text;
  }
  static float TextHeight(GameUI_New_TextBox* box) { return box->GetTextField()->getContentSize().height; }
  // The thumb is stretched by its scale, and the content size alone would give the unscaled
  // picture's height.
  static float ThumbHeight(GameUI_New_TextBox* box) {
    return box->GetThumb()->getContentSize().height * box->GetThumb()->getScaleY();
  }
};

// The thumb's share of the track equals the visible share of the text: with h = 80 and a text 100
// high it is 80 * 80 / 100 = 64 high.
TEST_F(NewTextBoxTest, AppendingLinesUntilTheTextIsTallerShowsAThumbOfHeightHTimesHOverT) {
  GameUI_New_TextBox* box = Box();
  const float h = kBoxSize.height;
  box->StartEdit();
  ASSERT_EQ(Attached(), box->GetTextField());
  Type("first");
  EXPECT_FALSE(box->IsScrollBarShown()) << "a text that fits";
  EXPECT_FALSE(box->GetThumb()->isVisible());
  EXPECT_FLOAT_EQ(box->GetTextField()->getPositionY(), h) << "starts at the top";
  int lines = 1;
  // The number of lines that fit depends on the font, so lines are added until the bar appears.
  // The limit of 40 ends the loop if it never does, and the assertion after it then fails.
  while (!box->IsScrollBarShown() && lines < 40) {
    Type("\n");
    Type("more");
    ++lines;
  }
  ASSERT_TRUE(box->IsScrollBarShown());
  EXPECT_EQ(Attached(), box->GetTextField()) << "Return adds a line and keeps the keyboard";
  EXPECT_EQ(std::string(box->GetTextField()->getString()).find("first\nmore"), 0u);
  const float t = TextHeight(box);
  EXPECT_GT(t, h);
  EXPECT_NEAR(ThumbHeight(box), h * h / t, 0.01f);
  EXPECT_TRUE(box->GetTrack()->isVisible());
  EXPECT_TRUE(box->GetThumb()->isVisible());
  EXPECT_FLOAT_EQ(box->GetTextField()->getPositionY(), h) << "the scroll position stays";
}

// The field's y runs from h, with the first line at the top, to t, with the last line at the
// bottom. The thumb moves the other way, from h down to h * h / t. For a text 200 high that is 80
// to 200 for the field and 80 to 32 for the thumb.
TEST_F(NewTextBoxTest, DraggingPastTheTopOrTheEndClampsAndADragBegunOutsideDoesNotScroll) {
  GameUI_New_TextBox* box = Box();
  box->setString(Lines(12).c_str());
  ASSERT_TRUE(box->IsScrollBarShown());
  const float h = kBoxSize.height;
  const float t = TextHeight(box);
  const CCPoint inside(kCentre.x - 20, kCentre.y);

  Drag(inside, CCPoint(inside.x, inside.y - 200));
  EXPECT_FLOAT_EQ(box->GetTextField()->getPositionY(), h) << "down beyond the top";
  EXPECT_FLOAT_EQ(box->GetThumb()->getPositionY(), h);

  // The distance has to exceed t - h, or the text would stop before its end and the clamp would
  // not be tested.
  Drag(inside, CCPoint(inside.x, inside.y + 150));
  EXPECT_FLOAT_EQ(box->GetTextField()->getPositionY(), t) << "up beyond the end: the last line at the bottom";
  EXPECT_FLOAT_EQ(box->GetThumb()->getPositionY(), h * h / t);

  Drag(inside, CCPoint(inside.x, inside.y - 20));
  const float middle = box->GetTextField()->getPositionY();
  // Twenty points back from the end. For t = 200 the field is at 180 and the thumb at 32 + 20 * 80
  // / 200 = 40.
  EXPECT_FLOAT_EQ(middle, t - 20);
  EXPECT_NEAR(box->GetThumb()->getPositionY(), h * h / t + 20 * h / t, 0.01f);
  // x = 20 is left of the box's edge at 140, although the drag's heights cross the box.
  Drag(CCPoint(20, 150), CCPoint(20, 50));
  EXPECT_FLOAT_EQ(box->GetTextField()->getPositionY(), middle) << "begun outside";
}

// The limit counts bytes and an insertion is never cut to fit: 1020 + 5 would be 1025, so none of
// it is taken. Then 3 more letters and a line feed reach exactly 1024.
TEST_F(NewTextBoxTest, TextBeyond1024BytesIsRefusedWhole) {
  GameUI_New_TextBox* box = Box();
  box->StartEdit();
  Type(std::string(1020, 'a'));
  Type("bcdef");
  EXPECT_EQ(std::string(box->GetTextField()->getString()).size(), 1020u);
  Type("bcd");
  Type("\n");
  EXPECT_EQ(std::string(box->GetTextField()->getString()).size(), 1024u);
  Type("\n");
  EXPECT_EQ(std::string(box->GetTextField()->getString()).size(), 1024u) << "a line feed no longer fits";
  CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(std::string(box->GetTextField()->getString()).size(), 1023u);
}

TEST_F(NewTextBoxTest, TapsOpenAndCloseTheKeyboardOfAnEditableBoxInScreenCoordinates) {
  // The box's parent is moved: its rectangle in the parent's coordinates
  // (x 40 to 160) would miss the tap at 250 that lands on it on the screen.
  CCLayer* layer = CCLayer::create();
  layer->setPosition(CCPoint(200, 0));
  m_scene->addChild(layer, 5);
  GameUI_New_TextBox* box = Box(layer, CCPoint(100, 160), CCSize(120, 60));
  Tap(250, 160);
  EXPECT_TRUE(box->IsEditing());
  EXPECT_EQ(Attached(), box->GetTextField());
  // Both ends lie inside the box, which spans 130..190 in height, so it is the distance of 25
  // points that makes this a drag, not leaving the box.
  Drag(CCPoint(250, 160), CCPoint(250, 185));
  EXPECT_TRUE(box->IsEditing()) << "a drag is no tap";
  Tap(100, 160);
  EXPECT_FALSE(box->IsEditing()) << "outside on the screen, inside in the parent's coordinates";
  EXPECT_EQ(Attached(), nullptr);

  // Takes the keyboard away from taps in both directions; from here on only a call by the owner
  // opens it.
  box->SetEditable(false);
  Tap(250, 160);
  EXPECT_FALSE(box->IsEditing());
  EXPECT_EQ(Attached(), nullptr);
  box->StartEdit();
  EXPECT_EQ(Attached(), box->GetTextField()) << "the owner still opens it";
  Tap(20, 20);
  EXPECT_TRUE(box->IsEditing()) << "nor does a tap outside close it";
}

TEST_F(NewTextBoxTest, NothingIsDrawnOutsideTheBoxWidenedByFiveTimesTheUIScale) {
  DrawWholeFrames();
  GameUI_New_TextBox* box = Box();
  box->setString(Lines(20).c_str());
  // Without this length the rows scanned below the box might be empty even if nothing were
  // clipped.
  ASSERT_GT(TextHeight(box), 3 * kBoxSize.height) << "the text runs far below the box";
  Run(0.1);
  const int left = static_cast<int>(kCentre.x - kBoxSize.width / 2);
  const int bottom = static_cast<int>(kCentre.y - kBoxSize.height / 2);
  // Half of the widening falls on each side. At a scale of 0.5 that is 1.25, truncated to 1, plus
  // 1 so that a partly covered row is not counted as a leak.
  const int widen = static_cast<int>(5.0f * GetUIScale() / 2) + 1;
  // Taken well to the left of the box, where neither frame nor text can reach, as the colour that
  // the rows below the box must have.
  const SPixel background = Pixel(5, bottom - 30);
  int leaked = 0;
  for (int y = bottom - 60; y < bottom - widen; ++y) {
    for (int x = left; x < left + static_cast<int>(kBoxSize.width); ++x) leaked += Pixel(x, y) != background ? 1 : 0;
  }
  EXPECT_EQ(leaked, 0) << "below the box";
  int text = 0;
  for (int y = bottom; y < bottom + static_cast<int>(kBoxSize.height); ++y) {
    for (int x = left; x < left + 100; ++x) {
      const SPixel p = Pixel(x, y);
      // All three channels must be bright, which leaves out the red frame and the yellow thumb,
      // whose blue is 0.
      text += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(text, 50) << "white text inside";
  // Far enough right that the lines of eight letters have ended, so the frame shows through here.
  EXPECT_EQ(Pixel(left + 150, bottom + 5).r, kFrameRed[0]) << "the frame inside";
}

}  // namespace
