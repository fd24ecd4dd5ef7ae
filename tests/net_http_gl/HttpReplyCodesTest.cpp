// What each reply code does on screen: the overlay, the error box, the
// saved login token and the way back to the cover, through the director
// with real taps.
#include <gtest/gtest.h>

#include <string>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/http/IHttpShell.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "tests/net_http/HttpTestBed.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace http_test {
namespace {

// The shell as the request layer sees it: counts the ways out and makes a
// cover scene of its own.
class CCountingShell : public IHttpShell {
 public:
  void LeaveBattleAndRoom() override { ++leaves; }
  // create() gives an autoreleased scene and cover is a bare pointer to it, so the scene lives on
  // only if the caller hands it to the director.
  cocos2d::CCScene* CreateCoverScene() override {
    cover = cocos2d::CCScene::create();
    return cover;
  }
  int leaves = 0;
  cocos2d::CCScene* cover = nullptr;
};

class HttpReplyCodesTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(m_Server.IsListening());
    // Set before CCUserDefault is first used here, so that the token is written to this test's own
    // folder.
    cocos2d::CCFileUtils::setSaveFolder((m_folder.path() + "/save").c_str());
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(ApiNames::kLoginToken, kToken);
    PointClientAt(m_Server);
    CGameHttpConfig::Shared().SetShell(&m_Shell);
    m_pProbe = CTestHttp_Probe::GetSharedInstance();
    m_pProbe->Reset();
  }
  void TearDown() override {
    SettleAndForget();
    // The shared configuration outlives the fixture while m_Shell is a member of it, so the
    // pointer has to be taken back before the fixture is destroyed.
    CGameHttpConfig::Shared().SetShell(nullptr);
    // Drops the loaded settings while the save folder is still the test's own; the next test then
    // loads its own and does not see this token.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder("");
    ScreensTest::TearDown();
  }

  // Sends the probe as a screen does (overlay, callbacks) or in the
  // background (none), and runs frames until its reply is delivered.
  void Exchange(int code, bool background) {
    m_Server.Answer("/api/v1/player/probe", Signed(code, [](CWireWriter& reply) { reply.Set("value", "v"); }));
    if (!background) {
      ShowHttpWaiting(1);
      ASSERT_TRUE(IsHttpWaitingShown());
      m_pProbe->SetSuccessCallback(&m_Receiver, callfuncO_selector(CReceiver::OnSuccess));
      m_pProbe->SetFailCallback(&m_Receiver, callfuncO_selector(CReceiver::OnFail));
    }
    ASSERT_TRUE(m_pProbe->Send());
    // Waiting only brings the reply in. The callbacks, the box and the token change happen in
    // DispatchAllHttpResponses, on the test's own thread.
    ASSERT_TRUE(WaitDone(m_pProbe));
    DispatchAllHttpResponses();
    Run(0.3);
  }

  // Taps the open box's first button at its centre.
  void TapOk() {
    CGameUI_messagebox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    cocos2d::extension::CCControlButton* ok = box->GetButton(1);
    ASSERT_NE(ok, nullptr);
    const cocos2d::CCSize size = ok->getContentSize();
    // The button's centre is given in its own coordinates, for a size of 100 by 40 the point (50,
    // 20), and must be converted because Tap works in world coordinates.
    const cocos2d::CCPoint centre = ok->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    Tap(centre.x, centre.y);
    Run(0.5);
  }

  CGameUI_messagebox* OpenBox() const {
    // Goes from the last child to the first, so the box latest in child order is found. With no
    // children the index starts at -1 and getChildren() is not touched.
    for (int i = static_cast<int>(m_scene->getChildrenCount()) - 1; i >= 0; --i) {
      auto* box = dynamic_cast<CGameUI_messagebox*>(m_scene->getChildren()->objectAtIndex(static_cast<unsigned>(i)));
      if (box != nullptr) return box;
    }
    return nullptr;
  }

  static std::string SavedToken() {
    return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(ApiNames::kLoginToken);
  }

  CHttpFixtureServer m_Server;
  CTestHttp_Probe* m_pProbe = nullptr;
  CReceiver m_Receiver;
  CCountingShell m_Shell;
};

TEST_F(HttpReplyCodesTest, NoValidReplyHidesTheOverlayAndFails) {
  // The body does not pass as a signed reply, so there is no code to act on. The overlay goes, the
  // fail callback runs once and no box appears.
  CHttpFixtureServer::SAnswer broken;
  broken.body = "not a signed body";
  m_Server.Answer("/api/v1/player/probe", broken);
  ShowHttpWaiting(1);
  m_pProbe->SetFailCallback(&m_Receiver, callfuncO_selector(CReceiver::OnFail));
  ASSERT_TRUE(m_pProbe->Send());
  ASSERT_TRUE(WaitDone(m_pProbe));
  DispatchAllHttpResponses();
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_EQ(m_Receiver.failures, 1);
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(HttpReplyCodesTest, AForgottenLoginClearsTheTokenAndOkGoesToANewCover) {
  // Code 3 drops the saved token as soon as the reply is delivered, while leaving the battle and
  // changing the scene wait for the tap. The screen's callbacks do not run, and the probe neither
  // parses nor applies the reply.
  Exchange(3, false);
  EXPECT_FALSE(IsHttpWaitingShown());
  ASSERT_TRUE(IsMessageBoxOpen());
  EXPECT_EQ(SavedToken(), "");
  EXPECT_EQ(m_Receiver.successes + m_Receiver.failures, 0);
  EXPECT_EQ(m_pProbe->parses + m_pProbe->applies, 0);
  EXPECT_EQ(m_Shell.leaves, 0) << "the battle ends only on OK";

  TapOk();
  EXPECT_EQ(m_Shell.leaves, 1);
  ASSERT_NE(m_Shell.cover, nullptr);
  // OK must both leave the battle once and make the shell's new scene the running one.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_Shell.cover);
}

TEST_F(HttpReplyCodesTest, OtherErrorsShowTheirBoxAndLeaveTheBattleAlone) {
  for (int code : {1, 4, 999}) {
    SCOPED_TRACE(code);
    // The receiver and the probe are reused for the three codes, so their counters have to start
    // from zero on each turn.
    m_Receiver.successes = m_Receiver.failures = 0;
    m_pProbe->Reset();
    Exchange(code, false);
    EXPECT_FALSE(IsHttpWaitingShown());
    ASSERT_TRUE(IsMessageBoxOpen());
    EXPECT_EQ(m_Receiver.successes + m_Receiver.failures, 0);
    EXPECT_EQ(m_pProbe->parses + m_pProbe->applies, 0);
    TapOk();
    EXPECT_FALSE(IsMessageBoxOpen());
    EXPECT_EQ(m_Shell.leaves, 0);
    EXPECT_EQ(SavedToken(), kToken);
    // OK just closes the box here: same scene, same token, and the shell is not called.
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
  }
}

TEST_F(HttpReplyCodesTest, ABackgroundRequestOnlyLogsButAForgottenLogin) {
  // Code 4 goes first because the exchange with code 3 clears the token that is checked here.
  Exchange(4, true);
  EXPECT_FALSE(IsMessageBoxOpen());
  EXPECT_EQ(m_pProbe->applies, 0);
  EXPECT_EQ(SavedToken(), kToken);

  // Without overlay or callbacks a lost login still opens the box and clears the token, since the
  // player cannot go on with it.
  Exchange(3, true);
  EXPECT_TRUE(IsMessageBoxOpen());
  EXPECT_EQ(SavedToken(), "");
}

TEST_F(HttpReplyCodesTest, RefusalsRunTheSuccessCallbackWithNothingApplied) {
  // Code 1200 is left to the screen: no box opens, the success callback runs, and the screen has
  // to read GetCode and GetMsg to learn that the request was refused.
  Exchange(1200, false);
  EXPECT_FALSE(IsMessageBoxOpen());
  EXPECT_EQ(m_Receiver.successes, 1);
  EXPECT_EQ(m_pProbe->applies, 0);
  EXPECT_EQ(m_pProbe->GetCode(), 1200);
  EXPECT_EQ(m_pProbe->GetMsg(), "m1200");
}

}  // namespace
}  // namespace http_test
