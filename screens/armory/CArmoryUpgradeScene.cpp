/*
 * Runs a screen on which the player picks an owned item and pays coins or credits to raise its
 * attribute, or pays to end a running delivery early. The build methods create every panel once,
 * and after that RefreshState picks a state from the delivery timer, the selected item and its
 * upgrade count, and SetState passes that state to three refresh methods that show, fill and
 * enable the panels. GetSelectedItem also reloads the server prices, so code that reads m_svrInfo
 * calls it first. The refresh leaves probabilities, rolled next values and the keep-level charge
 * in members, and OnUpgrade later sends what the last refresh left there. Replies come back as a
 * notification that reports a refusal and then refreshes the state, while UpdateFrame keeps the
 * countdowns moving.
 */
#include "screens/armory/CArmoryUpgradeScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/requests/prop/CGameHttp_prop_upgrade.h"
#include "net/requests/prop/CGameHttp_prop_upgrade_unfreeze.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

bool CArmoryUpgradeScene::s_bKeepLevel = false;
Engine::IRandomSource* CArmoryUpgradeScene::s_pRandom = nullptr;

namespace {

// The two pay types given to CBuyer::CheckCanAfford, where the coins amount and the credits amount
// are separate arguments.
constexpr int kCoinsPay = 1;
constexpr int kCreditsPay = 2;
constexpr int kKeepSwitchId = 1;
// Indexed by upgrade type minus one, so type 1 reads the first key and type 4 the last;
// RefreshDelivery checks that range before indexing.
constexpr const char* kTypeKeys[] = {"GAME_UI_UPGRADE_DAMAGE_TYPE", "GAME_UI_UPGRADE_ROF_TYPE",
                                     "GAME_UI_UPGRADE_DEFENCE_TYPE", "GAME_UI_UPGRADE_MOVE_SPEED_TYPE"};

// A null key gives an empty string, which lets RefreshUpgradePanel join all three title slots of a
// row without checking which are filled.
std::string Text(const char* key) { return key != nullptr ? GetUITextByKey(key) : std::string(); }

std::string Number(int32_t value) { return std::to_string(value); }

void SetLabel(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// Both the normal and the highlighted title are set; with only one of them changed, a pressed
// button would still show the earlier number.
void SetTitle(GameUI_customBtn* button, int32_t value) {
  if (button == nullptr) return;
  const std::string title = Number(value);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateNormal);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateHighlighted);
}

void Enable(GameUI_customBtn* button, bool on) {
  if (button != nullptr) button->SetEnabled(on);
}

// The panel is as large as the root and sits at its origin, so widgets in any panel use the same
// root coordinates, and one visibility change on the panel covers all its children.
CCNode* AddPanel(CCNode* root) {
  CCNode* panel = CCNode::create();
  panel->setContentSize(root->getContentSize());
  root->addChild(panel, 1);
  return panel;
}

// A draw in [0, 1) as the C library's rand() × 2^-31.
float Draw(Engine::IRandomSource* source) {
  return static_cast<float>(Engine::NextRandom(source)) * (1.0f / 2147483648.0f);
}

// Seconds until the player's one upgrade timer ends, measured against server time. An end time of
// 1000 at server time 940 gives 60; zero or a negative result means that nothing is running, and a
// missing save counts as that too.
int32_t SecondsLeft(const SWebSavePlayerData* mine) {
  if (mine == nullptr) return 0;
  // The end time is widened before the subtraction so that the difference can't overflow 32 bits;
  // the clamp then makes the narrowing cast keep its sign.
  const int64_t left = static_cast<int64_t>(mine->m_Role.m_nUpgradeEndTime) - GetServerTime();
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

// When no file name can be made for the icon id, the sprite keeps the picture it already has.
void SetIcon(cocos2d::CCSprite* sprite, int32_t iconId) {
  char picture[128];
  if (sprite != nullptr && MakeIconFilename(RecordTables(), picture, sizeof picture, iconId) >= 0) {
    SwapUIPicture(sprite, "icon", picture);
  }
}

// The skill count is limited to 0..5 before it serves as the quality for the name label, so a
// count of 7 is drawn as 5. The item must not be null.
int Quality(const SWebSaveEquipBaseInfo* item) { return std::clamp(item->GetSkillCount(), 0, 5); }

// The screen's price buttons: the primary face with its disabled picture.
GameUI_customBtn* CreatePrimaryButton(cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action,
                                      const cocos2d::CCSize& size) {
  // The title starts as "0" and stays so until SetTitle writes a price during a refresh.
  return GameUI_customBtn::create("0", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                  target, action, size, nullptr, 0, "GameUI_components_primaryBtn_2.png");
}

}  // namespace

CCSize CArmoryUpgradeScene::GetPanelSize() const { return m_pRoot != nullptr ? m_pRoot->getContentSize() : CCSize(); }

// The order matters: BuildScene comes before the content layer is asked for, and m_pRoot must
// exist before the build methods, which all attach to it and take their sizes from it. The upgrade
// observer is added last, when every widget its handler refreshes has been built.
bool CArmoryUpgradeScene::init() {
  if (!BuildScene(kFullFrame, false, false)) return false;
  cocos2d::CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  m_pRoot = CCNode::create();
  m_pRoot->setContentSize(content->getContentSize());
  content->addChild(m_pRoot, 1);
  PlaceUIPicture(m_pRoot, "frame", "GameUI_frame_weapon_background.png", m_pRoot->getContentSize(), CCPoint(0, 0),
                 CCPoint(0, 0), 0);
  BuildList();
  BuildInfoAndRates();
  BuildAttributePanel();
  BuildDeliveryPanel();
  BuildKeepLevelPanel();
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CArmoryUpgradeScene::OnUpgradeEvent), UpgradeEvent(), nullptr);
  return true;
}

// The list takes the left 30% of the panel, and the other panels start at 33%. The picker reports
// back through three callbacks: BuildCell fills a row, SelectItem takes the chosen index and
// OnCellChosen answers a touch.
void CArmoryUpgradeScene::BuildList() {
  const CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const CCSize view(size.width * 0.3f, size.height * 0.8f);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CArmoryUpgradeScene::BuildCell);
  callbacks.chosen = picker_index_selector(CArmoryUpgradeScene::SelectItem);
  callbacks.touched = picker_index_selector(CArmoryUpgradeScene::OnCellChosen);
  m_pPicker = GameUI_picker::create(false, view, CCSize(view.width, 60 * s), 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority,
                                    callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(0, size.height * 0.1f));
    m_pRoot->addChild(m_pPicker, 2);
  }
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(9002, m_pRoot, CCPoint(0, size.height * 0.05f), CCPoint(0, 0.5f),
                              CCSize(24 * s, 24 * s), 0, Text(ListHintKey()).c_str());
  }
}

// Fills one row of the picker. The old children go first because a cell can be handed in again for
// another index; an index outside the list or a null item then leaves the cell empty.
void CArmoryUpgradeScene::BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr) return;
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_vecItems.size()) || m_vecItems[static_cast<size_t>(index)] == nullptr)
    return;
  const SWebSaveEquipBaseInfo* item = m_vecItems[static_cast<size_t>(index)];
  // Without a picker the cell's own size is the fallback for the layout.
  const CCSize cellSize = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  // The icon is a square as high as the row, and the name starts 4 units to the right of it.
  const CCSize iconSize(cellSize.height, cellSize.height);
  PlaceUIPicture(cell, "frame", "GameUI_frame_iconFrame_0.png", iconSize, CCPoint(0, 0), CCPoint(0, 0), 0);
  SMerchandiseDesc row;
  // An item without a merchandise row keeps just its frame, since both the icon and the name come
  // from that row.
  if (FillMerchandiseDesc(RecordTables(), item->m_nMerchandiseId, &row) != kTableOk) return;
  char picture[128];
  if (MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) >= 0) {
    PlaceUIPicture(cell, "icon", picture, iconSize, CCPoint(0, 0), CCPoint(0, 0), 1);
  }
  CCLabelTTF* name = AddLeftLabel(cell, "", CCPoint(iconSize.width + 4, cellSize.height / 2));
  SetItemNameLabel(name, Text(row.m_szName), Quality(item), false);
}

// A touch only scrolls the list. The selection itself changes in SelectItem, which the picker
// holds as its chosen callback.
void CArmoryUpgradeScene::OnCellChosen(int index) {
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
}

// Creates the labels empty and keeps pointers to them; RefreshInfoPanel and RefreshRatePanel fill
// them later. The delivery time and the fixed texts are written here once and not touched again by
// a refresh.
void CArmoryUpgradeScene::BuildInfoAndRates() {
  const CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const float x = size.width * 0.33f;
  m_pInfoPanel = AddPanel(m_pRoot);
  m_pInfoIcon = PlaceUIPicture(m_pInfoPanel, "icon", "GameUI_icon_weapon_0.png", CCSize(120 * s, 60 * s),
                               CCPoint(0, 1), CCPoint(x, size.height * 0.98f), 1);
  m_pNameLabel = AddLeftLabel(m_pInfoPanel, "", CCPoint(x + 130 * s, size.height * 0.94f), 1);
  m_pTimeLine = AddLeftLabel(m_pInfoPanel, "", CCPoint(x + 130 * s, size.height * 0.88f));
  m_pDescription = AddLeftLabel(m_pInfoPanel, "", CCPoint(x, size.height * 0.80f));
  m_pLevelLine = AddLeftLabel(m_pInfoPanel, "", CCPoint(x, size.height * 0.74f));
  m_pRatePanel = AddPanel(m_pRoot);
  m_pCoinsRate = AddLeftLabel(m_pRatePanel, "", CCPoint(x, size.height * 0.66f));
  // The integer division drops the remainder: a configured value of 150 is shown as 2.
  m_pSendTime = AddLeftLabel(m_pRatePanel,
                         FormatUIText("GAME_UI_UPGRADE_SEND_TIME_LAB", g_RecordServerConfig.m_nUpgradeFreezeTime / 60),
                         CCPoint(x, size.height * 0.61f));
  m_pCreditsRate = AddLeftLabel(m_pRatePanel, "", CCPoint(x + size.width * 0.33f, size.height * 0.66f));
  m_pSendNow = AddLeftLabel(m_pRatePanel, Text("GAME_UI_UPGRADE_SEND_NOW_LAB"),
                        CCPoint(x + size.width * 0.33f, size.height * 0.61f));
  // The full line and the waiting line share one position, which works because RefreshRatePanel
  // hides both and then shows at most one.
  m_pFullLine = AddLeftLabel(m_pRatePanel, Text("GAME_UI_UPGRADE_FULL"), CCPoint(x, size.height * 0.64f));
  m_pWaitingLine = AddLeftLabel(m_pRatePanel, Text("GAME_UI_UPGRADE_WAITING"), CCPoint(x, size.height * 0.64f));
}

// Builds two value rows whatever the item needs; RefreshUpgradePanel hides the second one when the
// attribute has a single value.
void CArmoryUpgradeScene::BuildAttributePanel() {
  const CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const float x = size.width * 0.33f;
  m_pAttributePanel = AddPanel(m_pRoot);
  AddLeftLabel(m_pAttributePanel, Text("GAME_UI_GLOBAL_NEXT_LEVEL_EFFECT"), CCPoint(x, size.height * 0.54f));
  for (int row = 0; row < 2; ++row) {
    // Rows go downwards: row 0 lies at 0.47 of the height and row 1 at 0.40.
    const float y = size.height * (0.47f - 0.07f * static_cast<float>(row));
    m_apRowTitle[row] = AddLeftLabel(m_pAttributePanel, "", CCPoint(x, y));
    m_apRowValue[row] = AddLeftLabel(m_pAttributePanel, "", CCPoint(x + size.width * 0.3f, y));
    m_apRowIncrement[row] = AddLeftLabel(m_pAttributePanel, "", CCPoint(x + size.width * 0.42f, y));
  }
  AddLeftLabel(m_pAttributePanel, Text("GAME_UI_NORMAL_UPGRADE"), CCPoint(x, size.height * 0.30f));
  const CCSize button(120 * s, 40 * s);
  m_pCoinsButton = CreatePrimaryButton(this, cccontrol_selector(CArmoryUpgradeScene::OnCoinsButton), button);
  m_pCreditsButton = CreatePrimaryButton(this, cccontrol_selector(CArmoryUpgradeScene::OnCreditsButton), button);
  const float y = size.height * 0.2f;
  if (m_pCoinsButton != nullptr) {
    m_pCoinsButton->setPosition(CCPoint(x + button.width / 2, y));
    m_pAttributePanel->addChild(m_pCoinsButton, 3);
    // The anchor is the icon's right edge, so the picture ends exactly where the button begins.
    PlaceUIPicture(m_pAttributePanel, "icon", "GameUI_icon_coin.png", CCSize(24 * s, 24 * s), CCPoint(1, 0.5f),
                   CCPoint(x, y), 3);
  }
  AddLeftLabel(m_pAttributePanel, Text("GAME_UI_UPGRADE_OR_LAB"), CCPoint(x + button.width + 10 * s, y));
  if (m_pCreditsButton != nullptr) {
    // With a button 120 * s wide this is x + 240 * s. The first button ends at x + 120 * s, so the
    // space between holds the "or" label and the 24 * s wide credit icon.
    const float at = x + button.width * 1.5f + 60 * s;
    m_pCreditsButton->setPosition(CCPoint(at + button.width / 2, y));
    m_pAttributePanel->addChild(m_pCreditsButton, 3);
    PlaceUIPicture(m_pAttributePanel, "icon", "GameUI_icon_credit.png", CCSize(24 * s, 24 * s), CCPoint(1, 0.5f),
                   CCPoint(at, y), 3);
  }
}

// Covers the same area as the attribute panel. RefreshUpgradePanel hides both before it shows one,
// so they don't overlap on screen.
void CArmoryUpgradeScene::BuildDeliveryPanel() {
  const CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const float x = size.width * 0.33f;
  m_pDeliveryPanel = AddPanel(m_pRoot);
  m_pDeliveryIcon = PlaceUIPicture(m_pDeliveryPanel, "icon", "GameUI_icon_weapon_0.png", CCSize(80 * s, 40 * s),
                                   CCPoint(0, 0.5f), CCPoint(x, size.height * 0.5f), 1);
  m_pDeliveryName = AddLeftLabel(m_pDeliveryPanel, "", CCPoint(x + 90 * s, size.height * 0.53f), 1);
  m_pDeliveryType = AddLeftLabel(m_pDeliveryPanel, "", CCPoint(x + 90 * s, size.height * 0.47f));
  AddLeftLabel(m_pDeliveryPanel, Text("GAME_UI_ARMORY_OPT_LAB_DELIVERY"), CCPoint(x, size.height * 0.40f));
  m_pDeliveryTime = AddLeftLabel(m_pDeliveryPanel, "", CCPoint(x + size.width * 0.2f, size.height * 0.40f));
  AddLeftLabel(m_pDeliveryPanel, Text("GAME_UI_ARMORY_OPT_LAB_DELIVERY_BUY"), CCPoint(x, size.height * 0.30f));
  m_pFinishButton = CreatePrimaryButton(this, cccontrol_selector(CArmoryUpgradeScene::OnUpgradeImmediately),
                                        CCSize(120 * s, 40 * s));
  if (m_pFinishButton != nullptr) {
    m_pFinishButton->setPosition(CCPoint(x + size.width * 0.3f, size.height * 0.2f));
    m_pDeliveryPanel->addChild(m_pFinishButton, 3);
  }
}

// The price label is filled by RefreshUpgradePanel, because the charge depends on the selected
// item's credits price.
void CArmoryUpgradeScene::BuildKeepLevelPanel() {
  const CCSize size = GetPanelSize();
  const float s = GetUIScale();
  const float x = size.width * 0.33f;
  const float y = size.height * 0.08f;
  m_pKeepPanel = AddPanel(m_pRoot);
  PlaceUIPicture(m_pKeepPanel, "frame", "GameUI_frame_iconFrame_0.png", CCSize(36 * s, 36 * s), CCPoint(0, 0.5f),
                 CCPoint(x, y), 1);
  AddLeftLabel(m_pKeepPanel, Text("GAME_UI_UPGRADE_KEEP_LVL_DESC"), CCPoint(x + 40 * s, y));
  m_pKeepPrice = AddLeftLabel(m_pKeepPanel, "", CCPoint(x + size.width * 0.35f, y));
  PlaceUIPicture(m_pKeepPanel, "icon", "GameUI_icon_credit.png", CCSize(20 * s, 20 * s), CCPoint(1, 0.5f),
                 CCPoint(x + size.width * 0.35f, y), 1);
  // The switch starts from the static setting, so a choice made on an earlier screen of this kind
  // is carried over.
  m_pKeepSwitch = CGameUI_CheckBox::create("GameUI_components_switch_on.png", "GameUI_components_switch_off.png", this,
                                           kKeepSwitchId, CCSize(60 * s, 30 * s), "components", s_bKeepLevel);
  if (m_pKeepSwitch != nullptr) {
    // The offset of 15 * s is half the switch's height of 30 * s, which lines its middle up with
    // the label at y.
    m_pKeepSwitch->setPosition(CCPoint(x + size.width * 0.45f, y - 15 * s));
    m_pKeepPanel->addChild(m_pKeepSwitch, 2);
  }
}

// Prices that are already loaded lead straight to OnPricesReady. Otherwise the list is requested
// under a waiting box and OnPrices continues from there.
void CArmoryUpgradeScene::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices->IsReady(MerchandiseClass())) {
    OnPricesReady();
    return;
  }
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  if (list->IsPending()) return;
  ShowHttpWaiting(1);
  // The flag and the observer are in place before Send, so the reply can't arrive unheard.
  m_bWaitingForPrices = true;
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CArmoryUpgradeScene::OnPrices), kPricesEvent, nullptr);
  // The request object is shared, so classes left by an earlier use are dropped before this
  // screen's class is added.
  list->ClearClasses();
  list->AddClass(MerchandiseClass());
  list->SetSuccessNotification(kPricesEvent);
  list->Send();
}

// Handles the reply once: the flag turns away a repeated notification and the observer is removed.
// The local price records are refreshed before OnPricesReady, since the screen reads prices from
// them.
void CArmoryUpgradeScene::OnPrices(cocos2d::CCObject*) {
  if (!m_bWaitingForPrices) return;
  m_bWaitingForPrices = false;
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kPricesEvent);
  CGameHttp_prop_shop_list::GetSharedInstance()->RefreshLocalMSvrInfoMng();
  ShowHttpWaiting(0);
  OnPricesReady();
}

// Both observers are removed so that the notification center doesn't call a screen that has left.
// Clearing the flag also makes OnPrices ignore anything that still reaches it.
void CArmoryUpgradeScene::onExit() {
  GameUI_normalScene::onExit();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->removeObserver(this, UpgradeEvent());
  center->removeObserver(this, kPricesEvent);
  m_bWaitingForPrices = false;
}

void CArmoryUpgradeScene::ShowFirstHint(int flag, const char* key) {
  ShowFirstVisitHintOnce(flag, key, this);
}

// Rebuilds the list from the player's save; without a save it becomes empty. The vector holds
// plain pointers that FillItems supplies and this class doesn't free, so the list has to be
// rebuilt when the records behind them change. The panels are not refreshed here; that is left to
// SelectItem or RefreshState.
void CArmoryUpgradeScene::RefreshItemList() {
  m_vecItems.clear();
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine != nullptr) FillItems(mine, &m_vecItems);
  // The picker learns the new count before it is asked to scroll, so the index below refers to the
  // new list.
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_vecItems.size()));
  // m_nShowPropId is a user item id, not an index, so the matching position is searched for. If
  // nothing matches, the earlier selection index stays.
  if (m_nShowPropId > 0) {
    for (size_t i = 0; i < m_vecItems.size(); ++i) {
      if (m_vecItems[i] != nullptr && m_vecItems[i]->m_nUserItemId == m_nShowPropId) {
        m_nSelIndex = static_cast<int>(i);
        break;
      }
    }
    // The wish is used up even when no item matched, so a later rebuild doesn't jump back to it.
    m_nShowPropId = -1;
  }
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(m_nSelIndex, false);
}

// The index is reset first, so an index outside the list leaves nothing selected and the panels
// hidden.
void CArmoryUpgradeScene::SelectItem(int index) {
  m_nSelIndex = -1;
  if (index < 0 || index >= static_cast<int>(m_vecItems.size())) {
    SetState(kStateNone);
    return;
  }
  m_nSelIndex = index;
  RefreshState();
}

// Besides returning the item this replaces m_svrInfo with that item's prices, so the two belong
// together after each successful call. When it returns null, m_svrInfo keeps its former content.
// The bounds are checked on each call because the list may have shrunk since the index was set.
SWebSaveEquipBaseInfo* CArmoryUpgradeScene::GetSelectedItem() {
  if (m_nSelIndex < 0 || m_nSelIndex >= static_cast<int>(m_vecItems.size())) return nullptr;
  SWebSaveEquipBaseInfo* item = m_vecItems[static_cast<size_t>(m_nSelIndex)];
  if (item == nullptr) return nullptr;
  // Another item's prices must never stand in for a missing record.
  SMSvrInfo info;
  if (CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&info, MerchandiseClass(), item->m_nMerchandiseId) == 0) {
    info = SMSvrInfo();
  }
  m_svrInfo = info;
  return item;
}

// Derives the state anew. Old rolls and probabilities are cleared and all panels hidden first, so
// nothing of a former item remains. A running timer wins over the selection because it belongs to
// the player, not to one item: while it runs, every item shows the waiting state. Each pass that
// ends in the ready state also rolls new next values.
void CArmoryUpgradeScene::RefreshState() {
  m_anNext[0] = m_anNext[1] = 0;
  m_fProbCoins = m_fProbCredits = 0;
  SetState(kStateNone);
  if (SecondsLeft(GLI_GetPlayerSave()) >= 1) {
    SetState(kStateWaiting);
    return;
  }
  SWebSaveEquipBaseInfo* item = GetSelectedItem();
  SAttribute attribute;
  if (item == nullptr || !GetAttribute(item, &attribute)) {
    // No item or no attribute still counts as ready, but the rate and upgrade panels find nothing
    // to show and stay hidden.
    SetState(kStateReady);
    return;
  }
  // With the limit of 20, a count of 19 can still be upgraded and 20 is full.
  SetState(attribute.count >= kUpgradeLimit ? kStateFull : kStateReady);
}

// Redraws the three panels on every call, even when the state stays the same, which RefreshState
// relies on to show new data.
void CArmoryUpgradeScene::SetState(int state) {
  m_eState = state;
  RefreshInfoPanel(state);
  RefreshRatePanel(state);
  RefreshUpgradePanel(state);
}

void CArmoryUpgradeScene::RefreshTimeLine(SWebSaveEquipBaseInfo* item) {
  if (m_pTimeLine == nullptr || item == nullptr) return;
  const int32_t left = item->GetExpireRemain();
  if (left >= 1) {
    char text[128];
    FormatDaysHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(), left);
    SetLabel(m_pTimeLine, text);
  } else {
    // Here -1 selects the text for an item that is owned; 0 and any other negative value select
    // the text for one that is not.
    SetLabel(m_pTimeLine, Text(left == -1 ? "GAME_UI_ARMORY_LAB_HAVE_YES" : "GAME_UI_ARMORY_LAB_HAVE_NO"));
  }
}

void CArmoryUpgradeScene::RefreshInfoPanel(int state) {
  ShowNode(m_pInfoPanel, state != kStateNone);
  if (state == kStateNone) return;
  SWebSaveEquipBaseInfo* item = GetSelectedItem();
  SMerchandiseDesc row;
  if (item == nullptr || FillMerchandiseDesc(RecordTables(), item->m_nMerchandiseId, &row) != kTableOk) return;
  SetIcon(m_pInfoIcon, row.m_nIconId);
  SetItemNameLabel(m_pNameLabel, Text(row.m_szName), Quality(item), true);
  SetLabel(m_pDescription, Text(row.m_szDesc));
  SAttribute attribute;
  // An attribute that was never upgraded hides the level line instead of showing a level of 0.
  const bool shown = GetAttribute(item, &attribute) && attribute.count > 0;
  ShowNode(m_pLevelLine, shown);
  if (shown) SetLabel(m_pLevelLine, FormatUIText(LevelLineKey(attribute.type), attribute.count));
  RefreshTimeLine(item);
}

// Everything is hidden first, and then the lines of the state are shown: a single line for full or
// waiting, the four rate lines for ready. The ready branch also stores the probabilities that
// OnUpgrade compares its draw with.
void CArmoryUpgradeScene::RefreshRatePanel(int state) {
  ShowNode(m_pRatePanel, false);
  for (CCNode* line : {static_cast<CCNode*>(m_pCoinsRate), static_cast<CCNode*>(m_pSendTime),
                       static_cast<CCNode*>(m_pCreditsRate), static_cast<CCNode*>(m_pSendNow),
                       static_cast<CCNode*>(m_pFullLine), static_cast<CCNode*>(m_pWaitingLine)}) {
    ShowNode(line, false);
  }
  if (state == kStateFull || state == kStateWaiting) {
    ShowNode(m_pRatePanel, true);
    ShowNode(state == kStateFull ? m_pFullLine : m_pWaitingLine, true);
    return;
  }
  SWebSaveEquipBaseInfo* item = state == kStateReady ? GetSelectedItem() : nullptr;
  SAttribute attribute;
  if (item == nullptr || !GetAttribute(item, &attribute)) return;
  ShowNode(m_pRatePanel, true);
  for (CCNode* line : {static_cast<CCNode*>(m_pCoinsRate), static_cast<CCNode*>(m_pSendTime),
                       static_cast<CCNode*>(m_pCreditsRate), static_cast<CCNode*>(m_pSendNow)}) {
    ShowNode(line, true);
  }
  // The rates are looked up for the level to be reached: count 4 asks for 5. A negative count is
  // raised to 0 before the unsigned cast, which would otherwise turn it into a huge number.
  const uint32_t next = static_cast<uint32_t>(std::max(attribute.count, 0)) + 1u;
  m_fProbCoins = GetUpgradeCoinsProb(attribute.kind, next);
  m_fProbCredits = GetUpgradeCreditsProb(attribute.kind, next);
  // The percentage is cut, not rounded: a probability of 0.125 is shown as 12.
  SetLabel(m_pCoinsRate, FormatUIText("GAME_UI_UPGRADE_COINS_SUCEESS_RATE",
                                   static_cast<int32_t>(static_cast<double>(m_fProbCoins) * 100.0)));
  SetLabel(m_pCreditsRate, FormatUIText("GAME_UI_UPGRADE_CREDITS_SUCEESS_RATE",
                                     static_cast<int32_t>(static_cast<double>(m_fProbCredits) * 100.0)));
}

// Hides the panels and disables the controls before any early return, so each state switches on
// only what it needs. Waiting shows the delivery, full shows the values alone, and ready adds
// increments, prices and the keep-level panel.
void CArmoryUpgradeScene::RefreshUpgradePanel(int state) {
  ShowNode(m_pAttributePanel, false);
  ShowNode(m_pDeliveryPanel, false);
  ShowNode(m_pKeepPanel, false);
  Enable(m_pCoinsButton, false);
  Enable(m_pCreditsButton, false);
  Enable(m_pFinishButton, false);
  if (m_pKeepSwitch != nullptr && m_pKeepSwitch->GetTouchArea() != nullptr)
    m_pKeepSwitch->GetTouchArea()->setEnabled(false);
  // The delivery panel describes the item under upgrade, which may differ from the selected one,
  // so the selection is not read here.
  if (state == kStateWaiting) {
    RefreshDelivery();
    return;
  }
  SWebSaveEquipBaseInfo* item = state == kStateReady || state == kStateFull ? GetSelectedItem() : nullptr;
  SAttribute attribute;
  if (item == nullptr || !GetAttribute(item, &attribute)) return;
  ShowNode(m_pAttributePanel, true);
  for (int row = 0; row < 2; ++row) {
    const bool used = row < attribute.rows;
    ShowNode(m_apRowTitle[row], used);
    ShowNode(m_apRowValue[row], used);
    ShowNode(m_apRowIncrement[row], used);
    if (!used) continue;
    std::string title;
    for (const char* key : attribute.title[row]) title += Text(key);
    SetLabel(m_apRowTitle[row], title);
    SetLabel(m_apRowValue[row], Number(attribute.value[row]));
    // The text is cleared so that a full item doesn't show the increment of the item before it.
    SetLabel(m_apRowIncrement[row], "");
    if (state != kStateReady) continue;
    // The second row holds the PVP value, and the flag makes both the roll and the range follow
    // it.
    const bool pvp = row == 1;
    // The next value is rolled when the panel is drawn, not when the button is pressed; OnUpgrade
    // sends this stored roll. Another refresh replaces it.
    m_anNext[row] = RollUpgrade(attribute.kind, attribute.value[row], s_pRandom, pvp);
    int32_t high = 0;
    int32_t low = 0;
    GetUpgradeRange(attribute.kind, attribute.value[row], &high, &low, pvp);
    char increment[64];
    // The range is shown as a gain over the present value: with a value of 100, a low of 102 and a
    // high of 105 the label reads "+[2-5]".
    std::snprintf(increment, sizeof increment, "+[%d-%d]", low - attribute.value[row], high - attribute.value[row]);
    SetLabel(m_apRowIncrement[row], increment);
  }
  if (state != kStateReady) return;
  // This price belongs to the item because GetSelectedItem has just reloaded m_svrInfo.
  const int32_t listPrice = m_svrInfo.m_nGoldPrice;
  // Both prices depend on the first row only, even for an attribute with two values.
  const int32_t coins = CalcUpgradeCoinsCost(attribute.kind, attribute.value[0], attribute.base[0], listPrice);
  const int32_t credits = CalcUpgradeCreditsCost(attribute.kind, attribute.value[0], attribute.base[0], listPrice);
  SetTitle(m_pCoinsButton, coins);
  SetTitle(m_pCreditsButton, credits);
  Enable(m_pCoinsButton, true);
  Enable(m_pCreditsButton, true);
  // The charge comes from the credits price and applies to a coins upgrade as well. It is kept in
  // the member because OnUpgrade takes it from there.
  m_nKeepLevelCost = GetUpgradeKeepLvlCredits(credits);
  SetLabel(m_pKeepPrice, Number(m_nKeepLevelCost));
  ShowNode(m_pKeepPanel, true);
  if (m_pKeepSwitch != nullptr) {
    if (m_pKeepSwitch->GetTouchArea() != nullptr) m_pKeepSwitch->GetTouchArea()->setEnabled(true);
    // The switch is set from the static value again, since another screen may have changed it
    // after this one was built.
    m_pKeepSwitch->SetChecked(s_bKeepLevel);
  }
}

// Shows the item named in the player's role record together with the time left. UpdateFrame calls
// this on every frame of the waiting state, which is what makes the countdown run. If the item
// can't be found, the time and the finish button are still updated.
void CArmoryUpgradeScene::RefreshDelivery() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  ShowNode(m_pDeliveryPanel, true);
  SWebSaveEquipBaseInfo* item = mine->FindEquip(mine->m_Role.m_nUpgradeUserItemId);
  SMerchandiseDesc row;
  if (item != nullptr && FillMerchandiseDesc(RecordTables(), item->m_nMerchandiseId, &row) == kTableOk) {
    SetItemNameLabel(m_pDeliveryName, Text(row.m_szName), Quality(item), true);
    SetIcon(m_pDeliveryIcon, row.m_nIconId);
    const int32_t type = mine->m_Role.m_nUpgradeType;
    SetLabel(m_pDeliveryType, type >= 1 && type <= 4 ? Text(kTypeKeys[type - 1]) : "Error: Upgrade Type");
  }
  char left[128];
  // Upgrades may run past a day: the hours are counted in total.
  FormatTotalHoursMinutesSeconds(left, sizeof left,
                                 GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S").c_str(), SecondsLeft(mine));
  SetLabel(m_pDeliveryTime, left);
  // The price is asked for on each call, so the button follows it while the time runs down.
  SetTitle(m_pFinishButton, GLI_GetUpgradeImmediatelyPrice());
  Enable(m_pFinishButton, true);
}

void CArmoryUpgradeScene::OnCoinsButton(cocos2d::CCObject*, unsigned int) { OnUpgrade(false); }

void CArmoryUpgradeScene::OnCreditsButton(cocos2d::CCObject*, unsigned int) { OnUpgrade(true); }

// Checks and sends one upgrade in a fixed order: item and attribute, price, purse, then a free
// request object. A failed step returns before anything is sent. The price is calculated again
// from current data instead of being read from the button, while the probability, the rolls and
// the keep charge come from the last refresh.
void CArmoryUpgradeScene::OnUpgrade(bool credits) {
  GameLog("CArmoryUpgradeScene::OnUpgrade(%d) next %d, p %f", credits ? 1 : 0, m_anNext[0],
          static_cast<double>(credits ? m_fProbCredits : m_fProbCoins));
  SWebSaveEquipBaseInfo* item = GetSelectedItem();
  SAttribute attribute;
  if (item == nullptr || !GetAttribute(item, &attribute)) return;
  const int32_t listPrice = m_svrInfo.m_nGoldPrice;
  const int32_t price = credits
                            ? CalcUpgradeCreditsCost(attribute.kind, attribute.value[0], attribute.base[0], listPrice)
                            : CalcUpgradeCoinsCost(attribute.kind, attribute.value[0], attribute.base[0], listPrice);
  if (price < 1) {
    GameLog("CArmoryUpgradeScene::OnUpgrade() the %s price is 0", credits ? "credits" : "coins");
    return;
  }
  const bool keep = m_pKeepSwitch != nullptr && m_pKeepSwitch->IsChecked();
  // With the switch off the charge is 0, which also skips the second purse check on the coins
  // path.
  const int32_t hold = keep ? m_nKeepLevelCost : 0;
  // The purse must cover the charge as well: the server takes it with a failure.
  if (credits) {
    // Price and charge come out of the same purse, so they are checked as one sum: 50 and 20 need
    // 70 credits. Two separate checks would both pass with only 50.
    if (CBuyer::CheckCanAfford(kCreditsPay, 1, 0, price + hold, 0, this, 1) != CBuyer::kCanAfford) return;
  } else {
    // On the coins path two purses are involved, so the price is checked in coins and the charge
    // in credits.
    if (CBuyer::CheckCanAfford(kCoinsPay, 1, price, 0, 0, this, 1) != CBuyer::kCanAfford) return;
    if (hold > 0 && CBuyer::CheckCanAfford(kCreditsPay, 1, 0, hold, 0, this, 1) != CBuyer::kCanAfford) return;
  }
  CGameHttp_prop_upgrade* request = CGameHttp_prop_upgrade::GetSharedInstance();
  // The request object is shared, so its fields are left alone while an earlier upgrade is still
  // under way.
  if (request->IsPending()) return;
  // The comparison is strict: with a probability of 0.25, a draw of 0.1 gives 1 and a draw of 0.25
  // gives 0. A probability of 0 can't give 1.
  const int32_t result = Draw(s_pRandom) < (credits ? m_fProbCredits : m_fProbCoins) ? 1 : 0;
  const int32_t second = attribute.rows > 1 ? m_anNext[1] - attribute.value[1] : 0;
  // Gains are sent, not new totals: a value of 100 with a roll of 104 sends 4, and an attribute
  // with one row sends 0 as its second gain. Only one of the two prices is set; the other is 0.
  request->SetUpgradeInfo(item->m_nUserItemId, attribute.type, result, m_anNext[0] - attribute.value[0], second,
                          credits ? 0 : price, credits ? price : 0, hold);
  // Remembered before Request, so that ShowRefusal finds the right object whenever the event
  // arrives.
  m_pSent = request;
  request->Request();
}

// Pays credits to end the running delivery. The price is read once, so the amount checked against
// the purse is the amount put into the request.
void CArmoryUpgradeScene::OnUpgradeImmediately(cocos2d::CCObject*, unsigned int) {
  const int32_t price = GLI_GetUpgradeImmediatelyPrice();
  if (CBuyer::CheckCanAfford(kCreditsPay, 1, 0, price, 0, this, 1) != CBuyer::kCanAfford) return;
  CGameHttp_prop_upgrade_unfreeze* request = CGameHttp_prop_upgrade_unfreeze::GetSharedInstance();
  if (request->IsPending()) return;
  request->SetPayPoint(price);
  m_pSent = request;
  request->Request();
}

// Runs after a success as well as a refusal. The refresh afterwards reads the timer and the item
// again, which moves the screen to the waiting state or back to ready.
void CArmoryUpgradeScene::OnUpgradeEvent(cocos2d::CCObject*) {
  ShowRefusal();
  RefreshState();
}

void CArmoryUpgradeScene::ShowRefusal() {
  CGameHttpBase* sent = m_pSent;
  // Cleared before the code is looked at, so one request is reported at most once and an event
  // this screen sent no request for shows no box.
  m_pSent = nullptr;
  if (sent == nullptr) return;
  const int32_t code = sent->GetCode();
  // Codes below 1000 show nothing; from 1000 on the code itself is the id of the text to display.
  if (code < 1000) return;
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, code);
  const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
  CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title.c_str(), text, 0);
}

// Updates the texts that count down. The full refresh runs only at the moment the delivery ends,
// because running it on each frame would roll the next values again and again.
void CArmoryUpgradeScene::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (SWebSaveEquipBaseInfo* item = GetSelectedItem()) RefreshTimeLine(item);
  if (m_eState != kStateWaiting) return;
  if (SecondsLeft(GLI_GetPlayerSave()) < 1) {
    RefreshState();
    return;
  }
  RefreshDelivery();
}

bool CArmoryUpgradeScene::IsUsable(CCNode* button) { return IsControlUsable(button); }

// Stops at both ends without wrapping: in a list of five, a step of 1 from index 4 stays at 4.
// With nothing selected, a step either way lands on index 0. Lists shorter than two items are left
// alone.
void CArmoryUpgradeScene::MoveSelection(int step) {
  const int count = static_cast<int>(m_vecItems.size());
  if (count < 2 || m_pPicker == nullptr) return;
  const int index = std::clamp(m_nSelIndex + step, 0, count - 1);
  m_pPicker->ScrollToIndex(index, true);
  SelectItem(index);
}

// The derived screen gets each key first, then the shared keys are tried. A key whose control
// can't be used right now breaks out of the switch and goes on to the base class.
bool CArmoryUpgradeScene::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (OnScreenKey(code)) {
    PlayUISound(kUIClickSound);
    return true;
  }
  switch (code) {
    case 9002:
    case 9006:
      PlayUISound(kUIClickSound);
      MoveSelection(code == 9002 ? -1 : 1);
      return true;
    // One key serves two buttons. RefreshUpgradePanel enables the finish button only in the
    // waiting state and the credits button only in the ready state, so at most one of them
    // responds.
    case 9010:
      if (IsUsable(m_pFinishButton)) {
        PlayUISound(kUIClickSound);
        OnUpgradeImmediately();
        return true;
      }
      if (IsUsable(m_pCreditsButton)) {
        PlayUISound(kUIClickSound);
        OnUpgrade(true);
        return true;
      }
      break;
    case 9011:
      if (IsUsable(m_pCoinsButton)) {
        PlayUISound(kUIClickSound);
        OnUpgrade(false);
        return true;
      }
      break;
    case 9020:
      if (m_pKeepSwitch != nullptr && IsUsable(m_pKeepSwitch->GetTouchArea())) {
        PlayUISound(kUIClickSound);
        m_pKeepSwitch->SetChecked(!m_pKeepSwitch->IsChecked());
        // Passes the new position on as a change of the box, which stores it in the static
        // setting; the next refresh sets the switch from that setting.
        OnCheckBoxChanged(m_pKeepSwitch, kKeepSwitchId, m_pKeepSwitch->IsChecked());
        return true;
      }
      break;
    default:
      break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

// The setting is static, so it outlives this screen and gives the next one its starting position.
void CArmoryUpgradeScene::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t, bool checked) { s_bKeepLevel = checked; }
