#pragma once
// Fills every information-widget slot of the battle scene with its widget's
// factory, as the program runs the battle. The gun sight is installed apart
// (CGameUI_GunSight::InstallInBattleScene), only where a level runs.
void SetBattleWidgetFactories();

namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// The battle scene as the program runs it: every widget's factory set, the
// gun sight installed; null when it cannot be made. The factories stay set
// until ClearFightWidgetFactories.
cocos2d::CCScene* CreateBattleSceneWithWidgets();
