/*
 * Gives the screen registry a builder for kScreenHelp that ignores its arguments and returns a new
 * help scene.
 */
#include "screens/social/guide/HelpScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/guide/CGameUI_Dialog_Help.h"

namespace {

cocos2d::CCScene* BuildHelpDialog(const SScreenArgs&) { return CGameUI_Dialog_Help::scene(); }

}  // namespace

void RegisterHelpScreens() { RegisterScreenBuilder(kScreenHelp, &BuildHelpDialog); }
