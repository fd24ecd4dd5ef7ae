/*
 * Sends window events through the view's static handler and compares the touches, keys and text
 * that come out, as one ordered log of strings. Pointer events become touches for a touch
 * dispatcher, while key events go either to the keypad dispatcher or, when a text input is
 * attached, to that input. The mouse state belongs to the process and not to a view, so the
 * fixture cancels all touches before and after each test. Recorder, key log and text input write
 * to the same log, which makes the order between them testable too.
 */
#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCKeypadDelegate.h"
#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/text/CCIMEDelegate.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "ios/EAGLView.h"
#include "platform/app/SWindowEvent.h"
#include "tests/cocos2d/TouchRecorder.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;
using platform::EWindowEventType;
using platform::SWindowEvent;

namespace {

using Log = std::vector<std::string>;

// A CCObject, so it is reference counted and must be made with new and given up with release.
class KeyLog : public CCObject, public CCKeypadDelegate {
 public:
  explicit KeyLog(Log* log) : m_log(log) {}
  void keyBackClicked() override { m_log->push_back("back"); }
  void keyMenuClicked() override { m_log->push_back("menu"); }

 private:
  Log* m_log;
};

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// For a mouse event the id is the button, for a touch screen it is the finger's own id; isTouch
// tells the two apart.
SWindowEvent pointer(EWindowEventType type, float x, float y, int64_t id = SDL_BUTTON_LEFT, uint16_t modifiers = 0,
                     bool isTouch = false) {
  SWindowEvent event;
  event.type = type;
  event.x = x;
  event.y = y;
  event.pointerId = id;
  event.modifiers = modifiers;
  event.isTouch = isTouch;
  return event;
}

SWindowEvent text(EWindowEventType type, const char* typed) {
  SWindowEvent event;
  event.type = type;
  event.text = typed;
  return event;
}

// A text input that logs what reaches it, attachable at will.
class Typed : public CCIMEDelegate {
 public:
  explicit Typed(Log* log) : m_log(log) {}
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  // The text is taken by its length, so it needs no terminator.
  void insertText(const char* typed, int len) override { m_log->push_back("insert " + std::string(typed, len)); }
  void deleteBackward() override { m_log->push_back("delete"); }

 private:
  Log* m_log;
};

SWindowEvent key(int32_t keycode) {
  SWindowEvent event;
  event.type = EWindowEventType::kKeyDown;
  event.keycode = keycode;
  return event;
}

// Window events through the view's mapping into a touch dispatcher with one
// standard handler, and a keypad dispatcher with one delegate.
class EAGLViewInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::purgePoolManager();
    m_touches = new CCTouchDispatcher();
    m_touches->init();
    m_view.setTouchDelegate(m_touches);
    m_recorder = new TouchRecorder(&m_log, "S");
    m_touches->addStandardDelegate(m_recorder, 0);
    m_keypad = new CCKeypadDispatcher();
    m_keys = new KeyLog(&m_log);
    m_keypad->addDelegate(m_keys);
    EAGLView::cancelAllTouches(&m_view);  // the mouse state is process-wide
  }
  void TearDown() override {
    // With no view given, the process-wide mouse state is still cleared, so a press that a test
    // left open does not leak into the next one.
    EAGLView::cancelAllTouches(nullptr);
    m_view.setTouchDelegate(nullptr);
    // These releases give up the references the fixture got from new in SetUp. The log they write
    // to is a member, so it outlives them.
    m_touches->release();
    m_keypad->release();
    m_recorder->release();
    m_keys->release();
    CCPoolManager::purgePoolManager();
  }

  void send(const SWindowEvent& event) { EAGLView::handleWindowEvent(event, kWidth, kHeight, &m_view, m_keypad); }

  TouchScript m_view;
  CCTouchDispatcher* m_touches = nullptr;
  CCKeypadDispatcher* m_keypad = nullptr;
  TouchRecorder* m_recorder = nullptr;
  KeyLog* m_keys = nullptr;
  Log m_log;
};

// Only the left button makes a touch. The right button is pressed, moved and let go in the middle
// of the drag and leaves no trace in it.
TEST_F(EAGLViewInputTest, LeftButtonIsOneFinger) {
  send(pointer(EWindowEventType::kPointerMove, 1, 1));  // not pressed: nothing
  send(pointer(EWindowEventType::kPointerDown, 100, 200));
  send(pointer(EWindowEventType::kPointerMove, 150, 250));
  send(pointer(EWindowEventType::kPointerDown, 5, 5, SDL_BUTTON_RIGHT));
  send(pointer(EWindowEventType::kPointerMove, 5, 5, SDL_BUTTON_RIGHT));
  send(pointer(EWindowEventType::kPointerUp, 160, 260));
  send(pointer(EWindowEventType::kPointerUp, 5, 5, SDL_BUTTON_RIGHT));
  EXPECT_EQ(m_log, (Log{"S:Began [0@(100,200)]", "S:Moved [0@(150,250)]", "S:Ended [0@(160,260)]"}));
}

// The second finger is the first one mirrored through the centre of the 960x640 window: (100,200)
// gives (960-100, 640-200) = (860,440), and the move to (200,250) takes it to (760,390). Whether
// there is a pair is decided at the press, so the later events need no modifier.
TEST_F(EAGLViewInputTest, CtrlClickAddsASecondFingerMirroredThroughTheCentre) {
  for (uint16_t ctrl : {static_cast<uint16_t>(KMOD_LCTRL), static_cast<uint16_t>(KMOD_RCTRL)}) {
    m_log.clear();
    send(pointer(EWindowEventType::kPointerDown, 100, 200, SDL_BUTTON_LEFT, ctrl));
    send(pointer(EWindowEventType::kPointerMove, 200, 250));  // ctrl let go: the pair stays
    send(pointer(EWindowEventType::kPointerUp, 200, 250));
    EXPECT_EQ(m_log, (Log{"S:Began [0@(100,200) 1@(860,440)]", "S:Moved [0@(200,250) 1@(760,390)]",
                          "S:Ended [0@(200,250) 1@(760,390)]"}))
        << "modifiers " << ctrl;
  }
  m_log.clear();
  // Shift is not Ctrl, so there is one finger only. The press stays open until TearDown cancels
  // it.
  send(pointer(EWindowEventType::kPointerDown, 10, 20, SDL_BUTTON_LEFT, KMOD_SHIFT));
  EXPECT_EQ(m_log, (Log{"S:Began [0@(10,20)]"}));
}

TEST_F(EAGLViewInputTest, TouchScreenFingersPassThrough) {
  // This id needs more than 32 bits, so it has to be carried at full width. The touches get small
  // numbers of their own, 0 and 1, and each finger keeps its number until it is lifted.
  const int64_t wide = 0x123456789LL;
  send(pointer(EWindowEventType::kPointerDown, 1, 2, wide, 0, true));
  send(pointer(EWindowEventType::kPointerDown, 3, 4, 2, 0, true));
  send(pointer(EWindowEventType::kPointerMove, 5, 6, wide, 0, true));
  send(pointer(EWindowEventType::kPointerUp, 7, 8, 2, 0, true));
  send(pointer(EWindowEventType::kPointerUp, 9, 10, wide, 0, true));
  EXPECT_EQ(m_log, (Log{"S:Began [0@(1,2)]", "S:Began [1@(3,4)]", "S:Moved [0@(5,6)]", "S:Ended [1@(7,8)]",
                        "S:Ended [0@(9,10)]"}));
}

TEST_F(EAGLViewInputTest, EscapeAndBackspaceAreTheBackKey) {
  send(key(SDLK_ESCAPE));
  send(key(SDLK_BACKSPACE));
  send(key(SDLK_a));
  send(key(SDLK_RETURN));
  send(key(SDLK_MENU));
  EXPECT_EQ(m_log, (Log{"back", "back", "menu"}));
}

TEST_F(EAGLViewInputTest, TypedAndComposedTextReachTheAttachedInput) {
  send(text(EWindowEventType::kTextInput, "lost"));
  send(key(SDLK_RETURN));
  EXPECT_TRUE(m_log.empty()) << "nothing attached: text goes nowhere, Return is no key";

  Typed input(&m_log);
  ASSERT_TRUE(input.attachWithIME());
  // Three bytes that form one character arrive as a single insert.
  send(text(EWindowEventType::kTextInput, "\xE4\xBD\xA0"));
  // While an input is attached, Backspace deletes in it and is not the back key.
  send(key(SDLK_BACKSPACE));
  send(text(EWindowEventType::kTextEditing, "ha"));
  // Each editing event replaces the composed text and does not add to it, and nothing is inserted
  // yet.
  send(text(EWindowEventType::kTextEditing, "hao"));
  EXPECT_EQ(EAGLView::markedText(), "hao");
  // Return first inserts the composed "hao" and then a line break of its own, which gives two
  // entries in the log.
  send(key(SDLK_RETURN));
  send(text(EWindowEventType::kTextEditing, "xi"));
  // An empty editing event drops "xi", so the keypad's Enter that follows inserts only a line
  // break.
  send(text(EWindowEventType::kTextEditing, ""));
  send(key(SDLK_KP_ENTER));
  send(key(SDLK_ESCAPE));
  EXPECT_EQ(m_log, (Log{"insert \xE4\xBD\xA0", "delete", "insert hao", "insert \n", "insert \n", "back"}))
      << "composed text is committed by Return and dropped when the input method clears it";

  m_log.clear();
  // The input is a local, so it is detached before it goes out of scope.
  ASSERT_TRUE(input.detachWithIME());
  send(key(SDLK_BACKSPACE));
  EXPECT_EQ(m_log, (Log{"back"})) << "without a text input Backspace is the back key again";
}

// The Ctrl press takes touches 0 and 1 and the finger with id 5 takes touch 2, and one cancel ends
// all three together. The moves and releases that still arrive for them are ignored. The next
// press starts again at number 0, and without Ctrl it is a single finger.
TEST_F(EAGLViewInputTest, CancellingAllTouchesMidDragStartsAfresh) {
  send(pointer(EWindowEventType::kPointerDown, 10, 10, SDL_BUTTON_LEFT, KMOD_LCTRL));
  send(pointer(EWindowEventType::kPointerDown, 30, 30, 5, 0, true));
  EAGLView::cancelAllTouches(&m_view);
  send(pointer(EWindowEventType::kPointerMove, 20, 20));
  send(pointer(EWindowEventType::kPointerUp, 20, 20));
  send(pointer(EWindowEventType::kPointerUp, 30, 30, 5, 0, true));
  send(pointer(EWindowEventType::kPointerDown, 40, 40));
  EXPECT_EQ(m_log, (Log{"S:Began [0@(10,10) 1@(950,630)]", "S:Began [2@(30,30)]",
                        "S:Cancelled [0@(10,10) 1@(950,630) 2@(30,30)]", "S:Began [0@(40,40)]"}));
}

}  // namespace
