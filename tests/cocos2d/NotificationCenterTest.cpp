/*
 * Checks how the notification centre delivers a post, above all when handlers add, remove or purge
 * registrations, or post again, while a post is under way. Each listener appends its letter to one
 * shared string, so the order of delivery reads as text such as ABC. A listener can carry an
 * action that runs inside its handler, and through it a test changes the registrations in the
 * middle of a walk. The fixture starts each test with a purged centre and four listeners, A to D,
 * which it owns and releases at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCNotificationCenter.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr const char* kName = "event_test";

// An observer that writes its letter and the object it received.
class Listener : public CCObject {
 public:
  Listener(char letter, std::string* calls) : m_letter(letter), m_calls(calls) {}
  void onNote(CCObject* object) {
    // Letter and object are recorded before the action runs, so the letters of a post nested in
    // the action follow this one.
    m_calls->push_back(m_letter);
    received.push_back(object);
    if (action) action();
  }
  // Logs the lower-case letter, a for A, so that a call through this second selector can be told
  // from onNote.
  void onOther(CCObject*) { m_calls->push_back(static_cast<char>(m_letter + ('a' - 'A'))); }

  std::vector<CCObject*> received;
  std::function<void()> action;

 private:
  char m_letter;
  std::string* m_calls;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCNotificationCenter::purgeNotificationCenter();
    center = CCNotificationCenter::sharedNotificationCenter();
    for (char letter : {'A', 'B', 'C', 'D'}) listeners.emplace_back(new Listener(letter, &calls));
  }
  void TearDown() override {
    // Purging first ends the registrations while their targets are still alive; in debug builds,
    // destroying a registered target aborts the program.
    CCNotificationCenter::purgeNotificationCenter();
    for (Listener* listener : listeners) listener->release();
  }
  // Accepts only the letters A to D, which are turned into an index without a check: C gives 2.
  Listener* at(char letter) { return listeners[letter - 'A']; }
  void add(char letter, const char* name = kName) {
    center->addObserver(at(letter), callfuncO_selector(Listener::onNote), name, nullptr);
  }
  // Returns the letters of this post alone, including those of any post nested inside it.
  std::string post() {
    calls.clear();
    center->postNotification(kName);
    return calls;
  }

  CCNotificationCenter* center = nullptr;
  std::vector<Listener*> listeners;
  std::string calls;
};

// What the handlers of A, B and C do during the first post: "-X" removes
// X's registration, "+X" registers X.
struct ChangeCase {
  const char* name;
  const char* actions[3];
  const char* firstPost;
  // Expected letters of a further post, when the actions are spent and only their effect on the
  // registrations remains.
  const char* secondPost;
};

TEST_F(NotificationCenterTest, HandlersChangingTheRegistrationsDuringAPost) {
  // The walk also reaches registrations appended while it runs, so D, added by A, is called in the
  // same post. With -A+A the new registration stands behind C: the first post gives ABCA and the
  // second BCA. A removal takes effect at once for observers not yet reached, which is why -B
  // gives AC.
  const ChangeCase cases[] = {
      {"observer removes itself", {"-A", "", ""}, "ABC", "BC"},
      {"observer removes one not yet reached", {"-B", "", ""}, "AC", "AC"},
      {"observer removes one already called", {"", "-A", ""}, "ABC", "BC"},
      {"observer removes itself and the one before", {"", "-A-B", ""}, "ABC", "C"},
      {"last observer removes itself", {"", "", "-C"}, "ABC", "AB"},
      {"every observer removes itself", {"-A", "-B", "-C"}, "ABC", ""},
      {"added observer runs after the others", {"+D", "", ""}, "ABCD", "ABCD"},
      {"removed and added again runs again at the end", {"-A+A", "", ""}, "ABCA", "BCA"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCNotificationCenter::purgeNotificationCenter();
    // The member must be fetched again, or it would still point to the centre purged in the line
    // above.
    center = CCNotificationCenter::sharedNotificationCenter();
    for (char letter : {'A', 'B', 'C'}) {
      std::string ops = c.actions[letter - 'A'];
      // The lambda outlives this iteration, so it keeps its own copy of ops. The done flag is part
      // of its state too, which is why it is mutable.
      at(letter)->action = [this, ops, done = false]() mutable {
        // Without the flag, the listener that removes and adds itself would do so again in its
        // second call, and the walk would never reach an end.
        if (done) return;  // only in the first call
        done = true;
        // An operation takes two characters, so -A-B is read as - with A, then - with B. Writing i
        // + 1 < size also copes with an empty string, where size - 1 would wrap around.
        for (size_t i = 0; i + 1 < ops.size(); i += 2) {
          if (ops[i] == '-') center->removeObserver(at(ops[i + 1]), kName);
          if (ops[i] == '+') add(ops[i + 1]);
        }
      };
      add(letter);
    }
    EXPECT_EQ(post(), c.firstPost);
    EXPECT_EQ(post(), c.secondPost);
  }
}

TEST_F(NotificationCenterTest, SecondRegistrationOfATargetUnderANameIsIgnored) {
  add('A');
  // The second registration names another selector. The post giving A, without an a, shows that
  // the first one stays in force.
  center->addObserver(at('A'), callfuncO_selector(Listener::onOther), kName, nullptr);
  EXPECT_EQ(center->observerCount(), 1u);
  EXPECT_EQ(post(), "A");
  // One target under several names is one registration each.
  center->addObserver(at('A'), callfuncO_selector(Listener::onOther), "event_other", nullptr);
  EXPECT_EQ(center->observerCount(), 2u);
  EXPECT_TRUE(center->observerExisted(at('A'), "event_other"));
  EXPECT_FALSE(center->observerExisted(at('B'), kName));
}

TEST_F(NotificationCenterTest, RegisteredObjectDoesNotFilterAndPostedObjectIsPassedUnchanged) {
  CCObject registered;
  CCObject posted;
  center->addObserver(at('A'), callfuncO_selector(Listener::onNote), kName, &registered);
  add('B');
  center->postNotification(kName, &posted);
  // Posting without an object hands null to the handlers, even to A, which was registered with
  // one.
  center->postNotification(kName);
  center->postNotification(kName, &registered);
  EXPECT_EQ(calls, "ABABAB");
  const std::vector<CCObject*> expected{&posted, nullptr, &registered};
  EXPECT_EQ(at('A')->received, expected);
  EXPECT_EQ(at('B')->received, expected);
}

TEST_F(NotificationCenterTest, OnlyObserversOfThePostedNameAreCalled) {
  add('A');
  add('B', "event_other");
  add('C', "event_tes");  // names are whole strings, not prefixes
  add('D');
  EXPECT_EQ(post(), "AD");
  center->postNotification("nobody_listens");
  // The string was not cleared before the last post, so an unchanged AD means that nobody was
  // called.
  EXPECT_EQ(calls, "AD");
}

TEST_F(NotificationCenterTest, NestedPostWalksFromTheStart) {
  add('A');
  add('B');
  add('C');
  // The outer walk logs A and B, then B's handler posts again and logs A, B, C, and the outer walk
  // goes on with C: AB, ABC, C.
  at('B')->action = [this, done = false]() mutable {
    if (done) return;
    done = true;
    center->postNotification(kName);
  };
  EXPECT_EQ(post(), "ABABCC");
}

TEST_F(NotificationCenterTest, RemovalInsideANestedPostKeepsTheOuterWalkInStep) {
  add('A');
  add('B');
  add('C');
  at('B')->action = [this, done = false]() mutable {
    if (done) return;
    done = true;
    // Set only once the outer walk has passed A, so A removes itself in the nested post. The
    // removal moves B and C one place forward; an outer position left unadjusted would then step
    // over C.
    at('A')->action = [this] { center->removeObserver(at('A'), kName); };
    center->postNotification(kName);
  };
  // Outer: A, B (nested: A removes itself, B, C), then C once more.
  EXPECT_EQ(post(), "ABABCC");
  EXPECT_EQ(post(), "BC");
}

TEST_F(NotificationCenterTest, NullTargetIsRegisteredButNeverCalled) {
  center->addObserver(nullptr, callfuncO_selector(Listener::onNote), kName, nullptr);
  add('A');
  EXPECT_EQ(center->observerCount(), 2u);
  EXPECT_EQ(post(), "A");
  // Null counts as an ordinary target when matching, so the entry can be removed by the same pair
  // of target and name.
  center->removeObserver(nullptr, kName);
  EXPECT_EQ(center->observerCount(), 1u);
}

TEST_F(NotificationCenterTest, RegistrationKeepsItsOwnCopyOfTheName) {
  {
    std::string temporary = kName;
    add('A', temporary.c_str());
    // Overwrites the caller's buffer, and the block's end destroys it. A centre that had kept the
    // pointer would no longer match the posted name.
    std::memset(&temporary[0], 'x', temporary.size());
  }
  EXPECT_EQ(post(), "A");
  center->removeObserver(at('A'), kName);
  EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, RemovingAMissingRegistrationChangesNothing) {
  add('A');
  center->removeObserver(at('B'), kName);
  // Target and name must both match, so A under another name is no more a hit than B under this
  // one.
  center->removeObserver(at('A'), "event_other");
  EXPECT_EQ(center->observerCount(), 1u);
  EXPECT_EQ(post(), "A");
}

TEST_F(NotificationCenterTest, PurgeGivesANewEmptyCentre) {
  add('A');
  CCNotificationCenter::purgeNotificationCenter();
  center = CCNotificationCenter::sharedNotificationCenter();
  EXPECT_EQ(center->observerCount(), 0u);
  EXPECT_EQ(post(), "");
}

TEST_F(NotificationCenterTest, PurgeFromInsideAHandlerFinishesThePost) {
  add('A');
  add('B');
  at('A')->action = [] { CCNotificationCenter::purgeNotificationCenter(); };
  // B is still called after A's handler has purged the centre, so a purge must not cut short the
  // walk in progress.
  EXPECT_EQ(post(), "AB");
  // Fetched afresh, because the member still points to the purged centre.
  EXPECT_EQ(CCNotificationCenter::sharedNotificationCenter()->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, DebugBuildsCatchATargetDestroyedWhileRegistered) {
#ifdef NDEBUG
  GTEST_SKIP() << "the destruction check runs in debug builds";
#else
  // The statement runs in a child process, so the death and the registration made there leave this
  // process and its centre unchanged. The text is matched against what the child writes to its
  // error output.
  EXPECT_DEATH(
      {
        Listener* doomed = new Listener('Z', &calls);
        center->addObserver(doomed, callfuncO_selector(Listener::onNote), kName, nullptr);
        doomed->release();
      },
      "notification target destroyed while registered");
  // Removing first keeps it quiet.
  Listener* tidy = new Listener('Y', &calls);
  center->addObserver(tidy, callfuncO_selector(Listener::onNote), kName, nullptr);
  center->removeObserver(tidy, kName);
  tidy->release();
#endif
}

}  // namespace
