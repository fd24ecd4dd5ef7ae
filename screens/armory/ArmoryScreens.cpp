#include "screens/armory/ArmoryScreens.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/armory/CGameUI_Scene_Armory_ArmorUpgrade.h"
#include "screens/armory/CGameUI_Scene_Armory_Bar.h"
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"
#include "screens/armory/CGameUI_Scene_Armory_WeaponModify.h"
#include "screens/armory/CGameUI_Scene_Armory_WeaponUpgrade.h"
#include "screens/armory/GameUI_Scene_Select_Weapon.h"
#include "screens/armory/GameUI_Scene_Select_Armory.h"
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"
#include "screens/armory/GameUI_Scene_AddLvl_Weapon.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"

namespace {

constexpr float kArmoryFade = 0.5f;
constexpr int32_t kDamageMark = 201;
constexpr int32_t kRateOfFireMark = 202;
constexpr int32_t kArmorMark = 206;
constexpr int32_t kGunShopMark = 207;
constexpr int32_t kArmorShopMark = 208;
constexpr int32_t kPackBarMark = 200;

cocos2d::CCScene* BuildWeaponUpgrade(const SScreenArgs& args) {
  return CGameUI_Scene_Armory_WeaponUpgrade::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildArmorUpgrade(const SScreenArgs& args) {
  return CGameUI_Scene_Armory_ArmorUpgrade::scene(args.values[0]);
}

cocos2d::CCScene* BuildWeaponModify(const SScreenArgs& args) {
  return CGameUI_Scene_Armory_WeaponModify::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildAddLvlArmor(const SScreenArgs& args) {
  return GameUI_Scene_AddLvl_Armor::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildAddLvlWeapon(const SScreenArgs& args) {
  return GameUI_Scene_AddLvl_Weapon::scene(args.values[0], args.values[1] == 1);
}

cocos2d::CCScene* BuildArmoryShop(const SScreenArgs& args) {
  return CGameUI_Scene_Armory_Shop::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildSelectWeapon(const SScreenArgs& args) {
  return GameUI_Scene_Select_Weapon::scene(-1, args.slot, args.ids);
}

cocos2d::CCScene* BuildSelectArmory(const SScreenArgs& args) {
  return GameUI_Scene_Select_Armory::scene(args.values[0], args.slot, &args.ids);
}

cocos2d::CCScene* BuildArmoryBar(const SScreenArgs&) { return CGameUI_Scene_Armory_Bar::scene(); }

void PushArmoryScene(cocos2d::CCScene* scene) {
  if (scene == nullptr) return;
  cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCTransitionFade::create(kArmoryFade, scene));
}

void JumpToWeaponUpgrade(int32_t mark, int32_t) {
  PushArmoryScene(CGameUI_Scene_Armory_WeaponUpgrade::scene(
      -1, mark == kRateOfFireMark ? CGameUI_Scene_Armory_WeaponUpgrade::kTabROF
                                  : CGameUI_Scene_Armory_WeaponUpgrade::kTabDamage));
}

void JumpToArmoryBar(int32_t, int32_t) { PushArmoryScene(CGameUI_Scene_Armory_Bar::scene()); }

void JumpToArmorUpgrade(int32_t, int32_t) { PushArmoryScene(CGameUI_Scene_Armory_ArmorUpgrade::scene(-1)); }

void JumpToArmoryShop(int32_t, int32_t merchandiseId) {
  PushArmoryScene(CGameUI_Scene_Armory_Shop::scene(merchandiseId, 0));
}

}  // namespace

void RegisterArmoryScreens() {
  RegisterScreenBuilder(kScreenWeaponUpgrade, &BuildWeaponUpgrade);
  RegisterScreenBuilder(kScreenArmorUpgrade, &BuildArmorUpgrade);
  RegisterScreenBuilder(kScreenAddLvlArmor, &BuildAddLvlArmor);
  RegisterJumpTarget(kDamageMark, &JumpToWeaponUpgrade);
  RegisterJumpTarget(kRateOfFireMark, &JumpToWeaponUpgrade);
  RegisterJumpTarget(kArmorMark, &JumpToArmorUpgrade);
  RegisterScreenBuilder(kScreenArmoryShop, &BuildArmoryShop);
  RegisterScreenBuilder(kScreenWeaponModify, &BuildWeaponModify);
  RegisterJumpTarget(kGunShopMark, &JumpToArmoryShop);
  RegisterJumpTarget(kArmorShopMark, &JumpToArmoryShop);
  RegisterScreenBuilder(kScreenSelectWeapon, &BuildSelectWeapon);
  RegisterScreenBuilder(kScreenSelectArmory, &BuildSelectArmory);
  RegisterScreenBuilder(kScreenArmoryBar, &BuildArmoryBar);
  RegisterJumpTarget(kPackBarMark, &JumpToArmoryBar);
  RegisterScreenBuilder(kScreenAddLvlWeapon, &BuildAddLvlWeapon);
}
