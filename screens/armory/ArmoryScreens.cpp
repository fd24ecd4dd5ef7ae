/*
 * Connects the armoury's screen names to the functions that build them. Each builder unpacks the
 * generic SScreenArgs into the arguments its scene() takes, and RegisterArmoryScreens hands the
 * builders over as plain function pointers, so no scene is made until one is called. A new screen
 * needs both a builder and a registration.
 */
#include "screens/armory/ArmoryScreens.h"

#include "cocos2d/scene/CCDirector.h"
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

namespace {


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
  // The second value becomes a flag here: 1 is true, while 0, 2 or -1 are false. The armour
  // builder passes its second value on unchanged.
  return GameUI_Scene_AddLvl_Weapon::scene(args.values[0], args.values[1] == 1);
}

cocos2d::CCScene* BuildArmoryShop(const SScreenArgs& args) {
  return CGameUI_Scene_Armory_Shop::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildSelectWeapon(const SScreenArgs& args) {
  // The first argument is fixed at -1, so args.values plays no part for this picker.
  return GameUI_Scene_Select_Weapon::scene(-1, args.slot, args.ids);
}

cocos2d::CCScene* BuildSelectArmory(const SScreenArgs& args) {
  // The pointer leads into the caller's args and is good only as long as they live.
  return GameUI_Scene_Select_Armory::scene(args.values[0], args.slot, &args.ids);
}

cocos2d::CCScene* BuildArmoryBar(const SScreenArgs&) { return CGameUI_Scene_Armory_Bar::scene(); }

}  // namespace

// The order of these calls does not matter to the builders, as none depends on another.
void RegisterArmoryScreens() {
  RegisterScreenBuilder(kScreenWeaponUpgrade, &BuildWeaponUpgrade);
  RegisterScreenBuilder(kScreenArmorUpgrade, &BuildArmorUpgrade);
  RegisterScreenBuilder(kScreenAddLvlArmor, &BuildAddLvlArmor);
  RegisterScreenBuilder(kScreenArmoryShop, &BuildArmoryShop);
  RegisterScreenBuilder(kScreenWeaponModify, &BuildWeaponModify);
  RegisterScreenBuilder(kScreenSelectWeapon, &BuildSelectWeapon);
  RegisterScreenBuilder(kScreenSelectArmory, &BuildSelectArmory);
  RegisterScreenBuilder(kScreenArmoryBar, &BuildArmoryBar);
  RegisterScreenBuilder(kScreenAddLvlWeapon, &BuildAddLvlWeapon);
}
