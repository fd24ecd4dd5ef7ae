/*
 * Runs a picker screen in which three things must agree: where the list stands, the current index
 * and the panel a derived screen draws. BuildPickerScene goes before SetList, which hands the cell
 * count to the picker if there is one. Taps, settled scrolls and the up and down keys all end in
 * the derived ShowEntry, with MakeCurrent as its shared first part. Selecting writes the current
 * entry's id through m_pSlot and then goes back.
 */
#include "screens/armory/CEquipPickerScene.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

constexpr const char* kEquipPickerClick = "ui_click.ogg";
constexpr int kEquipPickerKeyA = 9010;
constexpr int kEquipPickerKeyUp = 9002;
constexpr int kEquipPickerKeyDown = 9006;
// Design sizes.
constexpr float kEquipPickerListWidth = 185;
constexpr float kEquipPickerCellWidth = 180;
constexpr float kEquipPickerCellPicture = 80;

// Null when the picture cannot be created, and then the parent gets no child. Layer 3 keeps the
// picture over the cell's frame at 0 and under the name, which BuildCell moves to 5.
CCSprite* FitEquipPickerPicture(CCNode* parent, const char* name, const CCSize& room, const CCPoint& anchor,
                                const CCPoint& at) {
  CCSprite* picture = CreateUIPicture("icon", name);
  if (picture == nullptr) return nullptr;
  ScaleNodeToFit(picture, room, 0);
  picture->setAnchorPoint(anchor);
  picture->setPosition(at);
  parent->addChild(picture, 3);
  return picture;
}

}  // namespace

CEquipPickerScene::~CEquipPickerScene() {
  // The picker keeps a plain pointer to its owner.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

// False means the frame or its content layer is missing. A picker or button that cannot be made
// does not fail the build: its member stays null and the methods below test for that.
bool CEquipPickerScene::BuildPickerScene(const char* directionKey) {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  const CCSize size = root->getContentSize();
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CEquipPickerScene::BuildCell);
  callbacks.chosen = picker_index_selector(CEquipPickerScene::OnEntryChosen);
  callbacks.touched = picker_index_selector(CEquipPickerScene::OnCellTouched);
  const CCSize view(kEquipPickerListWidth * s, std::max(size.height, 1.0f));
  // A cell is the picture's height plus 1.2 times the font size for the name line: at a scale of 1
  // and a font size of 20 that is 80 + 24 = 104.
  const CCSize cell(kEquipPickerCellWidth * s, kEquipPickerCellPicture * s + GetUIFontSize(0) * 1.2f);
  m_pPicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(0, 0));
    root->addChild(m_pPicker, 2);
  }
  // Without a right panel the button and the hints go on the content layer, so their positions are
  // worked out from the size of whichever node becomes the parent.
  CCNode* right = GetRightPanel() != nullptr ? static_cast<CCNode*>(GetRightPanel()) : root;
  const CCSize rightSize = right->getContentSize();
  const CCSize button(180 * s, 70 * s);
  m_pSelectButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LAB_SELECT").c_str(),
                                             "GameUI_components_primaryBtn_0.png",
                                             "GameUI_components_primaryBtn_1.png", this,
                                             cccontrol_selector(CEquipPickerScene::OnSelect), button, nullptr, 0,
                                             "GameUI_components_primaryBtn_2.png");
  // Half the button's height is added to the margin of 20, so y is 20 + 35 = 55 at a scale of 1.
  // Both hints are set off from this same point.
  const CCPoint at(rightSize.width / 2, 20 * s + button.height / 2);
  if (m_pSelectButton != nullptr) {
    m_pSelectButton->setPosition(at);
    right->addChild(m_pSelectButton, 4);
    AddGamepadKeyHint(kEquipPickerKeyA, right, CCPoint(at.x + button.width / 2 + 2 * s, at.y), s);
  }
  AddGamepadKeyHint(kEquipPickerKeyUp, right, CCPoint(10 * s, at.y + button.height / 2 + 30 * s), s, directionKey);
  return true;
}

// The empty entry is pushed first, so a list index is also the picker's cell index: ids 7 and 9
// give -1, 7, 9, three cells, with 7 at index 1. Empty `ids` still leave one cell.
void CEquipPickerScene::SetList(const std::vector<int32_t>& ids) {
  m_List.clear();
  m_List.push_back(kNoItem);
  m_List.insert(m_List.end(), ids.begin(), ids.end());
  // The count goes in before ShowEntry, because showing an entry scrolls the picker to an index
  // that has to be among its cells.
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_List.size()));
  ShowEntry(0);
}

// The panel is hidden before anything else, so a derived ShowEntry that stops early leaves no
// earlier item's figures on view. The index is stored as it comes, without a range check.
void CEquipPickerScene::MakeCurrent(int index, CCNode* panel) {
  ShowNode(panel, false);
  m_nIndex = index;
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, false);
}

void CEquipPickerScene::BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr) return;
  // The table reuses its cells for other indexes, so the children of the last use have to go
  // before new ones are added.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_List.size())) return;
  const SWebSaveEquipBaseInfo* item = FindEntry(index);
  SMerchandiseDesc row;
  // A null item is the empty entry, which has no goods row to read and must get past this test. A
  // real item whose row cannot be read leaves the cell blank.
  if (item != nullptr && !ReadRecordMerchandise(item->m_nMerchandiseId, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setContentSize(size);
  cell->addChild(layer);
  PlaceUIPicture(layer, "frame", "GameUI_frame_iconFrame_0.png", size, CCPoint(0.5f, 0.5f),
                 CCPoint(size.width / 2, size.height / 2), 0);
  if (item == nullptr) {
    FitEquipPickerPicture(layer, "FightUI_icon_weapon_invalid.png", size, CCPoint(0.5f, 0.5f),
                          CCPoint(size.width / 2, size.height / 2));
    return;
  }
  CCLabelTTF* name = AddLeftLabel(layer, "", CCPoint(4, 2));
  float nameHeight = 0;
  if (name != nullptr) {
    name->setAnchorPoint(CCPoint(0, 0));
    // The label already has its parent from AddLeftLabel, so it is moved to another layer here and
    // not added a second time.
    layer->reorderChild(name, 5);
    // The skill count is held to 0 to 5, so a record with 7 is shown as 5. The text has to be set
    // before the height is read below, since the label was made empty.
    SetItemNameLabel(name, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                     std::clamp(item->GetSkillCount(), 0, 5), false);
    nameHeight = name->getContentSize().height;
  }
  char picture[128];
  if (row.m_nIconId >= 1 && MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) >= 0) {
    // The picture gets the height the name leaves and stands on top of it: a cell 104 high with a
    // name 24 high leaves 80. The floor of 1 keeps the room positive when the name fills the cell.
    FitEquipPickerPicture(layer, picture, CCSize(size.width, std::max(size.height - nameHeight, 1.0f)),
                          CCPoint(0.5f, 0), CCPoint(size.width / 2, nameHeight));
  }
}

// Chosen at once: an animated scroll would settle after the touch's own stop
// has already chosen the cell the list started from, leaving the panel on
// another item than the list.
void CEquipPickerScene::OnCellTouched(int index) { ShowEntry(index); }

// Without a slot the call does nothing and the screen stays open. The slot is written before
// OnBack, so the choice is in place by the time the caller's screen returns.
void CEquipPickerScene::OnSelect(cocos2d::CCObject*, unsigned int) {
  if (m_pSlot == nullptr) return;
  const SWebSaveEquipBaseInfo* item = FindEntry(m_nIndex);
  *m_pSlot = item != nullptr ? item->m_nUserItemId : 0;
  OnBack();
}

bool CEquipPickerScene::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int count = static_cast<int>(m_List.size());
  // The key is tied to the button's state, so it cannot select at a moment when the button itself
  // could not be pressed.
  if (code == kEquipPickerKeyA && IsControlUsable(m_pSelectButton)) {
    PlayUISound(kEquipPickerClick);
    OnSelect();
    return true;
  }
  // An empty list (no record) has nowhere to step to.
  if ((code == kEquipPickerKeyUp || code == kEquipPickerKeyDown) && m_pPicker != nullptr && count > 0) {
    PlayUISound(kEquipPickerClick);
    // Wraps at both ends: with 4 entries, down from 3 gives 4 and then 0, and up from 0 gives -1
    // and then 3.
    int next = m_nIndex + (code == kEquipPickerKeyDown ? 1 : -1);
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    ShowEntry(next);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
