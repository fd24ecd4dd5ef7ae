/*
 * Answers the questions the shared material cell leaves open for armour: whose slots and target to
 * use, how to find a piece, which picker to open and how wide its picture is.
 */
#include "screens/armory/CGameUI_ArmorAddLvl_Resource.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"
#include "screens/framework/bridge/ScreenBuilders.h"

// A cell whose init fails is deleted by hand, because it has not yet been given to the autorelease
// pool.
CGameUI_ArmorAddLvl_Resource* CGameUI_ArmorAddLvl_Resource::create(const cocos2d::CCSize& size,
                                                                   GameUI_Scene_AddLvl_Armor* dialog, int slot) {
  auto* cell = new CGameUI_ArmorAddLvl_Resource(size, dialog, slot);
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

// Slot 0 of the dialog is handed out whatever slot this cell has; null without a dialog.
int32_t* CGameUI_ArmorAddLvl_Resource::DialogSlots() const {
  return m_pDialog != nullptr ? m_pDialog->GetSlot(0) : nullptr;
}

int32_t CGameUI_ArmorAddLvl_Resource::DialogObject() const {
  return m_pDialog != nullptr ? m_pDialog->GetTarget() : 0;
}

const SWebSaveEquipBaseInfo* CGameUI_ArmorAddLvl_Resource::FindPiece(int32_t userPropId) const {
  return GLI_FindPlayerArmor(userPropId);
}

const char* CGameUI_ArmorAddLvl_Resource::PickerScreen() const { return kScreenSelectArmory; }

// Four to three from the cell's height: 90 high gives 120 wide.
cocos2d::CCSize CGameUI_ArmorAddLvl_Resource::PictureSize() const {
  return cocos2d::CCSize(m_CellSize.height * 4 / 3, m_CellSize.height);
}
