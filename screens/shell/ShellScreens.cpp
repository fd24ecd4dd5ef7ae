#include "screens/shell/ShellScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Shell_ZoneList.h"
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"
#include "screens/shell/ShellPanels.h"

namespace {

cocos2d::CCScene* BuildCoverScreen(const SScreenArgs&) { return CGameUI_Scene_Cover::scene(); }
GameUI_Shell_normalUI* MakeZoneSelector() { return CGameUI_Shell_ZoneSelector::create(); }
GameUI_Shell_normalUI* MakeZoneList() { return CGameUI_Shell_ZoneList::create(); }

}  // namespace

void RegisterShellScreens() {
  RegisterScreenBuilder(kScreenCover, &BuildCoverScreen);
  RegisterShellPanel(kShellPanelZoneSelector, &MakeZoneSelector);
  RegisterShellPanel(kShellPanelZoneList, &MakeZoneList);
}
