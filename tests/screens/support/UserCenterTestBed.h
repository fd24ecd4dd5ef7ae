#pragma once
// The user centre's surroundings for a test: a game system with the built
// content's tables and save files, the platform double, the menu frame's
// neighbours (the player bar), an account in the account store with its
// player record, and stand-in panels registered under the names the user
// centre opens.
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Shell_UserCenter.h"
#include "screens/shell/ShellPanels.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/CSnsShellPlatform.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"

namespace shell_test {

// My player record in the store, or null.
inline SWebSavePlayerData* MyPlayerRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}
// Text typed into the box whose keyboard is open.
inline void TypeText(const std::string& text) {
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

class UserCenterTest : public screens_test::ScreensTest {
 protected:
  static constexpr int64_t kUid = (int64_t(1) << 31) + 7;

  // The design size: the boxes' buttons lie apart as they do on a device.
  UserCenterTest() {
    m_wide = 960;
    m_high = 640;
  }

  void SetUp() override {
    ScreensTest::SetUp();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder(m_save.path().c_str());
    // Captions of a button's size, as the language tables give them.
    m_kit->texts["GAME_UI_GLOBAL_LAB_RETURN"] = "Back";
    m_kit->texts["GAMEUI_SHELL_REGISTER_BTN_REGISTER"] = "OK";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_REG"] = "Register";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_CHANGE_PWD"] = "Password";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_LOGIN"] = "Log in";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_RETURN"] = "Return";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_PARTNER_UCENTER"] = "Partner";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_CHANGE_UTITLE"] = "Change";
    m_pSystem = std::make_unique<CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Platform;
    SetMenuNeighbours(&m_Menus);
    Opened().clear();
    RegisterShellPanel(kShellPanelRegister, &StandIn<6>);
    RegisterShellPanel(kShellPanelLogin, &StandIn<7>);
    RegisterShellPanel(kShellPanelChangePwd, &StandIn<8>);
    g_AccountInfo.m_nUid = kUid;
    g_AccountInfo.m_nAccountType = 1;
    g_AccountInfo.m_strUserName = "walker";
    g_AccountInfo.m_strNickname = "Walker";
    g_AccountInfo.m_strUserTitle = "Scout";
    CWebSaveSystem* store = GetWebSaveSystem();
    ASSERT_NE(store, nullptr);
    store->AddPlayerData(kUid, true);
    ASSERT_NE(MyPlayerRecord(), nullptr);
  }
  void TearDown() override {
    if (m_pCentre != nullptr) m_pCentre->release();
    GameUI_TextBox::DetachAllIME(0);
    ScreensTest::TearDown();
    GameUI_TextBox::ClearRegistry();
    ClearShellPanels();
    SetMenuNeighbours(nullptr);
    g_GameNeighbours.platform = m_pKeptPlatform;
    m_pSystem.reset();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_nAccountType = 0;
    g_AccountInfo.m_strUserName.clear();
    g_AccountInfo.m_strNickname.clear();
    g_AccountInfo.m_strUserTitle.clear();
    g_AccountInfo.m_strLoginToken.clear();
    g_nCurShellPanel = 10;
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder("");
  }

  // The names of the stand-in panels opened, in order.
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
  template <int kMark>
  static GameUI_Shell_normalUI* StandIn() {
    Opened().push_back(kMark == 6 ? "register" : kMark == 7 ? "login" : "change password");
    return CTestShellPanel::create(kMark);
  }


  // A new user centre over the parent (the menu layer unless given), kept
  // for the test.
  CGameUI_Shell_UserCenter* ShowCentre(cocos2d::CCLayer* parent = nullptr) {
    if (m_pCentre != nullptr) m_pCentre->release();
    m_pCentre = CGameUI_Shell_UserCenter::create();
    EXPECT_NE(m_pCentre, nullptr);
    if (m_pCentre == nullptr) return nullptr;
    m_pCentre->retain();
    m_pCentre->ShowPanel(parent != nullptr ? parent : m_menu, nullptr, true);
    Run(0.05);
    return m_pCentre;
  }
  void TapNode(cocos2d::CCNode* node) {
    ScreensTest::TapNode(node);
    Run(0.05);
  }
  void Press(int key) {
    KeyDown(key);
    KeyUp(key);
    Run(0.05);
  }
  // The message boxes open anywhere on the running scene.
  static std::vector<CGameUI_messagebox*> OpenBoxes() {
    std::vector<CGameUI_messagebox*> boxes;
    CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
    return boxes;
  }

  TempFolder m_save{"user-centre"};
  std::unique_ptr<CContentGameSystem> m_pSystem;
  CSnsShellPlatform m_Platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  screens_test::CTestMenuNeighbours m_Menus;
  CGameUI_Shell_UserCenter* m_pCentre = nullptr;
};

}  // namespace shell_test
