/*
 * Shows the player's packs as a list, with the items and attributes of the shown pack and a button
 * to equip it or buy it. m_nCurrentPack is the state the parts share: taps, settled scrolls and
 * keys change it, and RefreshPack redraws the item bars and the right panel from a new bag
 * summary. init builds the nodes, but the first fill waits for the end of the transition and for
 * the pack prices. Those prices are awaited through notifications and also checked in the frame
 * step. While the top bar is disabled the item bars are given no pack.
 */
#include "screens/armory/CGameUI_Scene_Armory_Bar.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/ItemQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/armory/GameUI_packEquipBar.h"
#include "screens/armory/GameUI_packWeaponBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr const char* kPackBarClick = "ui_click.ogg";
constexpr float kPackBarFade = 0.5f;
// The equip box and the retry box both report their accepting button as 1, so OnMsgBoxResult has
// to look at the box's tag too.
constexpr int kPackBarOkButton = 1;
constexpr int kPackBarRetryButton = 1;
// Design sizes.
constexpr float kPackListWidth = 185;
constexpr float kPackCellWidth = 180;
constexpr float kPackCellHigh = 80;
// The list starts at 5 and is 185 wide, so it ends at 190 and the item area begins 10 units after
// it.
constexpr float kPackItemsX = 200;
// The strip under the item area; BuildShortcuts centres its buttons in it, at a height of 32 for a
// scale of 1.
constexpr float kPackShortcutsHigh = 64;
constexpr float kPackGap = 6;
const cocos2d::ccColor3B kPackCoinTitle = {95, 200, 0};
const cocos2d::ccColor3B kPackCreditTitle = {255, 255, 100};
const cocos2d::ccColor3B kPackEquippedColour = {0, 255, 0};

// The attribute rows, top to bottom; value -1 for a heading.
struct SPackAttributeRow {
  const char* title;
  // Used both as the index for PackAttributeValue and as the place of the row's label in
  // m_apValues, so the two must keep the same numbering.
  int value;
};
// Thirteen rows: two headings and the values 0 to 10, each used once. BuildAttributePanel divides
// its height by 13, so a change in the number of rows has to be made there as well.
const SPackAttributeRow kPackAttributeRows[] = {
    {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_PRIMARY", -1}, {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_PVE", 0},
    {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_PVP", 1},      {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_SECONDARY", -1},
    {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_PVE", 2},      {"GAME_UI_ARMORY_PROP_LAB_DAMAGE_PVP", 3},
    {"GAME_UI_ARMORY_PROP_LAB_DEF_HEAD", 4},        {"GAME_UI_ARMORY_PROP_LAB_DEF_TRUNK", 5},
    {"GAME_UI_ARMORY_PROP_LAB_DEF_LEG", 6},         {"GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED", 7},
    {"GAME_UI_AMOR_HEAD_AP", 8},                    {"GAME_UI_AMOR_BODY_AP", 9},
    {"GAME_UI_AMOR_LEG_AP", 10},
};

// The eleven values of the rows above.
int32_t PackAttributeValue(const SBagSummary& bag, int index) {
  // 0 and 1 belong to the primary gun and 2 and 3 to the secondary. From 4 on the index is moved
  // down by 4, so value 7, the move speed row, reads shown attribute 3.
  switch (index) {
    case 0: return bag.m_anMasterGunValue[0];
    case 1: return bag.m_anMasterGunValue[1];
    case 2: return bag.m_anSlaveGunValue[0];
    case 3: return bag.m_anSlaveGunValue[1];
    default: return bag.GetShownAttribute(index - 4);
  }
}

CCLabelTTF* PackBarLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor, int z = 4) {
  return AddUILabel(parent, text, at, anchor, z);
}

// Nothing is kept between calls: each one fills a new summary, so a purchase or a change of the
// equipped pack shows up the next time a caller asks.
SBagSummary PackSummary(int packIndex) {
  SBagSummary bag;
  GLI_GetBagInfo(packIndex, &bag);
  return bag;
}

bool PackOwned(int packIndex) { return PackSummary(packIndex).m_nState != SBagSummary::kNotFound; }

// `picture` is a name without its ending; "_0.png" is added for the normal picture and "_1.png"
// for the pressed one. If the button cannot be made, neither its caption nor its key hint is
// added.
GameUI_imgBtn* PackShortcut(CCNode* parent, cocos2d::CCObject* target, const char* picture, const char* caption,
                            cocos2d::extension::SEL_CCControlHandler action, const CCPoint& at, float s, int key) {
  const std::string up = std::string(picture) + "_0.png";
  const std::string down = std::string(picture) + "_1.png";
  GameUI_imgBtn* button = GameUI_imgBtn::create(up.c_str(), down.c_str(), target, action, CCSize(48 * s, 48 * s));
  if (button == nullptr) return nullptr;
  button->setPosition(at);
  parent->addChild(button, 4);
  // The caption begins 28 units right of the button's centre, which is half of its 48 plus a space
  // of 4.
  PackBarLabel(parent, GetUITextByKey(caption), CCPoint(at.x + 28 * s, at.y), CCPoint(0, 0.5f));
  AddGamepadKeyHint(key, parent, CCPoint(at.x - 24 * s, at.y + 24 * s), s);
  return button;
}

// Null while the shared player bar has not been created; callers then skip their update.
GameUI_playerBar* PackPlayerBar() {
  return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr;
}

}  // namespace

// A layer that cannot be made still gives a scene, an empty one; null means the scene itself
// failed.
cocos2d::CCScene* CGameUI_Scene_Armory_Bar::scene() {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Armory_Bar* layer = create()) scene->addChild(layer, 0, kNodeTag);
  return scene;
}

CGameUI_Scene_Armory_Bar* CGameUI_Scene_Armory_Bar::create() {
  auto* layer = new CGameUI_Scene_Armory_Bar();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// The live count goes up here and down in the destructor, so a layer that create() deletes after a
// failed init is counted out again as well.
CGameUI_Scene_Armory_Bar::CGameUI_Scene_Armory_Bar() : m_Prices(this) { AddLiveLayer(kScreenArmoryBar); }

CGameUI_Scene_Armory_Bar::~CGameUI_Scene_Armory_Bar() {
  // The buyer and the picker keep plain pointers to this screen.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
  RemoveLiveLayer(kScreenArmoryBar);
}

bool CGameUI_Scene_Armory_Bar::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  setTag(kNodeTag);
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  BuildPicker(root, s);
  BuildItemArea(root, s);
  // The attribute panel and the buy group cover the same panel, and their buttons sit at the same
  // height. That works because RefreshPack shows at most one of the two groups.
  CCNode* panel = GetRightPanel() != nullptr ? static_cast<CCNode*>(GetRightPanel()) : root;
  BuildAttributePanel(panel, s);
  BuildBuyGroup(panel, s);
  BuildShortcuts(root, s);
  return true;
}

void CGameUI_Scene_Armory_Bar::BuildPicker(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  // The 30 units taken off the height are the strip below the list, where the key hint sits at 15.
  const CCSize view(kPackListWidth * s, std::max(size.height - 30 * s, 1.0f));
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Armory_Bar::BuildPackCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Armory_Bar::OnPackSelected);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Armory_Bar::OnPackTapped);
  m_pPicker = GameUI_picker::create(false, view, CCSize(kPackCellWidth * s, kPackCellHigh * s), 1, 0, 0, 0, false,
                                    GameUI_picker::kMenuListPriority, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(5 * s, 30 * s));
    root->addChild(m_pPicker, 2);
  }
  AddGamepadKeyHint(9002, root, CCPoint(5 * s, 15 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_TROPHY");
}

void CGameUI_Scene_Armory_Bar::BuildItemArea(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const float gap = kPackGap * s;
  // What is left to the right of the list and above the shortcut strip, less one gap: at a scale
  // of 1 a layer of 800 by 480 gives 594 by 416.
  const CCSize area(std::max(size.width - kPackItemsX * s - gap, 1.0f),
                    std::max(size.height - kPackShortcutsHigh * s, 1.0f));
  m_pItemArea = cocos2d::CCLayer::create();
  m_pItemArea->setContentSize(area);
  m_pItemArea->setPosition(CCPoint(kPackItemsX * s, kPackShortcutsHigh * s));
  root->addChild(m_pItemArea, 3);
  PlaceUIPicture(m_pItemArea, "bg", kItemAreaPicture, area, CCPoint(0, 0), CCPoint(0, 0), 0);

  // The veil lies at 4, over the armour layer at 1 and the weapon layer at 2. Its text is its own
  // child, so the two appear and vanish together.
  m_pVeil = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, kVeilOpacity), area.width, area.height);
  if (m_pVeil != nullptr) {
    m_pItemArea->addChild(m_pVeil, 4);
    PackBarLabel(m_pVeil, GetUITextByKey("GAME_UI_ARMORY_REPLY_BUY_PACK"), CCPoint(area.width / 2, area.height / 2),
                 CCPoint(0.5f, 0.5f), 5);
    m_pVeil->setVisible(false);
  }
  // Armour squares down the left, the two guns beside them; the backing
  // shows in the gaps.
  const float side = std::max((area.height - gap * (kArmorBars + 1)) / kArmorBars, 1.0f);
  m_pArmorLayer = cocos2d::CCLayer::create();
  m_pItemArea->addChild(m_pArmorLayer, 1);
  // A bar that cannot be made leaves a null at its place in the array. The array index stays the
  // slot number, so the loops elsewhere test each entry instead of counting on a full array.
  for (int slot = 0; slot < kArmorBars; ++slot) {
    m_apArmorBars[slot] = GameUI_packEquipBar::create(CCSize(side, side), slot);
    if (m_apArmorBars[slot] == nullptr) continue;
    m_apArmorBars[slot]->setPosition(CCPoint(gap, area.height - (gap + side) * static_cast<float>(slot + 1)));
    m_pArmorLayer->addChild(m_apArmorBars[slot], 1);
  }
  const float gunX = gap * 2 + side;
  // Three gaps frame the two guns, above, between and below: an area 416 high with gaps of 6
  // leaves (416 - 18) / 2 = 199 for each. The floors of 1 keep the size positive on a very small
  // layer.
  const CCSize gun(std::max(area.width - gunX - gap, 1.0f), std::max((area.height - gap * 3) / kWeaponBars, 1.0f));
  m_pWeaponLayer = cocos2d::CCLayer::create();
  m_pItemArea->addChild(m_pWeaponLayer, 2);
  for (int slot = 0; slot < kWeaponBars; ++slot) {
    m_apWeaponBars[slot] = GameUI_packWeaponBar::create(gun, slot);
    if (m_apWeaponBars[slot] == nullptr) continue;
    // For slot 0 this is one gap and one bar height below the area's top; each further slot goes
    // down by the same amount.
    m_apWeaponBars[slot]->setPosition(CCPoint(gunX, area.height - (gap + gun.height) * static_cast<float>(slot + 1)));
    // The primary bar over the secondary.
    m_pWeaponLayer->addChild(m_apWeaponBars[slot], kWeaponBars - slot);
  }
}

void CGameUI_Scene_Armory_Bar::BuildAttributePanel(CCNode* panel, float s) {
  const CCSize size = panel->getContentSize();
  m_pAttributePanel = cocos2d::CCLayer::create();
  m_pAttributePanel->setContentSize(size);
  panel->addChild(m_pAttributePanel, 4);
  const float left = 10 * s;
  const float right = size.width - 10 * s;
  // The rows move closer together on a low panel so that they stay above the button. With 90 units
  // kept back, a panel 350 high gives (350 - 90) / 13 = 20 in place of 22 at a scale of 1.
  const float step = std::min(22 * s, std::max((size.height - 90 * s) / 13, 1.0f));
  float y = size.height - 14 * s;
  for (const SPackAttributeRow& row : kPackAttributeRows) {
    PackBarLabel(m_pAttributePanel, GetUITextByKey(row.title), CCPoint(left + (row.value < 0 ? 0 : 10 * s), y),
                 CCPoint(0, 0.5f));
    // Headings get no value label. The 99 is overwritten by RefreshPack before the panel is first
    // shown.
    if (row.value >= 0) m_apValues[row.value] = PackBarLabel(m_pAttributePanel, "99", CCPoint(right, y), CCPoint(1, 0.5f));
    y -= step;
  }
  const CCSize button(std::min(180 * s, size.width - 20 * s), 56 * s);
  const CCPoint at(size.width / 2, 40 * s);
  m_pEquipPackButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_ARMORY_BTN_EQUIP_PACK").c_str(),
                                                "GameUI_components_primaryBtn_0.png",
                                                "GameUI_components_primaryBtn_1.png", this,
                                                cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnEquipPack), button);
  if (m_pEquipPackButton != nullptr) {
    m_pEquipPackButton->setPosition(at);
    m_pAttributePanel->addChild(m_pEquipPackButton, 4);
    AddGamepadKeyHint(9060, m_pEquipPackButton, CCPoint(button.width, button.height / 2), s);
  }
  // Put at the button's own place, since the two serve opposite states: the label shows for the
  // equipped pack and the button is active for the other owned ones.
  m_pPackEquippedLabel = PackBarLabel(m_pAttributePanel, GetUITextByKey("GAME_UI_ARMORY_LAB_PACK_EQUIPED"), at,
                                      CCPoint(0.5f, 0.5f));
  if (m_pPackEquippedLabel != nullptr) m_pPackEquippedLabel->setColor(kPackEquippedColour);
  m_pAttributePanel->setVisible(false);
}

void CGameUI_Scene_Armory_Bar::BuildBuyGroup(CCNode* panel, float s) {
  const CCSize size = panel->getContentSize();
  m_pBuyGroup = cocos2d::CCLayer::create();
  m_pBuyGroup->setContentSize(size);
  panel->addChild(m_pBuyGroup, 5);
  const CCSize button(std::min(140 * s, size.width - 60 * s), 56 * s);
  // Moved 15 units right of the middle to leave room for the currency icon. At a scale of 1 in a
  // panel 300 wide the button is centred at 165 and starts at 95, and the icon takes 61 to 91.
  const CCPoint at(size.width / 2 + 15 * s, 40 * s);
  m_pBuyButton = GameUI_customBtn::create("99999", "GameUI_components_primaryBtn_0.png",
                                          "GameUI_components_primaryBtn_1.png", this,
                                          cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnBuyPack), button);
  if (m_pBuyButton != nullptr) {
    m_pBuyButton->setPosition(at);
    for (int state : {cocos2d::extension::CCControlStateNormal, cocos2d::extension::CCControlStateHighlighted}) {
      m_pBuyButton->setTitleColorForState(kPackCoinTitle, state);
    }
    m_pBuyGroup->addChild(m_pBuyButton, 4);
    // The equip button carries the same key; OnKeyDown decides between them by which one is
    // usable.
    AddGamepadKeyHint(9060, m_pBuyButton, CCPoint(button.width, button.height / 2), s);
  }
  m_pCurrencyIcon = PlaceUIPicture(m_pBuyGroup, "icon", "GameUI_icon_coin.png", CCSize(30 * s, 30 * s),
                                   CCPoint(1, 0.5f), CCPoint(at.x - button.width / 2 - 4 * s, at.y), 4);
  PackBarLabel(m_pBuyGroup, GetUITextByKey("GAME_UI_ITEM_LAB_BUY"), CCPoint(size.width / 2, at.y + 44 * s),
               CCPoint(0.5f, 0.5f));
  m_pBuyGroup->setVisible(false);
}

void CGameUI_Scene_Armory_Bar::BuildShortcuts(CCNode* root, float s) {
  const float y = kPackShortcutsHigh * s / 2;
  // x moves on only past buttons that are built, so the equip shortcuts begin at the left when the
  // level-up pair is left out. With all four, a scale of 1 puts them at 230, 380, 530 and 680.
  float x = kPackItemsX * s + 30 * s;
  const float step = 150 * s;
  // The level-up shortcuts are left out during a battle. Their members are then not set here, and
  // OnKeyDown tests the button before it acts.
  if (IsArmoryAddLevelOpen() && !IsInBattle()) {
    m_pWeaponAddLvlButton = PackShortcut(root, this, "GameUI_components_weapon_AddLvl",
                                         "GAME_UI_GLOBAL_LAB_WEAPON_ADD_LVL",
                                         cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnWeaponAddLvl),
                                         CCPoint(x, y), s, 9021);
    x += step;
    m_pArmorAddLvlButton = PackShortcut(root, this, "GameUI_components_armor_AddLvl",
                                        "GAME_UI_GLOBAL_LAB_ARMOR_ADD_LVL",
                                        cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnArmorAddLvl), CCPoint(x, y),
                                        s, 9020);
    x += step;
  }
  // The gamepad is looked at once, while the screen is built; connecting one later does not add
  // these two buttons to it.
  if (IsGamepadConnected() != 1) return;
  m_pArmorStoreButton = PackShortcut(root, this, "GameUI_components_armor_equip", "GAME_UI_GLOBAL_EQUIP_ARMOR",
                                     cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnEquipArmor), CCPoint(x, y), s,
                                     9010);
  x += step;
  m_pWeaponStoreButton = PackShortcut(root, this, "GameUI_components_weapon_equip", "GAME_UI_GLOBAL_EQUIP_WEAPON",
                                      cccontrol_selector(CGameUI_Scene_Armory_Bar::OnBtnEquipWeapon), CCPoint(x, y),
                                      s, 9011);
}

// The screen is held still during the transition: disabling the top bar also takes the pack out of
// the item bars and stops touches on the list.
void CGameUI_Scene_Armory_Bar::onEnter() {
  GameUI_normalScene::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_armory", nullptr);
  ShowNode(m_pVeil, false);
  SetTopBarEnabled(false);
}

void CGameUI_Scene_Armory_Bar::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  // LoadPacks goes first so that, with the prices at hand, the current pack is known when
  // SetTopBarEnabled fills the item bars from it.
  LoadPacks();
  SetTopBarEnabled(true);
  ShowFirstVisitHint();
}

// The price wait ends and the buyer loses its pointer before the base class exits. A return to
// this screen goes through onEnterTransitionDidFinish and so starts the loading again if the
// prices are still missing.
void CGameUI_Scene_Armory_Bar::onExit() {
  m_Prices.Stop();
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_normalScene::onExit();
}

// Prices already held fill the packs at once, without a request. Otherwise the waiting display
// goes up, and the accepted reply, the failure and the frame step each take it down when they end
// the wait.
void CGameUI_Scene_Armory_Bar::LoadPacks() {
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kPackClass)) {
    ReloadPacks();
    return;
  }
  ShowHttpWaiting(1);
  // Begin comes before the request, because a send that fails at once calls
  // OnMerchandiseSvrInfoFailed, which does nothing unless the wait is already on.
  m_Prices.Begin(callfuncO_selector(CGameUI_Scene_Armory_Bar::OnMerchandiseSvrInfo),
                 callfuncO_selector(CGameUI_Scene_Armory_Bar::OnMerchandiseSvrInfoFailed));
  RequestPrices();
}

void CGameUI_Scene_Armory_Bar::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame step asks
  // again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  if (!m_Prices.Send({kPackClass})) OnMerchandiseSvrInfoFailed(nullptr);
}

void CGameUI_Scene_Armory_Bar::OnMerchandiseSvrInfo(cocos2d::CCObject*) {
  // When TakeReply declines, the wait and its display stay as they are and the frame step goes on
  // watching.
  if (!m_Prices.TakeReply()) return;
  ReloadPacks();
  ShowHttpWaiting(0);
  ShowFirstVisitHint();
}

void CGameUI_Scene_Armory_Bar::OnMerchandiseSvrInfoFailed(cocos2d::CCObject*) {
  // The first failure stops the wait, so a second report of it, by notification or from the frame
  // step, returns here and puts up no second box.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  ShowHttpWaiting(0);
  GameLog("Warning: CGameUI_Scene_Armory_Bar: the pack price list could not be had");
  CGameUI_messagebox::MessageBox(this, kPricesRetryBoxTag, this, "",
                                 GetUITextByKey("GAME_UI_ARMORY_PACK_PRICES_FAILED").c_str(), 3, true, nullptr, 0, 1,
                                 GetUITextByKey("GAME_UI_ARMORY_PACK_PRICES_CLOSE").c_str(),
                                 GetUITextByKey("GAME_UI_ARMORY_PACK_PRICES_RETRY").c_str());
}

void CGameUI_Scene_Armory_Bar::ShowFirstVisitHint() {
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_ArmoryBar, "UI1stHint_ArmoryBar", this);
}

void CGameUI_Scene_Armory_Bar::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  // Goes on only while this screen waits and no request is under way. Then there are three cases:
  // the prices are there and fill the packs, this screen's own send ended without them and counts
  // as failed, or it has not sent yet and now asks.
  if (!m_Prices.IsWaiting() || CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // Delivered without a word to this screen: another screen's send (then
  // this one asks), or a refusal with its box.
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kPackClass)) {
    // The wait is stopped before the packs are filled, so the next frame returns at the test above
    // instead of filling them again.
    m_Prices.Stop();
    ShowHttpWaiting(0);
    ReloadPacks();
    ShowFirstVisitHint();
  } else if (m_Prices.WasSent()) {
    OnMerchandiseSvrInfoFailed(nullptr);
  } else {
    RequestPrices();
  }
}

void CGameUI_Scene_Armory_Bar::ReloadPacks() {
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(GLI_GetBagCount());
  // -1 means that no pack has been picked yet. The equipped one is looked up in that case alone,
  // so a reload after a purchase stays on the pack that was shown. If no pack is equipped the
  // index stays -1, for which RefreshPack makes no offer.
  if (m_nCurrentPack == -1) {
    for (int pack = 0; pack < GLI_GetBagCount(); ++pack) {
      if (PackSummary(pack).m_nState == SBagSummary::kCurrentBag) {
        m_nCurrentPack = pack;
        break;
      }
    }
  }
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(m_nCurrentPack, false);
  RefreshPack();
}

// Hands the shown pack to the item bars, or -1 as both pack and item when disabled.
void CGameUI_Scene_Armory_Bar::SetBarsToPack(bool enabled) {
  const SBagSummary bag = PackSummary(m_nCurrentPack);
  for (int slot = 0; slot < kArmorBars; ++slot) {
    if (m_apArmorBars[slot] == nullptr) continue;
    // The summary lists the guns first and the armour after them, so with two guns armour slot 0
    // reads entry 2.
    m_apArmorBars[slot]->SetItem(enabled ? m_nCurrentPack : -1,
                                 enabled ? bag.m_anUserItemId[kWeaponBars + slot] : -1);
  }
  for (int slot = 0; slot < kWeaponBars; ++slot) {
    if (m_apWeaponBars[slot] != nullptr) {
      m_apWeaponBars[slot]->SetItem(enabled ? m_nCurrentPack : -1, enabled ? bag.m_anUserItemId[slot] : -1);
    }
  }
}

void CGameUI_Scene_Armory_Bar::RefreshPack() {
  const SBagSummary bag = PackSummary(m_nCurrentPack);
  // With the top bar disabled the bars are left without a pack; SetTopBarEnabled(true) fills them
  // from m_nCurrentPack later, so a change made meanwhile is not lost.
  if (IsTopBarEnabled()) SetBarsToPack(true);
  if (bag.m_nState != SBagSummary::kNotFound) {
    for (int i = 0; i < kValueLabels; ++i) {
      if (m_apValues[i] != nullptr) m_apValues[i]->setString(std::to_string(PackAttributeValue(bag, i)).c_str());
    }
    ShowNode(m_pVeil, false);
    ShowNode(m_pBuyGroup, false);
    // Hiding the group does not change the button's own state, and key 9060 asks the buy button
    // before the equip button, so it is made inactive too.
    if (m_pBuyButton != nullptr) m_pBuyButton->SetActive(false);
    ShowNode(m_pAttributePanel, true);
    const bool current = bag.m_nState == SBagSummary::kCurrentBag;
    if (m_pEquipPackButton != nullptr) m_pEquipPackButton->SetActive(!current);
    ShowNode(m_pPackEquippedLabel, current);
    return;
  }
  // From here on the pack is not owned. Both buttons are shut first, and ShowOffer opens the
  // buying side again once it has a price.
  ShowNode(m_pVeil, true);
  ShowNode(m_pAttributePanel, false);
  if (m_pEquipPackButton != nullptr) m_pEquipPackButton->SetActive(false);
  ShowNode(m_pBuyGroup, false);
  if (m_pBuyButton != nullptr) m_pBuyButton->SetActive(false);
  // Packs are sold in order: only the first one I lack.
  if (m_nCurrentPack < 0 || (m_nCurrentPack >= 1 && !PackOwned(m_nCurrentPack - 1))) return;
  // With packs 0 and 1 owned, pack 2 gets here because pack 1 is owned, while pack 3 has already
  // returned above with the veil alone.
  ShowOffer(bag.m_nBagMerchandiseId);
}

void CGameUI_Scene_Armory_Bar::ShowOffer(int32_t merchandiseId) {
  // Without a price of its own the pack offers nothing: never the price of
  // a pack shown before.
  m_PackOffer = SMSvrInfo();
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  // The id and the list's readiness are tested before GetMerchInfo is asked to fill m_PackOffer.
  // On the early return the buy group stays hidden, as RefreshPack left it.
  if (merchandiseId < 1 || !prices->IsReady(kPackClass) ||
      prices->GetMerchInfo(&m_PackOffer, kPackClass, merchandiseId) != 1) {
    GameLog("Warning: CGameUI_Scene_Armory_Bar: no price for the pack merchandise %d", merchandiseId);
    return;
  }
  // The pay type decides the price, the title colour and the icon together, so that a number is
  // not shown with the other currency's sign.
  const bool credits = m_PackOffer.m_nPayType == SMSvrInfo::kPayCredits;
  const int32_t price = credits ? m_PackOffer.GetPointPrice() : m_PackOffer.GetGoldPrice();
  if (m_pBuyButton != nullptr) {
    cocos2d::CCString* title = cocos2d::CCString::create(std::to_string(price));
    // Both states are set; a title left as it was for the highlighted state would show the earlier
    // pack's price while the button is pressed.
    for (int state : {cocos2d::extension::CCControlStateNormal, cocos2d::extension::CCControlStateHighlighted}) {
      m_pBuyButton->setTitleForState(title, state);
      m_pBuyButton->setTitleColorForState(credits ? kPackCreditTitle : kPackCoinTitle, state);
    }
  }
  if (m_pCurrencyIcon != nullptr) {
    SwapUIPicture(m_pCurrencyIcon, "icon", credits ? "GameUI_icon_credit.png" : "GameUI_icon_coin.png");
  }
  ShowNode(m_pBuyGroup, true);
  if (m_pBuyButton != nullptr) m_pBuyButton->SetActive(true);
}

void CGameUI_Scene_Armory_Bar::BuildPackCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                             int packIndex) {
  if (cell == nullptr) return;
  // Cells come back from the table with the picture of the pack they last showed.
  cell->removeAllChildrenWithCleanup(true);
  const SBagSummary bag = PackSummary(packIndex);
  std::string picture;
  if (bag.m_nState != SBagSummary::kNotFound) {
    // The state becomes part of the file name, so a state of 1 asks for GameUI_icon_package_1.png;
    // each state of an owned pack needs such a picture.
    picture = "GameUI_icon_package_" + std::to_string(bag.m_nState) + ".png";
  } else {
    SMSvrInfo offer;
    CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
    // Reads into a local offer and leaves m_PackOffer alone, because a cell may be built for a
    // pack other than the shown one, whose offer the buy button would use. Without a price the
    // pack gets the same picture as one sold for coins.
    const bool forCredits = prices->IsReady(kPackClass) &&
                            prices->GetMerchInfo(&offer, kPackClass, bag.m_nBagMerchandiseId) == 1 &&
                            offer.m_nPayType == SMSvrInfo::kPayCredits;
    picture = forCredits ? "GameUI_icon_package_00.png" : "GameUI_icon_package_0.png";
  }
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  PlaceUIPicture(cell, "icon", picture.c_str(), size, CCPoint(0.5f, 0.5f), CCPoint(size.width / 2, size.height / 2),
                 1);
}

// The pack is set and drawn at once, without waiting for the scroll to end. While an animated
// scroll runs, OnPackSelected ignores the stops it hears, so the pack chosen here stands. The
// index is not checked; callers pass a cell's index or a clamped one.
void CGameUI_Scene_Armory_Bar::ShowPack(int packIndex, bool animated) {
  m_nCurrentPack = packIndex;
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(packIndex, animated);
  RefreshPack();
}

void CGameUI_Scene_Armory_Bar::OnPackSelected(int packIndex) {
  // A stop heard while a scroll of this screen still moves the list is the
  // place it left, not the pack it goes to.
  cocos2d::extension::CCTableView* table = m_pPicker != nullptr ? m_pPicker->GetTableView() : nullptr;
  // An animated scroll shows itself as a running action on the table's container. With no table or
  // container to ask, the stop is taken as it is.
  if (table != nullptr && table->getContainer() != nullptr && table->getContainer()->numberOfRunningActions() > 0) {
    return;
  }
  m_nCurrentPack = packIndex;
  RefreshPack();
}

void CGameUI_Scene_Armory_Bar::OnPackTapped(int packIndex) {
  // The picker tells no stop after a scroll of its own: the tap shows it.
  ShowPack(packIndex, true);
}

// Shared by the button, key 9060 and the equip box. The refresh reads the bag's new state, which
// is how the equip button gives way to the equipped label.
void CGameUI_Scene_Armory_Bar::EquipShownPack() {
  GLI_SetCurrentBag(m_nCurrentPack);
  RefreshPack();
}

void CGameUI_Scene_Armory_Bar::OnBtnEquipPack(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  EquipShownPack();
}

void CGameUI_Scene_Armory_Bar::OnBtnBuyPack(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  SVIPDesc vip;
  // No row of my level: no privilege either.
  if (FillVIPDesc(RecordTables(), mine->m_Role.m_nVIPLevel, &vip) != kTableOk || !vip.CanBuyPacks()) {
    CGameUI_messagebox::MessageBox(this, kNoVipBoxTag, this, GetUITextByKey("GAME_UI_ARMORY_PACK_NO_VIP_TITLE").c_str(),
                                   GetUITextByKey("GAME_UI_ARMORY_PACK_NO_VIP_MSG").c_str(), 2);
    return;
  }
  // The offer is the one ShowOffer stored last, so what is bought is what the button shows.
  // Passing `this` as delegate is the reason onExit and the destructor tell the buyer to forget
  // this screen.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->TryBuyMerchandise(this, &m_PackOffer, 1, this, 0, 1, -1);
}

// The reload keeps m_nCurrentPack, so a pack that is owned by now is redrawn in place with its
// equip button, which AskEquipNow looks for afterwards.
void CGameUI_Scene_Armory_Bar::OnBuyDone(int, const SMSvrInfo*, int, int, int) {
  if (GameUI_playerBar* bar = PackPlayerBar()) bar->RefreshPlayerInfo();
  ReloadPacks();
}

void CGameUI_Scene_Armory_Bar::OnBuyToastClosed(int, const SMSvrInfo*, int, int, int) { AskEquipNow(); }

void CGameUI_Scene_Armory_Bar::AskEquipNow() {
  // A hidden equip button means there is nothing to equip, for instance because the shown pack is
  // already the current one, so no question is asked.
  if (m_pEquipPackButton == nullptr || !m_pEquipPackButton->isVisible()) return;
  CGameUI_messagebox::MessageBox(this, kEquipNowBoxTag, this, GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GAME_UI_ARMORY_MSG_EQUIP_NOW").c_str(), 2);
}

void CGameUI_Scene_Armory_Bar::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (tag == kEquipNowBoxTag && button == kPackBarOkButton) {
    EquipShownPack();
  } else if (tag == kPricesRetryBoxTag && button == kPackBarRetryButton) {
    // The retry runs the whole loading again, so prices that have arrived in the meantime are used
    // without another request.
    LoadPacks();
  }
}

void CGameUI_Scene_Armory_Bar::OnBtnWeaponAddLvl(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  PushScreen(kScreenAddLvlWeapon, SScreenArgs(), kPackBarFade);
}

void CGameUI_Scene_Armory_Bar::OnBtnArmorAddLvl(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  PushScreen(kScreenAddLvlArmor, SScreenArgs(), kPackBarFade);
}

// Works through the primary gun's bar as if its change button had been pressed, and does nothing
// when that button is not usable.
void CGameUI_Scene_Armory_Bar::OnBtnEquipWeapon(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  GameUI_packWeaponBar* bar = m_apWeaponBars[GameUI_packWeaponBar::kPrimary];
  if (bar != nullptr && IsControlUsable(bar->GetChangeButton())) bar->OnBtnChange();
}

// Does the same for the vest's bar and its open button.
void CGameUI_Scene_Armory_Bar::OnBtnEquipArmor(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  GameUI_packEquipBar* bar = m_apArmorBars[GameUI_packEquipBar::kVest];
  if (bar != nullptr && IsControlUsable(bar->GetOpenButton())) bar->OnOpenStore();
}

bool CGameUI_Scene_Armory_Bar::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // Set for the four shortcut keys alone, so a null action after the switch means that the key
  // goes to the base class.
  void (CGameUI_Scene_Armory_Bar::*action)(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) = nullptr;
  GameUI_imgBtn* button = nullptr;
  switch (code) {
    case 9002:
    case 9006: {
      // The picker's cells include spacers before and after the packs, which must not be stepped
      // onto: 9 cells with 2 leading and 2 trailing spacers hold 5 packs.
      const int cells = m_pPicker != nullptr ? m_pPicker->GetTotalCells() - m_pPicker->GetLeadingSpacers() -
                                                   m_pPicker->GetTrailingSpacers()
                                             : 0;
      // Fewer than two packs leave nowhere to step; the action is still null, so the base class
      // gets the key.
      if (cells < 2) break;
      // Stops at the ends and does not wrap: with 5 packs, 9006 on pack 4 stays on 4. From -1,
      // when no pack is current, either key leads to pack 0.
      const int next = std::clamp(m_nCurrentPack + (code == 9002 ? -1 : 1), 0, cells - 1);
      ShowPack(next, true);
      PlayUISound(kPackBarClick);
      return true;
    }
    case 9010:
      action = &CGameUI_Scene_Armory_Bar::OnBtnEquipArmor;
      button = m_pArmorStoreButton;
      break;
    case 9011:
      action = &CGameUI_Scene_Armory_Bar::OnBtnEquipWeapon;
      button = m_pWeaponStoreButton;
      break;
    case 9020:
      action = &CGameUI_Scene_Armory_Bar::OnBtnArmorAddLvl;
      button = m_pArmorAddLvlButton;
      break;
    case 9021:
      action = &CGameUI_Scene_Armory_Bar::OnBtnWeaponAddLvl;
      button = m_pWeaponAddLvlButton;
      break;
    case 9060:
      PlayUISound(kPackBarClick);
      // Buying is asked before equipping. RefreshPack makes the buy button inactive for an owned
      // pack and the equip button inactive for one not owned, so the order does not hide a usable
      // button.
      if (IsControlUsable(m_pBuyButton)) {
        OnBtnBuyPack();
        return true;
      }
      if (IsControlUsable(m_pEquipPackButton)) {
        EquipShownPack();
        return true;
      }
      return GameUI_normalScene::OnKeyDown(event);
    default:
      break;
  }
  if (action == nullptr) return GameUI_normalScene::OnKeyDown(event);
  // These keys are taken even without their button.
  PlayUISound(kPackBarClick);
  // The handlers read neither the sender nor the event, so a null and a 0 will do.
  if (IsControlUsable(button)) (this->*action)(nullptr, 0);
  return true;
}

// The player bar, the item bars and the list's touch all follow the top bar's state. The base
// class is told first, because RefreshPack asks it through IsTopBarEnabled whether the bars may be
// filled.
void CGameUI_Scene_Armory_Bar::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar* bar = PackPlayerBar()) bar->SetEnabled(enabled);
  SetBarsToPack(enabled);
  if (m_pPicker != nullptr) m_pPicker->setTouchEnabled(enabled);
}

// The base class handles the step first, so whatever it does to the top bar, the screen ends up
// enabled, with the shown pack back in the item bars.
void CGameUI_Scene_Armory_Bar::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  SetTopBarEnabled(true);
}
