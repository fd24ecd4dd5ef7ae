#include "screens/shell/ShellScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

namespace {

cocos2d::CCScene* BuildCoverScreen(const SScreenArgs&) { return CGameUI_Scene_Cover::scene(); }

}  // namespace

void RegisterShellScreens() { RegisterScreenBuilder(kScreenCover, &BuildCoverScreen); }
