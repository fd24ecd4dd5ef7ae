/*
 * Decides for an armour piece whether its upgrades count as defence or as move speed, and gives
 * the shared upgrade screen the matching numbers and text keys. The way there runs from the
 * piece's merchandise id to an item id and on to a row of the armour table. m_eAttribute holds the
 * type of the piece last looked at, so GetAttribute changes it as well as UpdateUpgradeAttribute.
 */
#include "screens/armory/CGameUI_Scene_Armory_ArmorUpgrade.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/prop/CArmoryRequest.h"

namespace {

// The "Armor.txt" type of the piece: 0 helmet, 1 vest, 2 shoes; -1 unknown.
int ArmorTypeOf(const SWebSaveEquipBaseInfo* item) {
  if (item == nullptr) return -1;
  SArmorDesc row;
  const int32_t itemId = GetMerchandiseItemID(RecordTables(), item->m_nMerchandiseId);
  if (FillArmorDesc(RecordTables(), itemId, &row) < 0) return -1;
  // A type outside 0 to kMaxType becomes -1, so callers have a single value to test for a missing
  // piece, a missing row and an unknown type.
  return row.m_eType >= 0 && row.m_eType <= SArmorDesc::kMaxType ? row.m_eType : -1;
}

}  // namespace

cocos2d::CCScene* CGameUI_Scene_Armory_ArmorUpgrade::scene(int propId) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  CGameUI_Scene_Armory_ArmorUpgrade* layer = create();
  // Both objects are autoreleased, so leaving here with one of them made leaks nothing.
  if (scene == nullptr || layer == nullptr) return nullptr;
  scene->addChild(layer, 0, kNodeTag);
  // Set after create() has already run init, so init must not depend on it; it is in place before
  // the scene is entered.
  layer->m_nShowPropId = propId;
  return scene;
}

CGameUI_Scene_Armory_ArmorUpgrade* CGameUI_Scene_Armory_ArmorUpgrade::create() {
  auto* layer = new CGameUI_Scene_Armory_ArmorUpgrade();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CGameUI_Scene_Armory_ArmorUpgrade::init() {
  if (!CArmoryUpgradeScene::init()) return false;
  SetState(kStateNone);
  return true;
}

void CGameUI_Scene_Armory_ArmorUpgrade::onEnter() {
  CArmoryUpgradeScene::onEnter();
  g_RecordSwitches.m_bConfirmArmorUpgrades = true;
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_armor_upgrade", nullptr);
  ShowFirstHint(SGameOption::kUI1stHint_ArmorUpgrade, "UI1stHint_ArmorUpgrade");
}

// The switch set in onEnter is global, so it would stay on for the screens that follow if it were
// not cleared here.
void CGameUI_Scene_Armory_ArmorUpgrade::onExit() {
  CArmoryUpgradeScene::onExit();
  g_RecordSwitches.m_bConfirmArmorUpgrades = false;
}

const char* CGameUI_Scene_Armory_ArmorUpgrade::UpgradeEvent() const { return CArmoryRequest::kArmorUpgradeEvent; }

// The list is refreshed before the selection is made again, so the kept index is applied to the
// new entries.
void CGameUI_Scene_Armory_ArmorUpgrade::OnPricesReady() {
  RefreshItemList();
  SelectItem(m_nSelIndex);
}

void CGameUI_Scene_Armory_ArmorUpgrade::FillItems(SWebSavePlayerData* mine,
                                                  std::vector<SWebSaveEquipBaseInfo*>* items) {
  std::vector<SWebSaveArmorInfo*> pieces;
  mine->GetPermanentArmor(&pieces);
  // Each entry of this screen is therefore an SWebSaveArmorInfo behind a base pointer, which the
  // cast in GetAttribute depends on.
  items->assign(pieces.begin(), pieces.end());
}

void CGameUI_Scene_Armory_ArmorUpgrade::UpdateUpgradeAttribute() { m_eAttribute = ArmorTypeOf(GetSelectedItem()); }

// A null item gives type -1 and so returns false with `attribute` untouched; m_eAttribute has
// changed by then all the same.
bool CGameUI_Scene_Armory_ArmorUpgrade::GetAttribute(SWebSaveEquipBaseInfo* item, SAttribute* attribute) {
  auto* armor = static_cast<SWebSaveArmorInfo*>(item);
  m_eAttribute = ArmorTypeOf(item);
  if (armor == nullptr || m_eAttribute < 0) return false;
  attribute->title[0][0] = "GAME_UI_GLOBAL_BASE_TEXT";
  if (m_eAttribute == 2) {
    attribute->type = 4;
    attribute->kind = kUpgradeSpeed;
    attribute->count = armor->m_nMoveSpeedUpgrades;
    attribute->value[0] = armor->GetMoveSpeed();
    attribute->base[0] = armor->m_BaseMoveSpeed.Get();
    attribute->title[0][1] = "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED";
    return true;
  }
  attribute->type = 3;
  attribute->kind = kUpgradeDefence;
  attribute->count = armor->m_nDefenceUpgrades;
  attribute->value[0] = armor->GetDefence();
  attribute->base[0] = armor->m_BaseDefence.Get();
  // Shoes have returned above, so type 0 gets the head title and a vest's 1 the trunk title.
  attribute->title[0][1] = m_eAttribute == 0 ? "GAME_UI_ARMORY_PROP_LAB_DEF_HEAD" : "GAME_UI_ARMORY_PROP_LAB_DEF_TRUNK";
  return true;
}

// `type` is the 3 or 4 that GetAttribute wrote, not the armour table's 0 to 2.
const char* CGameUI_Scene_Armory_ArmorUpgrade::LevelLineKey(int type) const {
  return type == 4 ? "GAME_UI_GLOBAL_MOVE_LEVEL_DESC" : "GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC";
}
