/*
 * Ties the shared material cell to the gun level-up dialog: it hands over the dialog's slots and
 * object, looks pieces up among my guns and names the weapon picker. Without a dialog there are no
 * slots and the object is 0.
 */
#include "screens/armory/CGameUI_WeaponAddLvl_Resource.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "screens/armory/GameUI_Scene_AddLvl_Weapon.h"
#include "screens/framework/bridge/ScreenBuilders.h"

CGameUI_WeaponAddLvl_Resource* CGameUI_WeaponAddLvl_Resource::create(const cocos2d::CCSize& size,
                                                                     GameUI_Scene_AddLvl_Weapon* dialog, int slot) {
  auto* cell = new CGameUI_WeaponAddLvl_Resource(size, dialog, slot);
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

int32_t* CGameUI_WeaponAddLvl_Resource::DialogSlots() const {
  // The address of the dialog's first slot, not a copy, so a write through it changes the dialog
  // itself.
  return m_pDialog != nullptr ? m_pDialog->GetSlot(0) : nullptr;
}

int32_t CGameUI_WeaponAddLvl_Resource::DialogObject() const {
  return m_pDialog != nullptr ? m_pDialog->GetObjectId() : 0;
}

const SWebSaveEquipBaseInfo* CGameUI_WeaponAddLvl_Resource::FindPiece(int32_t userPropId) const {
  return GLI_FindPlayerGun(userPropId);
}

const char* CGameUI_WeaponAddLvl_Resource::PickerScreen() const { return kScreenSelectWeapon; }
