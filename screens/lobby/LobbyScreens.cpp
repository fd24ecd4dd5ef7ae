#include "screens/lobby/LobbyScreens.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/lobby/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/rewards/ComJumpToUI.h"

namespace {

constexpr float kLobbyFade = 0.5f;
constexpr int32_t kMainMenuMark = 101;

cocos2d::CCScene* BuildMainMenuScreen(const SScreenArgs&) { return CGameUI_Scene_Mainmenu_Chart::scene(); }

void JumpToMainMenu(int32_t, int32_t) {
  cocos2d::CCScene* menu = CGameUI_Scene_Mainmenu_Chart::scene();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->popToRootScene();
  director->replaceScene(cocos2d::CCTransitionFade::create(kLobbyFade, menu));
}

}  // namespace

void RegisterLobbyScreens() {
  RegisterScreenBuilder(kScreenMainMenu, &BuildMainMenuScreen);
  RegisterJumpTarget(kMainMenuMark, &JumpToMainMenu);
}
