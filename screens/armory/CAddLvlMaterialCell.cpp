/*
 * Builds the cell's child nodes once, then shows, hides or refills them as the dialog's slot
 * changes. After init the cell has its empty look; Refresh goes back to that look before it fills
 * in the piece it finds. A click runs the other way: the picker receives a pointer to the slot
 * itself, so a choice becomes visible here at the next Refresh. The subclass hooks supply the
 * slots, the object, the piece, the picker and the picture size.
 */
#include "screens/armory/CAddLvlMaterialCell.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/AddLvlDialogKit.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

bool CAddLvlMaterialCell::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_CellSize);
  const float s = GetUIScale();
  const CCPoint centre(m_CellSize.width / 2, m_CellSize.height / 2);
  const CCSize picture = PictureSize();
  // The children stack by z-order: frame 10, hint 15, backdrop 20, picture 25, name 30. A child
  // that cannot be made is left out and init still succeeds, so later code tests each pointer
  // before use.
  m_pFrame = GameUI_customBtn::create("", "GameUI_frame_armory.png", "GameUI_frame_armory.png", this,
                                      cccontrol_selector(CAddLvlMaterialCell::OnClick), m_CellSize, nullptr, 0, nullptr,
                                      nullptr, 0, "frame");
  if (m_pFrame != nullptr) {
    m_pFrame->setPosition(centre);
    addChild(m_pFrame, 10);
  }
  m_pBackdrop = PlaceUIPicture(this, "components", "GameUI_components_RankList_transparent.png", picture,
                               CCPoint(0.5f, 0.5f), centre, 20);
  // This icon is a stand-by image that keeps the node valid; it stays hidden until Refresh finds a
  // piece.
  m_pPicture = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pPicture != nullptr) {
    ScaleNodeToSize(m_pPicture, picture);
    m_pPicture->setPosition(centre);
    m_pPicture->setVisible(false);
    addChild(m_pPicture, 25);
  }
  m_pName = CreateUILabel("", 0, GetUIFontSize(0));
  if (m_pName != nullptr) {
    m_pName->setAnchorPoint(CCPoint(0, 0));
    m_pName->setPosition(CCPoint(5 * s, 5 * s));
    m_pName->setVisible(false);
    addChild(m_pName, 30);
  }
  if (IUIKit* kit = GetUIKit()) {
    m_pKeyIcon = kit->CreateGamepadKeyIcon(addlvl_kit::kKeyX, this, centre, CCPoint(0.5f, 1), CCSize(32 * s, 32 * s),
                                           0, nullptr);
    if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(false);
  }
  m_pHint = CreateUILabel(GetUITextByKey("GAME_UI_ADDLVL_TOUCH_ME_SELECT_RESOURCE").c_str(), 0, GetUIFontSize(0));
  if (m_pHint != nullptr) {
    m_pHint->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pHint->setPosition(CCPoint(centre.x, centre.y + 14 * s));
    addChild(m_pHint, 15);
  }
  return true;
}

void CAddLvlMaterialCell::OnClick(cocos2d::CCObject*, unsigned int) {
  int32_t* slots = DialogSlots();
  // The index is checked before the address is formed, since the picker gets a raw pointer into
  // the dialog's array.
  if (slots == nullptr || m_nSlot < 0 || m_nSlot >= addlvl_kit::kMaterialCount) return;
  SScreenArgs args;
  args.values[0] = -1;
  args.slot = &slots[m_nSlot];
  // Neither another slot's piece, nor this one's again, nor the object.
  args.ids.assign(slots, slots + addlvl_kit::kMaterialCount);
  args.ids.push_back(DialogObject());
  PushScreen(PickerScreen(), args, addlvl_kit::kFade);
}

void CAddLvlMaterialCell::Refresh(bool focused) {
  // The empty look is set first, so that the early returns below leave a consistent cell.
  if (m_pPicture != nullptr) m_pPicture->setVisible(false);
  if (m_pName != nullptr) m_pName->setVisible(false);
  if (m_pHint != nullptr) m_pHint->setVisible(true);
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(false);
  const int32_t* slots = DialogSlots();
  if (slots == nullptr || m_nSlot < 0 || m_nSlot >= addlvl_kit::kMaterialCount) return;
  // Set before the piece is looked up, so an empty focused slot shows the key icon too.
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(focused);
  const SWebSaveEquipBaseInfo* piece = FindPiece(slots[m_nSlot]);
  if (piece == nullptr) return;
  if (m_pHint != nullptr) m_pHint->setVisible(false);
  SMerchandiseDesc row;
  // An id below 1 is not looked up at all. The row is read further down only when this is true.
  const bool known =
      piece->m_nMerchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), piece->m_nMerchandiseId, &row) == kTableOk;
  if (m_pPicture != nullptr) {
    char icon[128];
    if (known && row.m_nIconId >= 1 && MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk) {
      SwapUIPicture(m_pPicture, "icon", icon);
      // Scaled again after the swap, because the new image may have another size.
      ScaleNodeToSize(m_pPicture, PictureSize());
    }
    m_pPicture->setVisible(true);
  }
  if (m_pName != nullptr) {
    const std::string name = known && row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
    // The skill count is held to 0 to 5 for the label: 7 counts as 5.
    SetItemNameLabel(m_pName, name, std::clamp(piece->GetSkillCount(), 0, 5), false);
    m_pName->setVisible(true);
  }
}
