/*
 * Checks how one shared dispatcher passes keyboard notices, typed text and deletions to input
 * delegates. Inputs write what they receive into the fixture's log, and the tests compare that log
 * with the calls and order they expect. Notices go to the listed delegates, while text goes to the
 * one attached. Destroying an Input takes it off the list, so later tests start without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCIMEDelegate.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCIMEKeyboardNotificationInfo.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;

namespace {

using Log = std::vector<std::string>;

// An input delegate that logs as "<name>:<what>" and answers as set.
class Input : public CCIMEDelegate {
 public:
  Input(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  bool canAttachWithIME() override { return attachable; }
  bool canDetachWithIME() override { return detachable; }
  void didAttachWithIME() override { note("attached"); }
  void didDetachWithIME() override { note("detached"); }
  void insertText(const char* text, int len) override { note("insert " + std::string(text, len)); }
  void deleteBackward() override { note("delete"); }
  void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { note("will show"); }
  void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { note("did hide"); }

  // Both answers can be changed mid-test, so either side of a hand-over can be made to refuse.
  bool attachable = true;
  bool detachable = true;

 private:
  void note(const std::string& what) { m_log->push_back(m_name + ":" + what); }
  Log* m_log;
  std::string m_name;
};

// The director's view, keeping the keyboard's state.
class KeyboardView : public TouchScript {
 public:
  void setIMEKeyboardState(bool open) override { states.push_back(open); }
  std::vector<bool> states;
};

class IMEDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = new KeyboardView();
    CCDirector::sharedDirector()->setOpenGLView(m_view);
  }
  void TearDown() override { CCDirector::sharedDirector()->setOpenGLView(nullptr); }
  CCIMEDispatcher* Dispatcher() { return CCIMEDispatcher::sharedDispatcher(); }

  KeyboardView* m_view = nullptr;  // the director's
  Log m_log;
};

// b is created after a and so hears first, and adding it twice still gives one notice. Leaving the
// inner block destroys b, which must be enough to unlist it.
TEST_F(IMEDispatcherTest, DelegatesAreListedOnceNewestFirstWhileTheyLive) {
  Input a(&m_log, "a");
  {
    Input b(&m_log, "b");
    Dispatcher()->addDelegate(&b);  // listed at construction already
    EXPECT_TRUE(Dispatcher()->isListed(&b));
    CCIMEKeyboardNotificationInfo info;
    Dispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_EQ(m_log, (Log{"b:will show", "a:will show"}));
  }
  m_log.clear();
  CCIMEKeyboardNotificationInfo info;
  Dispatcher()->dispatchKeyboardDidHide(info);
  EXPECT_EQ(m_log, (Log{"a:did hide"}));
}

TEST_F(IMEDispatcherTest, AttachingAsksBothSidesAndTextGoesToTheAttachedOneOnly) {
  Input a(&m_log, "a");
  Input b(&m_log, "b");
  Dispatcher()->dispatchInsertText("x", 1);
  EXPECT_TRUE(m_log.empty()) << "nothing attached";
  ASSERT_TRUE(a.attachWithIME());
  EXPECT_TRUE(a.attachWithIME()) << "re-attaching detaches and attaches again";
  Dispatcher()->dispatchInsertText("hi", 2);
  // Neither empty nor null text may reach the delegate, even with a length of 3 beside the null
  // pointer: the log below holds a single insert.
  Dispatcher()->dispatchInsertText("", 0);
  Dispatcher()->dispatchInsertText(nullptr, 3);
  Dispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(m_log, (Log{"a:attached", "a:detached", "a:attached", "a:insert hi", "a:delete"}));

  m_log.clear();
  a.detachable = false;
  EXPECT_FALSE(b.attachWithIME()) << "the attached one refuses to let go";
  EXPECT_EQ(Dispatcher()->getAttachedDelegate(), &a);
  a.detachable = true;
  b.attachable = false;
  // a would let go here but b declines, so a must stay attached and hear nothing. The final log
  // shows it: a's one detach comes from the successful hand-over that follows.
  EXPECT_FALSE(b.attachWithIME());
  b.attachable = true;
  EXPECT_TRUE(b.attachWithIME());
  EXPECT_FALSE(a.detachWithIME()) << "only the attached one detaches";
  EXPECT_TRUE(b.detachWithIME());
  EXPECT_FALSE(Dispatcher()->hasAttachedDelegate());
  EXPECT_EQ(m_log, (Log{"a:detached", "b:attached", "b:detached"}));
}

TEST_F(IMEDispatcherTest, DestroyingTheAttachedDelegateClosesTheKeyboard) {
  // Held by pointer so that it can be destroyed while the log and the view live on to be checked.
  auto a = std::make_unique<Input>(&m_log, "a");
  ASSERT_TRUE(a->attachWithIME());
  m_log.clear();
  a.reset();
  EXPECT_FALSE(Dispatcher()->hasAttachedDelegate());
  EXPECT_TRUE(m_log.empty()) << "it is not told";
  // A single entry: destruction closed the keyboard once, and the attach before it had not touched
  // the view's state.
  EXPECT_EQ(m_view->states, (std::vector<bool>{false}));
  Input b(&m_log, "b");
  b.attachable = false;
  EXPECT_FALSE(b.attachWithIME());
}

}  // namespace
