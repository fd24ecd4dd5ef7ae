/*
 * Types into text boxes through the IME dispatcher and taps them through the view's touch
 * handlers, then compares the stored text, the shown text and the attached delegate. The bed is a
 * template over the base fixture, so the same helpers serve tests with and without a controller.
 * Boxes enter a static registry that keeps them even after they leave the scene; the bed therefore
 * detaches the keyboard and clears the registry after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

// One character of three bytes, so that byte counts and character counts come out different.
const char kThreeBytes[] = "\xE4\xB8\xAD";

class EnterLog : public CTextBoxEnterPressDelegate, public CTextBoxChangeDelegate {
 public:
  void OnTextBoxEnterPressed() override { ++enters; }
  void OnTextBoxChanged() override { ++changes; }
  int enters = 0;
  int changes = 0;
};

// Boxes on the running scene, typed into through the IME dispatcher as the
// window's text input does.
template <typename Base>
class TextBoxBed : public Base {
 protected:
  void TearDown() override {
    // The keyboard is detached while the scene and its boxes still exist. The registry is cleared
    // last, since it is static and would carry its entries into the next test.
    GameUI_TextBox::DetachAllIME(0);
    Base::TearDown();
    GameUI_TextBox::ClearRegistry();
  }
  GameUI_TextBox* Box(int limit, bool password = false, CCPoint at = CCPoint(240, 160)) {
    GameUI_TextBox* box = GameUI_TextBox::create("name", "Helvetica", 16, password, CCSize(200, 30), limit);
    box->setPosition(at);
    // The base class is a template parameter, so its members are only found through this-> or
    // Base::.
    this->m_scene->addChild(box, 10);
    return box;
  }
  static void Type(const std::string& text) {
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  }
  static CCIMEDelegate* Attached() { return CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(); }
  // The qualified call skips the box's own getString, which returns the typed text, and reads what
  // the label draws: stars for a password, or the placeholder when nothing is typed.
  static std::string Shown(GameUI_TextBox* box) { return box->CCLabelTTF::getString(); }
  // From and to points in GL coordinates.
  void Drag(CCPoint from, CCPoint to) {
    const int id = 4;
    // The view takes y counted downwards from the top, so a GL y of 165 is passed as kHigh - 165.
    float x = from.x, y = Base::kHigh - from.y;
    this->m_view->handleTouchesBegin(1, &id, &x, &y);
    x = to.x;
    y = Base::kHigh - to.y;
    // The finger lifts at the far point with no move event in between, so the box can tell a drag
    // only by comparing the begin and end points.
    this->m_view->handleTouchesEnd(1, &id, &x, &y);
  }
};

using TextBoxTest = TextBoxBed<screens_test::ScreensTest>;
using TextBoxGamepadTest = TextBoxBed<screens_test::GamepadScreensTest>;

TEST_F(TextBoxTest, TheLimitCountsBytesAndDropsAPieceThatDoesNotFitWhole) {
  const struct {
    std::string typed;
    // Each case starts from 29 bytes of a 30 byte limit. "x" fills it to 30; the three-byte
    // character would make 32 and is dropped whole, leaving 29.
    size_t storedBytes;
  } cases[] = {{"x", 30}, {kThreeBytes, 29}, {"", 29}};
  for (const auto& c : cases) {
    GameUI_TextBox* box = Box(30);
    box->AttachIME();
    Type(std::string(29, 'a'));
    Type(c.typed);
    EXPECT_EQ(std::string(box->getString()).size(), c.storedBytes) << c.typed;
    box->removeFromParentAndCleanup(true);
  }
}

TEST_F(TextBoxTest, APasswordBoxShowsOneStarPerByteAndTheInputBarMirrorsIt) {
  GameUI_TextBox* box = Box(30, true);
  EnterLog log;
  box->SetChangeDelegate(&log);
  box->AttachIME();
  Type("ab");
  Type(kThreeBytes);
  EXPECT_EQ(std::string(box->getString()), std::string("ab") + kThreeBytes);
  EXPECT_EQ(box->getCharCount(), 3);
  // "ab" and the three-byte character are 3 characters but 5 bytes, hence five stars.
  EXPECT_EQ(Shown(box), "*****");
  ASSERT_NE(box->GetMirrorLabel(), nullptr);
  EXPECT_STREQ(box->GetMirrorLabel()->getString(), "*****");
  // One change is reported for each inserted piece, not for each character or byte: two Type
  // calls, two changes.
  EXPECT_EQ(log.changes, 2);
  ASSERT_NE(box->GetInputBar(), nullptr);
  EXPECT_TRUE(box->GetInputBar()->isVisible());
  EXPECT_FLOAT_EQ(box->GetInputBar()->getPosition().y, kHigh - 30.0f) << "the top strip of the screen";
  EXPECT_EQ(box->GetInputBar()->getParent(), m_scene);
  EXPECT_EQ(box->GetGamepadHint(), nullptr) << "no controller";
}

TEST_F(TextBoxTest, ReturnDoesNothingMovesToTheNextBoxOrFinishes) {
  GameUI_TextBox* first = Box(30, false, CCPoint(240, 200));
  GameUI_TextBox* second = Box(30, false, CCPoint(240, 100));
  EnterLog log;
  first->SetEnterPressDelegate(&log);

  first->AttachIME();
  Type("hi");
  Type("\n");
  EXPECT_EQ(Attached(), first) << "type 0 keeps the keyboard";
  EXPECT_STREQ(first->getString(), "hi") << "and stores no line feed";

  first->SetReturnKeyType(GameUI_TextBox::kReturnNext);
  Type("\n");
  EXPECT_EQ(Attached(), first) << "type 1 without a next box";

  first->SetNextTextBox(second);
  Type("\n");
  EXPECT_EQ(Attached(), second);
  EXPECT_FALSE(first->IsCursorVisible());
  EXPECT_TRUE(second->IsCursorVisible());

  second->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
  second->SetEnterPressDelegate(&log);
  Type("\n");
  EXPECT_EQ(Attached(), nullptr);
  EXPECT_FALSE(second->IsCursorVisible());
  // The same log listens to both boxes, so a count of 1 also shows that the three Returns in the
  // first box told nobody.
  EXPECT_EQ(log.enters, 1) << "without a controller the owner hears Return";
  EXPECT_FALSE(second->GetInputBar()->isVisible());
}

TEST_F(TextBoxGamepadTest, FinishingWithAControllerClosesEveryKeyboardWithoutTellingTheOwner) {
  m_kit->texts["GAMEU_GAMEPAD_LAB_CLOSE_INPUTMETHOD"] = "Press %s to close";
  GameUI_TextBox* box = Box(30);
  EnterLog log;
  box->SetEnterPressDelegate(&log);
  box->SetReturnKeyType(GameUI_TextBox::kReturnFinish);
  box->AttachIME();
  ASSERT_NE(box->GetGamepadHint(), nullptr) << "the bar names the closing key";
  // The %s in the text is filled with the name of the closing key, here "back".
  EXPECT_STREQ(box->GetGamepadHint()->getString(), "Press back to close");
  EXPECT_FLOAT_EQ(box->GetGamepadHint()->getFontSize(), m_kit->GetFontSize(0)) << "the language's first size";
  EXPECT_FALSE(box->GetConflictHint()->isVisible());
  Type("\n");
  EXPECT_EQ(Attached(), nullptr);
  EXPECT_EQ(log.enters, 0);
}

TEST_F(TextBoxGamepadTest, AHintTextThatAsksForMoreThanTheKeyNameIsShownAsWritten) {
  m_kit->texts["GAMEU_GAMEPAD_LAB_CLOSE_INPUTMETHOD"] = "%s %s %n";
  GameUI_TextBox* box = Box(30);
  box->AttachIME();
  ASSERT_NE(box->GetGamepadHint(), nullptr);
  // Formatting this text with the key name alone would read arguments that were never passed, and
  // %n would write through one, so the text has to stay unformatted.
  EXPECT_STREQ(box->GetGamepadHint()->getString(), "%s %s %n");
}

TEST_F(TextBoxTest, ATapInsideOpensOutsideClosesAndA21PointDragDoesNeither) {
  GameUI_TextBox* box = Box(30);
  // The box is 200 x 30 around (240, 160), so it covers x 140 to 340 and y 145 to 175. The point
  // (250, 165) lies inside and (20, 20) outside.
  const CCPoint inside(250, 165);
  Drag(inside, inside);
  EXPECT_EQ(Attached(), box);
  EXPECT_TRUE(box->IsCursorVisible());
  Drag(inside, CCPoint(inside.x + 21, inside.y));
  EXPECT_EQ(Attached(), box) << "a drag does not close";
  // The stored begin point is back at -1 once the touch has ended, so the next touch starts
  // afresh.
  EXPECT_FLOAT_EQ(box->GetTouchBegin().x, -1.0f);
  // The straight distance is about 22.4 points, more than the 21 that counted as a drag above. It
  // still passes as a tap, because the limit holds for each axis by itself.
  Drag(inside, CCPoint(inside.x + 20, inside.y - 10));
  EXPECT_EQ(Attached(), box) << "20 points is still a tap, and inside";
  Drag(CCPoint(20, 20), CCPoint(20, 20));
  EXPECT_EQ(Attached(), nullptr);
  EXPECT_FALSE(box->IsCursorVisible());
  Drag(inside, CCPoint(inside.x, inside.y + 21));
  EXPECT_EQ(Attached(), nullptr) << "a drag does not open";
}

TEST_F(TextBoxTest, DeletingTheLastCharacterBringsBackThePlaceholderAndTheCursorToTheStart) {
  GameUI_TextBox* box = Box(30);
  box->AttachIME();
  Type(std::string("a") + kThreeBytes);
  EXPECT_GT(box->GetCursor()->getPosition().x, 0.0f);
  CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  // Removing only the last byte would leave a broken UTF-8 sequence in the stored text.
  EXPECT_STREQ(box->getString(), "a") << "the whole 3-byte character went";
  CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_STREQ(box->getString(), "");
  EXPECT_EQ(Shown(box), "name");
  EXPECT_FLOAT_EQ(box->GetCursor()->getPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(box->GetCursor()->getPosition().y, box->getContentSize().height / 2) << "anchor y 0.5";
}

TEST_F(TextBoxTest, ABoxThatLeftTheStageIsSkippedStaysRegisteredAndTakesItsBarAlong) {
  GameUI_TextBox* stays = Box(30);
  GameUI_TextBox* leaves = Box(30);
  // The box and its bar are read after they leave the scene, so the test holds a reference to each
  // and releases both at the end.
  leaves->retain();
  leaves->AttachIME();
  CCLayerColor* bar = leaves->GetInputBar();
  ASSERT_NE(bar, nullptr);
  bar->retain();
  leaves->removeFromParentAndCleanup(true);
  EXPECT_EQ(bar->getParent(), nullptr) << "the input bar left the scene with its box";
  EXPECT_EQ(leaves->GetInputBar(), nullptr);
  EXPECT_EQ(Attached(), nullptr);
  stays->AttachIME();
  // The registry still lists the box without a scene, and the call has to pass over it to detach
  // the other one.
  GameUI_TextBox::DetachAllIME(0);
  EXPECT_EQ(Attached(), nullptr);
  EXPECT_EQ(GameUI_TextBox::RegistrySize(), 2u);
  GameUI_TextBox::ClearRegistry();
  EXPECT_EQ(GameUI_TextBox::RegistrySize(), 0u);
  bar->release();
  leaves->release();
}

}  // namespace
