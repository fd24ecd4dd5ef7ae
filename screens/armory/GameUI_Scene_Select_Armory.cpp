/*
 * Builds the picker in two stages: init lays out the shared picker frame and the info panel, then
 * scene() stores the caller's slot and fills the list. The list carries user item ids rather than
 * pointers, and GetArmorAt looks the piece up in my record on each use. Showing an entry goes from
 * the index to the id, then the piece, then the panel's labels.
 */
#include "screens/armory/GameUI_Scene_Select_Armory.h"

#include <algorithm>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

// Design size: where the panel's column starts.
constexpr float kSelectArmoryPanelX = 195;
const cocos2d::ccColor3B kSelectArmoryLevelColour = {0, 255, 0};

}  // namespace

// The slot pointer is kept in the layer, but the excluded ids are read during this call alone, so
// that vector may be a temporary. Null comes back when the scene itself cannot be made.
cocos2d::CCScene* GameUI_Scene_Select_Armory::scene(int first, int32_t* slot, const std::vector<int32_t>* excluded) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  GameUI_Scene_Select_Armory* layer = create();
  if (layer == nullptr) return scene;
  scene->addChild(layer, 0, kNodeTag);
  layer->m_nFirstArgument = first;
  layer->m_pSlot = slot;
  layer->FillArmorList(excluded);
  return scene;
}

GameUI_Scene_Select_Armory* GameUI_Scene_Select_Armory::create() {
  auto* layer = new GameUI_Scene_Select_Armory();
  // A layer whose init failed is not yet in the autorelease pool, so it is deleted directly. On
  // success the pool holds the reference, and a caller must parent or retain the layer to keep it.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool GameUI_Scene_Select_Armory::init() {
  // The picker frame comes first because the panel is then placed under GetPanelParent().
  if (!BuildPickerScene("GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_ARMOR")) return false;
  m_Info.LayOutBesideList(GetPanelParent(), kSelectArmoryPanelX * GetUIScale(), "GameUI_icon_equip_1.png",
                          &m_pDefenceLevel, &m_pMoveLevel);
  // The layout hands both labels back through its out parameters, and either may be null.
  for (cocos2d::CCLabelTTF* label : {m_pDefenceLevel, m_pMoveLevel}) {
    if (label != nullptr) label->setColor(kSelectArmoryLevelColour);
  }
  return true;
}

void GameUI_Scene_Select_Armory::FillArmorList(const std::vector<int32_t>* excluded) {
  // Cleared before the record is looked up, so a missing record leaves an empty list and not the
  // old one.
  ClearList();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  std::vector<int32_t> ids;
  for (const SWebSaveArmorInfo& piece : mine->m_Armor) {
    const bool taken = excluded != nullptr &&
                       std::find(excluded->begin(), excluded->end(), piece.m_nUserItemId) != excluded->end();
    // With pieces 11, 12 and 13, 12 excluded and 13 at an expiry remainder of exactly 0, the list
    // gets 11 alone. A negative remainder does not count as expired here.
    if (taken || piece.GetRemainToEffective() >= 1 || piece.GetExpireRemain() == 0) continue;
    ids.push_back(piece.m_nUserItemId);
  }
  SetList(ids);
}

// Turns a list position into a piece. The bounds test comes before the read, and the result can
// still be null when the record has no such piece, so callers must check it.
SWebSaveArmorInfo* GameUI_Scene_Select_Armory::GetArmorAt(int index) const {
  if (index < 0 || index >= static_cast<int>(GetList().size())) return nullptr;
  const int32_t id = GetList()[static_cast<size_t>(index)];
  return id == kNoItem ? nullptr : GLI_FindPlayerArmor(id);
}

const SWebSaveEquipBaseInfo* GameUI_Scene_Select_Armory::FindEntry(int index) const { return GetArmorAt(index); }

void GameUI_Scene_Select_Armory::ShowArmorInfo(int index) {
  // The entry becomes current before the piece is looked up, so this also happens for the empty
  // entry, which then stops at the null test. The upgrade counts are written after FillShared
  // succeeds, and each is flagged as shown when it is above zero.
  MakeCurrent(index, m_Info.root);
  const SWebSaveArmorInfo* piece = GetArmorAt(index);
  if (piece == nullptr || piece->m_nUserItemId < 1 || !m_Info.FillShared(*piece)) return;
  SEquipInfoPanel::ShowUpgradeCount(m_pDefenceLevel, piece->m_nDefenceUpgrades > 0,
                                    "GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC", piece->m_nDefenceUpgrades);
  SEquipInfoPanel::ShowUpgradeCount(m_pMoveLevel, piece->m_nMoveSpeedUpgrades > 0, "GAME_UI_GLOBAL_MOVE_LEVEL_DESC",
                                    piece->m_nMoveSpeedUpgrades);
}
