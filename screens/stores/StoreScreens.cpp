#include "screens/stores/StoreScreens.h"

#include "cocos2d/scene/CCDirector.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/stores/CGameUI_Dialog_Signature.h"
#include "screens/stores/CGameUI_Scene_Item_Boost.h"
#include "screens/stores/CGameUI_Scene_Item_Munition.h"
#include "screens/stores/CGameUI_Scene_Item_UAV.h"
#include "screens/stores/CGameUI_Scene_Item_gift.h"
#include "screens/stores/CGameUI_popSign.h"
#include "screens/stores/CStoreBuyer.h"
#include "screens/stores/GameUI_Scene_Store_Armor.h"
#include "screens/stores/GameUI_Scene_Store_Weapon.h"

namespace {


// Opened by the main menu's offer and the campaign guide: values[0] the
// context, values[1] the merchandise to select (-1 none).
cocos2d::CCScene* BuildMunitionShop(const SScreenArgs& args) {
  return CGameUI_Scene_Item_Munition::scene(args.values[0], args.values[1]);
}

// Opened by the main menu's offer, the battle's support button and the
// other tabs: values[0] the context, values[1] the boost to select (-1 none).
cocos2d::CCScene* BuildBoostShop(const SScreenArgs& args) {
  return CGameUI_Scene_Item_Boost::scene(args.values[0], args.values[1]);
}

// The gift tab: values[0] the context, values[1] the merchandise to select
// (-1 the first).
cocos2d::CCScene* BuildGiftShop(const SScreenArgs& args) {
  return CGameUI_Scene_Item_gift::scene(args.values[0], args.values[1]);
}

// values[0] the tab (-1: the tab of the gun values[2], on my current bag),
// values[1] the bag (-1 my current one), values[2] the gun to focus.
cocos2d::CCScene* BuildWeaponStorage(const SScreenArgs& args) {
  if (args.values[0] == -1) return GameUI_Scene_Store_Weapon::sceneWithGun(args.values[2]);
  return GameUI_Scene_Store_Weapon::scene(args.values[0], args.values[1], args.values[2]);
}

// values[0] the category (-1: the piece's own, as the notices open it),
// values[1] the bag (-1 the current one), values[2] the piece to select.
cocos2d::CCScene* BuildArmorStorage(const SScreenArgs& args) {
  if (args.values[0] == -1) return GameUI_Scene_Store_Armor::sceneWithArmor(args.values[2]);
  return GameUI_Scene_Store_Armor::scene(args.values[0], args.values[1], args.values[2]);
}

// values[0] the context, values[1] the kind to show (others: kind 1).
cocos2d::CCScene* BuildUAVShop(const SScreenArgs& args) {
  return CGameUI_Scene_Item_UAV::scene(args.values[0], args.values[1]);
}

cocos2d::CCScene* BuildSignatureDialog(const SScreenArgs&) { return CGameUI_Dialog_Signature::scene(); }

}  // namespace

void InstallStoreBuyer() { CBuyer::SetSharedInstance(CStoreBuyer::GetSharedInstance()); }

void InstallKillerCard() { SetKillerCardShowFunction(&CGameUI_popSign::Show); }

void RegisterStoreScreens() {
  RegisterScreenBuilder(kScreenItemMunition, &BuildMunitionShop);
  RegisterScreenBuilder(kScreenItemBoost, &BuildBoostShop);
  RegisterScreenBuilder(kScreenItemShop, &BuildGiftShop);
  RegisterScreenBuilder(kScreenStoreWeapon, &BuildWeaponStorage);
  RegisterScreenBuilder(kScreenStoreArmor, &BuildArmorStorage);
  RegisterScreenBuilder(kScreenUAVShop, &BuildUAVShop);
  RegisterScreenBuilder(kScreenSignature, &BuildSignatureDialog);
}
