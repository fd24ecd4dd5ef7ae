/*
 * Checks how a control keeps and calls its event records. A registration stores a target and an
 * action under each event bit it names; sending events walks those records and calls them, and the
 * handlers write what they receive into one shared log, whose order is then compared. Some
 * handlers change the records or release the control from inside the call, which the dispatch has
 * to survive. Targets are not retained, so the lifetimes of handlers and control matter
 * throughout, and the final test checks the debug message about a target that dies too early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCControl.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Writes "<name>:<event>" for each call it receives.
class Handler : public CCObject {
 public:
  Handler(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
  // The event is written as its number, so a touch down on handler A reads "A:1" and a lift inside
  // "A:32".
  void onEvent(CCObject*, CCControlEvent event) { m_log->push_back(m_name + ":" + std::to_string(event)); }
  void onOther(CCObject*, CCControlEvent event) { m_log->push_back(m_name + ":other" + std::to_string(event)); }
  // Takes its own record out while it is being called.
  void onRemoveSelf(CCObject* sender, CCControlEvent event) {
    onEvent(sender, event);
    static_cast<CCControl*>(sender)->removeTargetWithActionForControlEvent(
        this, cccontrol_selector(Handler::onRemoveSelf), event);
  }
  // Adds a record, which this dispatch does not call.
  void onAdd(CCObject* sender, CCControlEvent event) {
    onEvent(sender, event);
    static_cast<CCControl*>(sender)->addTargetWithActionForControlEvent(this, cccontrol_selector(Handler::onOther),
                                                                        event);
  }
  // Drops the last reference to the control that is calling.
  void onRelease(CCObject* sender, CCControlEvent event) {
    onEvent(sender, event);
    sender->release();
  }

 private:
  // Borrowed from the fixture, so the log must outlive the handler.
  std::vector<std::string>* m_log;
  std::string m_name;
};

using Log = std::vector<std::string>;

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    // Made with new and not autoreleased, so the fixture holds the one reference. A test can then
    // hand that last reference to a handler.
    m_control = new CCControl();
    ASSERT_TRUE(m_control->init());
  }
  void TearDown() override {
    // The control goes first and takes its records with it; the handlers are members and are
    // destroyed later, when no record names them. A test that has already given the control away
    // sets the pointer to null.
    if (m_control != nullptr) m_control->release();
    CCPoolManager::sharedPoolManager()->pop();
  }
  // The number of records kept under one event bit; a registration for several bits adds one to
  // each list.
  unsigned int RecordsOf(CCControlEvent event) { return m_control->dispatchListforControlEvent(event)->count(); }

  Log m_log;
  Handler m_a{&m_log, "A"};
  Handler m_b{&m_log, "B"};
  CCControl* m_control = nullptr;
};

TEST_F(ControlTest, InitGivesANormalEnabledControl) {
  EXPECT_EQ(m_control->getState(), CCControlStateNormal);
  EXPECT_TRUE(m_control->isEnabled());
  EXPECT_FALSE(m_control->isSelected());
  EXPECT_FALSE(m_control->isHighlighted());
  EXPECT_EQ(m_control->getDefaultTouchPriority(), 1);
}

TEST_F(ControlTest, OneRegistrationForTwoEventsMakesTwoRecordsEachCalledWithItsOwnBit) {
  m_control->addTargetWithActionForControlEvents(&m_a, cccontrol_selector(Handler::onEvent),
                                                 CCControlEventTouchDown | CCControlEventTouchUpInside);
  EXPECT_EQ(RecordsOf(CCControlEventTouchDown), 1u);
  EXPECT_EQ(RecordsOf(CCControlEventTouchUpInside), 1u);
  // Each call passes the single bit of its record, not the combined mask given at registration:
  // the log shows 1 and 32, where the mask would be 33.
  m_control->sendActionsForControlEvents(CCControlEventTouchDown);
  m_control->sendActionsForControlEvents(CCControlEventTouchUpInside);
  EXPECT_EQ(m_log, (Log{"A:1", "A:32"}));

  m_log.clear();
  m_control->sendActionsForControlEvents(0);
  // Bits above the nine events have no list. They must be passed over, as the zero mask is,
  // without a call.
  m_control->sendActionsForControlEvents(1u << 9 | 1u << 20 | 1u << 31);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(ControlTest, RecordsAreCalledInRegistrationOrderAndDuplicatesTwice) {
  m_control->addTargetWithActionForControlEvent(&m_b, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  m_control->addTargetWithActionForControlEvent(&m_a, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  m_control->addTargetWithActionForControlEvent(&m_b, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  // B was registered twice and is called twice, on either side of A. The value-changed bit has no
  // records and adds nothing to the log.
  m_control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventValueChanged);
  EXPECT_EQ(m_log, (Log{"B:1", "A:1", "B:1"}));
}

// Each case starts from the records A, B, A's other action and A again, removes some, and lists
// the calls of those that are left, in their old order. Null stands for "any": a null target with
// onEvent removes three records and leaves "A:other1", while B with a null action removes just
// "B:1".
TEST_F(ControlTest, RemovalMatchesEveryRecordOfTheGivenTargetAndAction) {
  const SEL_CCControlHandler event = cccontrol_selector(Handler::onEvent);
  const SEL_CCControlHandler other = cccontrol_selector(Handler::onOther);
  const struct {
    const char* name;
    Handler* target;
    SEL_CCControlHandler action;
    Log calls;
  } cases[] = {
      {"null target: that action of every target", nullptr, event, {"A:other1"}},
      {"null action: every action of that target", &m_b, nullptr, {"A:1", "A:other1", "A:1"}},
      {"both: one target's one action", &m_a, event, {"B:1", "A:other1"}},
      {"both null: everything", nullptr, nullptr, {}},
      {"a stranger: nothing", &m_a, cccontrol_selector(Handler::onRelease), {"A:1", "B:1", "A:other1", "A:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two nulls empty the list, so each case begins without the records of the one before. In the
    // first pass the list is still empty and the call has nothing to do.
    m_control->removeTargetWithActionForControlEvent(nullptr, nullptr, CCControlEventTouchDown);
    m_control->addTargetWithActionForControlEvent(&m_a, event, CCControlEventTouchDown);
    m_control->addTargetWithActionForControlEvent(&m_b, event, CCControlEventTouchDown);
    m_control->addTargetWithActionForControlEvent(&m_a, other, CCControlEventTouchDown);
    m_control->addTargetWithActionForControlEvent(&m_a, event, CCControlEventTouchDown);
    m_control->removeTargetWithActionForControlEvents(c.target, c.action, CCControlEventTouchDown);
    m_log.clear();
    m_control->sendActionsForControlEvents(CCControlEventTouchDown);
    EXPECT_EQ(m_log, c.calls);
  }
}

TEST_F(ControlTest, HandlersMayChangeTheRecordsWhileTheyAreCalled) {
  m_control->addTargetWithActionForControlEvent(&m_a, cccontrol_selector(Handler::onRemoveSelf),
                                                CCControlEventTouchDown);
  m_control->addTargetWithActionForControlEvent(&m_b, cccontrol_selector(Handler::onAdd), CCControlEventTouchDown);
  m_control->sendActionsForControlEvents(CCControlEventTouchDown);
  EXPECT_EQ(m_log, (Log{"A:1", "B:1"})) << "the list as it stood when the event began";
  m_log.clear();
  // A's record is gone and B's addition is now called, after B itself. B adds one more record in
  // this round, which again is not called before the next event.
  m_control->sendActionsForControlEvents(CCControlEventTouchDown);
  EXPECT_EQ(m_log, (Log{"B:1", "B:other1"}));
}

TEST_F(ControlTest, AHandlerMayReleaseTheControlThatCallsIt) {
  CCControl* control = m_control;
  // Keeps TearDown from releasing a control that the handler has already destroyed.
  m_control = nullptr;  // the handler holds the last reference now
  control->addTargetWithActionForControlEvent(&m_a, cccontrol_selector(Handler::onRelease), CCControlEventTouchDown);
  control->addTargetWithActionForControlEvent(&m_b, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  // A drops the last reference during the first call, yet B must still be called and the second
  // event bit looked at. The dispatch therefore has to keep the control alive until it is done.
  control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
  EXPECT_EQ(m_log, (Log{"A:1", "B:1"}));
}

TEST_F(ControlTest, ColourAndOpacityReachTheChildrenThatHaveThem) {
  CCControl* inner = CCControl::create();
  m_control->addChild(inner);
  // A plain node has no colour or opacity of its own; it has to be passed over without stopping
  // the others.
  m_control->addChild(CCNode::create());
  m_control->setOpacity(40);
  m_control->setColor(ccColor3B{1, 2, 3});
  m_control->setOpacityModifyRGB(true);
  EXPECT_EQ(inner->getOpacity(), 40);
  EXPECT_EQ(inner->getColor().b, 3);
  EXPECT_TRUE(inner->isOpacityModifyRGB());
}

TEST_F(ControlTest, DebugBuildsLogATargetThatDiesWhileAControlNamesIt) {
#ifdef NDEBUG
  GTEST_SKIP() << "the destruction check runs in debug builds";
#else
  Handler* doomed = new Handler(&m_log, "Z");
  Handler* tidy = new Handler(&m_log, "Y");
  m_control->addTargetWithActionForControlEvent(doomed, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  m_control->addTargetWithActionForControlEvent(tidy, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  // A null action removes tidy's record whatever its action is, so its destruction below must
  // print nothing.
  m_control->removeTargetWithActionForControlEvent(tidy, nullptr, CCControlEventTouchDown);
  testing::internal::CaptureStdout();
  tidy->release();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  // Read beforehand, because the release destroys the object: the test holds its only reference.
  const unsigned int id = doomed->m_uID;
  doomed->release();  // kept as it is: controls do not retain their targets
  const std::string logged = testing::internal::GetCapturedStdout();
  EXPECT_NE(logged.find("an object (id " + std::to_string(id) + ") was destroyed while 1 control record(s) name it"),
            std::string::npos)
      << logged;
  // The list still holds a record that points to the destroyed handler. Clearing by two nulls
  // removes it without having to name that handler, and nothing is sent in between.
  m_control->removeTargetWithActionForControlEvent(nullptr, nullptr, CCControlEventTouchDown);
  // A control that dies takes its records with it: its targets may go after.
  Handler* survivor = new Handler(&m_log, "S");
  m_control->addTargetWithActionForControlEvent(survivor, cccontrol_selector(Handler::onEvent), CCControlEventTouchDown);
  m_control->release();
  // TearDown would otherwise release the control a second time.
  m_control = nullptr;
  testing::internal::CaptureStdout();
  survivor->release();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
#endif
}

}  // namespace
