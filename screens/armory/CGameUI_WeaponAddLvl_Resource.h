#pragma once
// One material cell of the gun level-up: one of my guns, chosen in the
// weapon picker. Main thread only.
#include "screens/armory/CAddLvlMaterialCell.h"

class GameUI_Scene_AddLvl_Weapon;

class CGameUI_WeaponAddLvl_Resource : public CAddLvlMaterialCell {
 public:
  // Autoreleased; null when it cannot be made.
  static CGameUI_WeaponAddLvl_Resource* create(const cocos2d::CCSize& size, GameUI_Scene_AddLvl_Weapon* dialog,
                                               int slot);
  ~CGameUI_WeaponAddLvl_Resource() override = default;

 protected:
  int32_t* DialogSlots() const override;
  int32_t DialogObject() const override;
  const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const override;
  const char* PickerScreen() const override;
  cocos2d::CCSize PictureSize() const override { return m_CellSize; }

 private:
  CGameUI_WeaponAddLvl_Resource(const cocos2d::CCSize& size, GameUI_Scene_AddLvl_Weapon* dialog, int slot)
      : CAddLvlMaterialCell(size, slot), m_pDialog(dialog) {}

  GameUI_Scene_AddLvl_Weapon* m_pDialog = nullptr;
};
