#include "screens/armory/CGameUI_ArmorAddLvl_Resource.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/IUIKit.h"
#include "screens/framework/util/ItemNameLabel.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kMaterialPickerFade = 0.5f;
constexpr int kMaterialKeyX = 9020;

}  // namespace

CGameUI_ArmorAddLvl_Resource* CGameUI_ArmorAddLvl_Resource::create(const CCSize& size,
                                                                   GameUI_Scene_AddLvl_Armor* dialog, int slot) {
  auto* cell = new CGameUI_ArmorAddLvl_Resource();
  cell->m_CellSize = size;
  cell->m_pDialog = dialog;
  cell->m_nSlot = slot;
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

bool CGameUI_ArmorAddLvl_Resource::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_CellSize);
  const float s = GetUIScale();
  const CCPoint centre(m_CellSize.width / 2, m_CellSize.height / 2);
  m_pFrame = GameUI_customBtn::create("", "GameUI_frame_armory.png", "GameUI_frame_armory.png", this,
                                      cccontrol_selector(CGameUI_ArmorAddLvl_Resource::OnClick), m_CellSize, nullptr, 0,
                                      nullptr, nullptr, 0, "frame");
  if (m_pFrame != nullptr) {
    m_pFrame->setPosition(centre);
    addChild(m_pFrame, 10);
  }
  m_PictureSize = CCSize(m_CellSize.height * 4 / 3, m_CellSize.height);
  m_pBackdrop = PlaceUIPicture(this, "components", "GameUI_components_RankList_transparent.png", m_PictureSize,
                               CCPoint(0.5f, 0.5f), centre, 20);
  m_pPicture = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pPicture != nullptr) {
    ScaleNodeToSize(m_pPicture, m_PictureSize);
    m_pPicture->setPosition(centre);
    m_pPicture->setVisible(false);
    addChild(m_pPicture, 25);
  }
  m_pName = CreateUILabel("", 0, GetUIFontSize(0));
  if (m_pName != nullptr) {
    m_pName->setAnchorPoint(CCPoint(0, 0));
    m_pName->setPosition(CCPoint(5, 5));
    m_pName->setVisible(false);
    addChild(m_pName, 30);
  }
  if (IUIKit* kit = GetUIKit()) {
    m_pKeyIcon =
        kit->CreateGamepadKeyIcon(kMaterialKeyX, this, centre, CCPoint(0.5f, 1), CCSize(24 * s, 24 * s), 0, nullptr);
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

void CGameUI_ArmorAddLvl_Resource::OnClick(cocos2d::CCObject*, unsigned int) {
  if (m_pDialog == nullptr) return;
  SScreenArgs args;
  args.values[0] = -1;
  args.slot = m_pDialog->GetSlot(m_nSlot);
  // Neither another slot's piece nor the target can be chosen.
  for (int i = 0; i < GameUI_Scene_AddLvl_Armor::kMaterialCount; ++i) args.ids.push_back(m_pDialog->GetMaterial(i));
  args.ids.push_back(m_pDialog->GetTarget());
  PushScreen(kScreenSelectArmory, args, kMaterialPickerFade);
}

void CGameUI_ArmorAddLvl_Resource::Refresh(bool focused) {
  if (m_pPicture != nullptr) m_pPicture->setVisible(false);
  if (m_pName != nullptr) m_pName->setVisible(false);
  if (m_pHint != nullptr) m_pHint->setVisible(true);
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(focused);
  const SWebSaveArmorInfo* piece =
      m_pDialog != nullptr ? GLI_FindPlayerArmor(m_pDialog->GetMaterial(m_nSlot)) : nullptr;
  if (piece == nullptr) return;
  if (m_pHint != nullptr) m_pHint->setVisible(false);
  SMerchandiseDesc row;
  const bool known =
      piece->m_nMerchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), piece->m_nMerchandiseId, &row) == kTableOk;
  if (m_pPicture != nullptr) {
    char icon[128];
    if (known && row.m_nIconId >= 1 && MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk) {
      SwapUIPicture(m_pPicture, "icon", icon);
      ScaleNodeToSize(m_pPicture, m_PictureSize);
    }
    m_pPicture->setVisible(true);
  }
  if (m_pName != nullptr) {
    const std::string name = known && row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
    SetItemNameLabel(m_pName, name, std::clamp(piece->GetSkillCount(), 0, 5), false);
    m_pName->setVisible(true);
  }
}
