// A fresh device's first start as a player meets it, with the shell's own
// panels and zorvo-server in this process: the cover, a one-tap guest
// account, its profile, the zone selector, server entry and the main menu;
// then the next start, which offers the guest alert.
#include <string>
#include <vector>

#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "server/store/CAccountStore.h"
#include "screens/shell/CGameUI_Shell_UpdateInfo.h"
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"
#include "screens/shell/ShellScreens.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "tests/screens/support/ShellServerTest.h"

namespace guest_start_test {

// Above what 32 bits hold as a signed value: a uid cut down anywhere on its
// way would show.
constexpr int64_t kGuestUid = 2147483649LL;
int g_nMainMenus = 0;

cocos2d::CCScene* BuildCountedMainMenu(const SScreenArgs&) {
  ++g_nMainMenus;
  return cocos2d::CCScene::create();
}

class GuestStartTest : public shell_test::ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    g_nMainMenus = 0;
    RegisterShellScreens();
    RegisterScreenBuilder(kScreenMainMenu, &BuildCountedMainMenu);
    m_Server.Server().Store().Connection().Query("INSERT OR REPLACE INTO counter (name, next) VALUES ('uid', ?1)")
        .Bind(1, kGuestUid)
        .Run();
  }

  // A new run of the program: the cover again, from what was saved.
  void RestartCover() {
    Run(1.0);  // the fade into the main menu ends
    m_pCover->release();
    m_pCover = nullptr;
    m_States.clear();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strUserName.clear();
    g_AccountInfo.m_nInfoLevel = 0;
    g_nCurShellPanel = 10;
    StartCover();
  }
  // Every server line after `from` that carries a uid carries the guest's.
  void ExpectGuestUidAfter(const std::string& from) {
    const std::string log = m_Server.Log();
    size_t at = log.find(from);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string guest = " uid=" + std::to_string(kGuestUid) + " ";
    for (at = log.find(" uid=", at); at != std::string::npos; at = log.find(" uid=", at + 1)) {
      EXPECT_EQ(log.compare(at, guest.size(), guest), 0) << log.substr(at, 40);
    }
  }
};

TEST_F(GuestStartTest, AFreshDeviceGoesThroughAGuestAccountAndItsProfileToTheMainMenuAndIsAlertedNextTime) {
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 4; })) << m_Server.Log();
  Press(9010);
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 3; })) << m_Server.Log();
  EXPECT_EQ(g_AccountInfo.m_nUid, kGuestUid);
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 0);
  EXPECT_FALSE(g_AccountInfo.m_strUserName.empty()) << "the server chose the guest's name";
  EXPECT_EQ(Saved("user_name"), g_AccountInfo.m_strUserName);

  CGameUI_Shell_UpdateInfo* profile = PanelOn<CGameUI_Shell_UpdateInfo>(m_pCover);
  ASSERT_NE(profile, nullptr);
  Run(0.1);
  TypeInto(profile->GetNickBox(), "Rookie");
  ASSERT_NE(profile->GetAvatarList(), nullptr);
  TapNode(profile->GetAvatarList()->cellAtRow(2));
  EXPECT_EQ(profile->GetAvatarId(), 2);
  TapNode(profile->GetConfirmButton());
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 0; })) << m_Server.Log();
  EXPECT_EQ(g_AccountInfo.m_nInfoLevel, 1);
  CAccountStore::SAccount stored;
  ASSERT_TRUE(CAccountStore(m_Server.Server().Store().Connection()).FindByUid(kGuestUid, stored));
  EXPECT_EQ(stored.nickname, "Rookie");
  EXPECT_EQ(stored.avatarId, 2);

  CGameUI_Shell_ZoneSelector* zones = PanelOn<CGameUI_Shell_ZoneSelector>(m_pCover);
  ASSERT_NE(zones, nullptr);
  TapNode(zones->GetConfirmButton());
  ASSERT_TRUE(PumpUntil([] { return g_nMainMenus == 1; })) << m_Server.Log();
  ExpectInOrder({"server/game_info", "device/init", "account/register", "account/update_info", "server/enter",
                 "update/list"});
  ExpectGuestUidAfter("account/register");

  RestartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 5; })) << m_Server.Log();
  Press(9010);  // later: on as the guest
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 0; })) << m_Server.Log();
  EXPECT_EQ(LogCount("account/front_login"), 1u);
  EXPECT_EQ(g_AccountInfo.m_nUid, kGuestUid);
  ExpectGuestUidAfter("account/front_login");
}

}  // namespace guest_start_test
