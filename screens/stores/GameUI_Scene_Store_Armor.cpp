/*
 * Runs the screen on which players look through their own helmets, vests and boots, put them on or
 * take them off for one bag, repair them, and pay to shorten a delivery. The lists hold user item
 * ids, and each piece is looked up in the player's record when it is needed. Drawing goes through
 * SelectCategory, which sets up tabs and list, and ShowArmorAt, which fills detail, comparison,
 * repair bar and action buttons. Actions change the record first and then call SelectCategory
 * again. onEnter rebuilds the lists, and onExit cuts the links that would call back into the
 * layer.
 */
#include "screens/stores/GameUI_Scene_Store_Armor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/ItemQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemEffectsText.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;
using cocos2d::ccColor3B;

namespace {

// Set in onEnter and cleared in onExit, so a layer that is built but not yet entered, or that has
// left the stage, doesn't count as showing.
bool g_bShowing = false;

constexpr float kPushFade = 0.5f;
constexpr const char* kClick = "ui_click.ogg";
// cocos2d offers a touch to handlers with lower priority numbers first, so this value decides who
// gets a touch where the list overlaps something else.
constexpr int kListTouchPriority = -130;
constexpr int kOkButton = 1;
constexpr int kOkCancel = 2;
// Design sizes.
constexpr float kTabWide = 150;
constexpr float kTabHigh = 72;
constexpr float kListWide = 185;
constexpr float kCellWide = 180;
constexpr float kCellHigh = 80;
constexpr float kCellGap = 2;  // points, not scaled
constexpr float kDetailGap = 10;  // points, not scaled
constexpr float kCompareWide = 270;
constexpr float kActionWide = 180;
constexpr float kActionHigh = 70;
constexpr float kFunctionSide = 70;
const ccColor3B kGreen = {0, 255, 0};
const ccColor3B kYellow = {255, 255, 0};
// GetList returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int32_t> kNoList;

struct STab {
  const char* up;
  const char* chosen;
  const char* label;
};
// The position is the category number: 0 helmet, 1 vest, 2 boots. LoadBag fills m_anWorn in this
// order, and BuildArmorLists uses the armor row's type as the same index, so the three must change
// together.
const STab kTabs[GameUI_Scene_Store_Armor::kCategoryCount] = {
    {"GameUI_components_TabHead_0.png", "GameUI_components_TabHead_1.png", "GAME_UI_ARMORY_BAR_LAB_HELMET"},
    {"GameUI_components_TabBody_0.png", "GameUI_components_TabBody_1.png", "GAME_UI_ARMORY_BAR_LAB_VEST"},
    {"GameUI_components_TabShoe_0.png", "GameUI_components_TabShoe_1.png", "GAME_UI_ARMORY_BAR_LAB_BOOT"}};

// Ids below 1 are turned away before the table is asked. The row may be used only when this
// returns true.
bool ReadRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return merchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk;
}

// The text of the key filled with one number; the text is data, so it goes
// through the checked formatter.
std::string Formatted(const char* key, int32_t value) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {value});
  return text;
}

std::string RowName(const SMerchandiseDesc& row) {
  return row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
}

// The skill count serves as the quality, held within 0 to 5: a piece with 7 skills is drawn like
// one with 5.
int Quality(const SWebSaveArmorInfo& piece) { return std::clamp(piece.GetSkillCount(), 0, 5); }


void Show(CCNode* node, bool on) {
  if (node != nullptr) node->setVisible(on);
}

void SetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// The number is set for both button states, so it stays the same while the button is held down.
void SetTitles(GameUI_customBtn* button, int32_t value) {
  if (button == nullptr) return;
  const std::string title = std::to_string(value);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateNormal);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateHighlighted);
}

void AddKeyIcon(int key, CCNode* parent, const CCPoint& at, float s, const char* label = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  const std::string text = label != nullptr ? GetUITextByKey(label) : std::string();
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                            label != nullptr ? text.c_str() : nullptr);
}

// What the two numbers mean is up to the screen being opened: an item id and a second value for
// the upgrade screens, 0 and a tab number for the armory shop.
void Push(const char* screen, int32_t first, int32_t second) {
  SScreenArgs args;
  args.values[0] = first;
  args.values[1] = second;
  PushScreen(screen, args, kPushFade);
}

// Gives null while no bar has been created, rather than having sharedPlayerBar called for one.
GameUI_playerBar* PlayerBar() { return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr; }

}  // namespace

// The bag is loaded before a piece is chosen, because an item id below 1 stands for the piece worn
// in that bag. For example scene(1, -1, 0) opens the vests of the current bag with the worn vest
// selected. If the layer can't be made, the result is an empty scene, not null.
cocos2d::CCScene* GameUI_Scene_Store_Armor::scene(int category, int bag, int userItemId) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  GameUI_Scene_Store_Armor* layer = create();
  if (layer == nullptr) return scene;
  scene->addChild(layer, 0, kNodeTag);
  layer->LoadBag(bag);
  layer->BuildArmorLists();
  if (InRange(category)) layer->m_anSelected[category] = userItemId >= 1 ? userItemId : layer->m_anWorn[category];
  layer->SelectCategory(category);
  return scene;
}

// Opens the category the piece belongs to. Type 1 or 2 is taken as it is, and another type goes to
// the helmets; a piece that isn't in the record or has no armor row opens the helmets with the
// worn one selected.
cocos2d::CCScene* GameUI_Scene_Store_Armor::sceneWithArmor(int userItemId) {
  const SWebSaveArmorInfo* piece = GLI_FindPlayerArmor(userItemId);
  SArmorDesc desc;
  if (piece == nullptr || FillArmorDesc(RecordTables(), piece->GetItemID(), &desc) != kTableOk) {
    return scene(0, -1, 0);
  }
  return scene(desc.m_eType == 1 || desc.m_eType == 2 ? desc.m_eType : 0, -1, userItemId);
}

// A failed init deletes the layer here, so the destructor also has to cope with one that is only
// partly built. The finished layer is autoreleased and must be added to a parent soon, as scene()
// does.
GameUI_Scene_Store_Armor* GameUI_Scene_Store_Armor::create() {
  auto* layer = new GameUI_Scene_Store_Armor();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool GameUI_Scene_Store_Armor::IsShowing() { return g_bShowing; }

GameUI_Scene_Store_Armor::~GameUI_Scene_Store_Armor() {
  // The buyer and a repair in flight keep plain pointers to this layer.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  if (m_pRepairBar != nullptr) m_pRepairBar->delegate = nullptr;
  // The list holds this layer as the target of its cell, choice and touch callbacks, so that link
  // is cut as well.
  if (m_pList != nullptr) m_pList->ClearTarget();
}

// BuildScene has to come first, since it provides the content layer the rest is added to. During a
// battle the upgrade, add-level and shop buttons are not made, so code that uses them must allow
// for null.
bool GameUI_Scene_Store_Armor::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  const CCSize size = root->getContentSize();
  // The list and the detail beside it; the comparison takes the right.
  const CCSize panel(std::max(size.width - kCompareWide * s, 0.0f), std::max(size.height - (kTabHigh + 5) * s, 0.0f));
  BuildTabs(root, s);
  BuildList(root, panel, s);
  BuildDetail(root, panel, s);
  m_Comparison.Build(root, CCPoint(panel.width + 5 * s, panel.height), s);
  BuildActions(GetRightPanel() != nullptr ? GetRightPanel() : root, s);
  if (!IsInBattle()) BuildFunctionButtons(GetRightPanel() != nullptr ? GetRightPanel() : root, s);
  return true;
}

// Each tab is a button and a picture of its chosen state at the same spot; SelectCategory shows
// one or the other. At scale 1 the centres lie at x = 5 + 150 * 0.5 = 80, then 230 and 380.
void GameUI_Scene_Store_Armor::BuildTabs(CCNode* root, float s) {
  const CCSize tab(kTabWide * s, kTabHigh * s);
  const float y = root->getContentSize().height - tab.height / 2;
  for (int i = 0; i < kCategoryCount; ++i) {
    const CCPoint at(5 * s + tab.width * (static_cast<float>(i) + 0.5f), y);
    m_apTabs[i] = GameUI_imgBtn::create(kTabs[i].up, kTabs[i].chosen, this,
                                        cccontrol_selector(GameUI_Scene_Store_Armor::OnTab), tab);
    if (m_apTabs[i] != nullptr) {
      m_apTabs[i]->setPosition(at);
      // OnTab reads the category back from this tag.
      m_apTabs[i]->setTag(i);
      root->addChild(m_apTabs[i], 4);
    }
    m_apTabMarks[i] = PlaceUIPicture(root, "components", kTabs[i].chosen, tab, CCPoint(0.5f, 0.5f), at, 4);
    Show(m_apTabMarks[i], false);
    // Above the button and the mark, whichever shows.
    AddUILabel(root, GetUITextByKey(kTabs[i].label), at, CCPoint(0.5f, 0.5f), 5);
  }
}

// The picker gets three callbacks: BuildArmorCell fills a cell, ShowArmorAt shows the chosen piece
// and OnCellTouched moves the list to a tapped cell. The cell height is the design height plus one
// font size.
void GameUI_Scene_Store_Armor::BuildList(CCNode* root, const CCSize& panel, float s) {
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", panel, CCPoint(0, 0), CCPoint(0, 0), 1);
  const CCSize view(kListWide * s, panel.height);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(GameUI_Scene_Store_Armor::BuildArmorCell);
  callbacks.chosen = picker_index_selector(GameUI_Scene_Store_Armor::ShowArmorAt);
  callbacks.touched = picker_index_selector(GameUI_Scene_Store_Armor::OnCellTouched);
  m_pList = GameUI_picker::create(false, view, CCSize(kCellWide * s, kCellHigh * s + GetUIFontSize(0)), 1, 0,
                                  kCellGap, 0, false, kListTouchPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(0, 0));
    root->addChild(m_pList, 2);
  }
  const float hintX = view.width + 4 * s;
  AddKeyIcon(9002, root, CCPoint(hintX, 40 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_WEAPON");
  AddKeyIcon(9000, root, CCPoint(hintX, 12 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_ARMOR_CATEGORY");
  SetChatButtonX(view.width + 40 * s);
}

void GameUI_Scene_Store_Armor::BuildDetail(CCNode* root, const CCSize& panel, float s) {
  // The detail is a square in the space right of the list. For a 690 by 563 panel at scale 1 the
  // free width is 690 - 185 - 10 = 495, which is less than the height, so the side is 0.9 * 495 =
  // 445.5.
  const float side = 0.9f * std::min(panel.height, panel.width - kListWide * s - kDetailGap);
  // A panel without room gets no detail at all. Its labels and pictures then stay unset, which is
  // why Show and SetText accept null.
  if (side <= 0) return;
  m_pDetail = CCNode::create();
  m_pDetail->setContentSize(CCSize(side, side));
  m_pDetail->setPosition(CCPoint(kListWide * s + kDetailGap, panel.height - side));
  root->addChild(m_pDetail, 3);
  // This picture only gives the sprite something to start with; ShowArmorDetail swaps in the one
  // that belongs to the piece.
  m_pIcon = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pIcon != nullptr) {
    ScaleNodeToFit(m_pIcon, CCSize(side * 0.55f, side * 0.4f), 0);
    m_pIcon->setAnchorPoint(CCPoint(0, 1));
    m_pIcon->setPosition(CCPoint(0, side));
    m_pDetail->addChild(m_pIcon, 1);
  }
  m_pRankIcon = PlaceUIPicture(m_pDetail, "icon", MakeRankIconFilename(2).c_str(), CCSize(28 * s, 28 * s),
                               CCPoint(0, 0.5f), CCPoint(side * 0.6f, side - 14 * s), 2);
  m_pRank = AddUILabel(m_pDetail, "", CCPoint(side * 0.6f + 32 * s, side - 14 * s), CCPoint(0, 0.5f), 3);
  m_pName = AddUILabel(m_pDetail, "", CCPoint(0, side * 0.55f), CCPoint(0, 0.5f), 3);
  m_pExpiry = AddUILabel(m_pDetail, "", CCPoint(0, side * 0.46f), CCPoint(0, 0.5f), 3);
  m_pDescription = AddUILabel(m_pDetail, "", CCPoint(0, side * 0.4f), CCPoint(0, 1), 3);
  // The width is fixed and the height left open, so a long description wraps at the edge of the
  // detail and grows downward from its top left anchor.
  if (m_pDescription != nullptr) m_pDescription->setDimensions(CCSize(side, 0));
  m_pDefenceUpgrades = AddUILabel(m_pDetail, "", CCPoint(0, side * 0.18f), CCPoint(0, 0.5f), 3);
  m_pMoveUpgrades = AddUILabel(m_pDetail, "", CCPoint(side * 0.5f, side * 0.18f), CCPoint(0, 0.5f), 3);
  for (CCLabelTTF* label : {m_pDefenceUpgrades, m_pMoveUpgrades}) {
    if (label != nullptr) label->setColor(kGreen);
  }
  // Begins with a line break: its first line sits level with the bottom.
  m_pEffects = AddUILabel(m_pDetail, "", CCPoint(0, side * 0.14f), CCPoint(0, 1), 3);
  m_pDetail->setVisible(false);
}

// Equip, take off and deliver lie at the same point, so at most one of them may be active at a
// time. They start inactive, and ShowActionButtons picks the one that fits the piece.
void GameUI_Scene_Store_Armor::BuildActions(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const CCSize button(kActionWide * s, kActionHigh * s);
  const CCPoint at(size.width / 2, 160 * s);
  m_pRepairBar = GameUI_repairBar::create(CCSize(200 * s, 25 * s));
  if (m_pRepairBar != nullptr) {
    m_pRepairBar->delegate = this;
    m_pRepairBar->setPosition(CCPoint(size.width / 2 - 100 * s, 90 * s));
    root->addChild(m_pRepairBar, 4);
    AddKeyIcon(9050, root, CCPoint(size.width / 2 + 102 * s, 102 * s), s);
  }
  const char* primary[2] = {"GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png"};
  m_pEquip = GameUI_customBtn::create(GetUITextByKey("GAME_UI_ARMORY_OPT_BTN_EQUIP").c_str(), primary[0], primary[1],
                                      this, cccontrol_selector(GameUI_Scene_Store_Armor::OnEquip), button);
  // Uses the two button pictures in reverse order, so that taking off looks different from
  // equipping at the same spot.
  m_pUnequip = GameUI_customBtn::create(GetUITextByKey("GAME_UI_ARMORY_OPT_BTN_UNEQUIP").c_str(), primary[1],
                                        primary[0], this, cccontrol_selector(GameUI_Scene_Store_Armor::OnUnequip),
                                        button);
  // The "0" is a first title; ShowDelivery replaces it with the price.
  m_pDeliver = GameUI_customBtn::create("0", primary[0], primary[1], this,
                                        cccontrol_selector(GameUI_Scene_Store_Armor::OnDeliverNow), button);
  for (GameUI_customBtn* action : {m_pEquip, m_pUnequip, m_pDeliver}) {
    if (action == nullptr) continue;
    action->setPosition(at);
    root->addChild(action, 4);
    action->SetActive(false);
  }
  if (m_pDeliver != nullptr) {
    PlaceUIPicture(m_pDeliver, "icon", "GameUI_icon_credit.png", CCSize(26 * s, 26 * s), CCPoint(1, 0.5f),
                   CCPoint(button.width - 8 * s, button.height / 2), 5);
  }
  AddKeyIcon(9010, root, CCPoint(at.x - button.width / 2 - 26 * s, at.y), s);
  // One node carries the heading, the countdown and the line below it, so a single call shows or
  // hides them together. It starts at the button's upper edge: at scale 1 that is 160 + 35 = 195,
  // which puts the lines at 270, 245 and 220.
  m_pDelivery = CCNode::create();
  m_pDelivery->setPosition(CCPoint(size.width / 2, at.y + button.height / 2));
  root->addChild(m_pDelivery, 4);
  const CCPoint middle(0.5f, 0.5f);
  if (CCLabelTTF* title = AddUILabel(m_pDelivery, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_DELIVERY"),
                                   CCPoint(0, 75 * s), middle, 3)) {
    title->setColor(kYellow);
  }
  m_pCountdown = AddUILabel(m_pDelivery, "", CCPoint(0, 50 * s), middle, 3);
  if (CCLabelTTF* line = AddUILabel(m_pDelivery, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_DELIVERY_BUY"),
                                  CCPoint(0, 25 * s), middle, 3)) {
    line->setColor(kYellow);
  }
  m_pDelivery->setVisible(false);
}

// Lays the buttons out in fixed places from the left. At scale 1 their centres are at x = 40, 115
// and 190, each 75 after the one before.
void GameUI_Scene_Store_Armor::BuildFunctionButtons(CCNode* root, float s) {
  const CCSize button(kFunctionSide * s, kFunctionSide * s);
  const float y = 10 * s + button.height / 2;
  auto add = [&](const char* normal, const char* pressed, cocos2d::extension::SEL_CCControlHandler action,
                 const char* label, int key, float x) {
    GameUI_imgBtn* made = GameUI_imgBtn::create(normal, pressed, this, action, button);
    if (made == nullptr) return made;
    made->setPosition(CCPoint(x, y));
    root->addChild(made, 4);
    AddUILabel(made, GetUITextByKey(label), CCPoint(button.width / 2, 10 * s), CCPoint(0.5f, 0.5f), 5);
    AddKeyIcon(key, root, CCPoint(x - button.width / 2, y + button.height / 2), s);
    return made;
  };
  const float step = button.width + 5 * s;
  const float first = 5 * s + button.width / 2;
  m_pUpgrade = add("GameUI_components_JBTN_Upgrade_0.png", "GameUI_components_JBTN_Upgrade_1.png",
                   cccontrol_selector(GameUI_Scene_Store_Armor::OnUpgrade), "GAME_UI_GLOBAL_LAB_UPGRADE", 9011, first);
  // When adding levels is closed, the button is not made but its place stays empty, because the
  // shop button counts its own position from the first one.
  if (IsArmoryAddLevelOpen()) {
    m_pAddLevel = add("GameUI_components_armor_AddLvl_0.png", "GameUI_components_armor_AddLvl_1.png",
                      cccontrol_selector(GameUI_Scene_Store_Armor::OnAddLevel), "GAME_UI_GLOBAL_LAB_ARMOR_ADD_LVL",
                      9021, first + step);
  }
  m_pArmoryShop = add("GameUI_components_shopBtn_Armory_0.png", "GameUI_components_shopBtn_Armory_1.png",
                      cccontrol_selector(GameUI_Scene_Store_Armor::OnArmoryShop), "GAME_UI_NORMAL_ARMORY", 9052,
                      first + 2 * step);
}

// A category outside the range gets an empty list, so callers can test an index against the size
// without checking the category first.
const std::vector<int32_t>& GameUI_Scene_Store_Armor::GetList(int category) const {
  return InRange(category) ? m_aLists[category] : kNoList;
}

// A negative bag means the player's current one. The worn ids are copied into m_anWorn, so this
// has to run again after the bag changes, as OnEquip and OnUnequip do. If the bag isn't found, the
// former ids stay.
void GameUI_Scene_Store_Armor::LoadBag(int bag) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  m_nBag = bag < 0 ? mine->m_nCurrentBagKey : bag;
  const SWebSaveBagInfo* record = mine->GetBag(m_nBag);
  if (record == nullptr) return;
  m_anWorn[0] = record->m_nHelmet;
  m_anWorn[1] = record->m_nVest;
  m_anWorn[2] = record->m_nShoes;
}

// Clears the lists first, because it runs in scene() and again at each onEnter and would otherwise
// enter the pieces twice. Ids are kept instead of pointers, so a list holds nothing that points
// into the record. Pieces keep the record's order.
void GameUI_Scene_Store_Armor::BuildArmorLists() {
  for (std::vector<int32_t>& list : m_aLists) list.clear();
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  for (const SWebSaveArmorInfo& piece : mine->m_Armor) {
    // The row's own type: a piece of another kind is in no list.
    const int32_t type = GetArmorRowType(RecordTables(), piece.GetItemID());
    if (InRange(type)) m_aLists[type].push_back(piece.m_nUserItemId);
  }
}

// Switches to a category, and also serves as the general redraw when called with the current one.
// It doesn't rebuild the lists: a piece gained or lost shows up after BuildArmorLists. A category
// outside the range leaves the tabs alone and shows an empty list.
void GameUI_Scene_Store_Armor::SelectCategory(int category) {
  m_nCategory = category;
  if (InRange(category)) {
    for (int i = 0; i < kCategoryCount; ++i) {
      if (m_apTabs[i] != nullptr) m_apTabs[i]->SetActive(i != category);
      Show(m_apTabMarks[i], i == category);
    }
  }
  // The count is set before ShowArmorAt scrolls, so that the list already has the cell it is sent
  // to.
  if (m_pList != nullptr) m_pList->SetCellCount(static_cast<int>(GetList(category).size()));
  ShowArmorAt(GetSelectedIndex());
}

// The selection is remembered as an item id, so it survives a rebuilt list. With the ids 41, 57,
// 60 and 57 selected the result is 1; if 57 is gone, the first piece takes over with 0.
int GameUI_Scene_Store_Armor::GetSelectedIndex() const {
  if (!InRange(m_nCategory)) return 0;
  const std::vector<int32_t>& list = m_aLists[m_nCategory];
  const auto found = std::find(list.begin(), list.end(), m_anSelected[m_nCategory]);
  return found != list.end() ? static_cast<int>(found - list.begin()) : 0;
}

// An index outside the list is ignored and the old selection stays. With three pieces, stepping on
// from index 2 gives 3 and changes nothing. An invalid category has an empty list, so m_anSelected
// isn't reached with it.
void GameUI_Scene_Store_Armor::SetSelectedIndex(int index) {
  const std::vector<int32_t>& list = GetList(m_nCategory);
  if (index >= 0 && index < static_cast<int>(list.size())) m_anSelected[m_nCategory] = list[static_cast<size_t>(index)];
}

// Gives null for a bad index as well as for an id that the record doesn't find, so callers have to
// test the result. They look the piece up afresh instead of keeping the pointer between calls.
SWebSaveArmorInfo* GameUI_Scene_Store_Armor::GetArmorAt(int index) const {
  const std::vector<int32_t>& list = GetList(m_nCategory);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return GLI_FindPlayerArmor(list[static_cast<size_t>(index)]);
}

// Reads the copied ids in m_anWorn, so it is only as recent as the last LoadBag.
SWebSaveArmorInfo* GameUI_Scene_Store_Armor::GetWornArmor() const {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr && InRange(m_nCategory) ? mine->FindArmor(m_anWorn[m_nCategory]) : nullptr;
}

// Makes one index the selection and redraws what depends on it. The detail is hidden first,
// because ShowArmorDetail returns early without a piece and would leave the former one on view.
// With an index outside the list the selection stays, but the parts are drawn as empty.
void GameUI_Scene_Store_Armor::ShowArmorAt(int index) {
  Show(m_pDetail, false);
  SetSelectedIndex(index);
  if (m_pList != nullptr) m_pList->ScrollToIndex(GetSelectedIndex(), false);
  const SWebSaveArmorInfo* piece = GetArmorAt(index);
  ShowArmorDetail(piece);
  ShowArmorCompare(piece);
  ShowRepairBar(piece);
  ShowActionButtons(piece);
}

// Moves the list only; the selection is changed by ShowArmorAt, the picker's chosen callback.
void GameUI_Scene_Store_Armor::OnCellTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

void GameUI_Scene_Store_Armor::BuildArmorCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                              int index) {
  if (cell == nullptr) return;
  // Cells are used again for other indexes, so the old content goes before the checks below. A
  // piece without a row then leaves a blank cell and not the piece shown there before.
  cell->removeAllChildrenWithCleanup(true);
  const SWebSaveArmorInfo* piece = GetArmorAt(index);
  SMerchandiseDesc row;
  if (piece == nullptr || !ReadRow(piece->m_nMerchandiseId, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer = BuildItemCellBase(cell, size, RowName(row), Quality(*piece), row.m_nIconId);
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const SWebSaveBagInfo* bag = mine != nullptr ? mine->GetBag(m_nBag) : nullptr;
  // The mark asks the bag in the record itself and not m_anWorn, and it covers whichever bag this
  // screen was opened for.
  if (bag != nullptr && bag->Contains(piece->m_nUserItemId)) {
    if (CCLabelTTF* worn = AddUILabel(layer, GetUITextByKey("GAME_UI_ARMORY_LAB_PACK_EQUIPED"),
                                    CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), 4)) {
      worn->setColor(kGreen);
    }
  }
}

// One second or more gives a countdown and exactly 0 the "have no" text. A negative value gets the
// "have yes" text, and UpdateFrame doesn't count it down.
void GameUI_Scene_Store_Armor::ShowExpiry(int32_t remain) {
  if (m_pExpiry == nullptr) return;
  if (remain >= 1) {
    char text[256];
    FormatDaysHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), remain);
    SetText(m_pExpiry, text);
  } else {
    SetText(m_pExpiry, GetUITextByKey(remain == 0 ? "GAME_UI_ARMORY_LAB_HAVE_NO" : "GAME_UI_ARMORY_LAB_HAVE_YES"));
  }
}

// Fills the detail for one piece and makes it visible. It relies on ShowArmorAt having hidden the
// detail, since a missing piece or row ends it before anything is drawn.
void GameUI_Scene_Store_Armor::ShowArmorDetail(const SWebSaveArmorInfo* piece) {
  SMerchandiseDesc row;
  if (piece == nullptr || piece->m_nUserItemId < 1 || !ReadRow(piece->m_nMerchandiseId, &row)) return;
  Show(m_pDetail, true);
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  if (m_pIcon != nullptr && !icon.empty()) SwapUIPicture(m_pIcon, "icon", icon.c_str());
  SetItemNameLabel(m_pName, RowName(row), Quality(*piece), true);
  SetText(m_pDescription, row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc) : std::string());
  Show(m_pDefenceUpgrades, piece->m_nDefenceUpgrades >= 1);
  if (piece->m_nDefenceUpgrades >= 1) {
    SetText(m_pDefenceUpgrades, Formatted("GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC", piece->m_nDefenceUpgrades));
  }
  Show(m_pMoveUpgrades, piece->m_nMoveSpeedUpgrades >= 1);
  if (piece->m_nMoveSpeedUpgrades >= 1) {
    SetText(m_pMoveUpgrades, Formatted("GAME_UI_GLOBAL_MOVE_LEVEL_DESC", piece->m_nMoveSpeedUpgrades));
  }
  ShowExpiry(piece->GetExpireRemain());
  // A required rank of 0 or 1 shows neither icon nor number; the display starts at rank 2.
  const int32_t rank = row.m_nRankRequired;
  Show(m_pRankIcon, rank >= 2);
  Show(m_pRank, rank >= 2);
  if (rank >= 2) {
    if (m_pRankIcon != nullptr) SwapUIPicture(m_pRankIcon, "icon", MakeRankIconFilename(rank).c_str());
    SetText(m_pRank, std::to_string(rank));
  }
  // Pairs of skill type and first value for the effects text. Slots that give null are skipped, so
  // the list can be shorter than the skill count; if it ends up empty, the label is hidden.
  std::vector<std::pair<int32_t, int32_t>> skills;
  for (int i = 0; i < piece->GetSkillCount(); ++i) {
    if (const SEquipSkill* skill = piece->GetSkillAt(i)) skills.emplace_back(skill->m_nType, skill->m_nValue1);
  }
  Show(m_pEffects, !skills.empty());
  if (m_pEffects != nullptr && !skills.empty()) {
    SetText(m_pEffects, BuildItemEffectsText(skills));
    m_pEffects->setColor(GetItemQualityColor(std::min(piece->GetSkillCount(), 5)));
  }
}

// Compares the selected piece with the one worn in the same category. When nothing is worn, the
// worn attributes and the equipped entry are passed on just as they were constructed.
void GameUI_Scene_Store_Armor::ShowArmorCompare(const SWebSaveArmorInfo* piece) {
  // An empty category compares nothing: no column of another piece stays.
  if (piece == nullptr) {
    m_Comparison.Hide();
    return;
  }
  SArmorAttribute selected;
  BuildArmorAttribute(&selected, piece, 0);
  SArmorAttribute worn;
  CArmoryShopComparison::SEquipped shown;
  if (const SWebSaveArmorInfo* wornPiece = GetWornArmor()) {
    BuildArmorAttribute(&worn, wornPiece, 0);
    SMerchandiseDesc row;
    shown.present = true;
    shown.name = ReadRow(wornPiece->m_nMerchandiseId, &row) ? RowName(row) : std::string();
    shown.quality = Quality(*wornPiece);
  }
  m_Comparison.ShowArmor(selected, worn, shown);
}

// The bar is set to -1 before the piece's id, so without a piece it stays at -1 and doesn't keep
// the former item.
void GameUI_Scene_Store_Armor::ShowRepairBar(const SWebSaveArmorInfo* piece) {
  if (m_pRepairBar == nullptr) return;
  m_pRepairBar->SetItem(-1);
  if (piece != nullptr) m_pRepairBar->SetItem(piece->m_nUserItemId);
}

// Switches everything off and then at most one button on. A piece still on its way comes first and
// offers delivery, even if its bag flag is set; an arrived piece offers taking off when it is in
// this bag, and otherwise equipping.
void GameUI_Scene_Store_Armor::ShowActionButtons(const SWebSaveArmorInfo* piece) {
  for (GameUI_customBtn* action : {m_pUnequip, m_pEquip, m_pDeliver}) {
    if (action != nullptr) action->SetActive(false);
  }
  Show(m_pDelivery, false);
  if (piece == nullptr) return;
  if (piece->GetRemainToEffective() >= 1) {
    Show(m_pDelivery, true);
    if (m_pDeliver != nullptr) m_pDeliver->SetActive(true);
    // The countdown and the price come with the button, not a frame later.
    ShowDelivery(piece);
  } else if (piece->GetBagFlag(m_nBag) != 0) {
    if (m_pUnequip != nullptr) m_pUnequip->SetActive(true);
  } else if (m_pEquip != nullptr) {
    m_pEquip->SetActive(true);
  }
}

// Draws the countdown and the price together and remembers both. OnDeliverNow sends
// m_nDeliverPrice, so the amount asked for is the one last drawn on the button. The piece must not
// be null.
void GameUI_Scene_Store_Armor::ShowDelivery(const SWebSaveArmorInfo* piece) {
  m_nShownDelivery = piece->GetRemainToEffective();
  char text[128];
  FormatTotalHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S").c_str(),
                                 m_nShownDelivery);
  SetText(m_pCountdown, text);
  m_nDeliverPrice = GLI_GetArmorImmediatelyPrice(piece->m_nUserItemId);
  SetTitles(m_pDeliver, m_nDeliverPrice);
}

// Follows the two running times of the selected piece. The texts are redrawn only when the number
// of seconds differs from the one last shown, not on each frame.
void GameUI_Scene_Store_Armor::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  const SWebSaveArmorInfo* piece = GetArmorAt(GetSelectedIndex());
  if (piece == nullptr) return;
  const int32_t remain = piece->GetExpireRemain();
  if (m_pExpiry != nullptr && remain >= 0 && remain != m_nShownExpiry) {
    m_nShownExpiry = remain;
    ShowExpiry(remain);
  }
  // The delivery part runs only while its button is enabled. It therefore rests while
  // SetTopBarEnabled has locked the screen, and ShowActionButtons brings it up to date on
  // unlocking. Once the piece has arrived, the refresh turns the button off, so the switch isn't
  // repeated on the next frame.
  if (m_pDeliver == nullptr || !m_pDeliver->isEnabled()) return;
  const int32_t left = piece->GetRemainToEffective();
  if (left < 1) {
    // Delivered: the whole view, with equip or take off.
    SelectCategory(m_nCategory);
  } else if (left != m_nShownDelivery) {
    ShowDelivery(piece);
  }
}

void GameUI_Scene_Store_Armor::OnTab(cocos2d::CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button != nullptr) SelectCategory(button->getTag());
}

void GameUI_Scene_Store_Armor::OnUpgrade(cocos2d::CCObject*, unsigned int) {
  const SWebSaveArmorInfo* piece = GetArmorAt(GetSelectedIndex());
  if (piece != nullptr) Push(kScreenArmorUpgrade, piece->m_nUserItemId, 0);
}

void GameUI_Scene_Store_Armor::OnAddLevel(cocos2d::CCObject*, unsigned int) {
  const SWebSaveArmorInfo* piece = GetArmorAt(GetSelectedIndex());
  if (piece == nullptr) return;
  // If the guide takes this tap as one of its steps, the screen isn't opened here. The guide also
  // receives this layer, which is why onExit makes it forget the layer again.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kLevelUpGuideStep, this)) return;
  // 1: opened from this store, which it returns to.
  Push(kScreenAddLvlArmor, piece->m_nUserItemId, 1);
}

void GameUI_Scene_Store_Armor::OnArmoryShop(cocos2d::CCObject*, unsigned int) {
  // The shop may already be open beneath this screen, so a second one isn't put on top. onEnter
  // disables the button for the same reason.
  if (GetLiveLayerCount(kScreenArmoryShop) > 0) return;
  // The shop's helmet, vest and boots tabs are 2, 3 and 4.
  Push(kScreenArmoryShop, 0, m_nCategory + 2);
}

// Writes the record, copies the worn ids again and only then redraws, because the comparison reads
// the worn piece from m_anWorn. The category number is also the slot in the bag.
void GameUI_Scene_Store_Armor::OnEquip(cocos2d::CCObject*, unsigned int) {
  const SWebSaveArmorInfo* piece = GetArmorAt(GetSelectedIndex());
  if (piece == nullptr) return;
  GLI_SetBagArmor(m_nBag, m_nCategory, piece->m_nUserItemId);
  LoadBag(m_nBag);
  SelectCategory(m_nCategory);
}

// The id -1 empties the slot of the current category. No selected piece is needed, since the
// button appears only when that piece is in the bag.
void GameUI_Scene_Store_Armor::OnUnequip(cocos2d::CCObject*, unsigned int) {
  GLI_SetBagArmor(m_nBag, m_nCategory, -1);
  LoadBag(m_nBag);
  SelectCategory(m_nCategory);
}

// Does nothing unless there is a price of at least 1, a piece, its row and the server's entry for
// it. The layer passes itself as both parent and delegate, so one ForgetDelegate call clears both
// links.
void GameUI_Scene_Store_Armor::OnDeliverNow(cocos2d::CCObject*, unsigned int) {
  const SWebSaveArmorInfo* piece = GetArmorAt(GetSelectedIndex());
  SMerchandiseDesc row;
  SMSvrInfo entry;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (m_nDeliverPrice < 1 || piece == nullptr || buyer == nullptr || !ReadRow(piece->m_nMerchandiseId, &row) ||
      CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&entry, row.m_nType, row.m_nMerchandiseId) != 1) {
    return;
  }
  // A shortage box or the request follow inside the buyer.
  buyer->TryBuyDeliver(this, &entry, m_nDeliverPrice, piece->m_nUserItemId, this, 0);
}

// Asks only while the equip button can be used, so a piece that is already worn or hasn't arrived
// raises no question. The answer comes to OnMsgBoxResult under kEquipBoxTag.
void GameUI_Scene_Store_Armor::AskEquipNow() {
  if (m_pEquip == nullptr || !m_pEquip->isVisible() || !m_pEquip->isEnabled()) return;
  CGameUI_messagebox::MessageBox(this, kEquipBoxTag, this, GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GAME_UI_ARMORY_MSG_EQUIP_NOW").c_str(), kOkCancel);
}

void GameUI_Scene_Store_Armor::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (tag == kEquipBoxTag && button == kOkButton) OnEquip();
}

// Redraws whatever the result was; the two values aren't looked at.
void GameUI_Scene_Store_Armor::OnRepairResult(int32_t, int32_t) { SelectCategory(m_nCategory); }

// Nothing to do here or in the next function: this layer starts deliveries but no purchases, and a
// finished delivery is reported through OnDeliverToastClosed.
void GameUI_Scene_Store_Armor::OnBuyDone(int, const SMSvrInfo*, int, int, int) {}

void GameUI_Scene_Store_Armor::OnBuyToastClosed(int, const SMSvrInfo*, int, int, int) {}

// The order matters: SelectCategory swaps the deliver button for the one that fits the delivered
// piece, and AskEquipNow then looks at the state of the equip button.
void GameUI_Scene_Store_Armor::OnDeliverToastClosed(int, const SMSvrInfo*, int) {
  if (GameUI_playerBar* bar = PlayerBar()) bar->RefreshPlayerInfo();
  SelectCategory(m_nCategory);
  AskEquipNow();
}

// Also runs on the way back from a screen pushed on top, where pieces may have changed, so the
// lists are built afresh although scene() has already done so once.
void GameUI_Scene_Store_Armor::onEnter() {
  GameUI_normalScene::onEnter();
  g_bShowing = true;
  g_RecordSwitches.m_bConfirmArmorEffective = true;
  BuildArmorLists();
  SelectCategory(m_nCategory);
  if (m_pArmoryShop != nullptr) m_pArmoryShop->SetActive(GetLiveLayerCount(kScreenArmoryShop) == 0);
}

// Takes one of three ways: with the armor prices at hand the hints may show, with another request
// for the list running nothing happens, and otherwise the prices are requested and the hints wait
// for the reply.
void GameUI_Scene_Store_Armor::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_store_armor", nullptr);
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kArmorClass)) {
    ShowFirstUseHints();
    return;
  }
  // Another screen's list still on its way keeps its own notifications;
  // nothing here waits for it, and no hint shows on this visit.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  RequestPrices();
}

// Begin names the two completions before Send goes out. The waiting box raised here comes down in
// OnMerchandiseListReply or OnMerchandiseListFailed, so both have to lower it.
void GameUI_Scene_Store_Armor::RequestPrices() {
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(GameUI_Scene_Store_Armor::OnMerchandiseListReply),
                 callfuncO_selector(GameUI_Scene_Store_Armor::OnMerchandiseListFailed));
  // A send refused at once: as good as a lost list.
  if (!m_Prices.Send({kArmorClass})) OnMerchandiseListFailed(nullptr);
}

void GameUI_Scene_Store_Armor::OnMerchandiseListReply(cocos2d::CCObject*) {
  // A reply that isn't accepted is dropped before the waiting box is touched, so it can't lower a
  // box that stands for something else.
  if (!m_Prices.TakeReply()) return;
  ShowHttpWaiting(0);
  ShowFirstUseHints();
}

// A lost list must not leave the screen locked: every control, back
// included, is usable again; no hint on this visit.
void GameUI_Scene_Store_Armor::OnMerchandiseListFailed(cocos2d::CCObject*) {
  // Runs the cleanup only while a wait is open. Stop ends that wait, so a second report of the
  // same failure goes no further.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  ShowHttpWaiting(0);
  SetTopBarEnabled(true);
}

// Shows at most one hint per call: first the general one, and on a later visit the one on adding
// levels, once the player's level reaches the setting. With a setting of 20, a player of level 19
// gets just the first. Each flag is saved at once, so a hint isn't repeated after a restart.
void GameUI_Scene_Store_Armor::ShowFirstUseHints() {
  const int32_t level = g_GameSettings.n_ArmoryAddLevel_RankLevel;
  int32_t* flags = g_GameOption.m_abFirstVisit;
  if (flags[SGameOption::kUI1stHint_StoreArmor] == 0) {
    CGameUI_messagebox::ShowGuideMessage(Formatted("UI1stHint_StoreArmor", level).c_str(), this);
    flags[SGameOption::kUI1stHint_StoreArmor] = 1;
    g_GameOption.SaveOptionFile();
    return;
  }
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (flags[SGameOption::kUI1stHint_StoreArmor_Add] != 0 || mine == nullptr || mine->m_Role.GetLevel() < level) {
    return;
  }
  CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_StoreArmor_Add", this);
  flags[SGameOption::kUI1stHint_StoreArmor_Add] = 1;
  g_GameOption.SaveOptionFile();
}

// Also runs when another screen covers this one. A delivery still under way then loses its
// delegate, so OnDeliverToastClosed isn't called and the equip question is left out; the next
// onEnter reads the result from the record.
void GameUI_Scene_Store_Armor::onExit() {
  m_Prices.Stop();
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  GameUI_normalScene::onExit();
  g_bShowing = false;
  // Undoes the switch set in onEnter; the two must stay paired, or it would remain on outside this
  // screen.
  g_RecordSwitches.m_bConfirmArmorEffective = false;
}

// Locks or unlocks the controls of the whole screen. Locking disables the three action buttons,
// but unlocking lets ShowActionButtons choose again, because enabling all three would bring up
// buttons that don't fit the piece.
void GameUI_Scene_Store_Armor::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar* bar = PlayerBar()) {
    bar->SetEnabled(enabled);
    bar->SetBackButtonEnabled(enabled);
    if (enabled) bar->ShowBackButton();
  }
  if (m_pList != nullptr) m_pList->setTouchEnabled(enabled);
  for (GameUI_imgBtn* tab : m_apTabs) {
    if (tab != nullptr) tab->SetEnabled(enabled);
  }
  for (GameUI_imgBtn* button : {m_pUpgrade, m_pAddLevel, m_pArmoryShop}) {
    // Buttons that are hidden are passed over, so unlocking doesn't enable something that can't be
    // seen.
    if (button != nullptr && button->isVisible()) button->SetEnabled(enabled);
  }
  if (!enabled) {
    for (GameUI_customBtn* action : {m_pUnequip, m_pEquip, m_pDeliver}) {
      if (action != nullptr) action->SetEnabled(false);
    }
  } else {
    ShowActionButtons(GetArmorAt(GetSelectedIndex()));
  }
}

// Returns true when a key was used here. A key whose button is missing or can't be used leaves the
// switch and goes on to the base class.
bool GameUI_Scene_Store_Armor::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9000:
    case 9004: {
      PlayUISound(kClick);
      // Both ways round the cycle helmet, boots, vest.
      static const int kPrevious[kCategoryCount] = {2, 0, 1};
      // The table leads from helmet (0) to boots (2), from there to vest (1) and back to helmet. A
      // category outside the range starts again at the helmets.
      SelectCategory(InRange(m_nCategory) ? kPrevious[m_nCategory] : 0);
      return true;
    }
    case 9002:
    case 9006:
      if (m_pList == nullptr) break;
      PlayUISound(kClick);
      // Stepping past either end changes nothing, because SetSelectedIndex ignores the index; the
      // same piece is then simply drawn again.
      SetSelectedIndex(GetSelectedIndex() + (code == 9002 ? -1 : 1));
      ShowArmorAt(GetSelectedIndex());
      return true;
    case 9010: {
      PlayUISound(kClick);
      const std::pair<GameUI_customBtn*, void (GameUI_Scene_Store_Armor::*)(cocos2d::CCObject*, unsigned int)>
          actions[] = {{m_pEquip, &GameUI_Scene_Store_Armor::OnEquip},
                       {m_pUnequip, &GameUI_Scene_Store_Armor::OnUnequip},
                       {m_pDeliver, &GameUI_Scene_Store_Armor::OnDeliverNow}};
      // At most one of the three is active at a time, so the first usable one is the one on view
      // and the order of the table has no effect.
      for (const auto& [button, handler] : actions) {
        if (!IsControlUsable(button)) continue;
        PlayUISound(kClick);
        (this->*handler)(button, 0);
        return true;
      }
      break;
    }
    case 9011:
      if (!IsControlUsable(m_pUpgrade)) break;
      PlayUISound(kClick);
      OnUpgrade();
      return true;
    case 9021:
      if (!IsControlUsable(m_pAddLevel)) break;
      PlayUISound(kClick);
      OnAddLevel();
      return true;
    case 9040:
    case 9050:
      if (m_pRepairBar == nullptr || !m_pRepairBar->IsRepairButtonEnabled()) break;
      PlayUISound(kClick);
      // The repair is started by the bar itself, and its result comes back through OnRepairResult.
      m_pRepairBar->OnRepair();
      return true;
    case 9042:
    case 9052:
      if (!IsControlUsable(m_pArmoryShop)) break;
      PlayUISound(kClick);
      OnArmoryShop();
      return true;
    default:
      break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
