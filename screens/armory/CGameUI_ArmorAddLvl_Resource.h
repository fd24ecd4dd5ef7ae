#pragma once
// One material cell of the armour level-up: one of my armour pieces, chosen
// in the armour picker. Main thread only.
#include "screens/armory/CAddLvlMaterialCell.h"

class GameUI_Scene_AddLvl_Armor;

class CGameUI_ArmorAddLvl_Resource : public CAddLvlMaterialCell {
 public:
  // Autoreleased; null when it cannot be made.
  static CGameUI_ArmorAddLvl_Resource* create(const cocos2d::CCSize& size, GameUI_Scene_AddLvl_Armor* dialog, int slot);
  ~CGameUI_ArmorAddLvl_Resource() override = default;

 protected:
  int32_t* DialogSlots() const override;
  int32_t DialogObject() const override;
  const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const override;
  const char* PickerScreen() const override;
  cocos2d::CCSize PictureSize() const override;

 private:
  CGameUI_ArmorAddLvl_Resource(const cocos2d::CCSize& size, GameUI_Scene_AddLvl_Armor* dialog, int slot)
      : CAddLvlMaterialCell(size, slot), m_pDialog(dialog) {}

  GameUI_Scene_AddLvl_Armor* m_pDialog = nullptr;
};
