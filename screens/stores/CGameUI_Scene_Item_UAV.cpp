/*
 * Draws the shop page for support units: a picker of kinds, the chosen kind's licence with its
 * upgrade, and the production of units under that licence. Once the transition has finished, the
 * page makes sure both price lists are loaded; RefreshUI then gathers the player's record, the
 * tables and the prices into m_aKinds, and ShowSelectedKind paints the panels from it.
 * UpdateTimers runs each frame and reads the record again for the upgrade countdown, the unit
 * count and the build queue. Purchases go out through the shared buyer or the unit request and
 * come back as callbacks that repaint the page. The panels are built only when online, so a null
 * m_pList marks a page without content.
 */
#include "screens/stores/CGameUI_Scene_Item_UAV.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "ai/monster/MonsterDescReaders.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_control.h"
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

namespace {

constexpr float kUAVShopFade = 0.5f;
constexpr float kUAVToastSeconds = 4.0f;
constexpr const char* kUAVErrorSound = "ui_error.ogg";
// "vip.txt": the automatic buying of support units.
constexpr int kUAVAutoBuyColumn = 17;
// Indexed by attribute row. The order must match the values array in ShowAttributes (level,
// defence, attack, hit points, lifetime, delivery time), or a number appears under the wrong
// caption.
const char* const kUAVAttributeKeys[CGameUI_Scene_Item_UAV::kAttributes] = {
    "GAME_UI_UAV_LAB_LICENCE_LV", "GAME_UI_UAV_LAB_DEF",       "GAME_UI_UAV_LAB_ACK",
    "GAME_UI_UAV_LAB_HP",         "GAME_UI_UAV_LAB_LIFECYCLE", "GAME_UI_UAV_LAB_PRODUCTCYCLE"};

// Indexed by kind, the same index that m_nSelection, m_aKinds and the picker cells use.
const char* const kUAVNameKeys[CGameUI_Scene_Item_UAV::kKinds] = {"GAME_UI_UAV_NAME_0", "GAME_UI_UAV_NAME_1",
                                                                  "GAME_UI_UAV_NAME_2", "GAME_UI_UAV_NAME_3"};

// The record is fetched anew at each use instead of being kept in a member, and each caller tests
// it for null before reading it.
SWebSavePlayerData* UAVShopRecord() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }

// Makes a label and hands it to the parent, which owns it from then on; the returned pointer is a
// plain reference for later text changes. Null comes back without a parent or when the label
// cannot be made, so callers must be ready for it.
CCLabelTTF* AddUAVLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor, int font = 0,
                        float width = 0) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  // A height of 0 fixes the width alone, so long text wraps and grows downwards. A width of 0 or
  // less leaves the label on one line.
  if (width > 0) label->setDimensions(CCSize(width, 0));
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 3);
  return label;
}

// Labels stay null when their panel was not built, so the check here spares each caller its own.
void SetUAVText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// The key icon pulses while a controller can press it.
void PulseWhenGamepad(CCNode* icon) {
  if (icon != nullptr && IsGamepadConnected() == 1) icon->runAction(PulseActionLarge());
}

// The position given is the bar's middle: the upgrade bar is 220 wide and is placed at x + 110,
// which puts its left edge at x.
GameUI_progress* AddUAVBar(CCNode* parent, const char* back, const char* front, const CCSize& size, const CCPoint& at) {
  GameUI_progress* bar =
      GameUI_progress::create(CreateUIPicture("components", back), CreateUIPicture("components", front), size);
  if (bar == nullptr || parent == nullptr) return bar;
  bar->setPosition(at);
  parent->addChild(bar, 3);
  return bar;
}

// A price label with its currency picture on its left.
CCLabelTTF* AddUAVPrice(CCNode* parent, const char* icon, const CCPoint& at, float s) {
  // The point passed in is the seam between the two: the picture's right edge sits on it and the
  // number starts 2 units to its right. The number can therefore grow without running into the
  // picture. The returned label starts at "0" and is filled in by the refresh methods.
  PlaceUIPicture(parent, "icon", icon, CCSize(22 * s, 22 * s), CCPoint(1, 0.5f), at, 4);
  return AddUAVLabel(parent, "0", CCPoint(at.x + 2 * s, at.y), CCPoint(0, 0.5f), 1);
}

// Refreshes the shared bar after a purchase, when the balances may have changed. A bar that has
// not been created is left alone.
void RefreshUAVPlayerBar() {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
}

}  // namespace

// Returns null if no scene can be made, and an empty scene if the layer's init fails. On success
// the layer sits in the scene under kNodeTag with its page built.
cocos2d::CCScene* CGameUI_Scene_Item_UAV::scene(int context, int wantedKind) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  auto* layer = new CGameUI_Scene_Item_UAV();
  if (!layer->init()) {
    // The layer has not been autoreleased yet at this point, so nothing else would free it.
    delete layer;
    return scene;
  }
  // Gives up the creation reference to the autorelease pool; addChild below takes the scene's own
  // reference, which keeps the layer alive. The context and the wanted kind must be stored before
  // BuildShopPage, which reads both.
  layer->autorelease();
  layer->m_nContext = context;
  layer->m_nWantedKind = wantedKind;
  scene->addChild(layer, 0, kNodeTag);
  layer->BuildShopPage();
  return scene;
}

// The flag does two jobs: it is a switch of the record system, and it tells whether this page is
// on stage. onEnter sets it and onExit clears it.
bool CGameUI_Scene_Item_UAV::IsUAVShopOnScreen() { return g_RecordSwitches.m_bConfirmLicencesEffective; }

CGameUI_Scene_Item_UAV::CGameUI_Scene_Item_UAV() { setTag(kNodeTag); }

CGameUI_Scene_Item_UAV::~CGameUI_Scene_Item_UAV() {
  // The shared buyer may hold this page as its delegate, and the pointer must be dropped before
  // the page is gone. onExit does the same; repeating it here also covers a layer destroyed
  // without ever having been entered, as when scene() deletes one whose init failed.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

bool CGameUI_Scene_Item_UAV::init() {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_item_shop", "UAV");
  return BuildScene(kFullFrame, false, false);
}

// Decides once whether the page has content. Both the context -1 and a reachable network are
// needed; otherwise neither panel is built, m_pList stays null, and the later refresh steps return
// early. The key hint at the bottom does not depend on this.
bool CGameUI_Scene_Item_UAV::BuildShopPage() {
  m_nSelection = m_nWantedKind;
  m_bOnline = m_nContext == -1 && IsNetworkReachable();
  const float s = GetUIScale();
  if (m_bOnline) BuildDetailPanel(s);
  if (cocos2d::CCLayer* bottom = GetBottomLayer()) {
    m_pGamepadHint = AddGamepadKeyHint(9002, bottom, CCPoint(8 * s, bottom->getContentSize().height / 2), s,
                                   "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_UAV");
  }
  if (m_bOnline) BuildProduction(s);
  return true;
}

// Lays out the picker on the left and the detail beside it, with all distances multiplied by the
// UI scale. At scale 1 the picker is 180 wide, so the detail starts at x = 196 and the column
// right of the picture at 356. Texts start empty and are written by ShowSelectedKind.
void CGameUI_Scene_Item_UAV::BuildDetailPanel(float s) {
  cocos2d::CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const CCSize size = content->getContentSize();
  const CCSize cell(180 * s, 80 * s);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Item_UAV::BuildKindCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Item_UAV::OnKindSelected);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Item_UAV::OnKindTouched);
  // The list takes the content's full height but is never lower than one cell: at scale 1 a
  // content height of 60 still gives a list of 80.
  m_pList = GameUI_picker::create(false, CCSize(cell.width, std::max(cell.height, size.height)), cell, 1, 0, 0, 0,
                                  false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(0, 0));
    content->addChild(m_pList, 2);
  }

  const float x = cell.width + 16 * s;
  const float top = size.height - 8 * s;
  m_pNameLabel = AddUAVLabel(content, "", CCPoint(x, top), CCPoint(0, 1), 1);
  m_pCountLabel = AddUAVLabel(content, "", CCPoint(size.width - 10 * s, top), CCPoint(1, 1));
  // The weapon picture only gives the sprite something to start with; ShowSelectedKind swaps in
  // the icon of the selected kind and fits it to the same 150 by 100 box.
  m_pDetailIcon = PlaceUIPicture(content, "icon", "XUI_icon_weapon_AA12_s.png", CCSize(150 * s, 100 * s), CCPoint(0, 1),
                                 CCPoint(x, top - 28 * s), 2);
  const float side = x + 160 * s;
  m_pRankIcon = PlaceUIPicture(content, "icon", MakeRankIconFilename(1).c_str(), CCSize(18 * s, 24 * s), CCPoint(0, 1),
                               CCPoint(side, top - 28 * s), 3);
  m_pRankLabel = AddUAVLabel(content, "", CCPoint(side + 22 * s, top - 40 * s), CCPoint(0, 0.5f));
  m_pVIPLabel = AddUAVLabel(content, "", CCPoint(side + 60 * s, top - 40 * s), CCPoint(0, 0.5f));
  // The lower bound keeps the width positive, because AddUAVLabel takes 0 or less as no wrapping.
  // At scale 1 a content 360 wide would give 360 - 356 - 10 = -6, and 10 is used instead.
  m_pDescription = AddUAVLabel(content, "", CCPoint(side, top - 60 * s), CCPoint(0, 1), 0,
                               std::max(10.0f, size.width - side - 10 * s));
  const float rows = top - 140 * s;
  // Column 0 shows the present level and column 1 the next one, 220 units further right. Rows go
  // down in steps of 22, so row 3 lies 66 below the first. The labels stay hidden until
  // ShowAttributes has values for them.
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < kAttributes; ++row) {
      m_apAttributes[column][row] =
          AddUAVLabel(content, "", CCPoint(x + column * 220 * s, rows - row * 22 * s), CCPoint(0, 1));
      ShowNode(m_apAttributes[column][row], false);
    }
  }

  // The licence offer and the upgrade display share this place: the caption and the upgrade label
  // have the same position, and the bar lies where the button is. ShowSelectedKind must therefore
  // never show both groups together.
  const float licenceY = 30 * s;
  m_pLicenceCaption = AddUAVLabel(content, "", CCPoint(x, licenceY + 34 * s), CCPoint(0, 0.5f));
  const CCSize licence(220 * s, 48 * s);
  m_pLicenceButton =
      GameUI_customBtn::create(" ", "GameUI_components_recharge_vip_0.png", "GameUI_components_recharge_vip_1.png",
                               this, cccontrol_selector(CGameUI_Scene_Item_UAV::onBtnBuyLicence), licence);
  if (m_pLicenceButton != nullptr) {
    m_pLicenceButton->setPosition(CCPoint(x + licence.width / 2, licenceY));
    content->addChild(m_pLicenceButton, 4);
    // The hint's number is the key code that OnKeyDown handles for this button, so the two must
    // change together.
    PulseWhenGamepad(AddGamepadKeyHint(9020, m_pLicenceButton, CCPoint(4 * s, licence.height / 2), s));
    m_pLicencePops = AddUAVPrice(m_pLicenceButton, "GameUI_icon_pop.png", CCPoint(60 * s, licence.height / 2), s);
    m_pLicenceCredits =
        AddUAVPrice(m_pLicenceButton, "GameUI_icon_credit.png", CCPoint(140 * s, licence.height / 2), s);
  }
  m_pUpgradeLabel = AddUAVLabel(content, GetUITextByKey("GAME_UI_UAV_LAB_LICENCE_UPGRADE_IN_PROGRESS"),
                                CCPoint(x, licenceY + 34 * s), CCPoint(0, 0.5f));
  m_pUpgradeBar =
      AddUAVBar(content, "GameUI_components_making_progress_bg.png", "GameUI_components_making_progress_fs.png",
                CCSize(220 * s, 14 * s), CCPoint(x + 110 * s, licenceY));
  ShowNode(m_pUpgradeLabel, false);
  ShowNode(m_pUpgradeBar, false);
}

// Builds the production side: queue, progress and speed-up time at the top, the buy or finish
// button below, and the player's own pops at the bottom. Without a right panel it all goes into
// the content layer. The parts that depend on the kind's state start hidden or inactive.
void CGameUI_Scene_Item_UAV::BuildProduction(float s) {
  cocos2d::CCLayer* panel = GetRightPanel() != nullptr ? GetRightPanel() : GetContentLayer();
  if (panel == nullptr) return;
  const CCSize size = panel->getContentSize();
  const float mid = size.width / 2;
  const float top = size.height - 12 * s;
  m_pQueueLabel = AddUAVLabel(panel, "", CCPoint(10 * s, top), CCPoint(0, 1));
  m_pProductBar = AddUAVBar(panel, "GameUI_components_progress_0.png", "GameUI_components_progress_1.png",
                            CCSize(size.width - 70 * s, 12 * s), CCPoint(mid - 25 * s, top - 32 * s));
  // UpdateTimers feeds this bar in percent, hence the maximum of 100.
  if (m_pProductBar != nullptr) m_pProductBar->setMaximumValue(100);
  m_pManufactureButton =
      GameUI_imgBtn::create("GameUI_components_Manufacture_0.png", "GameUI_components_Manufacture_1.png", this,
                            cccontrol_selector(CGameUI_Scene_Item_UAV::onBtnManufacture), CCSize(40 * s, 40 * s));
  if (m_pManufactureButton != nullptr) {
    m_pManufactureButton->setPosition(CCPoint(size.width - 26 * s, top - 32 * s));
    panel->addChild(m_pManufactureButton, 4);
  }
  m_pSpeedUpCaption =
      AddUAVLabel(panel, GetUITextByKey("GAME_UI_UAV_LAB_SPEED_UP_TEXT"), CCPoint(10 * s, top - 56 * s), CCPoint(0, 1));
  m_pSpeedUpTime = AddUAVLabel(panel, "", CCPoint(10 * s, top - 78 * s), CCPoint(0, 1));
  // UpdateTimers sets the visibility of these nodes each frame, but not before the page is ready.
  // Hiding them here keeps empty labels and an idle bar off the screen while the prices are
  // loading.
  for (CCNode* node : {static_cast<CCNode*>(m_pQueueLabel), static_cast<CCNode*>(m_pProductBar),
                       static_cast<CCNode*>(m_pManufactureButton), static_cast<CCNode*>(m_pSpeedUpCaption),
                       static_cast<CCNode*>(m_pSpeedUpTime)}) {
    ShowNode(node, false);
  }

  m_pTipsLabel = AddUAVLabel(panel, GetUITextByKey("GAME_UI_UAV_LAB_NO_LICENCE"), CCPoint(10 * s, top - 104 * s),
                             CCPoint(0, 1), 0, size.width - 20 * s);
  ShowNode(m_pTipsLabel, false);
  m_pProductCaption =
      AddUAVLabel(panel, GetUITextByKey("GAME_UI_UAV_LAB_PRODUCT"), CCPoint(10 * s, 150 * s), CCPoint(0, 0.5f));
  // The identifier comes back in OnCheckBoxChanged, which ignores changes carrying another one.
  m_pAutoBuyBox = CGameUI_CheckBox::create("GameUI_components_switch_on.png", "GameUI_components_switch_off.png", this,
                                           kAutoBuyBoxId, CCSize(70 * s, 30 * s), "components", false);
  if (m_pAutoBuyBox != nullptr) {
    m_pAutoBuyBox->setPosition(CCPoint(size.width - 80 * s, 135 * s));
    panel->addChild(m_pAutoBuyBox, 4);
    AddGamepadKeyHint(9011, m_pAutoBuyBox, CCPoint(-26 * s, 15 * s), s);
    ShowNode(m_pAutoBuyBox, false);
  }

  const CCSize button(size.width - 40 * s, 52 * s);
  const CCPoint middle(button.width / 2, button.height / 2);
  // The buy button and the finish-now button below have the same size, position and key 9010. That
  // works because ShowSelectedKind activates the first only when no upgrade is running and the
  // second only while one is.
  m_pProductButton =
      GameUI_customBtn::create(" ", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                               cccontrol_selector(CGameUI_Scene_Item_UAV::onBtnBuy), button);
  if (m_pProductButton != nullptr) {
    m_pProductButton->setPosition(CCPoint(mid + 10 * s, 95 * s));
    panel->addChild(m_pProductButton, 4);
    AddGamepadKeyHint(9010, m_pProductButton, CCPoint(4 * s, middle.y), s);
    m_pProductCoins = AddUAVPrice(m_pProductButton, "GameUI_icon_coin.png", CCPoint(middle.x - 50 * s, middle.y), s);
    m_pProductPops = AddUAVPrice(m_pProductButton, "GameUI_icon_pop.png", CCPoint(middle.x + 30 * s, middle.y), s);
    m_pProductButton->SetActive(false);
  }
  m_pFinishNowButton =
      GameUI_customBtn::create(" ", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                               cccontrol_selector(CGameUI_Scene_Item_UAV::onBtnUpgradeImmediately), button);
  if (m_pFinishNowButton != nullptr) {
    m_pFinishNowButton->setPosition(CCPoint(mid + 10 * s, 95 * s));
    panel->addChild(m_pFinishNowButton, 4);
    PulseWhenGamepad(AddGamepadKeyHint(9010, m_pFinishNowButton, CCPoint(4 * s, middle.y), s));
    AddUAVLabel(m_pFinishNowButton, GetUITextByKey("GAME_UI_UAV_LAB_LICENCE_UPGRADE_BTN"),
                CCPoint(middle.x - 10 * s, middle.y), CCPoint(1, 0.5f), 1);
    m_pFinishNowPrice =
        AddUAVPrice(m_pFinishNowButton, "GameUI_icon_credit.png", CCPoint(middle.x + 30 * s, middle.y), s);
    m_pFinishNowButton->SetActive(false);
  }
  AddUAVLabel(panel, GetUITextByKey("GAME_UI_UAV_LAB_MY_POPS"), CCPoint(10 * s, 40 * s), CCPoint(0, 0.5f));
  m_pPopsLabel = AddUAVPrice(panel, "GameUI_icon_pop.png", CCPoint(size.width - 70 * s, 40 * s), s);
}

// Everything begun here is undone in onExit, so the page can be left and entered again without
// observing twice.
void CGameUI_Scene_Item_UAV::onEnter() {
  GameUI_normalScene::onEnter();
  g_RecordSwitches.m_bConfirmLicencesEffective = true;
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CGameUI_Scene_Item_UAV::OnBuyUAVSuccess), CGameHttp_BuyUAV::kSuccessNotification,
      nullptr);
}

// Attaches the player bar, then loads what is missing. With both price lists ready the page is
// painted at once; otherwise a waiting box goes up and the painting is left to OnShopListReply or
// OnShopListFailed.
void CGameUI_Scene_Item_UAV::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar()) {
    bar->AttachToScene(this, this, callfunc_selector(CGameUI_SceneBase::OnBack));
  }
  // Levels and first-licence rows come from the record and the tables and need no price list, so
  // they are read before any waiting.
  ReadKinds();
  if (m_pList == nullptr) return;
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  const bool licences = prices->IsReady(kLicenceClass);
  const bool units = prices->IsReady(kUnitClass);
  if (licences && units) {
    RefreshUI();
    ShowFirstVisitHint();
    return;
  }
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(CGameUI_Scene_Item_UAV::OnShopListReply),
                 callfuncO_selector(CGameUI_Scene_Item_UAV::OnShopListFailed));
  // Asks only for the classes not yet loaded. Both being ready has returned above, so the last
  // branch means that the licences are there and the units are missing.
  const bool sent = !licences && !units ? m_Prices.Send({kLicenceClass, kUnitClass})
                    : !licences         ? m_Prices.Send({kLicenceClass})
                                        : m_Prices.Send({kUnitClass});
  // When nothing was sent no reply will come, so the failure path is run by hand; without it the
  // waiting box would stay up.
  if (!sent) OnShopListFailed(nullptr);
}

// A reply that m_Prices does not take leaves the page and the waiting box as they are. Otherwise
// the page is painted before the box goes away, and the hint follows on the finished page.
void CGameUI_Scene_Item_UAV::OnShopListReply(cocos2d::CCObject*) {
  if (!m_Prices.TakeReply()) return;
  RefreshUI();
  ShowHttpWaiting(0);
  ShowFirstVisitHint();
}

void CGameUI_Scene_Item_UAV::OnShopListFailed(cocos2d::CCObject*) {
  // A failure that comes when nothing is awaited is ignored, so it can neither close a waiting box
  // nor repaint a page that has already moved on.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  // The request has told the player; the page shows what it has.
  ShowHttpWaiting(0);
  RefreshUI();
}

void CGameUI_Scene_Item_UAV::ShowFirstVisitHint() {
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_ItemUAV, "UI1stHint_ItemUAV", this);
}

// Cuts each way by which a late answer could reach the page: the price request, the purchase
// notification and the buyer's delegate. This happens before the base class leaves the stage, and
// the on-screen flag falls last.
void CGameUI_Scene_Item_UAV::onExit() {
  m_Prices.Stop();
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(
      this, CGameHttp_BuyUAV::kSuccessNotification);
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_normalScene::onExit();
  g_RecordSwitches.m_bConfirmLicencesEffective = false;
}

// Answers pass unchanged to the base class, those of the kNoVIPBoxTag box included.
void CGameUI_Scene_Item_UAV::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
}

// Fills the part of m_aKinds that needs no prices. The level is held between 0 and kMaxLevel
// because it goes on into the licence and unit lookups; without a record it is 0. The level-1
// licence row supplies icon, quality colour and description whatever level the player has.
void CGameUI_Scene_Item_UAV::ReadKinds() {
  const SWebSavePlayerData* mine = UAVShopRecord();
  for (int k = 0; k < kKinds; ++k) {
    SKind& kind = m_aKinds[k];
    kind.level = mine != nullptr ? std::clamp(mine->GetLicenceLevel(k), 0, static_cast<int32_t>(kMaxLevel)) : 0;
    // Cleared first, so a failed table read leaves an empty row and not the one from the last
    // refresh.
    kind.firstLicence = SMerchandiseDesc();
    FillMerchandiseDesc(RecordTables(), GetUAVLicenceMerchId(k, 1), &kind.firstLicence);
  }
}

// Rebuilds the data of all kinds and then repaints, which makes it the method to call when a level
// or a price may have changed. Without m_pList it does nothing. Without a record it marks the page
// ready but paints nothing, and UpdateTimers keeps testing the record itself.
void CGameUI_Scene_Item_UAV::RefreshUI() {
  if (m_pList == nullptr) return;
  const SWebSavePlayerData* mine = UAVShopRecord();
  if (mine == nullptr) {
    GameLog(
        "Error! CGameUI_Scene_Item_UAV::RefreshUI(), "
        "GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    m_bPageReady = true;
    return;
  }
  ReadKinds();
  const CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  // Clears the target before the lookup, so an id of 0 or less, or one the price list does not
  // hold, cannot leave another level's price behind.
  auto price = [prices](SMSvrInfo* info, int32_t merchClass, int32_t id) {
    *info = SMSvrInfo();
    if (id > 0) prices->GetMerchInfo(info, merchClass, id);
  };
  // Works like the price helper for table rows, and also tells whether the row was read, which the
  // unit lookups below depend on.
  auto row = [](SMerchandiseDesc* desc, int32_t id) {
    *desc = SMerchandiseDesc();
    return id > 0 && FillMerchandiseDesc(RecordTables(), id, desc) == kTableOk;
  };
  for (int k = 0; k < kKinds; ++k) {
    SKind& kind = m_aKinds[k];
    // At level 0 the next level is 1. At kMaxLevel it stays kMaxLevel, so the "next" fields repeat
    // the present ones; the display and the purchase therefore test the level itself before
    // offering an upgrade.
    const int next = std::min(kind.level + 1, kMaxLevel);
    const int32_t licence = GetUAVLicenceMerchId(k, kind.level);
    price(&kind.licence, kLicenceClass, licence);
    price(&kind.nextLicence, kLicenceClass, GetUAVLicenceMerchId(k, next));
    price(&kind.unit, kUnitClass, GetSupportLevelValue(k, kind.level));
    price(&kind.nextUnit, kUnitClass, GetSupportLevelValue(k, next));
    // The value -1 marks a kind without a licence record; OwnedLicence treats ids below 1 as none.
    kind.ownedLicenceId = mine->FindLicenceRecord(licence) != nullptr ? licence : -1;
    const bool unit = row(&kind.unitRow, GetSupportLevelValue(k, kind.level));
    const bool nextUnit = row(&kind.nextUnitRow, GetSupportLevelValue(k, next));
    row(&kind.nextLicenceRow, GetUAVLicenceMerchId(k, next));
    kind.monster = SMonsterDesc();
    kind.nextMonster = SMonsterDesc();
    // The unit's row must be read first, because its item id names the monster whose values are
    // shown. A negative result from the monster table means no such unit.
    kind.hasMonster = unit && FillMonsterDesc(RecordTables(), kind.unitRow.m_nItemId, &kind.monster) >= 0;
    kind.hasNextMonster =
        nextUnit && FillMonsterDesc(RecordTables(), kind.nextUnitRow.m_nItemId, &kind.nextMonster) >= 0;
  }
  // The cells are drawn from m_aKinds by BuildKindCell, so the count is set only after all kinds
  // are filled.
  m_pList->SetCellCount(kKinds);
  // A wanted kind outside the range, such as -1, falls back to index 1, the second kind.
  if (!IsKind(m_nSelection)) m_nSelection = 1;
  m_pList->ScrollToIndex(m_nSelection, false);
  ShowSelectedKind();
  // Raised last, so UpdateTimers does not start on half-filled kinds. As a null m_pList has
  // returned above, a ready page also implies that the list exists.
  m_bPageReady = true;
}

// Looks the licence up by its id on each call, so no pointer into the player's record is kept
// between frames. Null means no record, no valid selection or no licence; a non-null result thus
// also proves that m_nSelection is a valid index.
const SWebSaveEquipBaseInfo* CGameUI_Scene_Item_UAV::OwnedLicence() const {
  const SWebSavePlayerData* mine = UAVShopRecord();
  if (mine == nullptr || !IsKind(m_nSelection) || m_aKinds[m_nSelection].ownedLicenceId < 1) return nullptr;
  return mine->FindLicenceRecord(m_aKinds[m_nSelection].ownedLicenceId);
}

// Paints the selected kind from m_aKinds and the live record, without reading levels or prices
// anew; RefreshUI does that. It can be called cheaply whenever the selection, the count or the
// upgrade state changes.
void CGameUI_Scene_Item_UAV::ShowSelectedKind() {
  const SWebSavePlayerData* mine = UAVShopRecord();
  if (mine == nullptr || m_pList == nullptr || !IsKind(m_nSelection)) return;
  const SKind& kind = m_aKinds[m_nSelection];
  const SWebSaveEquipBaseInfo* owned = OwnedLicence();
  // A licence counts as being upgraded while at least one second remains until it takes effect.
  const bool upgrading = owned != nullptr && owned->GetRemainToEffective() >= 1;
  const float s = GetUIScale();
  const std::string icon = GetItemIconPicture(kind.firstLicence.m_nIconId);
  // The sprite is refitted after each swap, because the new picture may have other dimensions.
  // With no icon name, or when the swap fails, the former picture stays.
  if (m_pDetailIcon != nullptr && !icon.empty() && SwapUIPicture(m_pDetailIcon, "icon", icon.c_str())) {
    ScaleNodeToFit(m_pDetailIcon, CCSize(150 * s, 100 * s), 0);
  }
  if (m_pNameLabel != nullptr) {
    SetUAVText(m_pNameLabel, GetUITextByKey(kUAVNameKeys[m_nSelection]));
    m_pNameLabel->setColor(GetItemQualityColor(kind.firstLicence.m_nQuality));
  }
  // Remembered so that UpdateTimers can notice when the record's count moves away from the one on
  // screen.
  m_nShownCount = mine->GetUAVCount(m_nSelection);
  SetUAVText(m_pCountLabel, FormatUIText("GAME_UI_ITEM_LAB_MY_NUM", m_nShownCount));
  // The level attached to the next licence, drawn as a rank icon with its number. Values of 0 and
  // 1 hide both; from 2 on they are shown.
  const int32_t rank = kind.nextLicence.m_nLevel;
  ShowNode(m_pRankIcon, rank >= 2);
  ShowNode(m_pRankLabel, rank >= 2);
  if (rank >= 2) {
    if (m_pRankIcon != nullptr && SwapUIPicture(m_pRankIcon, "icon", MakeRankIconFilename(rank).c_str())) {
      ScaleNodeToFit(m_pRankIcon, CCSize(18 * s, 24 * s), 0);
    }
    SetUAVText(m_pRankLabel, std::to_string(rank));
  }
  const int32_t vip = kind.nextLicenceRow.m_nColumn23;
  ShowNode(m_pVIPLabel, vip >= 1);
  if (vip >= 1) SetUAVText(m_pVIPLabel, "VIP " + std::to_string(vip));
  SetUAVText(m_pDescription, kind.firstLicence.m_szDesc != nullptr ? GetUITextByKey(kind.firstLicence.m_szDesc) : "");

  ShowAttributes(kind, upgrading);
  // These flags choose what is visible. At level 0 there is an offer but no production; between 1
  // and the maximum there are both; at kMaxLevel there is production alone. A running upgrade
  // switches both off and shows the bar, the tip and the finish-now button instead.
  const bool licensed = !upgrading && kind.level >= 1;
  const bool offer = !upgrading && kind.level < kMaxLevel;
  ShowNode(m_pUpgradeLabel, upgrading);
  ShowNode(m_pUpgradeBar, upgrading);
  ShowNode(m_pTipsLabel, upgrading);
  if (m_pFinishNowButton != nullptr) m_pFinishNowButton->SetActive(upgrading);
  ShowNode(m_pLicenceCaption, offer);
  if (m_pLicenceButton != nullptr) m_pLicenceButton->SetActive(offer);
  if (offer) {
    // The first licence has a text of its own. From level 1 on the caption names the level being
    // sold, so at level 2 it gets 3.
    SetUAVText(m_pLicenceCaption, kind.level < 1 ? GetUITextByKey("GAME_UI_UAV_LAB_LICENCE_UPGRADE_1st")
                                                 : FormatUIText("GAME_UI_UAV_LAB_LICENCE_UPGRADE", kind.level + 1));
    // What the server charges: the discounted prices.
    SetUAVText(m_pLicencePops, std::to_string(kind.nextLicence.GetPopPrice()));
    SetUAVText(m_pLicenceCredits, std::to_string(kind.nextLicence.GetPointPrice()));
  }
  ShowNode(m_pProductCaption, licensed);
  ShowNode(m_pAutoBuyBox, licensed);
  if (m_pProductButton != nullptr) m_pProductButton->SetActive(licensed);
  if (licensed) {
    SetUAVText(m_pProductCoins, std::to_string(kind.unit.GetGoldPrice()));
    SetUAVText(m_pProductPops, std::to_string(kind.unit.GetPopPrice()));
    if (m_pAutoBuyBox != nullptr) m_pAutoBuyBox->SetChecked(mine->GetAutoBuild(m_nSelection) != 0);
  }
  // The upgrade's texts are drawn afresh for this kind.
  m_nLastRemain = -1;
  SetUAVText(m_pPopsLabel, std::to_string(mine->m_Role.GetPop()));
}

// Fills the two columns of values, the present level on the left and the next on the right. During
// an upgrade, or without a licence, both are hidden.
void CGameUI_Scene_Item_UAV::ShowAttributes(const SKind& kind, bool upgrading) {
  auto fill = [&](int column, bool shown, int32_t level, const SMonsterDesc& monster, const SMSvrInfo& unit) {
    // A unit that carries a weapon shows the weapon's damage, and one without shows its melee
    // damage. An equipment id of 1 or more decides which.
    const int32_t attack = monster.m_nWeaponEquipId >= 1 ? monster.m_nWeaponDamage : monster.m_Melee.m_nDamage;
    const int32_t values[kAttributes] = {level,
                                         monster.m_nDefence,
                                         attack,
                                         TruncateToInt32(monster.m_fHP),
                                         TruncateToInt32(monster.m_fLifetime),
                                         unit.m_nDeliverTime};
    for (int row = 0; row < kAttributes; ++row) {
      CCLabelTTF* label = m_apAttributes[column][row];
      ShowNode(label, shown);
      if (!shown) continue;
      // The first row of the right column has its own caption for the next level; the other rows
      // use the same caption in both columns.
      const char* key = column == 1 && row == 0 ? "GAME_UI_UAV_LAB_LICENCE_LV_NEXT" : kUAVAttributeKeys[row];
      SetUAVText(label, FormatUIText(key, values[row]));
    }
  };
  const bool licensed = !upgrading && kind.level >= 1;
  fill(0, licensed, kind.level, kind.monster, kind.unit);
  fill(1, licensed && kind.level < kMaxLevel, kind.level + 1, kind.nextMonster, kind.nextUnit);
  // Must follow the fill of column 1, which has just hidden that whole column at the top level.
  // Its first row is then brought back to say that the maximum is reached.
  if (licensed && kind.level >= kMaxLevel) {
    ShowNode(m_apAttributes[1][0], true);
    SetUAVText(m_apAttributes[1][0], GetUITextByKey("GAME_UI_UAV_LAB_LICENCE_UPGRADE_MAX"));
  }
}

void CGameUI_Scene_Item_UAV::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  UpdateTimers();
}

// Keeps the moving parts current in three steps: the upgrade countdown, the unit count, and the
// build queue with its speed-up time. It runs each frame and once more right after a licence
// purchase is sent, so the costlier work is done only when a value has changed.
void CGameUI_Scene_Item_UAV::UpdateTimers() {
  SWebSavePlayerData* mine = UAVShopRecord();
  if (!m_bPageReady || mine == nullptr) return;
  const SWebSaveEquipBaseInfo* owned = OwnedLicence();
  // The bar's visibility serves as the mark of a running upgrade, as ShowSelectedKind set it.
  if (m_pUpgradeBar != nullptr && m_pUpgradeBar->isVisible() && m_pFinishNowPrice != nullptr &&
      m_pTipsLabel != nullptr && owned != nullptr) {
    const int remain = owned->GetRemainToEffective();
    // The texts change once per second of remaining time, not per frame. ShowSelectedKind resets
    // m_nLastRemain to -1, which forces a redraw on the next pass.
    if (remain != m_nLastRemain) {
      m_nLastRemain = remain;
      const SKind& kind = m_aKinds[m_nSelection];
      // An upgrade without a duration shows an empty bar.
      const int32_t duration = kind.licence.m_nDeliverTime;
      m_pUpgradeBar->setMinimumValue(0);
      // The bar shows elapsed time: with a duration of 600 and 150 left it stands at 450 of 600. A
      // remaining time above the duration is held at 0, and the maximum is at least 1 so that the
      // bar's range is never empty.
      m_pUpgradeBar->setMaximumValue(static_cast<float>(std::max(duration, 1)));
      m_pUpgradeBar->setValue(duration >= 1 ? static_cast<float>(std::clamp(duration - remain, 0, duration)) : 0.0f);
      int days = 0;
      int hours = 0;
      int minutes = 0;
      int seconds = 0;
      // The largest unit present selects the format: 90000 seconds give 1 day, 1 hour, 0 minutes,
      // 0 seconds in the long one, 3700 give 1:01:40 in the short one, and 59 give 0 minutes and
      // 59 seconds in the shortest.
      SplitSeconds(&days, &hours, &minutes, &seconds, remain);
      const std::string time =
          days >= 1    ? FormatUIText("GAME_UI_UAV_OPT_LAB_NEEDTIME_LONG", {days, hours, minutes, seconds})
          : hours >= 1 ? FormatUIText("GAME_UI_UAV_OPT_LAB_NEEDTIME_SHORT", {hours, minutes, seconds})
                       : FormatUIText("GAME_UI_UAV_OPT_LAB_NEEDTIME_VERSY_SHORT", {minutes, seconds});
      SetUAVText(m_pTipsLabel, FormatUIText("GAME_UI_UAV_LAB_LICENCE_UPGRADE_TIPS_FMT", {kind.level, time.c_str()}));
      // This price is both displayed and passed on by onBtnUpgradeImmediately. It becomes 0 when
      // the time is up or the lookup is negative, and that method refuses anything below 1.
      m_nFinishNowPrice = remain < 1 ? 0 : std::max(0, GLI_GetLicenceImmediatelyPrice(owned->m_nMerchandiseId));
      SetUAVText(m_pFinishNowPrice, std::to_string(m_nFinishNowPrice));
      // When the countdown ends, the page goes back to offer and production. This also hides the
      // bar, so the block is not entered again on the next frame.
      if (remain < 1) ShowSelectedKind();
    }
  }
  if (m_pProductBar == nullptr || m_pQueueLabel == nullptr || !IsKind(m_nSelection)) return;
  const int32_t count = mine->GetUAVCount(m_nSelection);
  // A difference means the record has changed since the last painting, for instance through a
  // finished unit. The cells carry the count in their names, so the list is renewed and brought
  // back to the selection without animation. No null check on m_pList is needed, since the page is
  // ready only when the list exists.
  if (count != m_nShownCount) {
    m_nShownCount = count;
    m_pList->SetCellCount(kKinds);
    m_pList->ScrollToIndex(m_nSelection, false);
    ShowSelectedKind();
  }
  // With nothing in the queue speedUp stays 0, which also hides the speed-up time and its button
  // further down.
  const int32_t building = mine->GetUAVBuildingCount(m_nSelection);
  int64_t speedUp = 0;
  if (building >= 1) {
    SetUAVText(m_pQueueLabel, FormatUIText("GAME_UI_UAV_LAB_PRODUCT_QUEUE", building));
    // The progress is a fraction: 0.42 shows as 42, and values outside 0 to 1 are held at the
    // ends.
    m_pProductBar->setValue(100.0f * std::clamp(mine->GetUAVBuildProgress(m_nSelection), 0.0f, 1.0f));
    // For this one item the record's count is an end time on the server's clock, not a quantity:
    // 1000600 at server time 1000000 leaves 600 seconds. The subtraction is done in 64 bits and
    // clamped before display, so a very old or distant time cannot overflow.
    speedUp = static_cast<int64_t>(mine->GetItemCount(g_GameSettings.n_Manufacture_MerchID)) - RecordServerTime();
    if (speedUp >= 1) SetUAVText(m_pSpeedUpTime, FormatTimeDHMS(ClampToInt32(speedUp)));
  }
  ShowNode(m_pQueueLabel, building >= 1);
  ShowNode(m_pProductBar, building >= 1);
  ShowNode(m_pManufactureButton, speedUp >= 1);
  ShowNode(m_pSpeedUpTime, speedUp >= 1);
  ShowNode(m_pSpeedUpCaption, speedUp >= 1);
}

// Draws one kind into a cell that the picker may hand back for another index, so the old children
// are removed first. An invalid index or a missing record leaves the cell empty. The size comes
// from the picker when there is one, and from the cell itself otherwise.
void CGameUI_Scene_Item_UAV::BuildKindCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                           int index) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  const SWebSavePlayerData* mine = UAVShopRecord();
  if (!IsKind(index) || mine == nullptr) return;
  const SKind& kind = m_aKinds[index];
  const float s = GetUIScale();
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const std::string icon = GetItemIconPicture(kind.firstLicence.m_nIconId);
  if (CCSprite* picture = icon.empty() ? nullptr : CreateUIPicture("icon", icon.c_str())) {
    ScaleNodeToFit(picture, size, 0);
    picture->setPosition(CCPoint(size.width / 2, size.height / 2));
    cell->addChild(picture, 1);
  }
  // Badges follow the licence the kind holds now.
  AddShopCellMarks(cell, size, kind.licence);
  // The name is data: joined, never used as a format.
  const std::string name = GetUITextByKey(kUAVNameKeys[index]) + " x" + std::to_string(mine->GetUAVCount(index));
  if (CCLabelTTF* label = AddUAVLabel(cell, name, CCPoint(5 * s, 2 * s), CCPoint(0, 0))) {
    label->setColor(GetItemQualityColor(kind.firstLicence.m_nQuality));
  }
  AddUAVLabel(cell, kind.level >= 1 ? "Lv " + std::to_string(kind.level) : std::string(" "),
              CCPoint(size.width - 5 * s, 2 * s), CCPoint(1, 0));
  cell->setTag(index);
}

// Switches the page to another kind. All kinds are already in m_aKinds, so repainting is enough
// and no request is made.
void CGameUI_Scene_Item_UAV::OnKindSelected(int index) {
  if (!IsKind(index)) return;
  m_nSelection = index;
  ShowSelectedKind();
}

// A touch merely scrolls the list to the cell; the selection itself changes through
// OnKindSelected, the picker's chosen callback.
void CGameUI_Scene_Item_UAV::OnKindTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

// Buys the next level's licence, never the one held. The answer to a sent purchase arrives later
// in OnBuyDone; a refusal because of VIP or too few pops is explained here at once.
void CGameUI_Scene_Item_UAV::onBtnBuyLicence(cocos2d::CCObject*, unsigned int) {
  if (!IsKind(m_nSelection) || m_aKinds[m_nSelection].level >= kMaxLevel) return;
  const SKind& kind = m_aKinds[m_nSelection];
  CBuyer* buyer = CBuyer::GetSharedInstance();
  // Without its price the licence cannot be sold.
  if (buyer == nullptr || kind.nextLicence.m_nMerchandiseId < 1) return;
  // The page is passed twice, as the scene for the buyer's messages and as the delegate to call
  // back. That delegate is what onExit and the destructor make the buyer forget.
  const int32_t result = buyer->TryBuyMerchandise(this, &kind.nextLicence, 1, this, 0, 1, -1);
  if (result == CBuyer::kSent) {
    UpdateTimers();
  } else if (result == CBuyer::kHeldOrVIP) {
    SMerchandiseDesc row;
    // The table row is read for the VIP level that the message names. Without the row there is no
    // number to show, so no box opens.
    if (FillMerchandiseDesc(RecordTables(), kind.nextLicence.m_nMerchandiseId, &row) != kTableOk) return;
    const std::string title = GetUITextByKey("GAMEU_BUY_MSG_TITLE_VIP_LIMIT");
    const std::string text = FormatUIText("GAME_UI_BUY_UAV_LICENSE_MSGBOX_CONTENT_VIP_LIMIT", row.m_nColumn23);
    CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text.c_str(), 0);
  } else if (result == CBuyer::kPopsShort) {
    PlayUISound(kUAVErrorSound);
    const float s = GetUIScale();
    CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_UAV_REPLY_UPGRADE_FAILED_POPS").c_str(), this, 0,
                                       kUAVToastSeconds, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0,
                                       kPopPlacementMiddle, 1);
  }
}

// Pays to end the running upgrade at once, at the price UpdateTimers last displayed. A non-null
// licence from OwnedLicence guarantees that the selection is a valid index into m_aKinds, and its
// user item id tells the buyer which licence to deliver.
void CGameUI_Scene_Item_UAV::onBtnUpgradeImmediately(cocos2d::CCObject*, unsigned int) {
  if (UAVShopRecord() == nullptr) {
    GameLog(
        "Error! CGameUI_Scene_Item_UAV::onBtnUpgradeImmediately(), "
        "GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    return;
  }
  const SWebSaveEquipBaseInfo* owned = OwnedLicence();
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (m_nFinishNowPrice < 1 || owned == nullptr || buyer == nullptr) return;
  buyer->TryBuyDeliver(this, &m_aKinds[m_nSelection].licence, m_nFinishNowPrice, owned->m_nUserItemId, this, 0);
}

// Orders one unit of the selected kind at its present level. Success is not reported here but
// through the notification that onEnter observes, which leads to OnBuyUAVSuccess.
void CGameUI_Scene_Item_UAV::onBtnBuy(cocos2d::CCObject*, unsigned int) {
  if (UAVShopRecord() == nullptr) {
    GameLog(
        "Error! CGameUI_Scene_Item_UAV::onBtnBuy(), "
        "GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    return;
  }
  if (!IsKind(m_nSelection)) return;
  const SMSvrInfo& unit = m_aKinds[m_nSelection].unit;
  const int32_t result = CGameHttp_BuyUAV::GetSharedInstance()->RequestBuy(unit, 1);
  // The request checks before sending; its refusals are told here.
  const char* toast = result == CBuyer::kLimitReached ? "GAME_UI_UAV_REPLY_PRODUCT_FAILED_LIMIT_FULL_TITLE"
                      : result == CBuyer::kPopsShort  ? "GAME_UI_UAV_REPLY_PRODUCT_FAILED_POPS"
                      : result == CBuyer::kCoinsShort ? "GAME_UI_UAV_REPLY_PRODUCT_FAILED_COINS"
                                                      : nullptr;
  // Only the three refusals above have a text; with any other result the method ends without a
  // toast.
  if (toast == nullptr) return;
  PlayUISound(kUAVErrorSound);
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(toast).c_str(), this, 0, kUAVToastSeconds, CCSize(480 * s, 160 * s),
                                     nullptr, nullptr, 0, 0, kPopPlacementMiddle, 1);
}

// Opens the boost screen on the same merchandise whose end time UpdateTimers reads for the
// speed-up countdown.
void CGameUI_Scene_Item_UAV::onBtnManufacture(cocos2d::CCObject*, unsigned int) {
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = g_GameSettings.n_Manufacture_MerchID;
  PushScreen(kScreenItemBoost, args, kUAVShopFade);
}

// Reached through the notification for a bought unit. Both the balances in the bar and the page's
// own data are renewed.
void CGameUI_Scene_Item_UAV::OnBuyUAVSuccess(cocos2d::CCObject*) {
  RefreshUAVPlayerBar();
  RefreshUI();
}

// A bought licence can change the level, and with it every price and value shown, so the full
// RefreshUI is needed and not just a repaint.
void CGameUI_Scene_Item_UAV::OnBuyDone(int, const SMSvrInfo*, int, int, int) {
  RefreshUAVPlayerBar();
  RefreshUI();
}

// Repaints from the data at hand; ShowSelectedKind asks the licence record for its remaining time
// again, so a finished upgrade shows at once.
void CGameUI_Scene_Item_UAV::OnDeliverToastClosed(int, const SMSvrInfo*, int) {
  RefreshUAVPlayerBar();
  ShowSelectedKind();
}

// Stores the automatic buying for the selected kind. Turning it on requires a VIP row whose column
// for this is not 0; turning it off is free to all.
void CGameUI_Scene_Item_UAV::OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) {
  SWebSavePlayerData* mine = UAVShopRecord();
  if (identifier != kAutoBuyBoxId || mine == nullptr || !IsKind(m_nSelection)) return;
  if (checked) {
    // VIP 0 reads the row of the players without VIP.
    SVIPDesc vip;
    // A row that cannot be read counts as a refusal, just like a 0 in the column.
    if (FillVIPDesc(RecordTables(), mine->m_Role.m_nVIPLevel, &vip) != kTableOk ||
        vip.GetValue(kUAVAutoBuyColumn) == 0) {
      const std::string title = GetUITextByKey("GAME_UI_UAV_AUTOBUY_NO_VIP_TITLE");
      const std::string text = GetUITextByKey("GAME_UI_ARMORY_PACK_NO_VIP_MSG");
      CGameUI_messagebox::MessageBox(this, kNoVIPBoxTag, this, title.c_str(), text.c_str(), 2);
      // The box already shows the tick when this runs, so it is taken back to match the record,
      // which has not been changed.
      if (box != nullptr) box->SetChecked(false);
      return;
    }
  }
  mine->SetAutoBuild(m_nSelection, checked ? 1 : 0);
}

// Stops at both ends without wrapping: a step of -1 from kind 0 stays at 0. The kind is selected
// directly as well, so the detail changes without waiting for the scroll to end. The caller must
// have checked m_pList.
void CGameUI_Scene_Item_UAV::MoveSelection(int step) {
  const int index = std::clamp(m_nSelection + step, 0, kKinds - 1);
  m_pList->ScrollToIndex(index, true);
  OnKindSelected(index);
}

// Maps controller keys to the same handlers the buttons use. Button keys record a widget and an
// action that are run together at the end; list and checkbox keys act on the spot. A key whose
// control is missing or not usable falls through to the base class.
bool CGameUI_Scene_Item_UAV::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  void (CGameUI_Scene_Item_UAV::*action)(cocos2d::CCObject*, unsigned int) = nullptr;
  CCNode* widget = nullptr;
  switch (code) {
    case 9002:
    case 9006:
      if (m_pList == nullptr) break;
      PlayUISound(kUIClickSound);
      MoveSelection(code == 9002 ? -1 : 1);
      return true;
    case 9010:
      // Both buttons share key 9010, and whichever one is usable at the moment gets the press.
      if (IsControlUsable(m_pProductButton)) {
        widget = m_pProductButton;
        action = &CGameUI_Scene_Item_UAV::onBtnBuy;
      } else if (IsControlUsable(m_pFinishNowButton)) {
        widget = m_pFinishNowButton;
        action = &CGameUI_Scene_Item_UAV::onBtnUpgradeImmediately;
      }
      break;
    case 9011:
      if (m_pAutoBuyBox != nullptr && m_pAutoBuyBox->isVisible() && IsControlUsable(m_pAutoBuyBox->GetTouchArea())) {
        PlayUISound(kUIClickSound);
        // Repeats what a touch does: the box is flipped first, then the handler runs with the new
        // state and may flip it back when the VIP level does not allow it.
        m_pAutoBuyBox->SetChecked(!m_pAutoBuyBox->IsChecked());
        OnCheckBoxChanged(m_pAutoBuyBox, kAutoBuyBoxId, m_pAutoBuyBox->IsChecked());
        return true;
      }
      break;
    case 9020:
      if (IsControlUsable(m_pLicenceButton)) {
        widget = m_pLicenceButton;
        action = &CGameUI_Scene_Item_UAV::onBtnBuyLicence;
      }
      break;
    default:
      break;
  }
  if (action != nullptr) {
    PlayUISound(kUIClickSound);
    (this->*action)(widget, 0);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
