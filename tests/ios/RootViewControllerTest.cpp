/*
 * Checks the root controller's two jobs as a relay. Pad changes become key downs and key ups when
 * the input is polled, and reports of the partner client become calls on the game services. Fake
 * services record both as strings, so a test compares the whole sequence at once. The pad tests
 * use the shared fixture, which keeps the controller input running; the partner tests have a
 * fixture of their own and need no pad. The remaining tests cover key codes, orientations,
 * observing and the alert after a message is saved.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "ios/GameEntryGlue.h"
#include "ios/RootViewController.h"
#include "platform/input/CGameControllerInput.h"
#include "platform/services/CPartnerPlatform.h"
#include "tests/cocos2d/TouchScript.h"
#include "tests/ios/PadOnRootController.h"
#include "tests/ios/ShellTestDoubles.h"
#include "tests/support/VirtualGamepad.h"

using platform::CGameControllerInput;
using platform::CPartnerPlatform;
using Keys = std::vector<std::string>;

namespace {

using RootControllersTest = PadOnRootController<FakeGameServices>;

TEST_F(RootControllersTest, ButtonAThroughPressureStepsPostsOneKeyDownAndOneKeyUp) {
  // Each pressure step is polled on its own. Going from 0.3 up to 1.0 the button stays held, so
  // the further steps must not send another key down; the return to 0 sends the one key up.
  for (float pressure : {0.3f, 0.6f, 0.9f, 1.0f, 0.0f}) {
    m_pad.SetPressureA(pressure);
    Input().Poll();
  }
  EXPECT_EQ(m_services.keys, (Keys{"down 9010", "up 9010"}));
}

TEST_F(RootControllersTest, TwoControlsAtOnceGiveTwoKeyDowns) {
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f);
  Input().Poll();
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  Input().Poll();
  // Changes found in one poll come out in a fixed order, the pad's direction before the trigger,
  // for the presses and again for the releases.
  EXPECT_EQ(m_services.keys, (Keys{"down 9002", "down 9042", "up 9002", "up 9042"}));
}

TEST_F(RootControllersTest, AReconnectedPadGetsTheHandlersAgain) {
  m_pad.Detach();
  // The removal is polled before the new pad is attached, so that the root sees a disconnection
  // and a new connection.
  Input().Poll();
  std::string error;
  ASSERT_TRUE(m_pad.Attach(&error)) << error;
  Input().Poll();
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Input().Poll();
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  Input().Poll();
  EXPECT_EQ(m_services.keys, (Keys{"down 9041", "up 9041"}));
}

TEST_F(RootControllersTest, APadUnpluggedWithATriggerHeldReleasesIt) {
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  Input().Poll();
  m_pad.Detach();
  Input().Poll();
  EXPECT_EQ(m_services.keys, (Keys{"down 9043", "up 9043"}));
  // Once released, a new pad starts clean.
  std::string error;
  // If the old trigger were still remembered as held, unplugging this second pad would send
  // another key up and the count would pass 2.
  ASSERT_TRUE(m_pad.Attach(&error)) << error;
  Input().Poll();
  m_pad.Detach();
  Input().Poll();
  EXPECT_EQ(m_services.keys.size(), 2u);
}

TEST(RootControllerCodesTest, EveryControlHasItsKeyCode) {
  using platform::EGamepadControl;
  // The four directions step by two, 9000, 9002, 9004 and 9006, in the order right, up, left,
  // down. The codes are what the game listens for, so they must not be renumbered.
  const struct {
    EGamepadControl control;
    int code;
  } cases[] = {{EGamepadControl::kDpadRight, 9000},    {EGamepadControl::kDpadLeft, 9004},
               {EGamepadControl::kDpadUp, 9002},       {EGamepadControl::kDpadDown, 9006},
               {EGamepadControl::kButtonA, 9010},      {EGamepadControl::kButtonB, 9011},
               {EGamepadControl::kButtonX, 9020},      {EGamepadControl::kButtonY, 9021},
               {EGamepadControl::kLeftShoulder, 9040}, {EGamepadControl::kRightShoulder, 9041},
               {EGamepadControl::kLeftTrigger, 9042},  {EGamepadControl::kRightTrigger, 9043}};
  for (const auto& c : cases) EXPECT_EQ(RootViewController::keyCodeFor(c.control), c.code);
  EXPECT_TRUE(RootViewController::shouldAutorotateToInterfaceOrientation(RootViewController::kOrientationLandscapeLeft));
  EXPECT_FALSE(RootViewController::shouldAutorotateToInterfaceOrientation(1));
  // 24 is 8 + 16, the bits for orientations 3 and 4, which are iOS's two landscape ones;
  // orientation 1, refused above, is portrait.
  EXPECT_EQ(RootViewController::supportedInterfaceOrientations(), 24);
}

TEST(RootControllerObservingTest, ControllersAreObservedWheneverTheirInputIsUp) {
  {
    // Built before the input is started, this root finds nothing to observe. The block ends it, so
    // it cannot affect the next check.
    RootViewController root(nullptr);
    EXPECT_FALSE(CGameControllerInput::Shared().HasConnectionHandler()) << "no controller input";
  }
  ASSERT_TRUE(CGameControllerInput::Shared().Start());
  {
    RootViewController root(nullptr);
    EXPECT_TRUE(CGameControllerInput::Shared().HasConnectionHandler());
  }
  // The handler belongs to the root, so it must be gone once the root is, or a later connection
  // would call into a dead object.
  EXPECT_FALSE(CGameControllerInput::Shared().HasConnectionHandler()) << "a gone root stops observing";
  CGameControllerInput::Shared().Stop();
}

// The partner platform, configured as available, reporting to the root.
class RootPartnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cocos2d::CCPoolManager::sharedPoolManager()->push();
    InstallGameEntry(nullptr, &m_services);
    m_root.reset(new RootViewController(nullptr));
    // The reset comes before the settings below, so that nothing left by an earlier test overrides
    // them.
    Partner().Reset();
    Partner().SetAvailable(true);
    Partner().SetDelegate(m_root.get());
  }
  void TearDown() override {
    m_root.reset();
    Partner().Reset();
    InstallGameEntry(nullptr, nullptr);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
  static CPartnerPlatform& Partner() { return CPartnerPlatform::Shared(); }

  FakeGameServices m_services;
  std::unique_ptr<RootViewController> m_root;
};

TEST_F(RootPartnerTest, ALoginReadiesTheCoverAndHandsItTheRecordWithoutLoggingIt) {
  // Both output streams are captured before the first login, so the checks below cover whatever is
  // printed along the way.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Partner().OpenLoginView("CH_A");
  EXPECT_TRUE(Partner().DeliverLogin("u-4471", "sig:AbC+/9=="));
  EXPECT_TRUE(Partner().DeliverQuickLogin("u-4472", "sig:XyZ"));
  const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // The partner's own user id is not passed on: the record carries "-1" in its place, while the
  // session goes through unchanged. One opened view gives its channel "CH_A" to both the normal
  // and the quick login.
  EXPECT_EQ(m_services.logins, (std::vector<std::string>{"ready", "record CH_A|-1|sig:AbC+/9==|true", "ready",
                                                        "record CH_A|-1|sig:XyZ|true"}));
  // The prefix "u-447" matches both user ids and "sig:" matches both sessions, so one search each
  // is enough.
  EXPECT_EQ(logged.find("u-447"), std::string::npos);
  EXPECT_EQ(logged.find("sig:"), std::string::npos);

  Partner().SetAvailable(false);
  EXPECT_FALSE(Partner().DeliverLogin("u-1", "x")) << "an unavailable client reports nothing";
  // Two logins left two entries each, and the refused one adds none.
  EXPECT_EQ(m_services.logins.size(), 4u);
}

// The login view's answer by the client's mode, on the frame after it
// opened: a configured session logs in, an unavailable client reports a
// login that did not succeed, a silent one says nothing.
TEST_F(RootPartnerTest, TheLoginViewAnswersOnTheNextFrameByTheClientsMode) {
  struct Case {
    const char* what;
    std::function<void()> configure;
    std::vector<std::string> logins;
  };
  const Case cases[] = {
      {"session", [] { Partner().SetSession("s3cr3t-sess"); }, {"ready", "record CH_B|-1|s3cr3t-sess|true"}},
      {"unavailable", [] { Partner().SetMode(CPartnerPlatform::EMode::kUnavailable); }, {"record CH_B|||false"}},
      {"silent", [] { Partner().SetMode(CPartnerPlatform::EMode::kSilent); }, {}},
  };
  for (const Case& c : cases) {
    m_services.logins.clear();
    // The reset clears the last case's mode and session and restarts the view count, which is why
    // each case expects a count of 1. It has to keep the delegate from SetUp, since logins are
    // still expected after it.
    Partner().Reset();
    c.configure();
    Partner().OpenLoginView("CH_B");
    EXPECT_TRUE(m_services.logins.empty()) << c.what << ": nothing before the frame";
    // A failed login is still a report, so the unavailable case returns true; only the silent one
    // returns false.
    EXPECT_EQ(Partner().DeliverPendingReport(), !c.logins.empty()) << c.what;
    EXPECT_EQ(m_services.logins, c.logins) << c.what;
    // The first call used up the answer, so a second frame must not repeat the login.
    EXPECT_FALSE(Partner().DeliverPendingReport()) << c.what << ": one answer per view";
    EXPECT_EQ(Partner().GetLoginViewCount(), 1) << c.what;
  }
}

TEST_F(RootPartnerTest, ASessionComesFromTheEnvironmentOrTheSaveFolderAndIsNeverLogged) {
  TempFolder folder("partner_session");
  // A value set in the shell that runs the tests would win over the file and decide the result, so
  // it is removed first.
  unsetenv("ZORVO_PARTNER_SESSION");
  Partner().Reset();
  EXPECT_FALSE(Partner().ConfigureFromSettings(folder.path())) << "nothing configured";
  EXPECT_EQ(Partner().GetMode(), CPartnerPlatform::EMode::kUnavailable);

  // The blanks in front and the line end are there on purpose: the session must come out as
  // "file-sess-77".
  std::ofstream(folder.path() + "/partner_session") << "  file-sess-77\n";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Partner().ConfigureFromSettings(folder.path()));
  Partner().OpenLoginView("CH_C");
  Partner().DeliverPendingReport();
  // The file is still in place, so this shows which of the two sources wins.
  setenv("ZORVO_PARTNER_SESSION", "env-sess-88", 1);
  EXPECT_TRUE(Partner().ConfigureFromSettings(folder.path())) << "the environment wins";
  // The variable can go before the login view opens, because the client already holds the value.
  // Removing it also keeps it from later tests.
  unsetenv("ZORVO_PARTNER_SESSION");
  Partner().OpenLoginView("CH_C");
  Partner().DeliverPendingReport();
  const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(m_services.logins, (std::vector<std::string>{"ready", "record CH_C|-1|file-sess-77|true", "ready",
                                                        "record CH_C|-1|env-sess-88|true"}));
  // Both sessions contain "-sess-", so this one search covers the file's and the environment's.
  EXPECT_EQ(logged.find("-sess-"), std::string::npos);
}

TEST_F(RootPartnerTest, ALogoutIsRelayedToTheGame) {
  EXPECT_TRUE(Partner().DeliverLogout());
  EXPECT_EQ(m_services.logins, (std::vector<std::string>{"logout"}));
}

TEST_F(RootPartnerTest, ASavedMessageAlertsWhetherItWasSaved) {
  std::vector<std::string> alerts;
  // The presenter writes into a local vector, while the root lives until TearDown; no alert may be
  // raised after the test body ends.
  m_root->setAlertPresenter(
      [&alerts](const std::string& title, const std::string& message) { alerts.push_back(title + ": " + message); });
  {
    ScopedSaveFolder folder("root_message");
    EXPECT_TRUE(m_root->showMessageView("see you at eight"));
  }
  // A save folder that is a file: the message cannot be stored.
  TempFolder temp("root_message_fail");
  const std::string blocker = temp.path() + "/file";
  std::ofstream(blocker) << "x";
  // Nothing can be created below a regular file, whatever rights the user has, so the store fails
  // even where a read-only folder would not stop it.
  cocos2d::CCFileUtils::setSaveFolder(blocker.c_str());
  EXPECT_FALSE(m_root->showMessageView("lost"));
  // The save folder is a process-wide setting and must not go on pointing at this test's file.
  cocos2d::CCFileUtils::setSaveFolder("");
  // Both alerts have the same title; the text says whether the message was sent or failed, in step
  // with the two return values.
  EXPECT_EQ(alerts, (std::vector<std::string>{"提示信息: 发送成功", "提示信息: 发送失败"}));
}

}  // namespace
