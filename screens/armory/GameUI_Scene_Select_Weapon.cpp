#include "screens/armory/GameUI_Scene_Select_Weapon.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/util/GamepadKeyHint.h"
#include "screens/framework/util/ItemNameLabel.h"
#include "screens/framework/util/RankUtilities.h"
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

constexpr const char* kSelectWeaponClick = "ui_click.ogg";
constexpr int kSelectKeyA = 9010;
constexpr int kSelectKeyUp = 9002;
constexpr int kSelectKeyDown = 9006;
// Design sizes.
constexpr float kSelectListWidth = 185;
constexpr float kSelectCellWidth = 180;
constexpr float kSelectCellPicture = 80;
constexpr float kSelectPanelX = 195;

// A label anchored at its top left whose text wraps within the box.
CCLabelTTF* AddSelectBlock(CCNode* parent, const char* text, const CCPoint& at, const CCSize& box) {
  CCLabelTTF* label = AddLeftLabel(parent, text, at);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 1));
  label->setDimensions(box);
  return label;
}

CCSprite* FitSelectPicture(CCNode* parent, const char* kind, const char* name, const CCSize& room,
                           const CCPoint& anchor, const CCPoint& at) {
  CCSprite* picture = CreateUIPicture(kind, name);
  if (picture == nullptr) return nullptr;
  ScaleNodeToFit(picture, room, 0);
  picture->setAnchorPoint(anchor);
  picture->setPosition(at);
  parent->addChild(picture, 3);
  return picture;
}

}  // namespace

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
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

GameUI_Scene_Select_Weapon::~GameUI_Scene_Select_Weapon() {
  // The picker keeps a plain pointer to its owner.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

bool GameUI_Scene_Select_Weapon::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  const CCSize size = root->getContentSize();
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(GameUI_Scene_Select_Weapon::BuildCell);
  callbacks.chosen = picker_index_selector(GameUI_Scene_Select_Weapon::SelectIndex);
  callbacks.touched = picker_index_selector(GameUI_Scene_Select_Weapon::OnCellTouched);
  const CCSize view(kSelectListWidth * s, std::max(size.height, 1.0f));
  const CCSize cell(kSelectCellWidth * s, kSelectCellPicture * s + GetUIFontSize(0) * 1.2f);
  m_pPicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(0, 0));
    root->addChild(m_pPicker, 2);
  }
  BuildInfoPanel(root, s);
  CCNode* right = GetRightPanel() != nullptr ? static_cast<CCNode*>(GetRightPanel()) : root;
  const CCSize rightSize = right->getContentSize();
  const CCSize button(180 * s, 70 * s);
  m_pSelectButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LAB_SELECT").c_str(),
                                             "GameUI_components_primaryBtn_0.png",
                                             "GameUI_components_primaryBtn_1.png", this,
                                             cccontrol_selector(GameUI_Scene_Select_Weapon::OnSelect), button,
                                             nullptr, 0, "GameUI_components_primaryBtn_2.png");
  const CCPoint at(rightSize.width / 2, 20 * s + button.height / 2);
  if (m_pSelectButton != nullptr) {
    m_pSelectButton->setPosition(at);
    right->addChild(m_pSelectButton, 4);
    AddGamepadKeyHint(kSelectKeyA, right, CCPoint(at.x + button.width / 2 + 2 * s, at.y), s);
  }
  AddGamepadKeyHint(kSelectKeyUp, right, CCPoint(10 * s, at.y + button.height / 2 + 30 * s), s,
                   "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_WEAPON");
  return true;
}

void GameUI_Scene_Select_Weapon::BuildInfoPanel(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const CCSize win = GetLandscapeWinSize();
  const float wide = UIScaleWideOf(win.width, win.height);
  const float top = size.height;
  const float x = kSelectPanelX * s;
  const float width = std::max(size.width - x - 10 * s, 10.0f);
  SGunInfoPanel& panel = m_Info;
  panel.root = CCNode::create();
  panel.root->setContentSize(size);
  root->addChild(panel.root, 3);
  const CCSize picture(360 * wide, 160 * wide);
  panel.icon = PlaceUIPicture(panel.root, "icon", "GameUI_icon_weapon_0.png", picture, CCPoint(0, 1),
                              CCPoint(x, top - 5 * s), 1);
  const float side = x + picture.width + 10 * s;
  panel.rankIcon = PlaceUIPicture(panel.root, "icon", MakeRankIconFilename(2).c_str(), CCSize(22 * s, 22 * s),
                                  CCPoint(0, 0.5f), CCPoint(side, top - 20 * s), 2);
  panel.rank = AddLeftLabel(panel.root, "99", CCPoint(side + 26 * s, top - 20 * s));
  panel.skills = AddSelectBlock(panel.root, "", CCPoint(side, top - 40 * s),
                                CCSize(std::max(size.width - side - 10 * s, 10.0f), 150 * s));
  float y = top - 5 * s - picture.height - 14 * s;
  panel.name = AddLeftLabel(panel.root, "Item Name", CCPoint(x, y), 1);
  y -= 24 * s;
  panel.time = AddLeftLabel(panel.root, "Weapon Time", CCPoint(x, y));
  y -= 22 * s;
  panel.damageLevel = AddLeftLabel(panel.root, "Damage Upgrade 1 Lvl", CCPoint(x, y));
  panel.rofLevel = AddLeftLabel(panel.root, "ROF Upgrade 1 Lvl", CCPoint(x + width / 2, y));
  y -= 14 * s;
  panel.description = AddSelectBlock(
      panel.root, "item desc , item desc  item desc  item desc  item desc  item desc ", CCPoint(x, y),
      CCSize(width, 40 * s));
  y -= 46 * s;
  const CCSize part(44 * s, 44 * s);
  for (int i = 0; i < SGunInfoPanel::kPartBars; ++i) {
    panel.parts[i] = GameUI_weaponPartBar::create(part, i, false);
    if (panel.parts[i] == nullptr) continue;
    panel.parts[i]->setPosition(CCPoint(x + (part.width + 6 * s) * static_cast<float>(i), y - part.height));
    panel.root->addChild(panel.parts[i], 2);
  }
  panel.root->setVisible(false);
}

void GameUI_Scene_Select_Weapon::BuildList(const std::vector<int32_t>& excluded) {
  m_List.clear();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  m_List.push_back(kNoGun);
  for (const SWebSaveGunInfo& gun : mine->m_Guns) {
    const bool taken = std::find(excluded.begin(), excluded.end(), gun.m_nUserItemId) != excluded.end();
    if (taken || gun.GetRemainToEffective() >= 1 || gun.GetExpireRemain() == 0) continue;
    m_List.push_back(gun.m_nUserItemId);
  }
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_List.size()));
  SelectIndex(0);
}

SWebSaveGunInfo* GameUI_Scene_Select_Weapon::GetGunAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_List.size())) return nullptr;
  const int32_t id = m_List[static_cast<size_t>(index)];
  return id == kNoGun ? nullptr : GLI_FindPlayerGun(id);
}

void GameUI_Scene_Select_Weapon::BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                           int index) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_List.size())) return;
  const SWebSaveGunInfo* gun = GetGunAt(index);
  SMerchandiseDesc row;
  if (gun != nullptr && !ReadRecordMerchandise(gun->m_nMerchandiseId, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setContentSize(size);
  cell->addChild(layer);
  PlaceUIPicture(layer, "frame", "GameUI_frame_iconFrame_0.png", size, CCPoint(0.5f, 0.5f),
                 CCPoint(size.width / 2, size.height / 2), 0);
  if (gun == nullptr) {
    FitSelectPicture(layer, "icon", "FightUI_icon_weapon_invalid.png", size, CCPoint(0.5f, 0.5f),
                     CCPoint(size.width / 2, size.height / 2));
    return;
  }
  CCLabelTTF* name = AddLeftLabel(layer, "", CCPoint(4, 2));
  float nameHeight = 0;
  if (name != nullptr) {
    name->setAnchorPoint(CCPoint(0, 0));
    layer->reorderChild(name, 5);
    SetItemNameLabel(name, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                     std::clamp(gun->GetSkillCount(), 0, 5), false);
    nameHeight = name->getContentSize().height;
  }
  char picture[128];
  if (row.m_nIconId >= 1 && MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) >= 0) {
    FitSelectPicture(layer, "icon", picture, CCSize(size.width, std::max(size.height - nameHeight, 1.0f)),
                     CCPoint(0.5f, 0), CCPoint(size.width / 2, nameHeight));
  }
}

void GameUI_Scene_Select_Weapon::SelectIndex(int index) {
  ShowNode(m_Info.root, false);
  m_nIndex = index;
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, false);
  const SWebSaveGunInfo* gun = GetGunAt(index);
  if (gun == nullptr || gun->m_nUserItemId < 1) return;
  m_Info.Fill(*gun);
}

// Chosen at once: an animated scroll would settle after the touch's own stop
// has already chosen the cell the list started from, leaving the panel on
// another gun than the list.
void GameUI_Scene_Select_Weapon::OnCellTouched(int index) { SelectIndex(index); }

void GameUI_Scene_Select_Weapon::OnSelect(cocos2d::CCObject*, unsigned int) {
  if (m_pSlot == nullptr) return;
  const SWebSaveGunInfo* gun = GetGunAt(m_nIndex);
  *m_pSlot = gun != nullptr ? gun->m_nUserItemId : 0;
  OnBack();
}

bool GameUI_Scene_Select_Weapon::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int count = static_cast<int>(m_List.size());
  if (code == kSelectKeyA && IsControlUsable(m_pSelectButton)) {
    PlayUISound(kSelectWeaponClick);
    OnSelect();
    return true;
  }
  // An empty list (no record) has nowhere to step to.
  if ((code == kSelectKeyUp || code == kSelectKeyDown) && m_pPicker != nullptr && count > 0) {
    PlayUISound(kSelectWeaponClick);
    int next = m_nIndex + (code == kSelectKeyDown ? 1 : -1);
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    SelectIndex(next);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
