/*
 * Ties the shell's scene and panel classes to the screen-builder and panel registries. Small
 * functions wrap each class's own maker in the signature its registry stores, and
 * RegisterShellScreens hands over their addresses. Registering builds no scene or panel; a wrapper
 * does that when it is called.
 */
#include "screens/shell/ShellScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/CGameUI_Shell_ChangePwd.h"
#include "screens/shell/CGameUI_Shell_Register.h"
#include "screens/shell/CGameUI_Shell_UserCenter.h"
#include "screens/shell/CGameUI_Shell_UpdateInfo.h"
#include "screens/shell/CGameUI_Shell_ZoneList.h"
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"
#include "screens/shell/CGameUI_Shell_tempAlert.h"
#include "screens/shell/CGameUI_Shell_tempReg.h"
#include "screens/shell/GameUI_Shell_normalLogin.h"
#include "screens/shell/ShellPanels.h"

namespace {

// The arguments are there to fit the builder signature and are not read.
cocos2d::CCScene* BuildCoverScreen(const SScreenArgs&) { return CGameUI_Scene_Cover::scene(); }
// The level, -1 for the room's own; the second value: opened by the arena's
// protector choice.
cocos2d::CCScene* BuildLoadingScreen(const SScreenArgs& args) {
  // The room's level is read when the scene is built, not at registration. With room level 7,
  // values -1 and 0 give scene(7, 0); values 12 and 5 give scene(12, 1), as any non-zero second
  // value becomes 1.
  const int level = args.values[0] == -1 ? g_RoomInfo.m_nLevelId : args.values[0];
  return CGameUI_Scene_Loading::scene(level, args.values[1] != 0 ? 1 : 0);
}
// C++ does not convert a pointer to a function returning a derived class into ShellPanelFactory,
// so these wrappers convert the returned panel instead. That conversion needs the full class
// definition, hence the panel headers above.
GameUI_Shell_normalUI* MakeZoneSelector() { return CGameUI_Shell_ZoneSelector::create(); }
GameUI_Shell_normalUI* MakeZoneList() { return CGameUI_Shell_ZoneList::create(); }
GameUI_Shell_normalUI* MakeLoginPanel() { return GameUI_Shell_normalLogin::create(); }
GameUI_Shell_normalUI* MakeRegisterPanel() { return CGameUI_Shell_Register::create(); }
GameUI_Shell_normalUI* MakeGuestRegister() { return CGameUI_Shell_tempReg::create(); }
GameUI_Shell_normalUI* MakeGuestAlert() { return CGameUI_Shell_tempAlert::create(); }
GameUI_Shell_normalUI* MakeChangePwd() { return CGameUI_Shell_ChangePwd::create(); }
GameUI_Shell_normalUI* MakeUserCenter() { return CGameUI_Shell_UserCenter::create(); }
GameUI_Shell_normalUI* MakeProfile() { return CGameUI_Shell_UpdateInfo::create(); }

}  // namespace

// Has to run before a panel is asked for by name, since CreateShellPanel returns null until then.
// Calling it again leaves the panel registry unchanged, because each name receives the same
// factory.
void RegisterShellScreens() {
  RegisterScreenBuilder(kScreenCover, &BuildCoverScreen);
  RegisterScreenBuilder(kScreenLoading, &BuildLoadingScreen);
  RegisterShellPanel(kShellPanelZoneSelector, &MakeZoneSelector);
  RegisterShellPanel(kShellPanelZoneList, &MakeZoneList);
  RegisterShellPanel(kShellPanelLogin, &MakeLoginPanel);
  RegisterShellPanel(kShellPanelRegister, &MakeRegisterPanel);
  RegisterShellPanel(kShellPanelGuestRegister, &MakeGuestRegister);
  RegisterShellPanel(kShellPanelGuestAlert, &MakeGuestAlert);
  RegisterShellPanel(kShellPanelChangePwd, &MakeChangePwd);
  RegisterShellPanel(kShellPanelUserCenter, &MakeUserCenter);
  RegisterShellPanel(kShellPanelProfile, &MakeProfile);
}
