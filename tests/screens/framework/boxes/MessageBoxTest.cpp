/*
 * Follows message boxes from creation to their answer: which types are accepted, how taps,
 * controller keys and a countdown press a button, and what the delegate is told. An answer is a
 * row of button, tag and mark in m_menu->results, so {1, 12, 0} is the first button of the box
 * with tag 12. A new box ignores keys for a moment, which is why tests call Run before they press
 * anything. The later tests cover lifetime, where the parent or the delegate goes away before the
 * box is done with it.
 */
#include <gtest/gtest.h>

#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using screens_test::KeyScene;

namespace {

class MessageBoxTest : public screens_test::ScreensTest {
 protected:
  // A button without a title gives an empty string, so labels can be compared freely. The box must
  // already have its first button.
  static std::string FirstLabel(CGameUI_messagebox* box) {
    CCString* title = box->GetButton(1)->getTitleForState(extension::CCControlStateNormal);
    return title != nullptr ? title->getCString() : "";
  }
  // Static because the screen builder is a plain function and cannot reach a fixture object. The
  // value outlives a test, so the one that uses it sets it to 0 first.
  static int s_jumps;
  // The main menu's builder: the jump of mark 101 reaches it.
  static cocos2d::CCScene* CountJump(const SScreenArgs&) {
    ++s_jumps;
    return cocos2d::CCScene::create();
  }
};
int MessageBoxTest::s_jumps = 0;

TEST_F(MessageBoxTest, OnlyTheCommonTypesMakeABox) {
  // A refused type must leave nothing on the scene, so the child count is compared as well as the
  // returned pointer.
  const unsigned int before = m_scene->getChildrenCount();
  EXPECT_EQ(CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "text", 5), nullptr);
  EXPECT_EQ(CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "text", -1), nullptr);
  EXPECT_EQ(m_scene->getChildrenCount(), before);
  EXPECT_FALSE(IsMessageBoxOpen());

  // The boxes below pass no title, and this is the text they fall back to.
  m_kit->texts["GAME_MSG_TITLE_NOTES"] = "Notes";
  for (int type : {0, 1}) {
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "text", type);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), m_scene);
    EXPECT_EQ(box->getZOrder(), CGameUI_messagebox::kZOrder);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), "Notes");
    EXPECT_NE(box->GetButton(1), nullptr);
    EXPECT_EQ(box->GetButton(0), nullptr);
    EXPECT_EQ(box->GetButton(-1), nullptr);
    box->Close(-1);
  }
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "text", 4, true, nullptr, 0, 1, "Later", nullptr);
  CCString* no = box->GetButton(0)->getTitleForState(extension::CCControlStateNormal);
  CCString* cancel = box->GetButton(-1)->getTitleForState(extension::CCControlStateNormal);
  EXPECT_STREQ(no->getCString(), "Later");
  EXPECT_STREQ(cancel->getCString(), "Later") << "a given second text labels NO and CANCEL";
}

TEST_F(MessageBoxTest, LongButtonLabelsKeepYesAndNoApartSoEachTapLandsOnItsOwn) {
  for (int result : {1, 0}) {
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 3, m_menu, nullptr, "text", 3, true, nullptr, 0,
                                                             1, "GAME_UI_GLOBAL_LAB_NO_BUT_LONGER",
                                                             "GAME_UI_GLOBAL_LAB_YES_BUT_LONGER");
    Run(0.1);
    const CCRect yes = box->GetButton(1)->boundingBox();
    const CCRect no = box->GetButton(0)->boundingBox();
    // NO lies to the left of YES. Edges may touch, but an overlap would leave a strip where a tap
    // meant for one could press the other.
    EXPECT_LE(no.getMaxX(), yes.getMinX());
    const CCPoint middle = MiddleOf(box->GetButton(result));
    Tap(middle.x, middle.y);
    ASSERT_EQ(m_menu->results.size(), 1u) << result;
    EXPECT_EQ(m_menu->results[0][0], result);
    m_menu->results.clear();
    Run(0.05);
  }
}

TEST_F(MessageBoxTest, AThreeSecondCountdownCountsOnTheFirstButtonAndPressesItALittleAfter) {
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBox(nullptr, 12, m_menu, "t", "text", 0, true, nullptr, 0, 1, nullptr, "OK");
  box->SetCountDown(true, 3.0f);
  std::vector<std::string> labels{FirstLabel(box)};
  double elapsed = 0;
  // The 5 second limit ends the loop if the countdown never presses, so the test fails instead of
  // hanging.
  while (m_menu->results.empty() && elapsed < 5.0) {
    Frame(1.0 / 60);
    elapsed += 1.0 / 60;
    // The results are checked first because the press closes the box, and after that the pointer
    // must not be used. A label is added only when it differs from the last, which reduces some
    // 180 frames to four entries.
    if (m_menu->results.empty() && FirstLabel(box) != labels.back()) labels.push_back(FirstLabel(box));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"OK(3s)", "OK(2s)", "OK(1s)", "OK(0s)"}));
  ASSERT_EQ(m_menu->results.size(), 1u);
  EXPECT_EQ(m_menu->results[0], (std::vector<int>{1, 12, 0}));
  // The press comes after the full 3 seconds, not when "OK(0s)" appears, and within a tenth of a
  // second of them.
  EXPECT_GT(elapsed, 3.0);
  EXPECT_LT(elapsed, 3.1);
  EXPECT_FALSE(IsMessageBoxOpen());
}

TEST_F(MessageBoxTest, TheFirstButtonJumpsUnlessTheOwnerJumpsItself) {
  s_jumps = 0;
  RegisterScreenBuilder(kScreenMainMenu, &CountJump);
  // With this tag the owner is told the mark, 101, and does the jump itself, so the builder is not
  // reached. The boxes with tag 5 below leave the jump to the box.
  CGameUI_messagebox::MessageBoxJump(nullptr, CGameUI_messagebox::kOwnJumpTag, m_menu, nullptr, "go?", 101, "Go", true,
                                     nullptr, 0, true);
  Run(0.1);
  KeyDown(9010);
  ASSERT_EQ(m_menu->results.size(), 1u);
  EXPECT_EQ(m_menu->results[0], (std::vector<int>{1, 99999, 101}));
  EXPECT_EQ(s_jumps, 0);

  CGameUI_messagebox::MessageBoxJump(nullptr, 5, m_menu, nullptr, "go?", 101, "Go", true, nullptr, 0, true);
  Run(0.1);
  KeyDown(9011);  // the NO of a jump box answers -1
  // The box has been answered by the key before, so this one adds no row and causes no jump.
  KeyDown(9010);
  ASSERT_EQ(m_menu->results.size(), 2u);
  EXPECT_EQ(m_menu->results[1], (std::vector<int>{-1, 5, 101}));
  CGameUI_messagebox::MessageBoxJump(nullptr, 5, m_menu, nullptr, "go?", 101, "Go", true, nullptr, 0, true);
  Run(0.1);
  KeyDown(9010);
  // One jump in all: the box with the owner's tag and the one answered with -1 added none.
  EXPECT_EQ(s_jumps, 1);
  EXPECT_EQ(Com_JumpToUI(777, -1), false) << "an unknown mark opens nothing";
  // Takes CountJump out again, so that it does not stay registered after this test.
  RegisterScreenBuilder(kScreenMainMenu, nullptr);
}

TEST_F(MessageBoxTest, ControllerKeysPressTheButtonsByTheBoxKind) {
  struct Case {
    int type;
    int key;
    int result;  // -9: not handled
  };
  // The same key means different things by type: 9011 answers 0 on types 3 and 4, -1 on type 2,
  // and nothing on type 0, while 9010 presses the first button.
  const Case cases[] = {{4, 9011, 0},  {2, 9011, -1}, {3, 9011, 0}, {0, 9011, -9},
                        {2, 9020, -1}, {3, 9021, -9}, {0, 9010, 1}, {0, 9000, -9}};
  for (const Case& c : cases) {
    m_menu->results.clear();
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 3, m_menu, nullptr, "text", c.type);
    // A handled key closes the box, which could free it. The extra reference keeps the pointer
    // valid in both branches until the release.
    box->retain();
    Run(0.1);
    KeyDown(c.key);
    if (c.result == -9) {
      EXPECT_TRUE(m_menu->results.empty()) << c.type << " " << c.key;
      // Nothing has closed this box yet, and left open it would still be there for the next case.
      // The row this adds is cleared at the top of the loop.
      box->Close(-1);
    } else {
      ASSERT_EQ(m_menu->results.size(), 1u) << c.type << " " << c.key;
      EXPECT_EQ(m_menu->results[0][0], c.result) << c.type << " " << c.key;
    }
    box->release();
  }
  EXPECT_EQ(m_kit->sounds.back(), "ui_click.ogg");
}

TEST_F(MessageBoxTest, AKeyWithinTheFirstTwentiethOfASecondIsNotHandled) {
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 3, m_menu, nullptr, "text", 0);
  // 0.02 s is still inside the 0.05 s delay, so the panel is hidden and the key is dropped. It is
  // not stored either: after 0.12 s the second press gives one result, not two.
  Frame(0.02);
  EXPECT_FALSE(box->GetPanel()->isVisible());
  KeyDown(9010);
  EXPECT_TRUE(m_menu->results.empty());
  Run(0.1);
  EXPECT_TRUE(box->GetPanel()->isVisible());
  KeyDown(9010);
  EXPECT_EQ(m_menu->results.size(), 1u);
}

TEST_F(MessageBoxTest, ClosingTheUpperOfTwoBoxesStillKeepsKeysFromTheScene) {
  CGameUI_messagebox* lower = CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "lower", 0);
  CGameUI_messagebox* upper = CGameUI_messagebox::MessageBox(nullptr, 2, m_menu, nullptr, "upper", 0);
  Run(0.1);
  upper->Close(1);
  EXPECT_TRUE(IsMessageBoxOpen());
  KeyDown(9030);
  EXPECT_TRUE(m_menu->downs.empty());
  lower->Close(1);
  EXPECT_FALSE(IsMessageBoxOpen());
  // Closing the last box does not make the scene listen again; the layer has to be enabled before
  // the same key reaches it.
  m_menu->EnableKeyEvents();
  KeyDown(9030);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9030}));
}

// Its delegate closes the window it sits in; the box must outlive the call.
class ClosingOwner : public CMsgBoxDelegate {
 public:
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int) override {
    box->getTag();  // the box is still alive here
    // Packs both values into one number: button 1 and tag 4 give 104.
    seen = button * 100 + tag;
    if (owner != nullptr) owner->removeFromParentAndCleanup(true);
  }
  CCNode* owner = nullptr;
  int seen = 0;
};

TEST_F(MessageBoxTest, TheBoxLivesThroughItsDelegateEvenWhenItsParentGoes) {
  KeyScene* panel = KeyScene::create();
  m_scene->addChild(panel);
  ClosingOwner owner;
  owner.owner = panel;
  // The box hangs on the panel, not on the scene, so when the delegate removes the panel the box
  // goes with it in the middle of its own call.
  CGameUI_messagebox::MessageBox(panel, 4, &owner, nullptr, "text", 0);
  Run(0.1);
  KeyDown(9010);
  EXPECT_EQ(owner.seen, 104);
  // Gives a leftover update or timer of the removed box the frames in which it would show itself.
  Run(0.1);
}

TEST_F(MessageBoxTest, AButtonSetBeforeTheWindowLogsAndBuildsNothing) {
  // Made by hand instead of through a static maker, so it has no window yet for buttons to go on.
  CGameUI_messagebox* box = new CGameUI_messagebox();
  box->init();
  box->autorelease();
  m_scene->addChild(box);
  box->initButton_Common(0, nullptr, nullptr);
  EXPECT_EQ(box->GetButton(1), nullptr);
  box->Close(1);
}

TEST_F(MessageBoxTest, OverAMenuTheGLFrameShowsThePanelInsideAndTheDimmingOutside) {
  DrawWholeFrames();
  CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, "t", "x", 0);
  Run(0.5);
  // The panel is 300 x 140 at (90, 90); its right middle shows the frame.
  const SPixel inside = Pixel(90 + 295, 90 + 100);
  EXPECT_EQ(inside.r, 0);
  EXPECT_NEAR(inside.g, 200, 2);
  EXPECT_EQ(inside.b, 0);
  const SPixel outside = Pixel(10, 10);
  EXPECT_NEAR(outside.r, 40, 2);
  EXPECT_NEAR(outside.g, 40, 2);
  EXPECT_NEAR(outside.b, 40, 2);
}

// Either callback fails the test at once, because the owner is deleted while its box and its toast
// are both still open.
class ShortLivedOwner : public CMsgBoxDelegate, public CPopMsgBoxDelegate {
 public:
  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override { ADD_FAILURE() << "told after it went"; }
  void OnPopMsgBoxFinished(CGameUI_popMessage*, int) override { ADD_FAILURE() << "told after it went"; }
};

TEST_F(MessageBoxTest, AnOwnerThatGoesFirstIsForgottenByItsBoxAndToast) {
  auto* owner = new ShortLivedOwner();
  CGameUI_messagebox::MessageBox(nullptr, 1, owner, nullptr, "text", 0);
  CGameUI_popMessage::ShowPopMessage("t", nullptr, 0, 0.2f, CCSize(100, 40), nullptr, owner, 2, 0, 0, 0);
  delete owner;
  // Outlasts the 0.2 s toast, so the toast ends after its owner has gone. The key then closes the
  // box, which also has nobody left to tell.
  Run(0.5);
  KeyDown(9010);
  EXPECT_FALSE(IsMessageBoxOpen());
}

}  // namespace
