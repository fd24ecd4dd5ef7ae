/*
 * Makes the weapon picker by laying out the list and gun panel in init and then filling the list
 * from my record in scene(). Entries are user item ids, resolved to a gun again whenever one is
 * shown or asked for. The panel and its part bars are built once and refilled for each gun
 * selected.
 */
#include "screens/armory/GameUI_Scene_Select_Weapon.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Design size: where the panel's column starts.
constexpr float kSelectWeaponPanelX = 195;

}  // namespace

// Both objects are made before either is tested; a layer left over when the scene is null is
// already autoreleased, so the pool frees it. The slot pointer stays in the layer, while the
// excluded ids are read during this call alone.
cocos2d::CCScene* GameUI_Scene_Select_Weapon::scene(int, int32_t* slot, const std::vector<int32_t>& excluded) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  GameUI_Scene_Select_Weapon* layer = create();
  if (scene == nullptr || layer == nullptr) return scene;
  scene->addChild(layer, 0, kNodeTag);
  layer->m_pSlot = slot;
  layer->BuildList(excluded);
  return scene;
}

GameUI_Scene_Select_Weapon* GameUI_Scene_Select_Weapon::create() {
  auto* layer = new GameUI_Scene_Select_Weapon();
  // Deleted by hand because a failed layer has not reached the autorelease pool.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool GameUI_Scene_Select_Weapon::init() {
  if (!BuildPickerScene("GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_WEAPON")) return false;
  cocos2d::CCLayer* root = GetPanelParent();
  const float s = GetUIScale();
  const float x = kSelectWeaponPanelX * s;
  // The returned y is where the shared part of the panel ends for this layout, and the part bars
  // are placed from it.
  const float y = m_Info.LayOutBesideList(root, x, "GameUI_icon_weapon_0.png", &m_Info.damageLevel, &m_Info.rofLevel);
  const CCSize part(44 * s, 44 * s);
  // Bars are 44 units wide with 6 between them, so at scale 1 they start at x 195, 245, 295 and so
  // on. The position comes from the index, so a bar that could not be made leaves its gap and the
  // others keep their columns. SetGun and Fill work on these same pointers, which may therefore be
  // null.
  for (int i = 0; i < SGunInfoPanel::kPartBars; ++i) {
    m_Info.parts[i] = GameUI_weaponPartBar::create(part, i, false);
    if (m_Info.parts[i] == nullptr) continue;
    m_Info.parts[i]->setPosition(CCPoint(x + (part.width + 6 * s) * static_cast<float>(i), y - part.height));
    m_Info.root->addChild(m_Info.parts[i], 2);
  }
  return true;
}

void GameUI_Scene_Select_Weapon::BuildList(const std::vector<int32_t>& excluded) {
  // Emptied first, so that a missing record does not leave an earlier list behind.
  ClearList();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  std::vector<int32_t> ids;
  for (const SWebSaveGunInfo& gun : mine->m_Guns) {
    const bool taken = std::find(excluded.begin(), excluded.end(), gun.m_nUserItemId) != excluded.end();
    // Three tests drop a gun: its id is excluded, it has 1 or more left until it takes effect, or
    // its expiry remainder is exactly 0. A negative remainder passes. The "no gun" entry is not
    // pushed here.
    if (taken || gun.GetRemainToEffective() >= 1 || gun.GetExpireRemain() == 0) continue;
    ids.push_back(gun.m_nUserItemId);
  }
  SetList(ids);
}

// Returns null for a bad index, for "no gun" and when the lookup finds nothing. The pointer leads
// into my record, so fetch it again by index and do not keep it.
SWebSaveGunInfo* GameUI_Scene_Select_Weapon::GetGunAt(int index) const {
  if (index < 0 || index >= static_cast<int>(GetList().size())) return nullptr;
  const int32_t id = GetList()[static_cast<size_t>(index)];
  return id == kNoGun ? nullptr : GLI_FindPlayerGun(id);
}

const SWebSaveEquipBaseInfo* GameUI_Scene_Select_Weapon::FindEntry(int index) const { return GetGunAt(index); }

// Marks the entry current first, which covers "no gun" too; the panel is filled only for a real
// gun with an id of at least 1.
void GameUI_Scene_Select_Weapon::SelectIndex(int index) {
  MakeCurrent(index, m_Info.root);
  const SWebSaveGunInfo* gun = GetGunAt(index);
  if (gun == nullptr || gun->m_nUserItemId < 1) return;
  m_Info.Fill(*gun);
}
