/*
 * Runs one tab of the item shop: a list of merchandise, the chosen row's details, and a buy area
 * with count, price and discount. MakeScene initialises the layer, stores its context and only
 * then builds the page; after the enter transition the screen either uses the price list at hand
 * or waits for one. RefreshUI turns prices into m_Rows and m_Entries, which share one index, and
 * SelectMerchandise points m_pSelectedRow into m_Rows for the detail, price and buying methods.
 * That pointer must be dropped before m_Rows changes. Methods such as MerchClass, CurrentTab and
 * SellsByCount decide what differs between tabs.
 */
#include "screens/stores/CItemShopScene.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ShopFilter.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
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

// Goes up for every non-null cell BuildMerchandiseCell is given, before the index is checked, so
// cells left blank count too.
int64_t CItemShopScene::s_nCellBuilds = 0;

namespace {

// Handed to ReplaceScreen when one tab's screen takes the place of another.
constexpr float kTabFade = 0.5f;
// Coin prices use the first colour, credit prices the second and any other pay type the plain one,
// both on the buy button and in the list price.
constexpr ccColor3B kCoinColour = {95, 200, 0};
constexpr ccColor3B kCreditColour = {255, 255, 100};
constexpr ccColor3B kPlainColour = {255, 255, 255};

// Scale for the list cells and the large detail picture, taken from both sides of the landscape
// window. Texts, buttons and margins use GetUIScale instead, so the two must not be mixed within
// one measure.
float ItemShopWideScale() {
  const CCSize win = GetLandscapeWinSize();
  return UIScaleWideOf(win.width, win.height);
}

// Null labels are skipped because the page may be built only in part: offline, for instance, there
// is no buy area and so no price label.
void SetShopText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// The null test matters for m_apTabs, where the current tab's entry stays null, and for the count
// buttons of a tab that does not sell by count.
void SetShopEnabled(CPictureButton* button, bool enabled) {
  if (button != nullptr) button->SetEnabled(enabled);
}

// The bar only if it has been created already, else null, so callers have to test the result.
GameUI_playerBar* ShopPlayerBar() {
  return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr;
}

// One tab's two pictures and the key of its text. The pressed picture also serves as the look of
// the current tab.
struct SShopTabLook {
  const char* normal;
  const char* pressed;
  const char* label;
};
// By tab, in the row's order.
const SShopTabLook kShopTabLooks[] = {
    {"GameUI_components_gift_0.png", "GameUI_components_gift_1.png", "GAME_UI_ITEM_GIFT"},
    {"GameUI_components_boost_0.png", "GameUI_components_boost_1.png", "GAME_UI_ITEM_BOOST"},
    {"GameUI_components_munition_0.png", "GameUI_components_munition_1.png", "GAME_UI_ITEM_MUNITION"}};

// Tab to screen name. Any value other than gift or boost ends at the munition screen.
const char* ShopTabScreen(int tab) {
  switch (tab) {
    case CItemShopScene::kTabGift: return kScreenItemShop;
    case CItemShopScene::kTabBoost: return kScreenItemBoost;
    default: return kScreenItemMunition;
  }
}

// The screen named, in place of the running one; false when none was built.
bool ReplaceByShopTab(const char* name, int context) {
  // The context travels along, so the next tab is opened for the same one as this tab.
  SScreenArgs args;
  args.values[0] = context;
  args.values[1] = -1;
  return ReplaceScreen(name, args, kTabFade);
}

}  // namespace

// Takes ownership of a freshly allocated layer. Without a scene the layer is deleted and the
// result is null; when init fails the layer is deleted too, but the caller still gets a scene, an
// empty one.
cocos2d::CCScene* CItemShopScene::MakeScene(CItemShopScene* layer, int tag, int context, int wantedSelection) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) {
    delete layer;
    return nullptr;
  }
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  // Only after init has succeeded: until here the failure paths delete the layer by hand, which
  // must not be mixed with a pending autorelease. From addChild on, the scene holds it.
  layer->autorelease();
  layer->m_nContext = context;
  layer->m_nWantedSelection = wantedSelection;
  scene->addChild(layer, 0, tag);
  // Comes last because the page needs the content layer that init set up and reads m_nContext to
  // decide whether it is online.
  layer->BuildShopPage();
  return scene;
}

// A size of 0 or less means the font's own size. The label goes in at depth 3, above pictures
// placed at 1 or 2. Null when the parent is missing or the label cannot be made.
CCLabelTTF* CItemShopScene::AddShopLabel(CCNode* parent, const std::string& text, const CCPoint& at,
                                         const CCPoint& anchor, float size, int font) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, size > 0 ? size : GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 3);
  return label;
}

// Gives for example "Name x5" for 5 units; a row without a name key gives just " x5".
std::string CItemShopScene::NameText(const SMerchandiseDesc& row, int32_t units) const {
  // The name is data, so it is joined, never formatted.
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  return name + " x" + std::to_string(units);
}

std::string CItemShopScene::CountText(int64_t totalUnits) const { return std::to_string(totalUnits); }

CItemShopScene::~CItemShopScene() {
  // The buyer keeps a plain pointer to its delegate.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

// Only the frame is made here. The shop's own widgets wait for BuildShopPage, since the context is
// not known yet.
bool CItemShopScene::init() {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("ui_item_shop", AnalyticsLabel());
  }
  return BuildScene(kFullFrame, false, false);
}

// Builds the list on the left and the details to its right, then, only when online, the buy area
// and the tabs. Widgets that are not built stay null, which the other methods rely on when they
// test for null.
bool CItemShopScene::BuildShopPage() {
  cocos2d::CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  // Online needs both the context -1 and a reachable network; with any other context the page
  // offers nothing to buy.
  m_bOnline = m_nContext == -1 && IsNetworkReachable();
  // Still a success: the page stays empty and m_pList null, so a later RefreshUI returns at once.
  if (!m_bOnline && !ShowsCatalogueOffline()) return true;
  const float s = GetUIScale();
  const float ws = ItemShopWideScale();
  const CCSize size = content->getContentSize();
  if (HasFilter()) BuildFilterButton(content, s);

  const CCSize cell(180 * ws, 80 * ws);
  // The list is one cell wide and at least one cell high. With a scale of 1, a content height of
  // 400 and a filter button, it is 340 high and reaches from 5 to 345, just under the button,
  // which covers 350 to 394.
  const CCSize view(cell.width, std::max(cell.height, size.height - (HasFilter() ? 60 : 20) * s));
  // The picker calls back into this layer: builder fills a cell, chosen selects its row, and
  // touched scrolls to it.
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CItemShopScene::BuildMerchandiseCell);
  callbacks.chosen = picker_index_selector(CItemShopScene::SelectMerchandise);
  callbacks.touched = picker_index_selector(CItemShopScene::OnCellTouched);
  m_pList = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(10 * s, 5 * s));
    content->addChild(m_pList, 2);
  }

  // Details start to the right of the list: 10 of margin, the list's width, then another 10, each
  // margin times the scale.
  const float x = 20 * s + view.width;
  const float top = size.height - 10 * s;
  m_pNameLabel = AddShopLabel(content, "", CCPoint(x, top), CCPoint(0, 1), 0, 1);
  m_pStatusLabel = AddShopLabel(content, "0", CCPoint(size.width - 10 * s, top), CCPoint(1, 1));
  m_pDetailIcon = PlaceUIPicture(content, "icon", "XUI_icon_weapon_AA12_s.png", CCSize(360 * ws, 160 * ws),
                                 CCPoint(0, 1), CCPoint(x, top - 30 * s), 2);
  const float below = top - 30 * s - 160 * ws - 8 * s;
  m_pRankIcon = PlaceUIPicture(content, "icon", MakeRankIconFilename(1).c_str(), CCSize(18 * s, 24 * s),
                               CCPoint(0, 1), CCPoint(x, below), 3);
  m_pRankLabel = AddShopLabel(content, "1", CCPoint(x + 22 * s, below - 12 * s), CCPoint(0, 0.5f));
  m_pDescriptionLabel = AddShopLabel(content, "Loading...", CCPoint(x, below - 30 * s), CCPoint(0, 1));
  if (m_pDescriptionLabel != nullptr) {
    // Wraps the text in the width left beside the list. The floor of 10 keeps a narrow window from
    // giving zero, which CCLabelTTF takes as no wrapping, or a negative width.
    m_pDescriptionLabel->setDimensions(CCSize(std::max(10.0f, size.width - x - 10 * s), 90 * s));
  }

  if (m_bOnline) {
    BuildBuyArea(s);
    BuildTabs(s);
  }
  // Nothing is selected until RefreshUI has run, so such a tab starts with its detail widgets
  // hidden.
  if (HidesDetailWithoutSelection()) ShowMerchandiseWidgets(false);
  return true;
}

// The first title comes from m_nFilter; OnFilterButton changes it later. The hint's number, 9030,
// is one of the codes OnKeyDown maps to this button.
void CItemShopScene::BuildFilterButton(cocos2d::CCLayer* content, float s) {
  const CCSize size = content->getContentSize();
  m_pFilterButton = GameUI_customBtn::create(GetShopFilterTitle(m_nFilter)->getCString(),
                                             "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                             this, cccontrol_selector(CItemShopScene::OnFilterButton),
                                             CCSize(150 * s, 44 * s));
  if (m_pFilterButton == nullptr) return;
  m_pFilterButton->setPosition(CCPoint(10 * s + 75 * s, size.height - 28 * s));
  content->addChild(m_pFilterButton, 4);
  AddGamepadKeyHint(9030, content, CCPoint(10 * s + 150 * s + 4 * s, size.height - 28 * s), s);
}

// Uses the right panel when there is one, else the content layer. Rows are placed from the top
// down, each measured from the one above: at a scale of 1 and a height of 400, count at 340,
// discount at 280, list price at 230 and the buy button at 170.
void CItemShopScene::BuildBuyArea(float s) {
  cocos2d::CCLayer* area = GetRightPanel() != nullptr ? GetRightPanel() : GetContentLayer();
  m_pBuyArea = cocos2d::CCLayer::create();
  if (area == nullptr || m_pBuyArea == nullptr) return;
  const CCSize size = area->getContentSize();
  m_pBuyArea->setContentSize(size);
  m_pBuyArea->setPosition(CCPoint(0, 0));
  area->addChild(m_pBuyArea, 6);
  const float mid = size.width / 2;
  AddShopLabel(m_pBuyArea, GetUITextByKey("GAME_UI_ITEM_LAB_BUY"), CCPoint(mid, size.height - 12 * s),
               CCPoint(0.5f, 1));

  // Worked out even for a tab without count controls, so the rows below keep their places.
  const float countY = size.height - 60 * s;
  if (SellsByCount()) BuildCountControls(s, countY);

  const float discountY = countY - 60 * s;
  m_pDiscountIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_discount.png", CCSize(44 * s, 44 * s),
                                   CCPoint(0, 0.5f), CCPoint(8 * s, discountY), 3);
  m_pDiscountLabel = AddShopLabel(m_pBuyArea, "", CCPoint(56 * s, discountY), CCPoint(0, 0.5f));

  const float frameY = discountY - 50 * s;
  m_pPriceFrame = PlaceUIPicture(m_pBuyArea, "frame", "GameUI_frame_playerBar_1.png",
                                 CCSize(size.width - 16 * s, 40 * s), CCPoint(0.5f, 0.5f), CCPoint(mid, frameY), 2);
  m_pListPriceCaption = AddShopLabel(m_pBuyArea, GetUITextByKey("GAME_UI_ITEM_DISCOUNT_PRIME_COST"),
                                     CCPoint(12 * s, frameY), CCPoint(0, 0.5f));
  // The coin and credit pictures share one spot. Update_DiscountInfo shows at most one of them, by
  // pay type.
  m_pListCoinIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_coin.png", CCSize(22 * s, 22 * s),
                                   CCPoint(1, 0.5f), CCPoint(size.width - 60 * s, frameY), 3);
  m_pListCreditIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s),
                                     CCPoint(1, 0.5f), CCPoint(size.width - 60 * s, frameY), 3);
  m_pListPriceLabel = AddShopLabel(m_pBuyArea, "0", CCPoint(size.width - 56 * s, frameY), CCPoint(0, 0.5f));

  const CCSize buy(size.width - 30 * s, 56 * s);
  m_pBuyButton = GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png",
                                          "GameUI_components_primaryBtn_1.png", this,
                                          cccontrol_selector(CItemShopScene::OnBuyButton), buy);
  // The price widgets are children of the button, so without it they stay null; UpdatePriceInfo
  // tests for the button first.
  if (m_pBuyButton == nullptr) return;
  m_pBuyButton->setPosition(CCPoint(mid, frameY - 60 * s));
  m_pBuyArea->addChild(m_pBuyButton, 4);
  AddGamepadKeyHint(9010, m_pBuyArea, CCPoint(4 * s, frameY - 60 * s), s);
  // In the button's own coordinates: the currency picture ends 4 scaled units left of the middle
  // and the price text starts at the middle. As in the list price, two pictures share the spot and
  // UpdatePriceInfo picks one.
  const CCPoint middle(buy.width / 2, buy.height / 2);
  m_pCoinIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_coin.png", CCSize(26 * s, 26 * s),
                               CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pCreditIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_credit.png", CCSize(26 * s, 26 * s),
                                 CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pPriceLabel = AddShopLabel(m_pBuyButton, "0", CCPoint(middle.x, middle.y), CCPoint(0, 0.5f), 0, 1);
}

// Needs m_pBuyArea to exist already. Called only for tabs that sell by count; elsewhere the
// buttons and the label stay null and the count remains at 1. The last picture given to each
// button is its third state, beside normal and pressed.
void CItemShopScene::BuildCountControls(float s, float countY) {
  const CCSize size = m_pBuyArea->getContentSize();
  const float mid = size.width / 2;
  const CCSize small(44 * s, 44 * s);
  m_pMinusButton = GameUI_customBtn::create("", "GameUI_components_sub_0.png", "GameUI_components_sub_1.png", this,
                                            cccontrol_selector(CItemShopScene::OnMinusButton), small,
                                            nullptr, 0, "GameUI_components_sub_2.png");
  m_pPlusButton = GameUI_customBtn::create("", "GameUI_components_add_0.png", "GameUI_components_add_1.png", this,
                                           cccontrol_selector(CItemShopScene::OnPlusButton), small,
                                           nullptr, 0, "GameUI_components_add_2.png");
  if (m_pMinusButton != nullptr) {
    m_pMinusButton->setPosition(CCPoint(30 * s, countY));
    m_pBuyArea->addChild(m_pMinusButton, 4);
    AddGamepadKeyHint(9004, m_pBuyArea, CCPoint(8 * s, countY - 30 * s), s);
  }
  if (m_pPlusButton != nullptr) {
    m_pPlusButton->setPosition(CCPoint(size.width - 30 * s, countY));
    m_pBuyArea->addChild(m_pPlusButton, 4);
    AddGamepadKeyHint(9000, m_pBuyArea, CCPoint(size.width - 52 * s, countY - 30 * s), s);
  }
  m_pCountLabel = AddShopLabel(m_pBuyArea, "1", CCPoint(mid, countY), CCPoint(0.5f, 0.5f), 0, 1);
}

void CItemShopScene::BuildTabs(float s) {
  cocos2d::CCLayer* bottom = GetBottomLayer();
  if (bottom == nullptr) return;
  const CCSize tab(150 * s, 72 * s);
  const float y = bottom->getContentSize().height / 2;
  // Same order as kShopTabLooks and the tab numbers, since one index is used for all three.
  const cocos2d::extension::SEL_CCControlHandler actions[kTabCount] = {
      cccontrol_selector(CItemShopScene::OnGiftTab), cccontrol_selector(CItemShopScene::OnBoostTab),
      cccontrol_selector(CItemShopScene::OnMunitionTab)};
  for (int i = 0; i < kTabCount; ++i) {
    const SShopTabLook& look = kShopTabLooks[i];
    const float x = static_cast<float>(i) * tab.width;
    // The current tab is a plain picture: nothing to press.
    if (i == CurrentTab()) {
      if (CCSprite* current = PlaceUIPicture(bottom, "components", look.pressed, tab, CCPoint(0, 0.5f),
                                             CCPoint(x, y), 4)) {
        const CCSize size = current->getContentSize();
        AddShopLabel(current, GetUITextByKey(look.label), CCPoint(size.width / 2, size.height / 2),
                     CCPoint(0.5f, 0.5f));
      }
      continue;
    }
    GameUI_imgBtn* button =
        GameUI_imgBtn::create(look.normal, look.pressed, this, actions[i], tab, "components", nullptr, nullptr);
    if (button == nullptr) continue;
    // A button is placed by its centre, while the current tab's picture above is anchored at its
    // left edge; hence the extra half width.
    button->setPosition(CCPoint(x + tab.width / 2, y));
    bottom->addChild(button, 4);
    AddShopLabel(button, GetUITextByKey(look.label), CCPoint(tab.width / 2, tab.height / 2), CCPoint(0.5f, 0.5f));
    m_apTabs[i] = button;
  }
  // Three tab widths are written out here and for the chat button below, so another tab would mean
  // changing both. At a scale of 1 the hints start at 458 and the chat button is set to 536.
  const float hints = 3 * tab.width + 8 * s;
  AddGamepadKeyHint(9052, bottom, CCPoint(hints, y + 16 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_PROP_CATEGORY");
  AddGamepadKeyHint(9002, bottom, CCPoint(hints, y - 16 * s), s,
                 SellsByCount() ? "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_PROP_QUANTITY"
                                : "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_PROP");
  SetChatButtonX(3 * tab.width + 85 * s + 1);
}

void CItemShopScene::onEnter() {
  GameUI_normalScene::onEnter();
  // An online tab that holds its controls for prices starts locked. OnPricesSettled or
  // OnPricesFailed unlocks it, so every way the wait can end has to reach one of the two.
  SetTopBarEnabled(!(m_bOnline && HoldsControlsForPrices()));
}

// Uses prices at hand straight away; otherwise shows the waiting box, registers the reply handlers
// and asks. The handlers are registered before the request, so its answer finds them.
void CItemShopScene::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar()) {
    bar->AttachToScene(this, this, callfunc_selector(CGameUI_SceneBase::OnBack));
    bar->SetEnabled(IsTopBarEnabled());
  }
  OnEntered();
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(MerchClass())) {
    RefreshUI();
    // False because no wait took place; the first-visit hint is then not shown.
    OnPricesSettled(false);
    return;
  }
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(CItemShopScene::OnPriceListReply),
                 callfuncO_selector(CItemShopScene::OnPricesFailed));
  RequestPrices();
}

// May return without sending. m_Prices then still waits but counts as not sent, which is how
// UpdateFrame knows to ask again.
void CItemShopScene::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame check
  // asks again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  m_Prices.Send({MerchClass()});
}

void CItemShopScene::OnPriceListReply(cocos2d::CCObject*) {
  // A reply that TakeReply does not accept is ignored, so it can neither rebuild the list nor
  // close the waiting box.
  if (!m_Prices.TakeReply()) return;
  RefreshUI();
  ShowHttpWaiting(0);
  OnPricesSettled(true);
}

void CItemShopScene::OnPricesFailed(cocos2d::CCObject*) {
  // Can be reached both from the notification and from UpdateFrame; once the wait has been
  // stopped, a second call does nothing.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  // Nothing to sell, but the player must be able to leave.
  ShowHttpWaiting(0);
  RefreshUI();
  SetTopBarEnabled(true);
}

// Ends a wait whose notification never reached this screen. It acts only while waiting and with no
// request pending: prices missing after an own send count as failure, missing without an own send
// are asked for, and prices that arrived through another screen's request are used like a reply.
void CItemShopScene::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (!m_Prices.IsWaiting() || CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // Delivered without a word to this screen: another screen's send (then
  // this one asks), or a refusal with its box.
  if (!CMSvrInfoMng::GetSharedInstance()->IsReady(MerchClass())) {
    if (m_Prices.WasSent()) {
      OnPricesFailed(nullptr);
    } else {
      RequestPrices();
    }
    return;
  }
  m_Prices.Stop();
  ShowHttpWaiting(0);
  RefreshUI();
  OnPricesSettled(true);
}

// Expects RefreshUI to have run, because SetTopBarEnabled activates the buy button only when a row
// is selected.
void CItemShopScene::OnPricesSettled(bool replied) {
  SetTopBarEnabled(true);
  if (replied) ShowFirstVisitHint();
}

void CItemShopScene::ShowFirstVisitHint() {
  ShowFirstVisitHintOnce(HintFlag(), HintKey(), this);
}

// Also runs when another scene is pushed on top. The lists are emptied here and filled again after
// the next enter transition.
void CItemShopScene::onExit() {
  m_Prices.Stop();
  // Done here as well as in the destructor, since a scene that was left may live on. A purchase
  // ending later would otherwise call into a page whose rows are gone.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  // Points into m_Rows, so it has to go before the rows are cleared.
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  GameUI_normalScene::onExit();
}

// Locks or unlocks the whole page, not just the bar. The base call goes first because
// UpdateCountLabel asks IsTopBarEnabled for the count buttons.
void CItemShopScene::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar* bar = ShopPlayerBar()) bar->SetEnabled(enabled);
  if (m_pList != nullptr) m_pList->setTouchEnabled(enabled);
  for (GameUI_imgBtn* tab : m_apTabs) SetShopEnabled(tab, enabled);
  UpdateCountLabel();
  // Unlocking is not enough for the buy button; a row has to be selected as well.
  if (m_pBuyButton != nullptr) m_pBuyButton->SetActive(enabled && m_pSelectedRow != nullptr);
  SetShopEnabled(m_pFilterButton, enabled);
}

// Rebuilds the rows from the price list, the merchandise table and the player's holdings, then
// selects one. Rows missing from the table or rejected by IsListed are left out. Without player
// data the list is emptied and the selection dropped.
void CItemShopScene::RefreshUI() {
  if (m_pList == nullptr) return;
  // Must precede the clear: the pointer refers to an element of m_Rows. It is set again only after
  // the last push_back, because growing the vector moves its elements.
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) {
    GameLog("Error! %s::RefreshUI(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL", ShopClassName());
    m_pList->SetCellCount(0);
    SelectMerchandise(-1);
    return;
  }
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices->IsReady(MerchClass())) {
    std::vector<SMSvrInfo> entries;
    prices->GetMerchList(MerchClass(), entries);
    for (const SMSvrInfo& entry : entries) {
      SMerchandiseDesc row;
      if (FillMerchandiseDesc(RecordTables(), entry.m_nMerchandiseId, &row) != kTableOk) continue;
      if (!IsListed(row, mine->GetItemCount(entry.m_nMerchandiseId))) continue;
      // Both lists grow together, so one index finds a row and its price entry. Anything that
      // adds, drops or sorts in one has to do the same in the other.
      m_Entries.push_back(entry);
      m_Rows.push_back(row);
    }
  }
  const int n = static_cast<int>(m_Rows.size());
  // Every rebuild sets the count, an empty one too: no cell of the last list
  // stays behind.
  m_pList->SetCellCount(n);
  // The wanted selection may be an index or a merchandise id, and an id match wins. With 5 rows
  // and a wanted value of 2, index 2 is the start, but if the row at index 4 has id 2, 4 is
  // chosen. A value of 1203 is no index here, so the default stands unless a row has that id.
  int index = m_nWantedSelection >= 0 && m_nWantedSelection < n ? m_nWantedSelection : DefaultSelection(n);
  if (m_nWantedSelection >= 0) {
    for (int i = 0; i < n; ++i) {
      if (m_Rows[static_cast<size_t>(i)].m_nMerchandiseId == m_nWantedSelection) {
        index = i;
        break;
      }
    }
  }
  if (index >= 0 && index < n) m_pList->ScrollToIndex(index, false);
  SelectMerchandise(index);
}

// Filter 1 keeps what the player owns, filter 2 what he does not, and any other value keeps
// everything. An owned count of 0 passes filter 2 only, 1 passes filter 1 only.
bool CItemShopScene::IsListed(const SMerchandiseDesc&, int32_t owned) const {
  return !((m_nFilter == 1 && owned <= 0) || (m_nFilter == 2 && owned >= 1));
}

// An index out of range, such as -1 or any index into an empty list, clears the selection but
// leaves m_nSelectedIndex and m_SelectedEntry as they were. Whether something is selected is
// therefore told by m_pSelectedRow alone.
void CItemShopScene::SelectMerchandise(int index) {
  if (index < 0 || index >= static_cast<int>(m_Rows.size())) {
    m_pSelectedRow = nullptr;
    if (HidesDetailWithoutSelection()) ShowMerchandiseWidgets(false);
    return;
  }
  m_nSelectedIndex = index;
  m_pSelectedRow = &m_Rows[static_cast<size_t>(index)];
  // The entry is copied while the row is only pointed to, so the price data outlives a rebuild of
  // the lists.
  m_SelectedEntry = m_Entries[static_cast<size_t>(index)];
  // Before the details, because it shows every widget, and ShowMerchandiseDetail then hides the
  // rank and discount parts that do not apply.
  ShowMerchandiseWidgets(true);
  ShowMerchandiseDetail();
}

void CItemShopScene::ShowMerchandiseWidgets(bool shown) {
  ShowNode(m_pBuyArea, shown);
  // The casts bring the different widget classes to one pointer type, which the braced list needs.
  for (CCNode* node : {static_cast<CCNode*>(m_pPlusButton), static_cast<CCNode*>(m_pMinusButton),
                       static_cast<CCNode*>(m_pBuyButton), static_cast<CCNode*>(m_pNameLabel),
                       static_cast<CCNode*>(m_pDetailIcon), static_cast<CCNode*>(m_pStatusLabel),
                       static_cast<CCNode*>(m_pRankIcon), static_cast<CCNode*>(m_pRankLabel),
                       static_cast<CCNode*>(m_pDescriptionLabel), static_cast<CCNode*>(m_pDiscountIcon),
                       static_cast<CCNode*>(m_pDiscountLabel)}) {
    ShowNode(node, shown);
  }
}

// Fills every detail widget from the selected row and its entry, and puts the count back to 1. It
// runs on selection and again after a purchase, so the holding is read anew and a raised count
// does not carry over.
void CItemShopScene::ShowMerchandiseDetail() {
  if (m_pSelectedRow == nullptr) return;
  const SMerchandiseDesc& row = *m_pSelectedRow;
  // Zero or negative units count as one, as in ChangeCount, so the total is at least 1.
  const int32_t units = std::max(m_SelectedEntry.m_nUnits, 1);
  m_nCount = 1;
  m_nTotalUnits = units;
  UpdateCountLabel();
  UpdatePriceInfo();
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  if (m_pDetailIcon != nullptr && !icon.empty() && SwapUIPicture(m_pDetailIcon, "icon", icon.c_str())) {
    const float ws = ItemShopWideScale();
    // The new picture may differ in size from the old one, so the scale is set again after each
    // swap.
    ScaleNodeToSize(m_pDetailIcon, CCSize(360 * ws, 160 * ws));
  }
  if (m_pNameLabel != nullptr) {
    SetShopText(m_pNameLabel, NameText(row, m_SelectedEntry.m_nUnits));
    m_pNameLabel->setColor(GetItemQualityColor(row.m_nQuality));
    m_pNameLabel->setVisible(true);
  }
  // Shown first: a tab may hide its line for some rows.
  ShowNode(m_pStatusLabel, true);
  ShowHolding(row);
  // A required rank of 0 or 1 is not worth showing; from 2 up the icon and the number appear.
  const bool ranked = row.m_nRankRequired >= 2;
  ShowNode(m_pRankIcon, ranked);
  ShowNode(m_pRankLabel, ranked);
  if (ranked) {
    const std::string rank = MakeRankIconFilename(row.m_nRankRequired);
    if (m_pRankIcon != nullptr && SwapUIPicture(m_pRankIcon, "icon", rank.c_str())) {
      const float s = GetUIScale();
      ScaleNodeToFit(m_pRankIcon, CCSize(18 * s, 24 * s), 0);
    }
    SetShopText(m_pRankLabel, std::to_string(row.m_nRankRequired));
  }
  SetShopText(m_pDescriptionLabel, row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc) : std::string());
  Update_DiscountInfo();
}

// Minus is off at 1 and plus at kMaxCount, and both are off while the page is locked. Without a
// count label it returns before touching the buttons.
void CItemShopScene::UpdateCountLabel() {
  if (m_pCountLabel == nullptr) return;
  SetShopText(m_pCountLabel, CountText(m_nTotalUnits));
  const bool enabled = IsTopBarEnabled();
  SetShopEnabled(m_pMinusButton, enabled && m_nCount > 1);
  SetShopEnabled(m_pPlusButton, enabled && m_nCount < kMaxCount);
}

// Shows the price for the whole count. The unit price on the button comes from the entry's getter,
// the list price from the raw field: raw 50 with a count of 3 gives a list price of 150. Pay type
// 0 shows no price and is not logged here.
void CItemShopScene::UpdatePriceInfo() {
  if (m_pSelectedRow == nullptr || m_pBuyButton == nullptr) return;
  int64_t unit = 0;
  int64_t list = 0;
  const int type = m_SelectedEntry.m_nPayType;
  ShowNode(m_pCoinIcon, type == SMSvrInfo::kPayCoins);
  ShowNode(m_pCreditIcon, type == SMSvrInfo::kPayCredits);
  ShowNode(m_pPriceLabel, type == SMSvrInfo::kPayCoins || type == SMSvrInfo::kPayCredits);
  if (type == SMSvrInfo::kPayCoins) {
    unit = m_SelectedEntry.GetGoldPrice();
    list = m_SelectedEntry.m_nGoldPrice;
  } else if (type == SMSvrInfo::kPayCredits) {
    unit = m_SelectedEntry.GetPointPrice();
    list = m_SelectedEntry.m_nPointPrice;
  } else if (type != 0) {
    LogOtherPayType(type);
  }
  if (m_pPriceLabel != nullptr) {
    m_pPriceLabel->setColor(type == SMSvrInfo::kPayCoins     ? kCoinColour
                            : type == SMSvrInfo::kPayCredits ? kCreditColour
                                                             : kPlainColour);
  }
  // The unit price is 64 bits wide, so the product with the count is too.
  SetShopText(m_pPriceLabel, std::to_string(unit * m_nCount));
  SetShopText(m_pListPriceLabel, std::to_string(list * m_nCount));
}

// The discount is the percentage still to pay: 100 means none and hides the whole part, 80 gives a
// label with 20. The list price is shown only when there is a discount.
void CItemShopScene::Update_DiscountInfo() {
  if (m_pSelectedRow == nullptr) return;
  const int32_t discount = m_SelectedEntry.m_nDiscount;
  const bool discounted = discount != 100;
  for (CCNode* node : {static_cast<CCNode*>(m_pDiscountIcon), static_cast<CCNode*>(m_pDiscountLabel),
                       static_cast<CCNode*>(m_pPriceFrame), static_cast<CCNode*>(m_pListPriceCaption),
                       static_cast<CCNode*>(m_pListPriceLabel)}) {
    ShowNode(node, discounted);
  }
  const int type = m_SelectedEntry.m_nPayType;
  ShowNode(m_pListCoinIcon, discounted && type == SMSvrInfo::kPayCoins);
  ShowNode(m_pListCreditIcon, discounted && type == SMSvrInfo::kPayCredits);
  if (!discounted) return;
  SetShopText(m_pDiscountLabel, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - discount));
  int64_t list = 0;
  if (type == SMSvrInfo::kPayCoins) list = m_SelectedEntry.m_nGoldPrice;
  if (type == SMSvrInfo::kPayCredits) list = m_SelectedEntry.m_nPointPrice;
  if (type != SMSvrInfo::kPayCoins && type != SMSvrInfo::kPayCredits) LogOtherPayType(type);
  if (m_pListPriceLabel != nullptr) {
    m_pListPriceLabel->setColor(type == SMSvrInfo::kPayCoins     ? kCoinColour
                                : type == SMSvrInfo::kPayCredits ? kCreditColour
                                                                 : kPlainColour);
  }
  // Writes the same value as UpdatePriceInfo, so both must keep to raw price times count.
  SetShopText(m_pListPriceLabel, std::to_string(list * m_nCount));
}

void CItemShopScene::LogOtherPayType(int payType) const {
  if (!WarnsOfOtherPayTypes()) return;
  GameLog("Warning! %s::Update_DiscountInfo() Invalid ButType=%d ", ShopClassName(), payType);
}

// Called by the picker to fill a cell, which may still hold another row's widgets; these are
// removed first. An index beyond the rows, possible once onExit has cleared them, leaves the cell
// blank.
void CItemShopScene::BuildMerchandiseCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                          int index) {
  if (cell == nullptr) return;
  ++s_nCellBuilds;
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_Rows.size())) return;
  const SMerchandiseDesc& row = m_Rows[static_cast<size_t>(index)];
  const SMSvrInfo& entry = m_Entries[static_cast<size_t>(index)];
  const float ws = ItemShopWideScale();
  const float s = GetUIScale();
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  if (!icon.empty()) {
    if (CCSprite* picture = CreateUIPicture("icon", icon.c_str())) {
      // Fits the picture within the cell but never beyond 180 by 80 at the wide scale, so a larger
      // fitted cell does not enlarge it further.
      ScaleNodeToFit(picture, CCSize(std::min(size.width, 180 * ws), std::min(size.height, 80 * ws)), 0);
      picture->setPosition(CCPoint(size.width / 2, size.height / 2));
      cell->addChild(picture, 1);
    }
  }
  AddShopCellMarks(cell, size, entry);
  if (CCLabelTTF* name = AddShopLabel(cell, NameText(row, entry.m_nUnits), CCPoint(5 * s, 2 * s), CCPoint(0, 0),
                                      GetUIFontSize(0) * 0.9f)) {
    name->setColor(GetItemQualityColor(row.m_nQuality));
  }
}

void CItemShopScene::OnCellTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

// The count stays between 1 and kMaxCount, so a step past either end changes nothing. With 5 units
// per piece, going from 2 to 3 makes the total 15. The label, price and discount parts all depend
// on the count and follow in turn.
void CItemShopScene::ChangeCount(int step) {
  m_nCount = std::clamp(m_nCount + step, 1, kMaxCount);
  m_nTotalUnits = static_cast<int64_t>(m_nCount) * std::max(m_SelectedEntry.m_nUnits, 1);
  UpdateCountLabel();
  UpdatePriceInfo();
  Update_DiscountInfo();
}

void CItemShopScene::OnPlusButton(cocos2d::CCObject*, unsigned int) { ChangeCount(1); }

void CItemShopScene::OnMinusButton(cocos2d::CCObject*, unsigned int) { ChangeCount(-1); }

// Checks the selection itself, since the button may still be pressed when the list is empty. The
// buyer gets this layer as its delegate, which is why leaving the page calls ForgetDelegate. A
// result other than 0 goes to OnBuyRefused.
void CItemShopScene::OnBuyButton(cocos2d::CCObject*, unsigned int) {
  if (m_Rows.empty() || m_nCount <= 0 || m_pSelectedRow == nullptr) return;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (buyer == nullptr) return;
  const int result = buyer->TryBuyMerchandise(this, &m_SelectedEntry, m_nCount, this, 0, 1, -1);
  if (result != 0) OnBuyRefused(result);
}

void CItemShopScene::OnBuyDone(int, const SMSvrInfo*, int, int, int) { OnMerchandiseBought(); }

void CItemShopScene::OnMerchandiseBought() {
  if (GameUI_playerBar* bar = ShopPlayerBar()) bar->RefreshPlayerInfo();
  ShowMerchandiseDetail();
  // A tab that handles the purchase itself ends here, and the list is not rebuilt.
  if (TakesPurchase()) return;
  // Filter 2 lists only what the player does not own, so the item just bought may have to leave
  // the list.
  if (m_nFilter == 2) RefreshUI();
}

void CItemShopScene::OnFilterButton(cocos2d::CCObject*, unsigned int) {
  m_nFilter = NextShopFilter(m_nFilter);
  if (m_pFilterButton != nullptr) {
    m_pFilterButton->setTitleForState(GetShopFilterTitle(m_nFilter), cocos2d::extension::CCControlStateNormal);
    // Titles are kept per state; without this one the button would show the old filter's name
    // while pressed.
    m_pFilterButton->setTitleForState(GetShopFilterTitle(m_nFilter), cocos2d::extension::CCControlStateHighlighted);
  }
  RefreshUI();
}

void CItemShopScene::OnGiftTab(cocos2d::CCObject*, unsigned int) { SwitchTab(kTabGift); }

void CItemShopScene::OnBoostTab(cocos2d::CCObject*, unsigned int) { SwitchTab(kTabBoost); }

void CItemShopScene::OnMunitionTab(cocos2d::CCObject*, unsigned int) { SwitchTab(kTabMunition); }

// Disables the button first, so that a second press cannot start another change while the screen
// is being replaced.
void CItemShopScene::SwitchTab(ETab tab) {
  GameUI_imgBtn* button = m_apTabs[tab];
  SetShopEnabled(button, false);
  // A tab whose screen is not built stays usable.
  if (!ReplaceByShopTab(ShopTabScreen(tab), m_nContext)) SetShopEnabled(button, true);
}

// A tab may use up the back action through TakesBack, and then the scene stays. In battle the game
// resumes after the pop unless IsGamepadConnected returns 1.
void CItemShopScene::OnBack() {
  if (TakesBack()) return;
  cocos2d::CCDirector::sharedDirector()->popScene();
  if (IsInBattle() && IsGamepadConnected() != 1) ResumeGame();
}

// A key may only do what a touch could: the widget and all its parents must be visible and the
// control enabled. Null gives false, so the key of a tab that has no button does nothing here.
bool CItemShopScene::IsUsable(CCNode* widget) {
  for (CCNode* node = widget; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  auto* control = dynamic_cast<cocos2d::extension::CCControl*>(widget);
  return control != nullptr && control->isEnabled();
}

// Needs a list and at least one row: with none, the upper bound would be -1, below the lower one,
// which std::clamp does not allow. OnKeyDown checks both first. At either end the selection stays
// where it is.
void CItemShopScene::MoveSelection(int step) {
  const int index = std::clamp(m_nSelectedIndex + step, 0, static_cast<int>(m_Rows.size()) - 1);
  m_pList->ScrollToIndex(index, true);
  SelectMerchandise(index);
}

// Maps a key either to a list move or to the handler of a button, which runs as if pressed, with
// the click sound. True means the key was used; unknown codes, blocked moves and unusable buttons
// go on to the base class.
bool CItemShopScene::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // The list takes keys like touches: while the controls are enabled.
  const bool listMoves = ListKeysAllowed() && m_Rows.size() > 1 && m_pList != nullptr && m_pList->isVisible() &&
                         IsTopBarEnabled();
  void (CItemShopScene::*action)(cocos2d::CCObject*, unsigned int) = nullptr;
  CCNode* widget = nullptr;
  int move = 0;
  switch (code) {
    case 9000: widget = m_pPlusButton; action = &CItemShopScene::OnPlusButton; break;
    case 9004: widget = m_pMinusButton; action = &CItemShopScene::OnMinusButton; break;
    case 9002: move = listMoves ? -1 : 0; break;
    case 9006: move = listMoves ? 1 : 0; break;
    case 9010: widget = m_pBuyButton; action = &CItemShopScene::OnBuyButton; break;
    case 9030: case 9031: case 9032: case 9033:
      widget = m_pFilterButton;
      action = &CItemShopScene::OnFilterButton;
      break;
    // TriggerTab names the tab to go to. If that is the current one, its entry in m_apTabs is null
    // and IsUsable turns the key away.
    case 9042: case 9052: {
      const ETab tab = TriggerTab();
      widget = m_apTabs[tab];
      action = tab == kTabGift ? &CItemShopScene::OnGiftTab
               : tab == kTabBoost ? &CItemShopScene::OnBoostTab
                                  : &CItemShopScene::OnMunitionTab;
      break;
    }
    default: break;
  }
  if (move != 0) {
    PlayUISound(kUIClickSound);
    MoveSelection(move);
    return true;
  }
  // Checked before the sound, so a hidden or disabled button neither clicks nor acts.
  if (action != nullptr && IsUsable(widget)) {
    PlayUISound(kUIClickSound);
    (this->*action)(widget, 0);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
