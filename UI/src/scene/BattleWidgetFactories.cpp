/*
 * Connects the battle scene to its information widgets without the scene naming their classes. One
 * function stores a creation function in a slot per widget kind; the other runs it, installs the
 * gun sight and then asks the fight scene to build itself. The slots are state shared with the
 * scene, so they have to be filled before the scene is built.
 */
#include "UI/src/scene/BattleWidgetFactories.h"

#include "UI/src/widgets/CGameUI_GunSight.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/widgets/GamUI_ItemInfo.h"
#include "UI/src/widgets/GameUI_BossReduceBloodInfo.h"
#include "UI/src/widgets/GameUI_CountDownInfo.h"
#include "UI/src/widgets/GameUI_DeadMatchInfo.h"
#include "UI/src/widgets/GameUI_GameInfo.h"
#include "UI/src/widgets/GameUI_GodTimeInfo.h"
#include "UI/src/widgets/GameUI_KillerInfo.h"
#include "UI/src/widgets/GameUI_PickWeaponInfo.h"
#include "UI/src/widgets/GameUI_PlayerInfo.h"
#include "UI/src/widgets/GameUI_QuestInfo.h"
#include "UI/src/widgets/GameUI_RadarInfo.h"
#include "UI/src/widgets/GameUI_ReloadInfo.h"
#include "UI/src/widgets/GameUI_RightNowReviveInfo.h"
#include "UI/src/widgets/GameUI_RollLabelFrameInfo.h"
#include "UI/src/widgets/GameUI_Stance.h"
#include "UI/src/widgets/GameUI_VXCoinInfo.h"
#include "UI/src/widgets/GameUI_WeaponInfo.h"
#include "UI/src/scene/GameUI_fightScene.h"

// Passes addresses of static functions; no widget is made here. A new widget kind needs its own
// EFightWidget slot and a line in this list. The pairs are matched by hand, and a swapped pair
// would still compile if the two functions share a signature.
void SetBattleWidgetFactories() {
  SetFightWidgetFactory(EFightWidget::WeaponInfo, &GameUI_WeaponInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::Stance, &GameUI_Stance::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::ItemInfo, &GamUI_ItemInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::CountDown, &GameUI_CountDownInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::RadarInfo, &GameUI_RadarInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::PickWeaponInfo, &GameUI_PickWeaponInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::ReviveNow, &GameUI_RightNowReviveInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::DeadMatchInfo, &GameUI_DeadMatchInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::PlayerInfo, &GameUI_PlayerInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::BossReduceBlood, &GameUI_BossReduceBloodInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::KillerInfo, &GameUI_KillerInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::GameInfo, &GameUI_GameInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::QuestInfo, &GameUI_QuestInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::ReloadInfo, &GameUI_ReloadInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::GodTime, &GameUI_GodTimeInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::VXCoinInfo, &GameUI_VXCoinInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::RollLabelFrame, &GameUI_RollLabelFrameInfo::CreateForFightScene);
}

// Both installs come before scene(), so that the slots and the gun sight are in place when the
// scene is built. A null from scene() goes straight to the caller, and nothing set up here is
// undone in that case.
cocos2d::CCScene* CreateBattleSceneWithWidgets() {
  SetBattleWidgetFactories();
  CGameUI_GunSight::InstallInBattleScene();
  return GameUI_fightScene::scene();
}
