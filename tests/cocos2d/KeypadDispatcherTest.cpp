/*
 * Checks how a dispatcher hands back and menu keys to its registered delegates, and how it copes
 * when they are added twice, removed or changed while a key is being delivered. The recorders
 * write the keys they get to a shared log, whose order the tests compare. Reference counts are
 * checked too, since a registered delegate is kept alive by its handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCKeypadDelegate.h"
#include "cocos2d/input/CCKeypadDispatcher.h"

using namespace cocos2d;

namespace {

class KeyRecorder : public CCObject, public CCKeypadDelegate {
 public:
  KeyRecorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void keyBackClicked() override {
    m_log->push_back(m_name + ":back");
    // Runs after the entry is logged, so the log shows the key even if the hook changes the
    // delegate list. The hook is empty unless a test sets it.
    if (onKey) onKey();
  }
  void keyMenuClicked() override { m_log->push_back(m_name + ":menu"); }
  std::function<void()> onKey;

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class KeypadDispatcherTest : public ::testing::Test {
 protected:
  // Drops pools from earlier tests, so that objects autoreleased there cannot affect this one.
  void SetUp() override { CCPoolManager::purgePoolManager(); }
  void TearDown() override {
    // The dispatcher goes first, while the delegates it may still hold are alive through the
    // test's own references.
    m_dispatcher->release();
    a->release();
    b->release();
    CCPoolManager::purgePoolManager();
  }

  std::vector<std::string> m_log;
  CCKeypadDispatcher* m_dispatcher = new CCKeypadDispatcher();
  KeyRecorder* a = new KeyRecorder(&m_log, "a");
  KeyRecorder* b = new KeyRecorder(&m_log, "b");
};

TEST_F(KeypadDispatcherTest, AddingTwiceAndRemovingOnceLeavesOneHandler) {
  m_dispatcher->addDelegate(a);
  m_dispatcher->addDelegate(a);
  m_dispatcher->removeDelegate(a);
  EXPECT_EQ(m_dispatcher->getDelegateCount(), 1u);
  m_dispatcher->removeDelegate(b);  // never added
  m_dispatcher->removeDelegate(nullptr);
  m_dispatcher->addDelegate(nullptr);
  EXPECT_EQ(m_dispatcher->getDelegateCount(), 1u);
  EXPECT_TRUE(m_dispatcher->dispatchKeypadMSG(kTypeBackClicked));
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:back"}));
}

TEST_F(KeypadDispatcherTest, HandlerRetainsItsDelegateUntilRemoved) {
  m_dispatcher->addDelegate(a);
  // Emptying the pool removes pending autoreleased references, so the count of 2 is the test's own
  // plus the handler's.
  CCPoolManager::sharedPoolManager()->pop();
  EXPECT_EQ(a->retainCount(), 2u);
  m_dispatcher->removeDelegate(a);
  EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(KeypadDispatcherTest, KeysReachEveryDelegateInRegistrationOrder) {
  EXPECT_FALSE(m_dispatcher->dispatchKeypadMSG(kTypeBackClicked));
  // b is added before a, so the expected order can come only from registration and not from
  // creation.
  m_dispatcher->addDelegate(b);
  m_dispatcher->addDelegate(a);
  m_dispatcher->dispatchKeypadMSG(kTypeBackClicked);
  m_dispatcher->dispatchKeypadMSG(kTypeMenuClicked);
  EXPECT_EQ(m_log, (std::vector<std::string>{"b:back", "a:back", "b:menu", "a:menu"}));
}

// A back key that pops a scene takes its layers off the list mid-walk.
TEST_F(KeypadDispatcherTest, DelegateRemovedDuringADispatchIsSkipped) {
  m_dispatcher->addDelegate(a);
  m_dispatcher->addDelegate(b);
  // Removes both during a's turn. b's old entry must be skipped in the running walk, and its new
  // one must wait.
  a->onKey = [&] {
    m_dispatcher->removeDelegate(a);
    m_dispatcher->removeDelegate(b);
    m_dispatcher->addDelegate(b);  // joins for the next key only
  };
  m_dispatcher->dispatchKeypadMSG(kTypeBackClicked);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:back"}));
  // a is no longer listed, so its hook does not run again and only b answers.
  m_dispatcher->dispatchKeypadMSG(kTypeBackClicked);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:back", "b:back"}));
}

}  // namespace
