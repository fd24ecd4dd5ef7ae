/*
 * Follows partner login and logout reports from the shell to the cover screen. A report reaches
 * the game services, which fill the global login record and then post a notification; CoverEar
 * stands in for the cover and copies the record at that moment. A logout instead makes the
 * director fade to a newly built cover. The partner client, the director, the notification centre
 * and the screen builders are shared by the process, so each test has to leave them as it found
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "ios/CGameServices.h"
#include "ios/CShellPlatformBridge.h"
#include "ios/GameEntryGlue.h"
#include "ios/RootViewController.h"
#include "platform/services/CPartnerPlatform.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "tests/cocos2d/TouchScript.h"

namespace {

constexpr char kReadyEvent[] = "GAME_EVENT_UI_COVER_READYTOLOGIN";
constexpr char kResultEvent[] = "GAME_EVENT_UI_COVER_LOGIN_PARNTER_CALLBACK";

// What the cover hears: the two notifications, with the record as it stood
// when the result came.
class CoverEar : public cocos2d::CCObject {
 public:
  CoverEar() {
    auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(CoverEar::Ready), kReadyEvent, nullptr);
    centre->addObserver(this, callfuncO_selector(CoverEar::Result), kResultEvent, nullptr);
  }
  ~CoverEar() override {
    // The centre keeps the observer's address, so both registrations must go before the object
    // does.
    auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    centre->removeObserver(this, kReadyEvent);
    centre->removeObserver(this, kResultEvent);
  }
  void Ready(cocos2d::CCObject*) { heard.push_back("ready"); }
  void Result(cocos2d::CCObject*) {
    const SPartnerLoginResult& r = g_PartnerLoginResult;
    // Joined as channel, partner id, session and success, the last as 1 or 0: a good login reads
    // "CH_iOS|-1|sess-9|1".
    heard.push_back(r.m_strChannelId + "|" + r.m_strPartnerUid + "|" + r.m_strSession + "|" +
                    std::to_string(r.m_bSucceeded));
  }
  std::vector<std::string> heard;
};

cocos2d::CCScene* g_BuiltCover = nullptr;
// The scene is kept in a global only so that a test can compare it with the one the director is
// about to show; the global does not own it.
cocos2d::CCScene* BuildTestCover(const SScreenArgs&) { return g_BuiltCover = cocos2d::CCScene::create(); }

class PartnerRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Autoreleased scenes and transitions made by a test collect in this pool, which TearDown pops
    // last.
    cocos2d::CCPoolManager::sharedPoolManager()->push();
    m_view = new TouchScript();
    m_view->setFrameSize(480, 320);
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(m_view);
  }
  void TearDown() override {
    RegisterScreenBuilder(kScreenCover, nullptr);
    g_PartnerLoginResult = SPartnerLoginResult();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->purgeDirector();
    // A transition can switch touch dispatch off and be purged before it ends, so it is switched
    // on again for the next test.
    director->getTouchDispatcher()->setDispatchEvents(true);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
  CGameServices m_services;
  TouchScript* m_view = nullptr;
};

TEST_F(PartnerRelayTest, TheResultFillsTheRecordBeforeTheCoverHearsOfIt) {
  CoverEar ear;
  m_services.NotifyReadyToLogin();
  m_services.NotifyPartnerLoginCallback("CH_iOS", "-1", "sess-9", true);
  // Null strings are stored as empty ones and must replace the "-1" and "sess-9" of the call
  // before, which gives "CH_iOS|||0".
  m_services.NotifyPartnerLoginCallback("CH_iOS", nullptr, nullptr, false);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"ready", "CH_iOS|-1|sess-9|1", "CH_iOS|||0"}));
}

// The whole road of the shell's objects: the bridge opens the partner's
// login view, the client answers on the next frame by its mode, the root
// relays it to the game, the cover hears it.
TEST_F(PartnerRelayTest, TheBridgesLoginViewReachesTheCoverByThePartnerMode) {
  using Mode = platform::CPartnerPlatform::EMode;
  platform::CPartnerPlatform& partner = platform::CPartnerPlatform::Shared();
  RootViewController root(nullptr);
  InstallGameEntry(nullptr, &m_services);
  partner.SetDelegate(&root);
  CShellPlatformBridge bridge;
  CoverEar ear;
  partner.Reset();
  ASSERT_TRUE(bridge.OpenPartnerLoginView("CH_iOS"));
  // Opening the view only queues the answer; DeliverPendingReport hands it over, as the next frame
  // would.
  EXPECT_TRUE(ear.heard.empty());
  EXPECT_TRUE(partner.DeliverPendingReport());
  partner.SetSession("sess-42");
  bridge.OpenPartnerLoginView("CH_iOS");
  EXPECT_TRUE(partner.DeliverPendingReport());
  partner.SetMode(Mode::kSilent);
  bridge.OpenPartnerLoginView("CH_iOS");
  EXPECT_FALSE(partner.DeliverPendingReport());
  // The first view had no session and reports a failure without a "ready". The second had one and
  // gives "ready", then the record. The silent one adds nothing.
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"CH_iOS|||0", "ready", "CH_iOS|-1|sess-42|1"}));
  // The shared client would otherwise keep a pointer to a root that ends with this test.
  partner.SetDelegate(nullptr);
  partner.Reset();
  InstallGameEntry(nullptr, nullptr);
}

TEST_F(PartnerRelayTest, ALogoutFadesToANewCoverInHalfASecondOnlyWhenOneIsRegistered) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  EXPECT_EQ(m_services.CreateCoverScene(), nullptr);
  EXPECT_FALSE(m_services.ReturnToCoverScene()) << "no cover registered: nothing changes";
  EXPECT_EQ(director->getNextScene(), nullptr);

  RegisterScreenBuilder(kScreenCover, &BuildTestCover);
  // The logout is enough to queue the fade; the test never asks for the cover itself.
  m_services.NotifyPartnerLogout();
  auto* fade = dynamic_cast<cocos2d::CCTransitionFade*>(director->getNextScene());
  ASSERT_NE(fade, nullptr);
  // The director holds the fade as its next scene, and the fade holds the scene the builder made.
  EXPECT_EQ(fade->getInScene(), g_BuiltCover);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
}

}  // namespace
