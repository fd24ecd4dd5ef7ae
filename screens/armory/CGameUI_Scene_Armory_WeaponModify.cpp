/*
 * Shows the screen on which a player buys, fits and takes off parts for one gun and compares the
 * gun's figures with and without the chosen part. The scene picks a gun and a tab; the tab fills
 * the part list from the gun's modification row, and the chosen list index drives the buy, part
 * and value panels. Looking up the chosen part's id also loads its price entry, so code that shows
 * prices has to make that lookup first. Purchases, part changes and the price list are answered
 * later through callbacks, which redraw the panels from the records. While the price list is
 * outstanding, the frame step watches the shared request and ends the wait.
 */
#include "screens/armory/CGameUI_Scene_Armory_WeaponModify.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/LabelPulse.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;
using cocos2d::ccColor3B;
using Modify = CGameUI_Scene_Armory_WeaponModify;

namespace {

constexpr const char* kModifyClick = "ui_click.ogg";
// Button index that OnMsgBoxResult takes as a yes to the question whether to equip now.
constexpr int kModifyOkButton = 1;
constexpr float kModifyRefusalSeconds = 3.0f;
// Design sizes.
constexpr float kModifyListWidth = 185;
constexpr float kModifyCellWidth = 180;
constexpr float kModifyCellPicture = 80;
// The list covers 5 to 190 in design units, so panels starting at 200 keep a gap of 10. The part
// panel starts 110 further right, at 310.
constexpr float kModifyPanelX = 200;
constexpr float kModifyRowHeight = 26;
// A value column is this plus 40 wide. The number starts 4 after the bar, which leaves it 36
// before the next column.
constexpr float kModifyBarWidth = 100;
constexpr float kModifyBarHeight = 8;
// 0xBBGGRR, as the label pulse takes them.
constexpr uint32_t kModifyBetter = 0x00FF00;
// Red sits in the lowest byte here, while the ccColor3B values below list red first. The two forms
// can't be swapped.
constexpr uint32_t kModifyWorse = 0x0000FF;
constexpr uint32_t kModifyEven = 0xFFFFFF;
const ccColor3B kModifyGreen = {0, 255, 0};
const ccColor3B kModifyYellow = {255, 255, 0};
const ccColor3B kModifyRed = {255, 0, 0};
// Index 0 is coins and index 1 is credits. The same side index runs through the icons, the list
// prices and the buy buttons, so the pairs have to keep one order.
const ccColor3B kModifyPriceColours[2] = {{95, 200, 0}, {255, 255, 100}};
const char* const kModifyCurrencyIcons[2] = {"GameUI_icon_coin.png", "GameUI_icon_credit.png"};

// A tab: its pictures, caption, first-use hint and flag, and its slot in
// the modification row and in my gun's record (sight, magazine, muzzle).
struct SModifyTab {
  const char* up;
  const char* chosen;
  const char* caption;
  const char* hint;
  // Index into g_GameOption.m_abFirstVisit, where a nonzero entry means that the hint has been
  // shown.
  int flag;
  // Differs from the tab's own index: the second entry uses slot 2 and the third slot 1. Go
  // through this field whenever a tab has to reach a slot.
  int slot;
};
// Indexed by tab number, not by place on the screen; kModifyTabOrder gives the places.
const SModifyTab kModifyTabs[Modify::kTabCount] = {
    {"GameUI_components_gunmod_sight_0.png", "GameUI_components_gunmod_sight_1.png", "GAME_UI_ARMORY_BAR_LAB_SIGHT",
     "UI1stHint_WeaponModifySight", SGameOption::kUI1stHint_WeaponModifySight, 0},
    {"GameUI_components_gunmod_muzzle_0.png", "GameUI_components_gunmod_muzzle_1.png", "GAME_UI_ARMORY_BAR_LAB_MUZZIE",
     "UI1stHint_WeaponModifyMuzzie", SGameOption::kUI1stHint_WeaponModifyMuzzie, 2},
    {"GameUI_components_gunmod_magzine_0.png", "GameUI_components_gunmod_magzine_1.png",
     "GAME_UI_ARMORY_BAR_LAB_MAGAZINE", "UI1stHint_WeaponModifyMagazine", SGameOption::kUI1stHint_WeaponModifyMagazine,
     1}};
// Left to right: muzzle, magazine, sight.
const int kModifyTabOrder[Modify::kTabCount] = {Modify::kTabMuzzle, Modify::kTabMagazine, Modify::kTabSight};

// The order is shared with the rows and fills arrays in RefreshValues. The first two rows get the
// damage prefix and the last one, capacity, has no bar, so a new row must keep those positions.
const char* const kModifyRowCaptions[Modify::kValueRows] = {
    "GAME_UI_GLOBAL_LAB_PVE",           "GAME_UI_GLOBAL_LAB_PVP",             "GAME_UI_ARMORY_PROP_LAB_ACCURACY",
    "GAME_UI_ARMORY_PROP_LAB_RECOIL",   "GAME_UI_ARMORY_PROP_LAB_FIRE_RATE", "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED",
    "GAME_UI_ARMORY_PROP_LAB_CAPACITY"};
// Current (0) and wanted (1) bars: background, fill.
const char* const kModifyBars[2][2] = {
    {"GameUI_components_ProProgressBG_1.png", "GameUI_components_ProProgress_1.png"},
    {"GameUI_components_ProProgressBG_0.png", "GameUI_components_ProProgress_0.png"}};

// A null key gives an empty text, which BuildPartCell uses for marks that do not apply.
std::string ModifyText(const char* key) { return key != nullptr ? GetUITextByKey(key) : std::string(); }

// The key's text with the values put in by the checked formatter.
std::string ModifyFormat(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values);
  return text;
}

// Returns null when the parent is null or the label can't be made, so a picture that failed to
// load can be passed as parent without a check. The parent retains the label; the returned pointer
// is borrowed and lasts as long as the parent keeps it.
CCLabelTTF* ModifyLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor,
                        int font = 0) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 4);
  return label;
}

void ModifySetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

void ModifyKeyHint(int key, CCNode* parent, const CCPoint& at, float s, const char* label = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  // Held in a local because the kit is handed a pointer into this string. With no label the kit
  // gets null, not an empty text.
  const std::string text = ModifyText(label);
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                            label != nullptr ? text.c_str() : nullptr);
}

void ModifySetTitles(GameUI_customBtn* button, int64_t value) {
  if (button == nullptr) return;
  // Both states share the title, so the price reads the same while the button is held down.
  cocos2d::CCString* title = cocos2d::CCString::create(std::to_string(value));
  button->setTitleForState(title, cocos2d::extension::CCControlStateNormal);
  button->setTitleForState(title, cocos2d::extension::CCControlStateHighlighted);
}

void ModifyActivate(GameUI_customBtn* button, bool on) {
  if (button != nullptr) button->SetActive(on);
}

// Any id of 0 or below stands for no part.
int32_t ModifyPartOrNone(int32_t id) { return id > 0 ? id : -1; }

// The gun's figures with the parts of its sight, magazine and muzzle slots.
void ModifyFigures(SGunAttribute* out, const SWebSaveGunInfo& gun, const int32_t* parts) {
  // The parts array is in slot order, not tab order, and needs three entries. The rest comes from
  // the gun's record, so two calls with different parts differ by the effect of the parts alone.
  int32_t pve = 0;
  int32_t pvp = 0;
  gun.GetDamage(&pve, &pvp);
  BuildGunAttribute(out, gun.m_nMerchandiseId, gun.GetLevel(), pve, pvp, gun.GetROF(), gun.GetTableColumn9(),
                    gun.GetTableColumn71(), parts[0], parts[1], parts[2]);
}

}  // namespace

CGameUI_Scene_Armory_WeaponModify::CGameUI_Scene_Armory_WeaponModify() {
  setTag(kNodeTag);
  // The same value that GetSelectedPartId sets when a part has no price entry.
  m_Entry.m_nPayType = 0;
}

// Uses the current bag gun when the given id is below 1. If the layer can't be made, the caller
// gets an empty scene; if the scene can't be made, it gets null.
cocos2d::CCScene* CGameUI_Scene_Armory_WeaponModify::scene(int gunUserItemId, int tab) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  Modify* layer = create();
  if (scene == nullptr || layer == nullptr) return scene;
  layer->m_nGun = gunUserItemId >= 1 ? gunUserItemId : GLI_GetCurrentBagGun();
  int shown = IsTab(tab) ? tab : kTabNone;
  SGunModifyDesc row;
  if (!IsTab(tab) && layer->ReadModifyRow(layer->GetGunRecord(), &row)) {
    // With no valid tab asked for, the first open slot wins in the left to right order of the
    // tabs. If slot 3 is closed while 2 and 1 are open, the magazine tab is shown.
    shown = row.IsSlot3Open()   ? kTabMuzzle
            : row.IsSlot2Open() ? kTabMagazine
            : row.IsSlot1Open() ? kTabSight
                                : kTabNone;
  }
  layer->ShowBuyPanel(kBuyHidden);
  // Prices may not be loaded yet at this point. onEnterTransitionDidFinish selects the tab again
  // once they are there or have failed to come.
  layer->SelectTab(shown);
  scene->addChild(layer, 0, kNodeTag);
  return scene;
}

Modify* CGameUI_Scene_Armory_WeaponModify::create() {
  auto* layer = new Modify();
  if (!layer->init()) {
    // The destructor then runs on a layer whose init stopped early, possibly before BuildList,
    // which is why it tests the picker for null.
    delete layer;
    return nullptr;
  }
  // Balances the new above. The scene retains the layer in addChild, so it has to be added before
  // the pool is drained.
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Armory_WeaponModify::~CGameUI_Scene_Armory_WeaponModify() {
  // The buyer and the list keep plain pointers to this screen.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

// The base scene has to be built first, because the builders below hang their nodes on its layers.
// The value panel and the other panels are siblings, so one can be hidden without touching the
// rest.
bool CGameUI_Scene_Armory_WeaponModify::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", root->getContentSize(), CCPoint(0, 0),
                 CCPoint(0, 0), 0);
  BuildTabs(s);
  BuildList(root, s);
  BuildGunPanel(root, s);
  BuildPartPanel(root, s);
  BuildValuePanel(root, s);
  // Without a right panel the buy controls go onto the content layer and are laid out by its size
  // instead.
  BuildBuyPanel(GetRightPanel() != nullptr ? GetRightPanel() : root, s);
  return true;
}

void CGameUI_Scene_Armory_WeaponModify::BuildTabs(float s) {
  CCNode* row = GetBottomLayer() != nullptr ? static_cast<CCNode*>(GetBottomLayer()) : GetContentLayer();
  const CCSize tab(150 * s, 72 * s);
  // Upper edge of a tab centred in the row. At scale 1 in a row 80 high this is 40 + 36 = 76,
  // which puts the lower edge at 4.
  const float top = row->getContentSize().height / 2 + tab.height / 2;
  // The step is 125 and a tab is 150 wide, so neighbours share 25 units: 5 to 155, 130 to 280 and
  // 255 to 405.
  const float xs[kTabCount] = {5, 130, 255};
  for (int place = 0; place < kTabCount; ++place) {
    // From here on the tab number is used for the tables and members; only the x position comes
    // from the place.
    const int i = kModifyTabOrder[place];
    const CCPoint at(xs[place] * s, top);
    // Listed by tab number, like kModifyTabs. Sorting these by screen place would open the wrong
    // tab.
    static const cocos2d::extension::SEL_CCControlHandler kActions[kTabCount] = {
        cccontrol_selector(Modify::OnSightTab), cccontrol_selector(Modify::OnMuzzleTab),
        cccontrol_selector(Modify::OnMagazineTab)};
    m_apTabs[i] = GameUI_imgBtn::create(kModifyTabs[i].up, kModifyTabs[i].chosen, this, kActions[i], tab);
    if (m_apTabs[i] != nullptr) {
      // The button is placed by its centre, the mark below by its top left corner. For the first
      // tab at scale 1 the centre is at x = 5 + 75 = 80.
      m_apTabs[i]->setPosition(CCPoint(at.x + tab.width / 2, at.y - tab.height / 2));
      row->addChild(m_apTabs[i], 4);
      ModifyLabel(m_apTabs[i], ModifyText(kModifyTabs[i].caption), CCPoint(tab.width / 2, tab.height / 2),
                  CCPoint(0.5f, 0.5f));
    }
    // Above every button: a neighbour overlaps it by a quarter.
    m_apTabMarks[i] = PlaceUIPicture(row, "components", kModifyTabs[i].chosen, tab, CCPoint(0, 1), at, 6);
    if (m_apTabMarks[i] != nullptr) {
      // Children are placed in the picture's own coordinates, so its content size is used here and
      // not the size it was asked to fill.
      const CCSize mark = m_apTabMarks[i]->getContentSize();
      ModifyLabel(m_apTabMarks[i], ModifyText(kModifyTabs[i].caption), CCPoint(mark.width / 2, mark.height / 2),
                  CCPoint(0.5f, 0.5f));
      m_apTabMarks[i]->setVisible(false);
    }
  }
  // Just right of the last tab, which ends at 405.
  const float hints = 410 * s;
  ModifyKeyHint(9052, row, CCPoint(hints, top - 20 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_RIG_CATEGORY");
  ModifyKeyHint(9002, row, CCPoint(hints, top - 52 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_FOCUS_QUANTITY");
  SetChatButtonX(hints + 150 * s);
}

void CGameUI_Scene_Armory_WeaponModify::BuildList(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  // The lower bound keeps the view's height positive on a very low content layer.
  const CCSize view(kModifyListWidth * s, std::max(size.height - 10 * s, 1.0f));
  // Room for the picture and, beneath it, 1.2 times the font size for the name line.
  const CCSize cell(kModifyCellWidth * s, kModifyCellPicture * s + GetUIFontSize(0) * 1.2f);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(Modify::BuildPartCell);
  callbacks.chosen = picker_index_selector(Modify::SelectPart);
  // A touch just scrolls to the cell. The selection changes through the chosen callback above.
  callbacks.touched = picker_index_selector(Modify::OnPartCellTouched);
  m_pPicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pPicker == nullptr) return;
  m_pPicker->setAnchorPoint(CCPoint(0, 0));
  m_pPicker->setPosition(CCPoint(5 * s, 5 * s));
  root->addChild(m_pPicker, 2);
}

void CGameUI_Scene_Armory_WeaponModify::BuildGunPanel(CCNode* root, float s) {
  const float top = root->getContentSize().height;
  m_Gun.root = CCNode::create();
  root->addChild(m_Gun.root, 3);
  // The picture is a placeholder that gives the sprite its place and size; RefreshGunPanel swaps
  // in the gun's own icon.
  m_Gun.icon = PlaceUIPicture(m_Gun.root, "icon", "GameUI_icon_weapon_0.png", CCSize(90 * s, 90 * s), CCPoint(0, 1),
                              CCPoint(kModifyPanelX * s, top - 5 * s), 1);
  m_Gun.name = ModifyLabel(m_Gun.root, "", CCPoint(kModifyPanelX * s, top - 105 * s), CCPoint(0, 0.5f), 1);
  // Stays hidden until RefreshGunPanel finds both a tab and the gun's merchandise row.
  m_Gun.root->setVisible(false);
}

void CGameUI_Scene_Armory_WeaponModify::BuildPartPanel(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const float top = size.height;
  // 310 in design units, 20 to the right of the gun icon, which covers 200 to 290.
  const float x = (kModifyPanelX + 110) * s;
  m_Part.root = CCNode::create();
  root->addChild(m_Part.root, 3);
  m_Part.icon = PlaceUIPicture(m_Part.root, "icon", "GameUI_icon_weapon_0.png", CCSize(60 * s, 60 * s),
                               CCPoint(0, 1), CCPoint(x, top - 5 * s), 1);
  m_Part.name = ModifyLabel(m_Part.root, "", CCPoint(x + 66 * s, top - 15 * s), CCPoint(0, 0.5f));
  m_Part.time = ModifyLabel(m_Part.root, "", CCPoint(x + 66 * s, top - 40 * s), CCPoint(0, 0.5f));
  m_Part.description = ModifyLabel(m_Part.root, "", CCPoint(x, top - 70 * s), CCPoint(0, 1));
  if (m_Part.description != nullptr) {
    // A fixed width makes the text wrap. On a layer 700 wide at scale 1 it is 700 - 310 - 10 =
    // 380, and it does not fall below 10.
    m_Part.description->setDimensions(CCSize(std::max(size.width - x - 10 * s, 10.0f), 40 * s));
  }
  m_Part.badge = PlaceUIPicture(m_Part.root, "icon", "GameUI_icon_discount.png", CCSize(44 * s, 44 * s),
                                CCPoint(1, 1), CCPoint(size.width - 5 * s, top - 5 * s), 2);
  if (m_Part.badge != nullptr) {
    const CCSize badge = m_Part.badge->getContentSize();
    m_Part.badgeText = ModifyLabel(m_Part.badge, "", CCPoint(badge.width / 2, badge.height / 2), CCPoint(0.5f, 0.5f));
  }
  m_Part.root->setVisible(false);
}

// At scale 1 the captions start at x = 200, the current column at 330 and the wanted column at
// 470. The nodes are made once here; RefreshValues later changes just their contents.
void CGameUI_Scene_Armory_WeaponModify::BuildValuePanel(CCNode* root, float s) {
  const float top = root->getContentSize().height - 125 * s;
  const float x = kModifyPanelX * s;
  const float captionWidth = 130 * s;
  const float columnWidth = (kModifyBarWidth + 40) * s;
  m_pValuePanel = CCNode::create();
  root->addChild(m_pValuePanel, 3);
  for (int side = 0; side < 2; ++side) {
    m_apValueCaptions[side] =
        ModifyLabel(m_pValuePanel, ModifyText(side == 0 ? "GAME_UI_GLOBAL_MODIFY_CUR" : "GAME_UI_GLOBAL_MODIFY_WANT"),
                    CCPoint(x + captionWidth + columnWidth * static_cast<float>(side), top), CCPoint(0, 0.5f));
  }
  const std::string damage = ModifyText("GAME_UI_ARMORY_PROP_LAB_DAMAGE");
  for (int row = 0; row < kValueRows; ++row) {
    SValueRow& line = m_aRows[row];
    // Counted from row + 1 because the column captions take up the first line.
    const float y = top - kModifyRowHeight * s * static_cast<float>(row + 1);
    // The damage rows read "<damage><PVE>": the texts joined, never a format.
    const std::string name = ModifyText(kModifyRowCaptions[row]);
    const std::string caption = row < 2 ? damage + name : name;
    line.caption = ModifyLabel(m_pValuePanel, caption, CCPoint(x, y), CCPoint(0, 0.5f));
    for (int side = 0; side < 2; ++side) {
      const float left = x + captionWidth + columnWidth * static_cast<float>(side);
      // The capacity row has no bar, so its number moves left to where a bar would start. Its bar
      // pointers stay unset, and RefreshValues skips them.
      const bool capacity = row == kValueRows - 1;
      line.value[side] = ModifyLabel(m_pValuePanel, "0", CCPoint(capacity ? left : left + (kModifyBarWidth + 4) * s, y),
                                     CCPoint(0, 0.5f));
      if (capacity) continue;
      line.bar[side] = GameUI_progress::create(CreateUIPicture("components", kModifyBars[side][0]),
                                               CreateUIPicture("components", kModifyBars[side][1]),
                                               CCSize(kModifyBarWidth * s, kModifyBarHeight * s));
      if (line.bar[side] == nullptr) continue;
      line.bar[side]->setMinimumValue(0);
      // RefreshValues multiplies its ratios by 100 to fit this range.
      line.bar[side]->setMaximumValue(100);
      // The bar is placed by its centre, hence the half width.
      line.bar[side]->setPosition(CCPoint(left + kModifyBarWidth * s / 2, y));
      m_pValuePanel->addChild(line.bar[side], 1);
    }
  }
}

void CGameUI_Scene_Armory_WeaponModify::BuildListPrice(int side, const CCPoint& at, float s) {
  // A node of its own lets ShowBuyPanel show or hide the caption, icon, number and strike line
  // together.
  CCNode* list = CCNode::create();
  m_Buy.list[side] = list;
  m_Buy.root->addChild(list, 4);
  ModifyLabel(list, ModifyText("GAME_UI_ITEM_DISCOUNT_PRIME_COST"), at, CCPoint(0, 0.5f));
  // Dividing point of the line: the icon ends here and the number starts 4 to the right.
  const CCPoint price(at.x + 110 * s, at.y);
  PlaceUIPicture(list, "icon", kModifyCurrencyIcons[side], CCSize(22 * s, 22 * s), CCPoint(1, 0.5f), price, 3);
  m_Buy.listText[side] = ModifyLabel(list, "0", CCPoint(price.x + 4 * s, price.y), CCPoint(0, 0.5f));
  if (m_Buy.listText[side] != nullptr) m_Buy.listText[side]->setColor(kModifyPriceColours[side]);
  if (auto* strike = cocos2d::CCLayerColor::create(cocos2d::ccc4(kModifyRed.r, kModifyRed.g, kModifyRed.b, 255),
                                                   60 * s, 4 * s)) {
    // A colour layer is placed by its lower left corner, so moving it down by 2 centres the line,
    // which is 4 high, on the number.
    strike->setPosition(CCPoint(price.x, price.y - 2 * s));
    list->addChild(strike, 5);
  }
  list->setVisible(false);
}

// Builds controls for both currencies on the same spots, and the equip and unequip buttons on one
// spot too. ShowBuyPanel has to keep at most one of each pair active, or they would overlap.
void CGameUI_Scene_Armory_WeaponModify::BuildBuyPanel(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const float mid = size.width / 2;
  // Must exist before BuildListPrice runs, since that adds its nodes to this one.
  m_Buy.root = CCNode::create();
  root->addChild(m_Buy.root, 3);
  ModifyLabel(m_Buy.root, ModifyText("GAME_UI_ITEM_LAB_BUY"), CCPoint(mid, size.height - 20 * s), CCPoint(0.5f, 0.5f));
  const float countY = size.height - 65 * s;
  const CCSize small(44 * s, 44 * s);
  m_Buy.minus = GameUI_customBtn::create("", "GameUI_components_sub_0.png", "GameUI_components_sub_1.png", this,
                                         cccontrol_selector(Modify::OnCountMinus), small, nullptr, 0,
                                         "GameUI_components_sub_2.png");
  m_Buy.plus = GameUI_customBtn::create("", "GameUI_components_add_0.png", "GameUI_components_add_1.png", this,
                                        cccontrol_selector(Modify::OnCountPlus), small, nullptr, 0,
                                        "GameUI_components_add_2.png");
  if (m_Buy.minus != nullptr) {
    m_Buy.minus->setPosition(CCPoint(30 * s, countY));
    m_Buy.root->addChild(m_Buy.minus, 4);
    ModifyKeyHint(9004, m_Buy.root, CCPoint(8 * s, countY - 30 * s), s);
  }
  if (m_Buy.plus != nullptr) {
    m_Buy.plus->setPosition(CCPoint(size.width - 30 * s, countY));
    m_Buy.root->addChild(m_Buy.plus, 4);
    ModifyKeyHint(9000, m_Buy.root, CCPoint(size.width - 52 * s, countY - 30 * s), s);
  }
  m_Buy.days = ModifyLabel(m_Buy.root, "", CCPoint(mid, countY), CCPoint(0.5f, 0.5f));
  BuildListPrice(0, CCPoint(10 * s, countY - 45 * s), s);
  BuildListPrice(1, CCPoint(10 * s, countY - 45 * s), s);
  const CCSize wide(std::max(size.width - 30 * s, 10.0f), 56 * s);
  const CCPoint buyAt(mid, countY - 95 * s);
  // One handler serves both currencies: OnBuy passes on m_Entry, which carries the pay type.
  static const cocos2d::extension::SEL_CCControlHandler kBuy = cccontrol_selector(Modify::OnBuy);
  for (int side = 0; side < 2; ++side) {
    GameUI_customBtn* button =
        GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                                 kBuy, wide, nullptr, 0, "GameUI_components_primaryBtn_2.png");
    m_Buy.buy[side] = button;
    if (button == nullptr) continue;
    button->setPosition(buyAt);
    m_Buy.root->addChild(button, 4);
    PlaceUIPicture(button, "icon", kModifyCurrencyIcons[side], CCSize(26 * s, 26 * s), CCPoint(1, 0.5f),
                   CCPoint(wide.width / 2 - 30 * s, wide.height / 2), 5);
  }
  ModifyKeyHint(9010, m_Buy.root, CCPoint(2 * s, buyAt.y - 34 * s), s);
  const CCPoint fitAt(mid, buyAt.y - 70 * s);
  m_Buy.unequip = GameUI_customBtn::create(ModifyText("GAME_UI_ARMORY_OPT_BTN_UNEQUIP").c_str(),
                                           "GameUI_components_primaryBtn_1.png", "GameUI_components_primaryBtn_0.png",
                                           this, cccontrol_selector(Modify::OnUnequipPart), wide);
  m_Buy.equip = GameUI_customBtn::create(ModifyText("GAME_UI_ARMORY_OPT_BTN_EQUIP").c_str(),
                                         "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                         this, cccontrol_selector(Modify::OnEquipPart), wide);
  for (GameUI_customBtn* button : {m_Buy.unequip, m_Buy.equip}) {
    if (button == nullptr) continue;
    button->setPosition(fitAt);
    m_Buy.root->addChild(button, 4);
    // Inactive until ShowBuyPanel knows whether the part is owned or fitted.
    button->SetActive(false);
  }
  ModifyKeyHint(9011, m_Buy.root, CCPoint(2 * s, fitAt.y - 34 * s), s);
  m_Buy.root->setVisible(false);
}

// Searches the player's save by id on each call. The result is null without a save or with an id
// below 1, so callers test it before use.
SWebSaveGunInfo* CGameUI_Scene_Armory_WeaponModify::GetGunRecord() const {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr && m_nGun >= 1 ? mine->FindGun(m_nGun) : nullptr;
}

// True when the row belongs to this gun. After false the row may hold nothing or another gun's
// data, so callers must not read it.
bool CGameUI_Scene_Armory_WeaponModify::ReadModifyRow(const SWebSaveGunInfo* gun, SGunModifyDesc* row) const {
  // A gun without a row of its own would read the table's first row.
  return gun != nullptr && FillGunModifyDesc(RecordTables(), gun->m_nMerchandiseId, row) == kTableOk &&
         row->m_nGunID == gun->m_nMerchandiseId;
}

// Translates the tab into its slot. Gives -1 without a gun, without a valid tab or with an empty
// slot, the same value that GetSelectedPartId uses for no choice.
int32_t CGameUI_Scene_Armory_WeaponModify::FittedPart(const SWebSaveGunInfo* gun, int tab) const {
  if (gun == nullptr || !IsTab(tab)) return -1;
  return ModifyPartOrNone(gun->m_aSlots[kModifyTabs[tab].slot].m_nCurrentPart);
}

// The order matters: the list is filled from m_nTab, and the first part is selected from the
// filled list. With an empty list, SelectPart(0) ends up selecting nothing.
void CGameUI_Scene_Armory_WeaponModify::SelectTab(int tab) {
  m_nTab = IsTab(tab) ? tab : kTabNone;
  FillPartList();
  SelectPart(0);
  if (IsTab(m_nTab)) {
    for (int i = 0; i < kTabCount; ++i) {
      // The chosen tab's button is switched off and its mark is shown in its place, so it can't be
      // pressed again.
      if (m_apTabs[i] != nullptr) m_apTabs[i]->SetActive(i != m_nTab);
      ShowNode(m_apTabMarks[i], i == m_nTab);
    }
    ShowFirstHint(m_nTab);
  }
  // This pass must follow the one above, which activates the other tabs without looking at their
  // slots. It switches closed slots off again, and also hides the mark if the chosen tab itself is
  // closed.
  SGunModifyDesc row;
  if (!ReadModifyRow(GetGunRecord(), &row)) return;
  for (int i = 0; i < kTabCount; ++i) {
    if (row.m_aSlots[kModifyTabs[i].slot].m_nOpen != 0) continue;
    if (m_apTabs[i] != nullptr) m_apTabs[i]->SetActive(false);
    ShowNode(m_apTabMarks[i], false);
  }
}

// Needs a valid tab, since the number indexes the table unchecked.
void CGameUI_Scene_Armory_WeaponModify::ShowFirstHint(int tab) {
  int32_t& flag = g_GameOption.m_abFirstVisit[kModifyTabs[tab].flag];
  if (flag != 0) return;
  CGameUI_messagebox::ShowGuideMessageByKey(kModifyTabs[tab].hint, this);
  // Set at once because SelectTab runs again for the same tab after the price list settles, and
  // the hint would otherwise show twice. Saving the file keeps it from returning in a later
  // session.
  flag = 1;
  g_GameOption.SaveOptionFile();
}

// A closed slot or a missing row leaves everything as it was, without a message. OnKeyDown relies
// on this and compares m_nTab before and after.
void CGameUI_Scene_Armory_WeaponModify::TrySelectTab(int tab) {
  SGunModifyDesc row;
  if (IsTab(tab) && ReadModifyRow(GetGunRecord(), &row) && row.m_aSlots[kModifyTabs[tab].slot].m_nOpen != 0) {
    SelectTab(tab);
  }
}

void CGameUI_Scene_Armory_WeaponModify::OnSightTab(cocos2d::CCObject*, unsigned int) { TrySelectTab(kTabSight); }
void CGameUI_Scene_Armory_WeaponModify::OnMuzzleTab(cocos2d::CCObject*, unsigned int) { TrySelectTab(kTabMuzzle); }
void CGameUI_Scene_Armory_WeaponModify::OnMagazineTab(cocos2d::CCObject*, unsigned int) {
  TrySelectTab(kTabMagazine);
}

void CGameUI_Scene_Armory_WeaponModify::FillPartList() {
  // Cleared before the row is read, so a gun without a row shows an empty list and not the
  // previous tab's parts.
  m_vecPartIds.clear();
  SGunModifyDesc row;
  if (IsTab(m_nTab) && ReadModifyRow(GetGunRecord(), &row)) {
    for (int32_t id : row.m_aSlots[kModifyTabs[m_nTab].slot].m_anPartIDs) {
      // Unused places in the row hold -1. Places {301, -1, 305} give a list of two, so list
      // indexes need not match places in the row.
      if (id != -1) m_vecPartIds.push_back(id);
    }
  }
  if (m_pPicker == nullptr) return;
  // Comes after the vector is complete, because BuildPartCell reads it by index.
  m_pPicker->SetCellCount(static_cast<int>(m_vecPartIds.size()));
  m_pPicker->ScrollToIndex(0, false);
}

void CGameUI_Scene_Armory_WeaponModify::SelectPart(int index) {
  // Out of range indexes become -1, meaning no part. This covers an empty list as well as a stale
  // index from the picker.
  m_nSelected = index >= 0 && index < static_cast<int>(m_vecPartIds.size()) ? index : -1;
  // A quantity picked for one part must not carry over to the next.
  m_nCount = kMinCount;
  RefreshAll();
}

// Redraws from the gun, tab, selection and count held by the screen, so it can be called after a
// change to one of them.
void CGameUI_Scene_Armory_WeaponModify::RefreshAll() {
  RefreshBuyPanel();
  RefreshGunPanel();
  RefreshPartPanel();
  RefreshValues();
}

void CGameUI_Scene_Armory_WeaponModify::OnPartCellTouched(int index) {
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
}

// Besides returning the id, this loads m_Entry for that part. Code that reads prices, units or the
// discount has to call it first, or it may see the entry of the part chosen before.
int32_t CGameUI_Scene_Armory_WeaponModify::GetSelectedPartId() {
  const int32_t id = m_nSelected >= 0 && m_nSelected < static_cast<int>(m_vecPartIds.size())
                         ? m_vecPartIds[static_cast<size_t>(m_nSelected)]
                         : -1;
  // An entry that already matches is reused. With 502 chosen and 501 still loaded, the lookup
  // below runs once and later calls return here.
  if (id != -1 && id == m_Entry.m_nMerchandiseId) return id;
  // Without a price entry (or a part) there is nothing to pay with; the
  // cache is asked again until it has one.
  m_Entry = SMSvrInfo();
  if (id == -1 || CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&m_Entry, kPartClass, id) == 0) {
    // Cleared again so that nothing a failed lookup may have written is shown as a price. The id
    // is still returned, so an owned part can be fitted without a price.
    m_Entry = SMSvrInfo();
    m_Entry.m_nPayType = 0;
  }
  return id;
}

// Works out the state from the record each time, so a purchase, a part change or an expiry shows
// up without being tracked here.
void CGameUI_Scene_Armory_WeaponModify::RefreshBuyPanel() {
  const SWebSaveGunInfo* gun = GetGunRecord();
  int state = kBuyHidden;
  if (gun != nullptr) {
    state = gun->GetPartState(GetSelectedPartId());
    // States outside this range hide the panel. The fitted state has to lie between the two for
    // the unequip button to appear.
    if (state < kPartNotOwned || state > kPartOwned) state = kBuyHidden;
  }
  ShowBuyPanel(state);
}

// Switches everything off first and then turns on what the state and pay type allow, so nothing
// from the previous part is left over. Reads m_Entry and m_nCount, which must already belong to
// the chosen part.
void CGameUI_Scene_Armory_WeaponModify::ShowBuyPanel(int state) {
  m_nBuyState = state;
  ShowNode(m_Buy.root, false);
  for (int side = 0; side < 2; ++side) {
    ModifyActivate(m_Buy.buy[side], false);
    ShowNode(m_Buy.list[side], false);
  }
  ModifyActivate(m_Buy.equip, false);
  ModifyActivate(m_Buy.unequip, false);
  if (state == kBuyHidden) return;
  ShowNode(m_Buy.root, true);
  RefreshCount(m_nCount);
  // Widened first so that the products below are worked out in 64 bits. Three times 1,000,000,000
  // would not fit into 32.
  const int64_t count = m_nCount;
  // These are the struck-out prices; the getters on the next line supply what the buy buttons
  // show. Both arrays run coins first, then credits.
  const int64_t lists[2] = {count * m_Entry.m_nGoldPrice, count * m_Entry.m_nPointPrice};
  const int64_t prices[2] = {count * m_Entry.GetGoldPrice(), count * m_Entry.GetPointPrice()};
  for (int side = 0; side < 2; ++side) {
    ModifySetText(m_Buy.listText[side], std::to_string(lists[side]));
    ModifySetTitles(m_Buy.buy[side], prices[side]);
  }
  const int pay = m_Entry.m_nPayType;
  // An unknown pay type gives -1 and neither buy button appears, but the equip and unequip buttons
  // are still decided below.
  const int side = pay == SMSvrInfo::kPayCredits ? 1 : pay == SMSvrInfo::kPayCoins ? 0 : -1;
  if (side >= 0) {
    // A discount of 100 means full price, so there is no older price to strike out.
    ShowNode(m_Buy.list[side], m_Entry.m_nDiscount != 100);
    ModifyActivate(m_Buy.buy[side], true);
  }
  // A part that is not owned gets neither button; an owned one can be fitted, and a fitted one
  // taken off.
  ModifyActivate(m_Buy.equip, state == kPartOwned);
  ModifyActivate(m_Buy.unequip, state == kPartFitted);
}

void CGameUI_Scene_Armory_WeaponModify::RefreshCount(int count) {
  for (GameUI_customBtn* button : {m_Buy.minus, m_Buy.plus}) {
    // Both buttons stay enabled at the ends of the range too. The press handlers do the limiting.
    if (button != nullptr) button->SetEnabled(true);
  }
  // The days are the count times the units of one purchase: 3 times 7 gives 21. The cast comes
  // before the multiplication so that it runs in 64 bits.
  ModifySetText(m_Buy.days, ModifyFormat("GAME_UI_ITEM_FMT_DAY", {static_cast<int64_t>(count) * m_Entry.m_nUnits}));
}

void CGameUI_Scene_Armory_WeaponModify::OnCountMinus(cocos2d::CCObject*, unsigned int) {
  // At the lower limit the count stays put, and the panel is simply drawn again with the same
  // numbers.
  m_nCount = std::max(m_nCount - 1, kMinCount);
  RefreshBuyPanel();
}

void CGameUI_Scene_Armory_WeaponModify::OnCountPlus(cocos2d::CCObject*, unsigned int) {
  m_nCount = std::min(m_nCount + 1, kMaxCount);
  RefreshBuyPanel();
}

void CGameUI_Scene_Armory_WeaponModify::RefreshGunPanel() {
  // Hidden first, so the early return below leaves no old gun on the screen.
  ShowNode(m_Gun.root, false);
  const SWebSaveGunInfo* gun = GetGunRecord();
  SMerchandiseDesc row;
  if (!IsTab(m_nTab) || gun == nullptr || !ReadRecordMerchandise(gun->m_nMerchandiseId, &row)) return;
  ShowNode(m_Gun.root, true);
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  // With no icon name the sprite keeps the picture it already has.
  if (m_Gun.icon != nullptr && !icon.empty()) SwapUIPicture(m_Gun.icon, "icon", icon.c_str());
  // The skill count is held between 0 and 5, so 7 is shown as 5.
  SetItemNameLabel(m_Gun.name, ModifyText(row.m_szName), std::clamp(gun->GetSkillCount(), 0, 5), true);
}

// Finds the part again by id instead of keeping a pointer, since UpdateFrame asks for it frame
// after frame while the record may change.
const SWebSaveEquipBaseInfo* CGameUI_Scene_Armory_WeaponModify::TimedPart() const {
  const SWebSaveGunInfo* gun = m_nTimedPart > 0 ? GetGunRecord() : nullptr;
  return gun != nullptr ? gun->FindPart(m_nTimedPart) : nullptr;
}

void CGameUI_Scene_Armory_WeaponModify::ShowTimeLeft(int32_t remain) {
  // Stored before the early return so that UpdateFrame can tell a changed time from one already
  // shown.
  m_nShownRemain = remain;
  // A negative remainder shows the plain owned text in place of a countdown.
  if (remain < 0) {
    ModifySetText(m_Part.time, ModifyText("GAME_UI_ARMORY_LAB_HAVE_YES"));
    return;
  }
  char text[256];
  FormatDaysHoursMinutesSeconds(text, sizeof text, ModifyText("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), remain);
  ModifySetText(m_Part.time, text);
}

void CGameUI_Scene_Armory_WeaponModify::RefreshPartPanel() {
  ShowNode(m_Part.root, false);
  // Cleared before the early return; otherwise UpdateFrame would go on writing the time of the
  // part shown before.
  m_nTimedPart = 0;
  // Also brings m_Entry up to date, which the name and the badge below read.
  const int32_t id = GetSelectedPartId();
  SMerchandiseDesc row;
  if (id == -1 || !ReadRecordMerchandise(id, &row)) return;
  ShowNode(m_Part.root, true);
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  if (m_Part.icon != nullptr && !icon.empty()) SwapUIPicture(m_Part.icon, "icon", icon.c_str());
  ModifySetText(m_Part.name, ModifyFormat("GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", {ModifyText(row.m_szName),
                                                                              m_Entry.m_nUnits}));
  const SWebSaveGunInfo* gun = GetGunRecord();
  const SWebSaveEquipBaseInfo* part = gun != nullptr ? gun->FindPart(id) : nullptr;
  m_nTimedPart = part != nullptr ? id : 0;
  // A part the player does not have shows a time of 0, and with m_nTimedPart at 0 it is not
  // counted down.
  ShowTimeLeft(part != nullptr ? part->GetExpireRemain() : 0);
  ModifySetText(m_Part.description, ModifyText(row.m_szDesc));
  const bool discounted = m_Entry.m_nDiscount != 100;
  ShowNode(m_Part.badge, discounted);
  if (discounted) {
    // The discount is stored as the share still to pay, so 80 is shown as 20.
    ModifySetText(m_Part.badgeText, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - m_Entry.m_nDiscount));
  }
}

void CGameUI_Scene_Armory_WeaponModify::RefreshValueCaptions() {
  const int32_t fitted = FittedPart(GetGunRecord(), m_nTab);
  ModifySetText(m_apValueCaptions[0], ModifyText("GAME_UI_GLOBAL_MODIFY_CUR"));
  // When the chosen part is the fitted one, the second column shows the gun without it, so its
  // caption changes to match. Two values of -1 also count as equal: nothing chosen and nothing
  // fitted.
  ModifySetText(m_apValueCaptions[1], ModifyText(GetSelectedPartId() == fitted ? "GAME_UI_GLOBAL_MODIFY_ORIGIN"
                                                                               : "GAME_UI_GLOBAL_MODIFY_WANT"));
}

// Works out the gun's figures twice, with the parts it has now and with the chosen part swapped
// in, then shows both and pulses the captions of rows that differ. Without a gun both sides are
// the cleared figures.
void CGameUI_Scene_Armory_WeaponModify::RefreshValues() {
  ShowNode(m_pValuePanel, true);
  RefreshValueCaptions();
  m_Current.Clear();
  m_Wanted.Clear();
  if (const SWebSaveGunInfo* gun = GetGunRecord()) {
    int32_t parts[SWebSaveGunInfo::kSlotCount];
    for (int slot = 0; slot < SWebSaveGunInfo::kSlotCount; ++slot) {
      parts[slot] = ModifyPartOrNone(gun->m_aSlots[slot].m_nCurrentPart);
    }
    ModifyFigures(&m_Current, *gun, parts);
    // Without a tab there is nothing to fit: the gun stands as it is.
    m_Wanted = m_Current;
    if (IsTab(m_nTab)) {
      // A reference into the array that m_Current was built from, so the change below must come
      // after that first calculation. The other two slots keep their parts.
      int32_t& slot = parts[kModifyTabs[m_nTab].slot];
      const int32_t selected = GetSelectedPartId();
      // Choosing the fitted part previews taking it off. With 40 fitted, choosing 40 gives -1 and
      // choosing 41 gives 41. No choice is -1 and previews an empty slot.
      slot = selected == slot ? -1 : selected;
      ModifyFigures(&m_Wanted, *gun, parts);
    }
  }
  const SGunAttribute* figures[2] = {&m_Current, &m_Wanted};
  for (int row = 0; row < kValueRows; ++row) {
    int32_t values[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      const SGunAttribute& f = *figures[side];
      // Must follow the order of kModifyRowCaptions, with capacity last.
      const int32_t rows[kValueRows] = {f.m_nDamagePve,  f.m_nDamagePvp,  f.m_nAccuracy,    f.m_nRecoil,
                                        f.m_nRateOfFire, f.m_nMobility, f.m_nTableValue9};
      // One entry shorter than the rows, since capacity has no bar. The row test before setValue
      // also keeps the index inside this array.
      const float fills[kValueRows - 1] = {GetGunAttrRatioA(f.m_nDamagePve), GetGunAttrRatioA(f.m_nDamagePvp),
                                           GetGunAttrRatioE(f.m_nAccuracy),  GetGunAttrRatioD(f.m_nRecoil),
                                           GetGunAttrRatioB(f.m_nRateOfFire), GetGunAttrRatioC(f.m_nMobility)};
      values[side] = rows[row];
      SValueRow& line = m_aRows[row];
      // The capacity row shows the clip over the reserve; the clip alone is compared.
      ModifySetText(line.value[side], row == kValueRows - 1 ? std::to_string(f.m_nTableValue9) + "/" +
                                                                   std::to_string(f.m_nTableValue71)
                                                             : std::to_string(values[side]));
      if (line.bar[side] != nullptr && row < kValueRows - 1) line.bar[side]->setValue(fills[row] * 100.0f);
    }
    // A higher number counts as better in each row, recoil included. For capacity 30/90 against
    // 35/90, the 30 and 35 are compared and the caption pulses green.
    if (values[1] < values[0]) {
      PulseLabelWithColor(m_aRows[row].caption, kModifyWorse);
    } else if (values[1] > values[0]) {
      PulseLabelWithColor(m_aRows[row].caption, kModifyBetter);
    } else {
      // Equal values have to stop a pulse left over from the part chosen before.
      ResetValueRow(row);
    }
  }
}

void CGameUI_Scene_Armory_WeaponModify::ResetValueRow(int row) {
  if (IsRow(row)) StopLabelPulse(m_aRows[row].caption, kModifyEven);
}

// Called by the picker to fill a cell, and relies on m_vecPartIds matching the count last given to
// the picker. An index outside the list or a part without a merchandise row leaves the cell empty.
void CGameUI_Scene_Armory_WeaponModify::BuildPartCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                                      int index) {
  if (cell == nullptr) return;
  // The cell may still hold the content of another part, which would show through the new one.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_vecPartIds.size())) return;
  const int32_t id = m_vecPartIds[static_cast<size_t>(index)];
  SMerchandiseDesc row;
  if (!ReadRecordMerchandise(id, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer =
      BuildItemCellBase(cell, size, ModifyText(row.m_szName), std::clamp(row.m_nQuality, 0, 5), row.m_nIconId);
  const SWebSaveGunInfo* gun = GetGunRecord();
  const int state = gun != nullptr ? gun->GetPartState(id) : kPartNotOwned;
  // Both marks are there, empty unless the part is fitted or owned.
  const std::string marks[2] = {ModifyText(state == kPartFitted ? "GAME_UI_ARMORY_LAB_PACK_EQUIPED" : nullptr),
                                ModifyText(state == kPartFitted || state == kPartOwned ? "GAME_UI_GLOBAL_HAVE_EQUIPMENT"
                                                                                       : nullptr)};
  for (int i = 0; i < 2; ++i) {
    // The anchors and offsets stack the two marks around the middle: the first grows upwards from
    // 2 above it, the second downwards from 2 below.
    const CCPoint at(size.width - 4, size.height / 2 + (i == 0 ? 2.0f : -2.0f));
    if (CCLabelTTF* mark = ModifyLabel(layer, marks[i], at, CCPoint(1, i == 0 ? 0.0f : 1.0f))) {
      mark->setColor(kModifyGreen);
    }
  }
  // A local entry, because m_Entry belongs to the chosen part and this cell may show another one.
  // Overwriting that member here would change what OnBuy pays for.
  SMSvrInfo entry;
  CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&entry, kPartClass, id);
  const CCSize corner(size.width / 3, size.width / 3);
  // The combined case is tested first; after either single test it could not be reached.
  const char* mark = entry.m_bNew && entry.m_bHot ? "GameUI_icon_newhot.png"
                     : entry.m_bHot              ? "GameUI_icon_hot.png"
                     : entry.m_bNew              ? "GameUI_icon_new.png"
                                                 : nullptr;
  if (mark != nullptr) PlaceUIPicture(layer, "icon", mark, corner, CCPoint(0, 1), CCPoint(0, size.height), 3);
  if (entry.m_nDiscount == 100) return;
  if (CCSprite* off = PlaceUIPicture(layer, "icon", "GameUI_icon_OFF.png", corner, CCPoint(1, 1),
                                     CCPoint(size.width, size.height), 3)) {
    if (CCLabelTTF* text = ModifyLabel(off, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - entry.m_nDiscount),
                                       CCPoint(off->getContentSize().width / 2, off->getContentSize().height / 2),
                                       CCPoint(0.5f, 0.5f))) {
      text->setColor(kModifyYellow);
    }
  }
}

// The call to GetSelectedPartId does more than check for a choice: it makes sure that m_Entry,
// handed to the buyer below, is the entry of the chosen part.
void CGameUI_Scene_Armory_WeaponModify::OnBuy(cocos2d::CCObject*, unsigned int) {
  const SWebSaveGunInfo* gun = GetGunRecord();
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (gun == nullptr || buyer == nullptr || GetSelectedPartId() == -1) return;
  buyer->TryBuyMerchandise(this, &m_Entry, m_nCount, this, 0, 1, gun->m_nUserItemId);
}

void CGameUI_Scene_Armory_WeaponModify::OnBuyDone(int, const SMSvrInfo*, int, int, int) {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  // The number of parts is the same as before. The call is for the cells, whose owned and fitted
  // marks are drawn in BuildPartCell.
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_vecPartIds.size()));
  RefreshAll();
}

void CGameUI_Scene_Armory_WeaponModify::OnBuyToastClosed(int, const SMSvrInfo*, int, int, int) {
  // The state was renewed by the RefreshAll in OnBuyDone. Buying more time for a part already on
  // the gun needs no question about fitting it.
  if (m_nBuyState == kPartFitted) return;
  CGameUI_messagebox::MessageBox(this, kEquipNowBoxTag, this, ModifyText("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                 ModifyText("GAME_UI_ARMORY_MSG_EQUIP_NOW").c_str(), 2);
}

void CGameUI_Scene_Armory_WeaponModify::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  // The tag separates this question from other boxes that report to the screen.
  if (tag == kEquipNowBoxTag && button == kModifyOkButton) OnEquipPart();
}

void CGameUI_Scene_Armory_WeaponModify::OnEquipPart(cocos2d::CCObject*, unsigned int) {
  const SWebSaveGunInfo* gun = GetGunRecord();
  if (gun == nullptr) return;
  // Read before the request goes out, so the server is told which part is being replaced.
  const int32_t fitted = FittedPart(gun, m_nTab);
  CGameHttp_EquipWeaponModifyPart* request = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
  // The new part comes before the old one, and 0 stands for none. With 40 fitted and 41 chosen
  // this passes 41 and 40; with an empty slot it passes 41 and 0.
  request->SetPartChange(gun->m_nUserItemId, m_nTab, GetSelectedPartId(), fitted > 0 ? fitted : 0);
  // The record is left alone here. The screen changes when OnPartChanged is notified.
  m_bPartChangeSent = request->Request();
}

void CGameUI_Scene_Armory_WeaponModify::OnUnequipPart(cocos2d::CCObject*, unsigned int) {
  const SWebSaveGunInfo* gun = GetGunRecord();
  if (gun == nullptr) return;
  CGameHttp_EquipWeaponModifyPart* request = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
  // The reverse of fitting: 0 as the new part and the chosen one as the old. The button is active
  // just when the chosen part is the fitted one.
  request->SetPartChange(gun->m_nUserItemId, m_nTab, 0, GetSelectedPartId());
  m_bPartChangeSent = request->Request();
}

void CGameUI_Scene_Armory_WeaponModify::OnPartChanged(cocos2d::CCObject*) {
  // A refusal changed nothing, but says why.
  const int32_t code = CGameHttp_EquipWeaponModifyPart::GetSharedInstance()->GetCode();
  // The request object is shared, so its code counts as a refusal here only if this screen sent
  // the change. Codes below 1000 show no message.
  if (m_bPartChangeSent && code >= 1000) ShowRefusal(code);
  m_bPartChangeSent = false;
  // Has the cells drawn again so that the fitted mark can move to its new place.
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_vecPartIds.size()));
  RefreshAll();
}

void CGameUI_Scene_Armory_WeaponModify::ShowRefusal(int32_t code) {
  char text[CUITexts::kBufferSize];
  // The refusal code doubles as the id of the text that explains it.
  GetUITextById(text, sizeof text, code);
  const float s = GetUIScale();
  if (CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage(
          text, this, 0, kModifyRefusalSeconds, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 1)) {
    toast->SetTextColor(kModifyRed);
  }
}

// Keys do what the matching buttons do, and only while those are usable, so a hidden panel can't
// be worked from the gamepad. Keys without a usable target go on to the base scene.
bool CGameUI_Scene_Armory_WeaponModify::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int cells = static_cast<int>(m_vecPartIds.size());
  void (Modify::*action)(cocos2d::CCObject*, unsigned int) = nullptr;
  switch (code) {
    case 9000:
      if (IsControlUsable(m_Buy.plus)) action = &Modify::OnCountPlus;
      break;
    case 9004:
      if (IsControlUsable(m_Buy.minus)) action = &Modify::OnCountMinus;
      break;
    case 9002:
    case 9006:
      if (cells >= 2 && m_pPicker != nullptr) {
        PlayUISound(kModifyClick);
        const int current = m_pPicker->GetChosenIndex();
        // Stops at the ends without wrapping: with five cells, index 4 stays 4 on the way down and
        // 0 stays 0 on the way up.
        const int index = code == 9002 ? std::max(current - 1, 0) : std::min(current + 1, cells - 1);
        m_pPicker->ScrollToIndex(index, true);
        SelectPart(index);
        return true;
      }
      break;
    case 9010:
      // ShowBuyPanel activates at most one of the two, and OnBuy takes the currency from m_Entry.
      if (IsControlUsable(m_Buy.buy[0]) || IsControlUsable(m_Buy.buy[1])) action = &Modify::OnBuy;
      break;
    case 9011:
      if (IsControlUsable(m_Buy.equip)) {
        action = &Modify::OnEquipPart;
      } else if (IsControlUsable(m_Buy.unequip)) {
        action = &Modify::OnUnequipPart;
      }
      break;
    case 9042:
    case 9052: {
      PlayUISound(kModifyClick);
      // The next open tab: the following one, else the one after it.
      static const int kNext[kTabCount][2] = {{kTabMuzzle, kTabMagazine}, {kTabMagazine, kTabSight},
                                              {kTabSight, kTabMuzzle}};
      if (IsTab(m_nTab)) {
        const int from = m_nTab;
        // If the first candidate is closed, m_nTab has not moved and the second is tried. From
        // sight with the muzzle slot closed, this ends on magazine.
        TrySelectTab(kNext[from][0]);
        if (m_nTab == from) TrySelectTab(kNext[from][1]);
      }
      // The key counts as handled even when no other tab is open.
      return true;
    }
    default:
      break;
  }
  if (action != nullptr) {
    PlayUISound(kModifyClick);
    (this->*action)(nullptr, 0);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

void CGameUI_Scene_Armory_WeaponModify::onEnter() {
  GameUI_normalScene::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_weapon_modify", nullptr);
}

void CGameUI_Scene_Armory_WeaponModify::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // Paired with the removeObserver in onExit. Without that, the center would keep notifying a
  // screen that has left.
  center->addObserver(this, callfuncO_selector(Modify::OnPartChanged),
                      CGameHttp_EquipWeaponModifyPart::kSuccessNotification, nullptr);
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kPartClass)) {
    // Repeats the selection made in scene(), this time with the price cache filled.
    SelectTab(m_nTab);
    return;
  }
  ShowHttpWaiting(1);
  // The handlers are set up before the request, so a reply can't arrive ahead of them.
  m_Prices.Begin(callfuncO_selector(Modify::OnShopListReply), callfuncO_selector(Modify::OnShopListFailed));
  RequestPrices();
}

void CGameUI_Scene_Armory_WeaponModify::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame step asks
  // again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // A send that fails at once takes the same way out as a lost reply, so the waiting box can't
  // stay up.
  if (!m_Prices.Send({kPartClass})) OnShopListFailed(nullptr);
}

// Common end of the wait, whether the list came, failed or was fetched by another screen. It takes
// down the waiting box put up in onEnterTransitionDidFinish and starts again at the first part,
// since the panels were drawn without prices.
void CGameUI_Scene_Armory_WeaponModify::OnPricesSettled() {
  m_Prices.Stop();
  ShowHttpWaiting(0);
  SelectTab(m_nTab);
}

void CGameUI_Scene_Armory_WeaponModify::OnShopListReply(cocos2d::CCObject*) {
  if (!m_Prices.TakeReply()) return;
  OnPricesSettled();
}

// A lost price list must not hold the screen: it shows what the cache holds.
void CGameUI_Scene_Armory_WeaponModify::OnShopListFailed(cocos2d::CCObject*) {
  // The test keeps a late or repeated failure from resetting the player's selection after the wait
  // is over.
  if (m_Prices.IsWaiting()) OnPricesSettled();
}

void CGameUI_Scene_Armory_WeaponModify::onExit() {
  GameUI_normalScene::onExit();
  m_Prices.Stop();
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(
      this, CGameHttp_EquipWeaponModifyPart::kSuccessNotification);
  // A purchase may still be running when the screen leaves, and its result must not come back to
  // this layer.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

void CGameUI_Scene_Armory_WeaponModify::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (m_Prices.IsWaiting() && !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) {
    // Delivered without a word to this screen: another screen's send, or a
    // refusal with its box.
    if (CMSvrInfoMng::GetSharedInstance()->IsReady(kPartClass) || m_Prices.WasSent()) {
      OnPricesSettled();
    } else {
      RequestPrices();
    }
  }
  const SWebSaveEquipBaseInfo* part = m_Part.time != nullptr ? TimedPart() : nullptr;
  if (part == nullptr) return;
  const int32_t remain = part->GetExpireRemain();
  // The text is rebuilt just when the value changes. It also makes the refresh at 0 run once,
  // because ShowTimeLeft has stored the 0 by the next frame.
  if (remain == m_nShownRemain) return;
  ShowTimeLeft(remain);
  // An ended part can no longer be fitted or taken off.
  if (remain == 0) RefreshBuyPanel();
}
