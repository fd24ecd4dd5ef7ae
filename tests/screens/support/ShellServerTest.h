#pragma once
// Screens of the shell against zorvo-server in this process: a temporary
// save folder for "UserDefault.xml", the client's info and a recording
// platform bridge installed, the device's id set, and helpers that start a
// cover, pump frames with the replies delivered, find and press boxes and
// read the server's log. Derived fixtures register the screens and panels
// they need; everything registered is cleared again.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net_requests/InProcessGameServer.h"
#include "net_requests/TestClientInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "screens/shell/ShellPanels.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"

namespace shell_test {

class ShellServerTest : public screens_test::ScreensTest {
 protected:
  static constexpr const char* kDevice = "device-cover-1";

  void SetUp() override {
    ScreensTest::SetUp();
    m_kit->texts["GAME_UI_GLOBAL_LAB_RETURN"] = "Back";
    m_kit->texts["GAMEUI_SHELL_REGISTER_BTN_REGISTER"] = "OK";
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder(m_save.path().c_str());
    m_Server.Start();
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Platform;
    m_pKeptReporting = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_Reporting;
    g_DeviceInfo.m_strDeviceUniqueId = kDevice;
    m_nKeptTraining = g_GameOption.m_nSettingA;
    g_GameOption.m_nSettingA = 0;
  }

  void TearDown() override {
    if (m_pCover != nullptr) m_pCover->SetCoverState(ENUM_COVER_STATE_IDLE);
    for (CGameHttpBase* request : CGameHttpBase::Registered()) {
      WaitFor([request] { return !request->IsInFlight(); });
    }
    DispatchAllHttpResponses();
    if (m_pCover != nullptr) m_pCover->release();
    m_pCover = nullptr;
    ScreensTest::TearDown();
    CGameHttpWorker::Shared().Stop();
    m_Server.Stop();
    ClearShellPanels();
    ClearScreenBuilders();
    ClearAllHttpRequestCaches();
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    g_GameNeighbours.platform = m_pKeptPlatform;
    g_GameNeighbours.reporting = m_pKeptReporting;
    g_GameOption.m_nSettingA = m_nKeptTraining;
    g_DeviceInfo = SDeviceInfo();
    g_PartnerLoginResult = SPartnerLoginResult();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_nAccountType = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strPartnerUid.clear();
    g_AccountInfo.m_strUserName.clear();
    g_AccountInfo.m_strNickname.clear();
    g_AccountInfo.m_strUserTitle.clear();
    g_AccountInfo.m_strAvatarUrl.clear();
    g_AccountInfo.m_nInfoLevel = 0;
    g_AccountInfo.m_bManualLogin = 0;
    g_AccountInfo.m_pZoneList->removeAllObjects();
    g_AccountInfo.m_vecZoneHistory.clear();
    g_bServerEntered = 0;
    g_nCurShellPanel = 10;
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder("");
  }

  // "UserDefault.xml" as an earlier run left it.
  void WriteSaved(const std::string& elements) {
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    std::ofstream(m_save / "UserDefault.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>"
                                              << elements << "</userDefaultRoot>\n";
  }
  std::string Saved(const char* key) {
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(key);
  }

  // Points the requests at the server's account address, as the start-up's
  // game information does.
  void UseServerApi() { g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase; }
  // Sends one of the client's requests outside the screens and delivers it.
  int32_t SendNow(CGameHttpBase* request) {
    UseServerApi();
    EXPECT_TRUE(request->Send());
    WaitFor([request] { return !request->IsInFlight(); });
    DispatchAllHttpResponses();
    return request->GetCode();
  }

  // A cover as the running scene, kept for the test to read; by its screen
  // name once the shell's screens are registered.
  void StartCover() {
    cocos2d::CCScene* scene = IsScreenAvailable(kScreenCover) ? BuildScreen(kScreenCover, SScreenArgs())
                                                              : CGameUI_Scene_Cover::scene();
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.1);
    m_pCover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
    ASSERT_NE(m_pCover, nullptr);
    m_pCover->retain();
  }
  void TapCover() { Tap(kWide / 2.0f, kHigh / 2.0f); }

  size_t LogCount(const std::string& line) { return m_Server.LogCount(line); }
  // The server's log holds these lines in this order.
  void ExpectInOrder(const std::vector<std::string>& lines) {
    const std::string log = m_Server.Log();
    size_t at = 0;
    for (const std::string& line : lines) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << " not in order in\n" << log;
    }
  }

  static void WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Frames with the replies delivered each frame, until `done`, or until
  // both 30 s and 30 s of frames have passed: what waits on the server
  // needs the one, what waits on the screen's own timers (toasts, shows)
  // the other, however slow frames are on a loaded sanitizer build. The
  // cover states seen on the way are kept.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    constexpr int kPumpMinimumFrames = 30 * 60;
    for (int frames = 0; !done(); ++frames) {
      if (std::chrono::steady_clock::now() > until && frames >= kPumpMinimumFrames) return false;
      NoteState();
      Frame(1.0 / 60);
      DispatchAllHttpResponses();
      NoteState();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void NoteState() {
    if (m_pCover == nullptr) return;
    const int32_t state = m_pCover->GetCoverState();
    if (m_States.empty() || m_States.back() != state) m_States.push_back(state);
  }

  // The last message box among the node's children, or null.
  static CGameUI_messagebox* BoxIn(cocos2d::CCNode* node) {
    CGameUI_messagebox* found = nullptr;
    if (node == nullptr) return nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
    }
    return found;
  }
  // The last child of the class under the parent (a panel on the cover),
  // or null.
  template <class T>
  static T* PanelOn(cocos2d::CCNode* parent) {
    T* found = nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(parent->getChildren(), child) {
      if (auto* panel = dynamic_cast<T*>(child)) found = panel;
    }
    return found;
  }
  // The cover's open box, or null.
  CGameUI_messagebox* CoverBox() { return BoxIn(m_pCover); }
  void PressBox(CGameUI_messagebox* box, int result) {
    Run(0.1);  // the box shows
    cocos2d::CCNode* button = box->GetButton(result);
    ASSERT_NE(button, nullptr);
    const cocos2d::CCPoint middle = MiddleOf(button);
    Tap(middle.x, middle.y);
  }
  // Taps the middle of the node.
  static void Press(int key) {
    KeyDown(key);
    KeyUp(key);
  }
  // A tap just inside the box opens its keyboard; the text goes in as the
  // window's text input hands it over.
  void TypeInto(GameUI_TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    const cocos2d::CCPoint inside = box->convertToWorldSpaceAR(cocos2d::CCPoint(3, -3));
    Tap(inside.x, inside.y);
    ASSERT_TRUE(box->IsCursorVisible());
    Type(text);
  }
  static void Type(const std::string& text) {
    if (text.empty()) return;
    cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  }
  bool RunningSceneIsCover() {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getChildByTag(CGameUI_Scene_Cover::kNodeTag) == m_pCover;
  }

  TempFolder m_save{"shell-server"};
  InProcessGameServer m_Server;
  CTestClientInfo m_Info;
  CShellPlatform m_Platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  CShellReporting m_Reporting;
  IGameReporting* m_pKeptReporting = nullptr;
  int32_t m_nKeptTraining = 1;
  CGameUI_Scene_Cover* m_pCover = nullptr;
  std::vector<int32_t> m_States;
};

}  // namespace shell_test
