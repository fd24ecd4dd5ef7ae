#pragma once
// Stand-ins for the shell's neighbours that are built elsewhere: a shell
// panel that counts its builds and clears and answers its buttons and the A
// key as the real panels do, and a platform bridge that records the device
// calls (network status, open URL, exit, partner login) with the network
// and free space a test sets, and the analytics the game reports.
#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace shell_test {

class CTestShellPanel : public GameUI_Shell_normalUI {
 public:
  static CTestShellPanel* create(int mark, int nextCoverState = 300) {
    auto* panel = new CTestShellPanel();
    panel->m_nMark = mark;
    panel->m_nNextState = nextCoverState;
    if (!panel->init()) {
      delete panel;
      return nullptr;
    }
    panel->autorelease();
    return panel;
  }
  void onEnter() override {
    GameUI_Shell_normalUI::onEnter();
    BuildPanel();
  }
  void onExit() override {
    GameUI_Shell_normalUI::onExit();
    ClearPanel();
  }
  void BuildPanel() override {
    ++builds;
    g_nCurShellPanel = m_nMark;
    AddReturnButton("");
    AddConfirmButton("");
  }
  void ClearPanel() override {
    ++clears;
    ClearContent();
  }
  void OnReturnButton() override { ReturnBack(); }
  // A finished login, or the zone selector's login button.
  void OnConfirmButton() override { SetCoverStateAndClose(m_nNextState); }
  bool OnKeyDown(CUIKeyEvent* event) override {
    if (g_nCurShellPanel != m_nMark) return GameUI_Shell_normalUI::OnKeyDown(event);
    if (event->GetKeyCode() == 9010) {
      OnConfirmButton();
      return true;
    }
    if (event->GetKeyCode() == 9011) {
      OnReturnButton();
      return true;
    }
    return GameUI_Shell_normalUI::OnKeyDown(event);
  }
  int ContentCount() const { return static_cast<int>(GetContentLayer()->getChildrenCount()); }

  int builds = 0;
  int clears = 0;

 private:
  int m_nMark = 10;
  int m_nNextState = 300;
};

class CShellPlatform : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return 0; }
  int IsSecondaryInputDevice() override { return 0; }
  int IsDeviceMotionAvailable() override { return 0; }
  const char* GetChannelName() override { return "channel-7"; }
  int IsGoreDefaultOn() override { return 0; }
  int IsSnsBound(int) override { return 0; }
  int IsLowMemoryDevice() override { return 0; }
  void LogAnalyticsEvent(const char* event, const char* label) override {
    events.push_back(std::string(event) + "|" + (label != nullptr ? label : ""));
  }
  const char* GetBundleShortVersion() override { return "1.0.2"; }
  const char* GetBundleVersion() override { return "41"; }
  int GetNetworkStatus() override { return network; }
  void OpenURL(const char* url) override { calls.push_back(std::string("open ") + url); }
  void ExitApplication() override { calls.push_back("exit"); }
  int64_t GetFreeDiskSpace() override { return freeBytes; }
  const char* GetPaymentChannelName() override { return paymentChannel.c_str(); }
  const char* GetSiteUrl() override { return "http://site.test"; }
  const char* GetMoreGamesImageUrlFormat() override { return moreGamesFormat.c_str(); }
  void OpenPartnerUserCenter() override { calls.push_back("partner user centre"); }
  bool OpenPartnerLoginView(const char* channel) override {
    calls.push_back(std::string("partner login ") + channel);
    return partnerPlatform;
  }

  int network = 1;
  int64_t freeBytes = int64_t(4) << 30;
  // Whether a partner platform is there to open (its report is the test's).
  bool partnerPlatform = false;
  // "" counts as the game's own accounts; any name outside our twelve as a
  // partner's.
  std::string paymentChannel;
  std::string moreGamesFormat;
  std::vector<std::string> calls;
  std::vector<std::string> events;
};

class CShellReporting : public IGameReporting {
 public:
  int LogAnalyticsEvent(const char* name, const char* label) override {
    events.push_back(std::string(name) + "|" + (label != nullptr ? label : ""));
    return 1;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  std::vector<std::string> events;
};

}  // namespace shell_test
