/*
 * Runs the screen for the player's guns in one bag, split into two categories, with details, a
 * comparison against the worn gun, a repair bar and the actions that fit the gun shown. SetBag and
 * FillLists copy ids from the player record, then SelectCategory finds the focused id and
 * ShowGunAt draws it, so they run in that order. SelectCategory doubles as the redraw after an
 * equip, a repair or a delivery. Entry locks the controls until the transition has ended and the
 * price list is ready or has failed; UpdateFrame catches the endings that bring no reply here.
 * Live layers share a count that drives the record's switch for confirming ended deliveries.
 */
#include "screens/stores/GameUI_Scene_Store_Weapon.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/ItemQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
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

constexpr const char* kClick = "ui_click.ogg";
constexpr float kFade = 0.5f;
// In cocos2d a lower number is offered a touch earlier, so the list comes before layers at the
// default priority of 0.
constexpr int kPickerTouchPriority = -130;
constexpr int kOkButton = 1;
constexpr int32_t kGuideEndStep = 9999;
constexpr int kPointDown = 3;
// Design sizes.
constexpr float kListWidth = 185;
constexpr float kCellWidth = 180;
constexpr float kCellPicture = 80;
constexpr float kTabHigh = 50;
constexpr float kPanelX = 200;
constexpr float kGuideWide = 180;
constexpr float kGuideHigh = 70;
const ccColor3B kGreen = {0, 255, 0};
const ccColor3B kYellow = {255, 255, 0};

// The two pictures and the caption key of a category tab. The chosen picture serves twice, as the
// pressed look of the button and as the mark that replaces the button while its category is open.
struct STab {
  const char* up;
  const char* chosen;
  const char* caption;
};
// The index is the category used throughout: 0 primary, 1 secondary. It also indexes m_aLists and
// m_anFocus, is the tag of the tab button and is passed to GLI_SetBagGun, so the order here cannot
// change alone.
const STab kTabs[GameUI_Scene_Store_Weapon::kTabCount] = {
    {"GameUI_components_TabWP1_0.png", "GameUI_components_TabWP1_1.png", "GAME_UI_ARMORY_BAR_LAB_PRIMARY"},
    {"GameUI_components_TabWP2_0.png", "GameUI_components_TabWP2_1.png", "GAME_UI_ARMORY_BAR_LAB_SECONDARY"}};

// Live storages: the record's timer confirms an ended delivery at once
// while one shows, even while one pushed over another leaves.
int g_nShowing = 0;

SWebSavePlayerData* Mine() { return GLI_GetPlayerSave(); }

// An id below 1 is refused before the table is read. The row may be used only after a true result.
bool ReadRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return merchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk;
}

// A row can lack a text key; it then reads as an empty string instead of passing null to the text
// lookup.
std::string RowText(const char* key) { return key != nullptr ? GetUITextByKey(key) : std::string(); }

// Null when the parent is null or the label cannot be made, so callers test the result before they
// colour or size it. The font index also picks the font size.
CCLabelTTF* AddLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor, int font = 0) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 4);
  return label;
}

void Show(CCNode* node, bool on) {
  if (node != nullptr) node->setVisible(on);
}

void SetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// Both states get the same title, so the number stays as it is while the button is held down.
void SetTitles(GameUI_customBtn* button, int32_t value) {
  if (button == nullptr) return;
  cocos2d::CCString* title = cocos2d::CCString::create(std::to_string(value));
  button->setTitleForState(title, cocos2d::extension::CCControlStateNormal);
  button->setTitleForState(title, cocos2d::extension::CCControlStateHighlighted);
}

// Null while the bar has not been created; callers test for that and skip their bar work.
GameUI_playerBar* PlayerBar() { return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr; }

}  // namespace

// Builds in a fixed order: the bag first, because the focus falls back on its guns, then the
// lists, because SelectCategory searches them for the focus. A tab other than 1 opens the
// primaries. With tab 1 and no focus id (0), the focus becomes the bag's secondary gun. If the
// layer cannot be made, the caller still gets the empty scene.
cocos2d::CCScene* GameUI_Scene_Store_Weapon::scene(int tab, int bagId, int focusUserItemId) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  GameUI_Scene_Store_Weapon* layer = create();
  if (scene == nullptr || layer == nullptr) return scene;
  scene->addChild(layer, 0, kNodeTag);
  layer->SetBag(bagId);
  layer->FillLists();
  const int shown = tab == 1 ? 1 : 0;
  layer->m_anFocus[shown] =
      focusUserItemId >= 1 ? focusUserItemId : (shown == 0 ? layer->m_nBagPrimary : layer->m_nBagSecondary);
  layer->SelectCategory(shown);
  return scene;
}

// Takes the category from the gun's type: 50 to 99 opens the primaries, so 99 gives tab 0 and 100
// gives tab 1. A gun missing from the record or from the gun table opens the primaries of the
// current bag with the bag's own gun focused.
cocos2d::CCScene* GameUI_Scene_Store_Weapon::sceneWithGun(int userItemId) {
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(userItemId);
  SGunDesc desc;
  if (gun == nullptr || GetGunDescById(RecordTables(), gun->GetItemID(), &desc) != kTableOk) return scene(0, -1, 0);
  const bool primary = desc.m_nGunType >= 50 && desc.m_nGunType <= 99;
  return scene(primary ? 0 : 1, -1, userItemId);
}

// Two-step creation: a layer whose init fails is deleted here, since it is not yet in the
// autorelease pool. A successful one belongs to the pool until a parent retains it.
GameUI_Scene_Store_Weapon* GameUI_Scene_Store_Weapon::create() {
  auto* layer = new GameUI_Scene_Store_Weapon();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool GameUI_Scene_Store_Weapon::IsShowing() { return g_nShowing > 0; }

GameUI_Scene_Store_Weapon::~GameUI_Scene_Store_Weapon() {
  // The buyer and the repair bar keep plain pointers to their delegate.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  if (m_pRepairBar != nullptr) m_pRepairBar->delegate = nullptr;
  // The children are released by the base class destructor, after this body has run, so the picker
  // must drop its callback target while the layer is still whole.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
  // Covers a layer destroyed while still counted; after a normal onExit the flag is already false.
  // The flag keeps one layer from lowering the shared count twice. With two live layers the count
  // goes from 2 to 1 and the switch stays on; from 1 to 0 turns it off.
  if (m_bShowing) {
    m_bShowing = false;
    g_RecordSwitches.m_bConfirmGunsEffective = --g_nShowing > 0;
  }
}

bool GameUI_Scene_Store_Weapon::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  BuildList(root, s);
  BuildInfoPanel(root, s);
  m_Comparison.Build(root, CCPoint(kPanelX * s, 245 * s), s);
  // The action buttons go into the right panel when the frame has one, otherwise straight onto the
  // content layer; BuildActions places them by the size of whichever node it is given.
  BuildActions(GetRightPanel() != nullptr ? GetRightPanel() : root, s);
  return true;
}

void GameUI_Scene_Store_Weapon::BuildList(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  // Two tabs and a gap of 2 fill the list's width. At scale 1 a tab is (185 - 2) / 2 = 91.5 wide,
  // the centres lie at 50.75 and 144.25, and the second tab ends at 190, which is the list's right
  // edge (5 + 185).
  const CCSize tab((kListWidth - 2) / 2 * s, kTabHigh * s);
  for (int i = 0; i < kTabCount; ++i) {
    const CCPoint at(5 * s + tab.width * (static_cast<float>(i) + 0.5f) + 2 * s * static_cast<float>(i),
                     size.height - tab.height / 2);
    m_apTabs[i] = GameUI_imgBtn::create(kTabs[i].up, kTabs[i].chosen, this,
                                        cccontrol_selector(GameUI_Scene_Store_Weapon::OnTabButton), tab);
    if (m_apTabs[i] != nullptr) {
      m_apTabs[i]->setPosition(at);
      // OnTabButton reads the category back from this tag.
      m_apTabs[i]->setTag(i);
      root->addChild(m_apTabs[i], 4);
      AddLabel(m_apTabs[i], GetUITextByKey(kTabs[i].caption), CCPoint(tab.width / 2, tab.height / 2),
               CCPoint(0.5f, 0.5f));
    }
    // The mark sits exactly on its button. SelectCategory shows one of the two at a time, so the
    // open category looks pressed and cannot be tapped again.
    m_apTabMarks[i] = PlaceUIPicture(root, "components", kTabs[i].chosen, tab, CCPoint(0.5f, 0.5f), at, 4);
    if (m_apTabMarks[i] != nullptr) {
      const CCSize mark = m_apTabMarks[i]->getContentSize();
      AddLabel(m_apTabMarks[i], GetUITextByKey(kTabs[i].caption), CCPoint(mark.width / 2, mark.height / 2),
               CCPoint(0.5f, 0.5f));
    }
    Show(m_apTabMarks[i], false);
  }
  const float bottom = 36 * s;
  // The list fills what is left between the tabs and the two key hints at the bottom: at scale 1
  // the height less 50, 4 and 36. The floor of 1 keeps the size positive on a very low layer.
  const CCSize view(kListWidth * s, std::max(size.height - tab.height - 4 * s - bottom, 1.0f));
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", view, CCPoint(0, 0), CCPoint(5 * s, bottom), 1);
  // The extra height beyond the picture leaves room for a line of text at the default font, and
  // follows the font size instead of the scale.
  const CCSize cell(kCellWidth * s, kCellPicture * s + GetUIFontSize(0) * 1.2f);
  // The picker calls back into three methods: BuildCell fills a cell, OnCellTouched scrolls to a
  // tapped one, and ShowGunAt draws the gun the picker has chosen.
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(GameUI_Scene_Store_Weapon::BuildCell);
  callbacks.chosen = picker_index_selector(GameUI_Scene_Store_Weapon::ShowGunAt);
  callbacks.touched = picker_index_selector(GameUI_Scene_Store_Weapon::OnCellTouched);
  m_pPicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, kPickerTouchPriority, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(5 * s, bottom));
    root->addChild(m_pPicker, 2);
  }
  AddGamepadKeyHint(9002, root, CCPoint(5 * s, 26 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_WEAPON");
  AddGamepadKeyHint(9000, root, CCPoint(5 * s, 9 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_WEAPON_CATEGORY");
}

void GameUI_Scene_Store_Weapon::BuildInfoPanel(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const CCSize win = GetLandscapeWinSize();
  const float wide = UIScaleWideOf(win.width, win.height);
  const float top = size.height;
  SGunInfoPanel& panel = m_Info;
  panel.root = CCNode::create();
  panel.root->setContentSize(size);
  root->addChild(panel.root, 3);
  // The icon has its own scale, taken from the window's proportions, so the texts beside it start
  // from the icon's real width and not from a fixed design position.
  const CCSize icon(200 * wide, 90 * wide);
  panel.icon = PlaceUIPicture(panel.root, "icon", "GameUI_icon_weapon_0.png", icon, CCPoint(0, 1),
                              CCPoint(kPanelX * s, top - 5 * s), 1);
  const float textX = kPanelX * s + icon.width + 10 * s;
  panel.name = AddLabel(panel.root, "", CCPoint(textX, top - 15 * s), CCPoint(0, 0.5f), 1);
  panel.rankIcon = PlaceUIPicture(panel.root, "icon", MakeRankIconFilename(2).c_str(), CCSize(22 * s, 22 * s),
                                  CCPoint(0, 0.5f), CCPoint(textX, top - 38 * s), 2);
  panel.rank = AddLabel(panel.root, "", CCPoint(textX + 26 * s, top - 38 * s), CCPoint(0, 0.5f));
  panel.time = AddLabel(panel.root, "", CCPoint(textX, top - 60 * s), CCPoint(0, 0.5f));
  panel.damageLevel = AddLabel(panel.root, "", CCPoint(textX, top - 82 * s), CCPoint(0, 0.5f));
  panel.rofLevel = AddLabel(panel.root, "", CCPoint(textX + 150 * s, top - 82 * s), CCPoint(0, 0.5f));
  for (CCLabelTTF* level : {panel.damageLevel, panel.rofLevel}) {
    if (level != nullptr) level->setColor(kGreen);
  }
  panel.description = AddLabel(panel.root, "", CCPoint(kPanelX * s, top - 100 * s), CCPoint(0, 1));
  if (panel.description != nullptr) {
    // Starts at 200 and is 210 narrower than the layer, which leaves a margin of 10 on the right
    // at scale 1. The floor of 10 avoids a zero or negative width; cocos2d takes a width of 0 as
    // no wrapping.
    panel.description->setDimensions(CCSize(std::max(size.width - kPanelX * s - 10 * s, 10.0f), 40 * s));
  }
  const CCSize part(44 * s, 44 * s);
  for (int i = 0; i < kPartBars; ++i) {
    panel.parts[i] = GameUI_weaponPartBar::create(part, i, false);
    // A bar that could not be made leaves a null entry in the array, so later loops over the parts
    // must test each one.
    if (panel.parts[i] == nullptr) continue;
    panel.parts[i]->setPosition(CCPoint(kPanelX * s + (part.width + 6 * s) * static_cast<float>(i), top - 192 * s));
    panel.root->addChild(panel.parts[i], 2);
  }
  panel.skills = AddLabel(panel.root, "", CCPoint(480 * s, 240 * s), CCPoint(0, 1));
  if (panel.skills != nullptr) {
    panel.skills->setDimensions(CCSize(std::max(size.width - 490 * s, 10.0f), 230 * s));
  }
  // Hidden until there is a gun to describe; ShowGunAt hides it again before each change, so an
  // empty category shows no leftovers.
  panel.root->setVisible(false);
}

// A null caption gives an empty title, for a button whose text is set later, and a key hint of 0
// places no hint. The hint stands 2 to the right of the button's edge. Returns null when the
// button cannot be made; the members then stay null and ShowButton skips them.
GameUI_customBtn* GameUI_Scene_Store_Weapon::AddButton(CCNode* parent, const char* caption, const char* normal,
                                                       const char* pressed,
                                                       cocos2d::extension::SEL_CCControlHandler action,
                                                       const CCSize& size, const CCPoint& at, int keyHint) {
  GameUI_customBtn* button = GameUI_customBtn::create(caption != nullptr ? GetUITextByKey(caption).c_str() : "",
                                                      normal, pressed, this, action, size);
  if (button == nullptr) return nullptr;
  button->setPosition(at);
  parent->addChild(button, 4);
  if (keyHint != 0) AddGamepadKeyHint(keyHint, parent, CCPoint(at.x + size.width / 2 + 2, at.y), GetUIScale());
  return button;
}

void GameUI_Scene_Store_Weapon::BuildActions(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const float mid = size.width / 2;
  const CCSize wide(180 * s, 56 * s);
  const CCSize half(100 * s, 48 * s);
  // Equip, unequip and deliver share one position, and ShowActions shows at most one of them. Only
  // this button carries the 9010 hint, because OnKeyDown uses that key for whichever of the three
  // is usable.
  m_pEquipButton = AddButton(root, "GAME_UI_ARMORY_OPT_BTN_EQUIP", "GameUI_components_primaryBtn_0.png",
                             "GameUI_components_primaryBtn_1.png",
                             cccontrol_selector(GameUI_Scene_Store_Weapon::OnEquip), wide, CCPoint(mid, 40 * s), 9010);
  m_pUnequipButton = AddButton(root, "GAME_UI_ARMORY_OPT_BTN_UNEQUIP", "GameUI_components_primaryBtn_1.png",
                               "GameUI_components_primaryBtn_0.png",
                               cccontrol_selector(GameUI_Scene_Store_Weapon::OnUnequip), wide, CCPoint(mid, 40 * s),
                               0);
  // Has no caption because its title is the delivery price, which ShowCountdown writes.
  m_pDeliverButton = AddButton(root, nullptr, "GameUI_components_primaryBtn_0.png",
                               "GameUI_components_primaryBtn_1.png",
                               cccontrol_selector(GameUI_Scene_Store_Weapon::OnDeliverNow), wide, CCPoint(mid, 40 * s),
                               0);
  if (m_pDeliverButton != nullptr) {
    PlaceUIPicture(m_pDeliverButton, "icon", "GameUI_icon_credit.png", CCSize(26 * s, 26 * s), CCPoint(1, 0.5f),
                   CCPoint(wide.width - 6 * s, wide.height / 2), 5);
  }
  m_pDeliveryPanel = CCNode::create();
  root->addChild(m_pDeliveryPanel, 3);
  if (CCLabelTTF* title = AddLabel(m_pDeliveryPanel, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_DELIVERY"),
                                   CCPoint(mid, 150 * s), CCPoint(0.5f, 0.5f))) {
    title->setColor(kYellow);
  }
  m_pCountdown = AddLabel(m_pDeliveryPanel, "", CCPoint(mid, 125 * s), CCPoint(0.5f, 0.5f), 1);
  if (CCLabelTTF* buy = AddLabel(m_pDeliveryPanel, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_DELIVERY_BUY"),
                                 CCPoint(mid, 95 * s), CCPoint(0.5f, 0.5f))) {
    buy->setColor(kYellow);
  }
  m_pRepairBar = GameUI_repairBar::create(CCSize(size.width - 30 * s, 30 * s));
  if (m_pRepairBar != nullptr) {
    // The bar keeps a plain pointer to this layer; the destructor clears it.
    m_pRepairBar->delegate = this;
    m_pRepairBar->setPosition(CCPoint(15 * s, 175 * s));
    root->addChild(m_pRepairBar, 4);
    AddGamepadKeyHint(9050, root, CCPoint(size.width - 14 * s, 190 * s), s);
  }
  for (GameUI_customBtn* button : {m_pEquipButton, m_pUnequipButton, m_pDeliverButton}) {
    if (button != nullptr) button->SetActive(false);
  }
  Show(m_pDeliveryPanel, false);
  // In a battle the buttons below are not built and their members stay null, so code that touches
  // them must accept null, as ShowButton does.
  if (IsInBattle()) return;
  m_pModifyButton = AddButton(root, "GAME_UI_GLOBAL_LAB_GUN_MODIFY", "GameUI_components_JBTN_Modify_0.png",
                              "GameUI_components_JBTN_Modify_1.png",
                              cccontrol_selector(GameUI_Scene_Store_Weapon::OnModify), half,
                              CCPoint(mid - half.width / 2 - 4 * s, 250 * s), 9020);
  m_pUpgradeButton = AddButton(root, "GAME_UI_GLOBAL_LAB_UPGRADE", "GameUI_components_JBTN_Upgrade_0.png",
                               "GameUI_components_JBTN_Upgrade_1.png",
                               cccontrol_selector(GameUI_Scene_Store_Weapon::OnUpgrade), half,
                               CCPoint(mid + half.width / 2 + 4 * s, 250 * s), 9011);
  if (IsArmoryAddLevelOpen()) {
    m_pLevelUpButton = AddButton(root, "GAME_UI_GLOBAL_LAB_WEAPON_ADD_LVL", "GameUI_components_weapon_AddLvl_0.png",
                                 "GameUI_components_weapon_AddLvl_1.png",
                                 cccontrol_selector(GameUI_Scene_Store_Weapon::OnLevelUp), wide,
                                 CCPoint(mid, 315 * s), 9021);
  }
  m_pShopButton = AddButton(root, "GAME_UI_NORMAL_ARMORY", "GameUI_components_shopBtn_Armory_0.png",
                            "GameUI_components_shopBtn_Armory_1.png",
                            cccontrol_selector(GameUI_Scene_Store_Weapon::OnArmoryShop), wide,
                            CCPoint(mid, size.height - 40 * s), 9052);
  // These wait for ShowActions, which decides by the gun shown. The shop button is left out
  // because it does not depend on the gun; SetTopBarEnabled handles it.
  for (GameUI_customBtn* button : {m_pModifyButton, m_pUpgradeButton, m_pLevelUpButton}) {
    if (button != nullptr) button->SetActive(false);
  }
}

// A negative id becomes the key of the current bag, and m_nBag then keeps that key, so later calls
// with m_nBag reread the same bag even if another becomes current. A missing record or bag leaves
// both gun ids at 0, which IsInBag treats as nothing worn.
void GameUI_Scene_Store_Weapon::SetBag(int bagId) {
  SWebSavePlayerData* mine = Mine();
  m_nBag = bagId < 0 && mine != nullptr ? mine->m_nCurrentBagKey : bagId;
  const SWebSaveBagInfo* bag = mine != nullptr ? mine->GetBag(m_nBag) : nullptr;
  m_nBagPrimary = bag != nullptr ? bag->m_nMasterGun : 0;
  m_nBagSecondary = bag != nullptr ? bag->m_nSlaveGun : 0;
}

// Rebuilds both lists in the order of the record. A gun that belongs to neither class is left out,
// so the two lists together can be shorter than the record. It does not redraw; a SelectCategory
// has to follow.
void GameUI_Scene_Store_Weapon::FillLists() {
  for (std::vector<int32_t>& list : m_aLists) list.clear();
  const SWebSavePlayerData* mine = Mine();
  if (mine == nullptr) return;
  for (const SWebSaveGunInfo& gun : mine->m_Guns) {
    if (mine->IsGunOfClass(gun.m_nMerchandiseId, true)) {
      m_aLists[0].push_back(gun.m_nUserItemId);
    } else if (mine->IsGunOfClass(gun.m_nMerchandiseId, false)) {
      m_aLists[1].push_back(gun.m_nUserItemId);
    }
  }
}

// Opens a category, and with the current one serves as the full redraw. The focus is a user item
// id, so the same gun is found again when the lists have changed and its position moved. If it is
// gone, the first gun is taken; for an empty list ShowGunAt(0) clears the view.
void GameUI_Scene_Store_Weapon::SelectCategory(int tab) {
  m_nTab = tab == 1 ? 1 : 0;
  for (int i = 0; i < kTabCount; ++i) {
    if (m_apTabs[i] != nullptr) {
      m_apTabs[i]->setVisible(i != m_nTab);
      m_apTabs[i]->SetEnabled(i != m_nTab && IsTopBarEnabled());
    }
    Show(m_apTabMarks[i], i == m_nTab);
  }
  const std::vector<int32_t>& list = m_aLists[m_nTab];
  // The count must be set before ShowGunAt scrolls, since the index belongs to the new list.
  // BuildCell reads the list of m_nTab, so m_nTab has to be switched before this point too.
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(list.size()));
  const auto found = std::find(list.begin(), list.end(), m_anFocus[m_nTab]);
  ShowGunAt(found != list.end() ? static_cast<int>(found - list.begin()) : 0);
}

// Draws the gun at the index, or clears the view when the index is outside the list or the gun has
// left the record. m_nShownGun becomes 0 in that case, and the button actions then do nothing.
void GameUI_Scene_Store_Weapon::ShowGunAt(int index) {
  Show(m_Info.root, false);
  const std::vector<int32_t>& list = m_aLists[m_nTab];
  const bool inside = index >= 0 && index < static_cast<int>(list.size());
  // Stored only for a valid index, so an empty list does not wipe the remembered focus of its
  // category.
  if (inside) m_anFocus[m_nTab] = list[static_cast<size_t>(index)];
  if (m_pPicker != nullptr && inside) m_pPicker->ScrollToIndex(index, false);
  SWebSavePlayerData* mine = Mine();
  SWebSaveGunInfo* gun = inside && mine != nullptr ? mine->FindGun(list[static_cast<size_t>(index)]) : nullptr;
  m_nShownGun = gun != nullptr ? gun->m_nUserItemId : 0;
  // Forgets the previous gun's countdown. ShowActions sets it again through ShowCountdown if this
  // gun is still on its way.
  m_nShownDelivery = -1;
  if (gun != nullptr) m_Info.Fill(*gun);
  ShowComparison(gun);
  if (m_pRepairBar != nullptr) {
    // The same gun is often shown again, for example after a repair. Passing -1 first means the
    // bar is handed a different item before the id returns.
    m_pRepairBar->SetItem(-1);
    m_pRepairBar->SetItem(m_nShownGun > 0 ? m_nShownGun : -1);
    // Hidden while the controls wait, as the part bars are.
    if (!IsTopBarEnabled()) {
      m_pRepairBar->setVisible(false);
      if (m_pRepairBar->GetTouchControl() != nullptr) m_pRepairBar->GetTouchControl()->setEnabled(false);
    }
  }
  ShowActions(gun);
}

// Looks the gun up by id on each call, because the record can change between frames. Use the
// pointer at once and do not store it.
SWebSaveGunInfo* GameUI_Scene_Store_Weapon::ShownGun() const {
  SWebSavePlayerData* mine = Mine();
  return mine != nullptr && m_nShownGun > 0 ? mine->FindGun(m_nShownGun) : nullptr;
}

// The test for a positive id matters: an empty slot can hold 0, and without the test an id of 0
// would count as worn.
bool GameUI_Scene_Store_Weapon::IsInBag(int32_t userItemId) const {
  return userItemId > 0 && (userItemId == m_nBagPrimary || userItemId == m_nBagSecondary);
}

void GameUI_Scene_Store_Weapon::ShowTimeLeft(const SWebSaveGunInfo& gun) { m_nShownExpiry = m_Info.ShowTimeLeft(gun); }

// Compares the gun with the one worn in the same category of the bag on display. A worn gun is
// compared with itself. With nothing worn, piece stays at its defaults and equipped is left
// unfilled.
void GameUI_Scene_Store_Weapon::ShowComparison(const SWebSaveGunInfo* gun) {
  if (gun == nullptr) {
    m_Comparison.Hide();
    return;
  }
  SGunAttribute selected;
  BuildGunAttributeFromSave(&selected, gun, 0);
  SGunAttribute equipped;
  CArmoryShopComparison::SEquipped piece;
  SWebSavePlayerData* mine = Mine();
  const int32_t wornId = m_nTab == 0 ? m_nBagPrimary : m_nBagSecondary;
  if (const SWebSaveGunInfo* worn = mine != nullptr && wornId > 0 ? mine->FindGun(wornId) : nullptr) {
    BuildGunAttributeFromSave(&equipped, worn, 0);
    SMerchandiseDesc row;
    piece.present = true;
    // A worn gun without a readable merchandise row still takes part in the comparison, under an
    // empty name.
    piece.name = ReadRow(worn->m_nMerchandiseId, &row) ? RowText(row.m_szName) : std::string();
    // The skill count stands for the quality and is held to 0 to 5: a gun with 7 skills counts as
    // 5.
    piece.quality = std::clamp(worn->GetSkillCount(), 0, 5);
  }
  m_Comparison.ShowGun(selected, equipped, piece);
}

// Visible and enabled are separate here: while the controls are locked a fitting button is still
// drawn but does not answer. SelectCategory has to run again after unlocking to enable it.
void GameUI_Scene_Store_Weapon::ShowButton(GameUI_customBtn* button, bool shown) {
  if (button == nullptr) return;
  button->setVisible(shown);
  button->SetEnabled(shown && IsTopBarEnabled());
}

// A pending delivery outranks the bag: such a gun offers the delivery button even if it is worn.
// Otherwise a worn gun offers unequip and another one equip. With no gun everything is hidden.
void GameUI_Scene_Store_Weapon::ShowActions(const SWebSaveGunInfo* gun) {
  const bool pending = gun != nullptr && gun->GetRemainToEffective() > 0;
  const bool worn = gun != nullptr && IsInBag(gun->m_nUserItemId);
  ShowButton(m_pDeliverButton, pending);
  Show(m_pDeliveryPanel, pending);
  ShowButton(m_pUnequipButton, gun != nullptr && !pending && worn);
  ShowButton(m_pEquipButton, gun != nullptr && !pending && !worn);
  if (pending) ShowCountdown(*gun);
  const int32_t merchandiseId = gun != nullptr ? gun->m_nMerchandiseId : -1;
  ShowButton(m_pModifyButton, gun != nullptr && GLI_IsModifiableGun(merchandiseId));
  ShowButton(m_pUpgradeButton, gun != nullptr && GLI_IsPermanentGun(merchandiseId));
  // The gun class runs opposite to the tab: tab 0, the primaries, is class 1 and tab 1 is class 0.
  // OnPricesReady makes the same conversion.
  ShowButton(m_pLevelUpButton, CanLevelUpGun(gun, m_nTab == 0 ? 1 : 0));
}

// Refreshes the price along with the time, so the title and the amount that OnDeliverNow passes to
// the buyer come from the same reading. m_nShownDelivery lets UpdateFrame skip frames in which the
// remaining time has not changed.
void GameUI_Scene_Store_Weapon::ShowCountdown(const SWebSaveGunInfo& gun) {
  m_nShownDelivery = gun.GetRemainToEffective();
  char text[256];
  FormatTotalHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S").c_str(),
                                 m_nShownDelivery);
  SetText(m_pCountdown, text);
  m_nDeliverPrice = GLI_GetGunImmediatelyPrice(gun.m_nUserItemId);
  SetTitles(m_pDeliverButton, m_nDeliverPrice);
}

void GameUI_Scene_Store_Weapon::BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                          int index) {
  if (cell == nullptr) return;
  // Table view cells are reused while scrolling, so the content of the previous gun has to go
  // first. The returns below then leave an empty cell.
  cell->removeAllChildrenWithCleanup(true);
  const std::vector<int32_t>& list = m_aLists[m_nTab];
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  SWebSavePlayerData* mine = Mine();
  const SWebSaveGunInfo* gun = mine != nullptr ? mine->FindGun(list[static_cast<size_t>(index)]) : nullptr;
  SMerchandiseDesc row;
  if (gun == nullptr || !ReadRow(gun->m_nMerchandiseId, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer =
      BuildItemCellBase(cell, size, RowText(row.m_szName), std::clamp(gun->GetSkillCount(), 0, 5), row.m_nIconId);
  if (IsInBag(gun->m_nUserItemId)) {
    if (CCLabelTTF* worn = AddLabel(layer, GetUITextByKey("GAME_UI_ARMORY_LAB_PACK_EQUIPED"),
                                    CCPoint(size.width - 4, size.height - 2), CCPoint(1, 1))) {
      worn->setColor(kGreen);
    }
  }
}

void GameUI_Scene_Store_Weapon::OnCellTouched(int index) {
  // Only scrolls, with animation; the details follow through ShowGunAt, the picker's chosen
  // callback.
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
}

void GameUI_Scene_Store_Weapon::OnTabButton(cocos2d::CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button != nullptr) SelectCategory(button->getTag());
}

// Writes the gun into the slot of the open category; -1 empties the slot. The bag is then read
// again before the redraw, because the worn marks, the comparison and the buttons all use the ids
// SetBag copies.
void GameUI_Scene_Store_Weapon::Equip(int32_t userItemId) {
  GLI_SetBagGun(m_nBag, m_nTab, userItemId);
  SetBag(m_nBag);
  SelectCategory(m_nTab);
}

void GameUI_Scene_Store_Weapon::OnEquip(cocos2d::CCObject*, unsigned int) {
  if (const SWebSaveGunInfo* gun = ShownGun()) Equip(gun->m_nUserItemId);
}

void GameUI_Scene_Store_Weapon::OnUnequip(cocos2d::CCObject*, unsigned int) {
  if (ShownGun() != nullptr) Equip(-1);
}

void GameUI_Scene_Store_Weapon::OnDeliverNow(cocos2d::CCObject*, unsigned int) {
  const SWebSaveGunInfo* gun = ShownGun();
  SMerchandiseDesc row;
  SMSvrInfo entry;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  // Each of these must hold before the buyer is asked: a price of at least 1, a gun still in the
  // record, a buyer, a merchandise row and an entry in the loaded price list. If one fails, the
  // tap does nothing.
  if (m_nDeliverPrice < 1 || gun == nullptr || buyer == nullptr || !ReadRow(gun->m_nMerchandiseId, &row) ||
      CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&entry, row.m_nType, gun->m_nMerchandiseId) == 0) {
    return;
  }
  buyer->TryBuyDeliver(this, &entry, m_nDeliverPrice, gun->m_nUserItemId, this, 0);
}

void GameUI_Scene_Store_Weapon::Push(const char* screen, int32_t a, int32_t b) {
  SScreenArgs args;
  args.values[0] = a;
  args.values[1] = b;
  PushScreen(screen, args, kFade);
}

void GameUI_Scene_Store_Weapon::OnModify(cocos2d::CCObject*, unsigned int) {
  if (m_nShownGun > 0) Push(kScreenWeaponModify, m_nShownGun, -1);
}

void GameUI_Scene_Store_Weapon::OnUpgrade(cocos2d::CCObject*, unsigned int) {
  if (m_nShownGun > 0) Push(kScreenWeaponUpgrade, m_nShownGun, 0);
}

void GameUI_Scene_Store_Weapon::PushLevelUp() {
  if (m_nShownGun > 0) Push(kScreenAddLvlWeapon, m_nShownGun, 1);
}

void GameUI_Scene_Store_Weapon::OnLevelUp(cocos2d::CCObject*, unsigned int) {
  // When the guide takes this tap, nothing is pushed here. OnFreshGuide pushes the same screen for
  // that step, so going on would open it twice.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kGuideLevelUpStep, this)) return;
  PushLevelUp();
}

void GameUI_Scene_Store_Weapon::OnArmoryShop(cocos2d::CCObject*, unsigned int) {
  // One armory shop at a time in the director's stack.
  if (GetLiveLayerCount(kScreenArmoryShop) > 0) return;
  Push(kScreenArmoryShop, 0, m_nTab == 1 ? 1 : 0);
}

// With 4 guns and the last one (index 3) focused, a step of 1 gives 4, which is outside, so index
// 3 is shown again. A focus that is not in the list counts as index 0.
void GameUI_Scene_Store_Weapon::MoveSelection(int step) {
  const std::vector<int32_t>& list = m_aLists[m_nTab];
  const auto found = std::find(list.begin(), list.end(), m_anFocus[m_nTab]);
  const int current = found != list.end() ? static_cast<int>(found - list.begin()) : 0;
  const int next = current + step;
  // No wrap: past either end the selection stays.
  ShowGunAt(next >= 0 && next < static_cast<int>(list.size()) ? next : current);
}

void GameUI_Scene_Store_Weapon::OnRepairResult(int32_t, int32_t) { SelectCategory(m_nTab); }

// Nothing is redrawn at this point; the work waits for OnDeliverToastClosed.
void GameUI_Scene_Store_Weapon::OnBuyDone(int, const SMSvrInfo*, int, int, int) {}

void GameUI_Scene_Store_Weapon::OnDeliverToastClosed(int, const SMSvrInfo*, int) {
  if (GameUI_playerBar* bar = PlayerBar()) bar->RefreshPlayerInfo();
  // The redraw must come before the test below, because it replaces the delivery button with equip
  // or unequip. If equip is not usable afterwards, for instance because the gun is already worn,
  // the question is not asked.
  SelectCategory(m_nTab);
  if (!IsControlUsable(m_pEquipButton)) return;
  CGameUI_messagebox::MessageBox(this, kEquipNowBoxTag, this, GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GAME_UI_ARMORY_MSG_EQUIP_NOW").c_str(), 2);
}

void GameUI_Scene_Store_Weapon::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  // Equips the gun shown when the box is answered, which OnEquip looks up again. The tag separates
  // this box from others that report here.
  if (tag == kEquipNowBoxTag && button == kOkButton) OnEquip();
}

// Turns a key into the action of its button, but only while that button is usable. A key whose
// button is not usable ends up in the base class, like an unknown key. The sound is played before
// the action, since the action may open another screen.
bool GameUI_Scene_Store_Weapon::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  void (GameUI_Scene_Store_Weapon::*action)(cocos2d::CCObject*, unsigned int) = nullptr;
  switch (code) {
    case 9000:
    case 9004:
      PlayUISound(kClick);
      SelectCategory(1 - m_nTab);
      return true;
    case 9002:
    case 9006:
      if (m_pPicker == nullptr) break;
      PlayUISound(kClick);
      MoveSelection(code == 9002 ? -1 : 1);
      return true;
    case 9010:
      // One key for three buttons: the first usable one wins, and ShowActions shows at most one of
      // them.
      if (IsControlUsable(m_pEquipButton)) {
        action = &GameUI_Scene_Store_Weapon::OnEquip;
      } else if (IsControlUsable(m_pUnequipButton)) {
        action = &GameUI_Scene_Store_Weapon::OnUnequip;
      } else if (IsControlUsable(m_pDeliverButton)) {
        action = &GameUI_Scene_Store_Weapon::OnDeliverNow;
      }
      break;
    case 9011:
      if (IsControlUsable(m_pUpgradeButton)) action = &GameUI_Scene_Store_Weapon::OnUpgrade;
      break;
    case 9020:
      if (IsControlUsable(m_pModifyButton)) action = &GameUI_Scene_Store_Weapon::OnModify;
      break;
    case 9021:
      if (IsControlUsable(m_pLevelUpButton)) action = &GameUI_Scene_Store_Weapon::OnLevelUp;
      break;
    case 9040:
    case 9050:
      if (m_pRepairBar != nullptr && IsControlUsable(m_pRepairBar->GetTouchControl())) {
        PlayUISound(kClick);
        m_pRepairBar->OnRepair();
        return true;
      }
      break;
    case 9042:
    case 9052:
      if (IsControlUsable(m_pShopButton)) action = &GameUI_Scene_Store_Weapon::OnArmoryShop;
      break;
    default:
      break;
  }
  if (action != nullptr) {
    PlayUISound(kClick);
    (this->*action)(nullptr, 0);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

// Locks or unlocks the whole screen. The first call switches the controls without regard to the
// gun shown, so the closing SelectCategory is needed to set the tabs and buttons by their own
// rules again. The base call has to precede it because those rules read IsTopBarEnabled.
void GameUI_Scene_Store_Weapon::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar* bar = PlayerBar()) bar->SetEnabled(enabled);
  if (m_pPicker != nullptr) m_pPicker->setTouchEnabled(enabled);
  if (m_pRepairBar != nullptr) m_pRepairBar->setVisible(enabled);
  for (GameUI_weaponPartBar* bar : m_Info.parts) Show(bar, enabled);
  if (m_pShopButton != nullptr) {
    m_pShopButton->setVisible(m_bShopAlone);
    m_pShopButton->SetEnabled(enabled && m_bShopAlone);
  }
  // The shown gun again: its buttons as far as the controls allow.
  SelectCategory(m_nTab);
}

void GameUI_Scene_Store_Weapon::onEnter() {
  GameUI_normalScene::onEnter();
  if (!m_bShowing) {
    // The flag pairs this increment with one decrement, in onExit or in the destructor.
    m_bShowing = true;
    g_RecordSwitches.m_bConfirmGunsEffective = ++g_nShowing > 0;
  }
  // What the screens above changed: the bag's guns and my guns.
  SetBag(m_nBag);
  FillLists();
  // Measured once per entry: the shop button is offered only when no armory shop is alive in the
  // stack, and SetTopBarEnabled applies the result.
  m_bShopAlone = GetLiveLayerCount(kScreenArmoryShop) == 0;
  // Holds the controls until the transition has finished. It also redraws through SelectCategory,
  // so the bag and the lists have to be fresh by now.
  SetTopBarEnabled(false);
}

void GameUI_Scene_Store_Weapon::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_store_weapon", nullptr);
  // With the gun prices already loaded, the screen goes on at once and no request is sent.
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kGunClass)) {
    OnPricesReady();
    return;
  }
  // The player bar came back with the scene's entry: it waits too.
  SetTopBarEnabled(false);
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(GameUI_Scene_Store_Weapon::OnPricesReply),
                 callfuncO_selector(GameUI_Scene_Store_Weapon::OnPricesFailed));
  RequestPrices();
}

void GameUI_Scene_Store_Weapon::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame step asks
  // again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // A send that fails to start brings no reply, so the failure path is taken directly; otherwise
  // the controls would stay locked.
  if (!m_Prices.Send({kGunClass})) OnPricesFailed(nullptr);
}

void GameUI_Scene_Store_Weapon::OnPricesReply(cocos2d::CCObject*) {
  // False means the notice does not settle this screen's own wait, so nothing is unlocked.
  if (!m_Prices.TakeReply()) return;
  ShowHttpWaiting(0);
  OnPricesReady();
}

// A lost or refused price list must not lock the screen: every control, back
// included, comes back; no guide and no hint.
void GameUI_Scene_Store_Weapon::OnPricesFailed(cocos2d::CCObject*) {
  // The failure can arrive as a notification or by direct call from RequestPrices and UpdateFrame.
  // Once the wait has stopped, a second call changes nothing.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  ShowHttpWaiting(0);
  SetTopBarEnabled(true);
  if (GameUI_playerBar* bar = PlayerBar()) {
    bar->SetBackButtonEnabled(true);
    bar->ShowBackButton();
  }
}

void GameUI_Scene_Store_Weapon::OnPricesReady() {
  const int32_t gunClass = m_nTab == 0 ? 1 : 0;
  // The guide starts only for a player with at least two active guns of the open class and the
  // level-up open. The tests run from left to right, so ShowGuideMessage is not called unless the
  // first two hold. When the guide does not start, ShowHints unlocks the screen.
  if (CountMyActiveGunsOfClass(gunClass) >= 2 && IsArmoryAddLevelOpen() &&
      GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(kGuideMessageStep, this, this)) {
    // The player bar came back with the scene's entry: the guide holds it too.
    SetTopBarEnabled(false);
    return;
  }
  ShowHints();
}

// Gives the controls back and shows at most one hint per call. The general hint comes first; the
// level-up hint waits for a later call, and only while the level-up is open. The option file is
// written only when a flag has changed.
void GameUI_Scene_Store_Weapon::ShowHints() {
  SetTopBarEnabled(true);
  if (GameUI_playerBar* bar = PlayerBar()) {
    bar->SetBackButtonEnabled(true);
    bar->ShowBackButton();
  }
  const int32_t level = g_GameSettings.n_ArmoryAddLevel_RankLevel;
  int32_t* flags = g_GameOption.m_abFirstVisit;
  if (flags[SGameOption::kUI1stHint_StoreWeapon] == 0) {
    // The text comes from the language tables: never a format of its own.
    std::string text;
    CheckedFormat(&text, GetUITextByKey("UI1stHint_StoreWeapon").c_str(), {level});
    CGameUI_messagebox::ShowGuideMessage(text.c_str(), this);
    flags[SGameOption::kUI1stHint_StoreWeapon] = 1;
  } else if (flags[SGameOption::kUI1stHint_StoreWeapon_Add] == 0 && IsArmoryAddLevelOpen()) {
    CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_StoreWeapon_Add", this);
    flags[SGameOption::kUI1stHint_StoreWeapon_Add] = 1;
  } else {
    return;
  }
  g_GameOption.SaveOptionFile();
}

// Continues the guide begun in OnPricesReady. The message step points at the level-up button, and
// the level-up step opens its screen.
void GameUI_Scene_Store_Weapon::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == kGuideLevelUpStep) {
    PushLevelUp();
  } else if (step == kGuideMessageStep) {
    // The button is missing in a battle or while the level-up is closed. The guide is then ended,
    // and ShowHints unlocks the controls that OnPricesReady had locked.
    if (m_pLevelUpButton == nullptr) {
      guide->SendGuideStep(kGuideEndStep);
      guide->SetGuideStep(kGuideEndStep);
      ShowHints();
      return;
    }
    // Only the level-up button answers while the pointer shows.
    m_pLevelUpButton->setVisible(true);
    m_pLevelUpButton->SetEnabled(true);
    const float s = GetUIScale();
    guide->ShowGuidePointer(kGuideLevelUpStep, m_pLevelUpButton, CCPoint(kGuideWide * s / 5, kGuideHigh * s / 5),
                            kPointDown);
  }
}

// The wait and both delegates are dropped before the base class leaves, since the layer can live
// on under a pushed screen and must not be called from there. onEnter builds the state up again on
// return.
void GameUI_Scene_Store_Weapon::onExit() {
  m_Prices.Stop();
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  GameUI_normalScene::onExit();
  if (m_bShowing) {
    m_bShowing = false;
    g_RecordSwitches.m_bConfirmGunsEffective = --g_nShowing > 0;
  }
}

// Settles a price wait that ended without a notice, then keeps the times of the shown gun current.
// The gun is looked up after the price part, because that part may redraw the screen.
void GameUI_Scene_Store_Weapon::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (m_Prices.IsWaiting() && !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) {
    // Delivered without a word to this screen: another screen's send (then
    // this one asks), or a refusal with its box.
    if (CMSvrInfoMng::GetSharedInstance()->IsReady(kGunClass)) {
      m_Prices.Stop();
      ShowHttpWaiting(0);
      OnPricesReady();
    } else if (m_Prices.WasSent()) {
      OnPricesFailed(nullptr);
    } else {
      RequestPrices();
    }
  }
  const SWebSaveGunInfo* gun = ShownGun();
  if (gun == nullptr) return;
  if (gun->GetExpireRemain() != m_nShownExpiry) ShowTimeLeft(*gun);
  // The countdown stands still while the controls are locked, because the delivery button is then
  // disabled. Unlocking redraws it through SelectCategory.
  if (m_pDeliverButton == nullptr || !m_pDeliverButton->isVisible() || !m_pDeliverButton->isEnabled()) return;
  const int32_t left = gun->GetRemainToEffective();
  if (left <= 0) {
    // Delivered: equip or take off, without leaving.
    SelectCategory(m_nTab);
  } else if (left != m_nShownDelivery) {
    ShowCountdown(*gun);
  }
}
