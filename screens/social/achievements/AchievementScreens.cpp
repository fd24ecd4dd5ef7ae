/*
 * Links the achievement screen's name to a builder that ignores its arguments and asks the dialog
 * for a new scene.
 */
#include "screens/social/achievements/AchievementScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/social/achievements/CGameUI_Dialog_Achievement.h"

namespace {

cocos2d::CCScene* BuildAchievementDialog(const SScreenArgs&) { return CGameUI_Dialog_Achievement::scene(); }

}  // namespace

void RegisterAchievementScreens() { RegisterScreenBuilder(kScreenAchievement, &BuildAchievementDialog); }
