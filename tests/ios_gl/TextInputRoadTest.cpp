/*
 * Drives typed text and key presses from SDL's event queue into a cocos2d text field and checks
 * what comes out at the far end. PushText and PushKey only queue events; nothing moves until the
 * controller's pumpEvents runs, so each step queues, pumps and then looks at the field, at SDL's
 * text input state and at the log that KeyboardWatch fills. The fixture launches a real
 * AppController over fake game services and a hand-driven clock, and takes the globals down again
 * after the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCKeypadDelegate.h"
#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCIMEDelegate.h"
#include "cocos2d/text/CCIMEKeyboardNotificationInfo.h"
#include "cocos2d/text/CCTextFieldTTF.h"
#include "ios/AppController.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "tests/ios/ShellTestDoubles.h"

using namespace cocos2d;

namespace {

using Log = std::vector<std::string>;

// Hears the keyboard's notices (and refuses to take text itself).
class KeyboardWatch : public CCIMEDelegate, public CCObject, public CCKeypadDelegate {
 public:
  explicit KeyboardWatch(Log* log) : m_log(log) {}
  void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override { note("will show", info); }
  void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override { note("did show", info); }
  void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override { note("will hide", info); }
  void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override { note("did hide", info); }
  void keyBackClicked() override { m_log->push_back("back"); }
  void keyMenuClicked() override {}

 private:
  // Flattens a notice into one line, so that a whole exchange can be compared as a list of
  // strings. %g drops trailing zeros: a width of 960.0 is written as 960.
  void note(const char* what, const CCIMEKeyboardNotificationInfo& info) {
    char line[128];
    std::snprintf(line, sizeof(line), "%s (%g,%g %gx%g) %g", what, info.end.origin.x, info.end.origin.y,
                  info.end.size.width, info.end.size.height, info.duration);
    m_log->push_back(line);
  }
  Log* m_log;
};

// The event's text buffer has a fixed size, so SDL_strlcpy cuts longer text and still ends it with
// a zero. SDL_PushEvent copies the event, which lets it live on the stack.
void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// The shell launched over a headless window: SDL's own events reach a text
// field through the application, the GL view and the IME dispatcher.
class TextInputRoadTest : public ::testing::Test {
 protected:
  // With no display variables set, SDL cannot reach a desktop or follow a driver forced from
  // outside. The clock, the game entry and the first scene are all in place before the launch.
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    platform::SetClock(&m_clock);
    ResetGameEntryGlue();
    InstallGameEntry(&m_game, &m_services);
    m_services.firstScene = [] { return CCScene::create(); };
    m_controller.reset(new AppController());
    ASSERT_TRUE(m_controller->didFinishLaunching(SLaunchOptions()));
  }
  // The director goes before the controller. The game entry and the clock are then unhooked
  // because they point at members of this fixture, which die after TearDown.
  void TearDown() override {
    CCDirector::sharedDirector()->purgeDirector();
    m_controller.reset();
    InstallGameEntry(nullptr, nullptr);
    ResetGameEntryGlue();
    platform::SetClock(nullptr);
  }

  ScopedSaveFolder m_folder{"text_road"};
  platform::CManualClock m_clock;
  FakeGameSystem m_game;
  FakeGameServices m_services;
  std::unique_ptr<AppController> m_controller;
};

TEST_F(TextInputRoadTest, TypedTextReachesTheAttachedFieldAndTextInputIsOnlyOnWhileOneIs) {
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no field is attached at launch";
  Log log;
  KeyboardWatch watch(&log);
  CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(&watch);
  CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder("Name", "Helvetica", 20);
  ASSERT_NE(field, nullptr);
  // The factory hands out an autoreleased field; this retain is the test's own share, given back
  // further down.
  field->retain();

  ASSERT_TRUE(field->attachWithIME());
  EXPECT_TRUE(SDL_IsTextInputActive());
  PushText("abc\n");
  m_controller->pumpEvents();
  EXPECT_STREQ(field->getString(), "abc");
  EXPECT_FALSE(SDL_IsTextInputActive()) << "the line feed ended the input";
  EXPECT_EQ(log, (Log{"will show (0,0 960x0) 0", "did show (0,0 960x0) 0", "will hide (0,0 960x0) 0",
                      "did hide (0,0 960x0) 0"}));

  // The Return key ends it the same way.
  ASSERT_TRUE(field->attachWithIME());
  // Both events wait in the queue and are pumped together, in order: the d joins the abc kept from
  // the first input, then Return detaches the field.
  PushText("d");
  PushKey(SDLK_RETURN);
  m_controller->pumpEvents();
  EXPECT_STREQ(field->getString(), "abcd");
  EXPECT_FALSE(SDL_IsTextInputActive());

  // A field destroyed while attached turns text input off; Backspace is the
  // back key again.
  log.clear();
  ASSERT_TRUE(field->attachWithIME());
  PushText("e");
  // While the field is attached each Backspace deletes: abcd plus e is abcde, and two deletions
  // leave abc.
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE);
  m_controller->pumpEvents();
  EXPECT_STREQ(field->getString(), "abc");
  // Gives up the test's share only; the pool still holds the field until it is cleared.
  field->release();
  CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();  // the last reference
  EXPECT_FALSE(SDL_IsTextInputActive());
  PushKey(SDLK_BACKSPACE);
  m_controller->pumpEvents();
  EXPECT_EQ(log.back(), "back");
  // The watch is a local, so it must leave the dispatcher before the scope ends.
  CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(&watch);
}

}  // namespace
