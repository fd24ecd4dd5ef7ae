#include "screens/stores/CGameUI_Scene_Item_gift.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/CUITexts.h"
#include "screens/framework/util/IUIKit.h"
#include "screens/framework/util/ItemCellBase.h"
#include "screens/framework/util/RankUtilities.h"
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

// The product's name and the store channel (GameSystem/src/system/functions/ProductTexts.h, whose own text
// look-up clashes with the screens' one).
bool Common_IsPartnerStoreChannel();
const char* GetProductFullName();

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;
using cocos2d::ccColor3B;

namespace {

constexpr float kGiftTabFade = 0.5f;
constexpr ccColor3B kGiftCoinColour = {95, 200, 0};
constexpr ccColor3B kGiftCreditColour = {255, 255, 100};
constexpr ccColor3B kGiftPlainColour = {255, 255, 255};
constexpr size_t kGiftReplyTextSize = 1024;

float GiftWideScale() {
  const CCSize win = GetLandscapeWinSize();
  return UIScaleWideOf(win.width, win.height);
}

std::string GiftRowName(const SMerchandiseDesc& row) {
  return row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
}

// "name xN": the name is data, so it is joined, never formatted.
std::string GiftNameWithAmount(const SMerchandiseDesc& row) {
  return GiftRowName(row) + " x" + std::to_string(row.m_nLicenceValue);
}

// The localised text of a reply code.
std::string GiftReplyText(int32_t code) {
  char text[kGiftReplyTextSize] = {};
  GetUITextById(text, sizeof text, code);
  return text;
}

// A one-line label over the pictures of its parent.
CCLabelTTF* AddGiftLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor,
                         int font = 0, float size = 0) {
  if (parent == nullptr) return nullptr;
  return AddWidgetLabel(parent, text.c_str(), CCSize(0, 0), cocos2d::kCCTextAlignmentLeft,
                        cocos2d::kCCVerticalTextAlignmentTop, font, size > 0 ? size : GetUIFontSize(font), anchor, at,
                        3);
}

void SetGiftText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

void AddGiftKeyIcon(int key, CCNode* parent, const CCPoint& at, float s, const char* label = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  const std::string text = label != nullptr ? GetUITextByKey(label) : std::string();
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                            label != nullptr ? text.c_str() : nullptr);
}

ccColor3B GiftPriceColour(int payType) {
  return payType == SMSvrInfo::kPayCoins ? kGiftCoinColour
         : payType == SMSvrInfo::kPayCredits ? kGiftCreditColour
                                             : kGiftPlainColour;
}

// A pack the player may hold one of: it leaves the list once held.
bool IsGiftHeldOnce(int32_t type) {
  const uint32_t kind = static_cast<uint32_t>(type);
  return !((kind >= 1 && kind <= 6) || kind > 9);
}

std::string GiftIconPicture(const SMerchandiseDesc& row) { return GetItemIconPicture(row.m_nIconId); }

}  // namespace

cocos2d::CCScene* CGameUI_Scene_Item_gift::scene(int context, int wantedSelection) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  auto* layer = new CGameUI_Scene_Item_gift();
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  layer->autorelease();
  layer->m_nContext = context;
  layer->m_nWantedSelection = wantedSelection;
  scene->addChild(layer, 0, kNodeTag);
  layer->BuildShopPage();
  return scene;
}

CGameUI_Scene_Item_gift::~CGameUI_Scene_Item_gift() {
  // The buyer keeps a plain pointer to its delegate.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

bool CGameUI_Scene_Item_gift::init() {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_item_shop", "Gift");
  return BuildScene(kFullFrame, false, false);
}

bool CGameUI_Scene_Item_gift::BuildShopPage() {
  cocos2d::CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  m_bOnline = m_nContext == -1 && IsNetworkReachable();
  if (!m_bOnline) return true;
  const float s = GetUIScale();
  const float ws = GiftWideScale();
  const CCSize size = content->getContentSize();

  const CCSize cell(180 * ws, 80 * ws);
  const CCSize view(cell.width, std::max(cell.height, size.height - 20 * s));
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Item_gift::BuildMerchandiseCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Item_gift::SelectMerchandise);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Item_gift::OnCellTouched);
  m_pList = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(10 * s, 5 * s));
    content->addChild(m_pList, 2);
  }

  const float x = 20 * s + view.width;
  const float top = size.height - 10 * s;
  m_pNameLabel = AddGiftLabel(content, "", CCPoint(x, top), CCPoint(0, 1), 1);
  m_pDetailIcon = PlaceUIPicture(content, "icon", "XUI_icon_weapon_AA12_s.png", CCSize(360 * ws, 160 * ws),
                                 CCPoint(0, 1), CCPoint(x, top - 30 * s), 2);
  const float below = top - 30 * s - 160 * ws - 8 * s;
  m_pRankIcon = PlaceUIPicture(content, "icon", MakeRankIconFilename(1).c_str(), CCSize(18 * s, 24 * s),
                               CCPoint(0, 1), CCPoint(x, below), 3);
  m_pRankLabel = AddGiftLabel(content, "1", CCPoint(x + 22 * s, below - 12 * s), CCPoint(0, 0.5f));
  m_pVIPLabel = AddGiftLabel(content, "VIP 1", CCPoint(x + 60 * s, below - 12 * s), CCPoint(0, 0.5f));
  m_pDescriptionLabel = AddGiftLabel(content, "Loading...", CCPoint(x, below - 30 * s), CCPoint(0, 1));
  if (m_pDescriptionLabel != nullptr) {
    m_pDescriptionLabel->setDimensions(CCSize(std::max(10.0f, size.width - x - 10 * s), 90 * s));
  }
  BuildBuyArea(s);
  BuildTabs(s);
  return true;
}

void CGameUI_Scene_Item_gift::BuildBuyArea(float s) {
  cocos2d::CCLayer* area = GetRightPanel() != nullptr ? GetRightPanel() : GetContentLayer();
  if (area == nullptr) return;
  const CCSize size = area->getContentSize();
  const float mid = size.width / 2;
  AddGiftLabel(area, GetUITextByKey("GAME_UI_ITEM_LAB_BUY"), CCPoint(mid, size.height - 12 * s), CCPoint(0.5f, 1));

  const float discountY = size.height - 80 * s;
  m_pDiscountIcon = PlaceUIPicture(area, "icon", "GameUI_icon_discount.png", CCSize(44 * s, 44 * s),
                                   CCPoint(0, 0.5f), CCPoint(8 * s, discountY), 3);
  m_pDiscountLabel = AddGiftLabel(area, "", CCPoint(56 * s, discountY), CCPoint(0, 0.5f));

  const float frameY = discountY - 50 * s;
  m_pPriceFrame = PlaceUIPicture(area, "frame", "GameUI_frame_playerBar_1.png", CCSize(size.width - 16 * s, 40 * s),
                                 CCPoint(0.5f, 0.5f), CCPoint(mid, frameY), 2);
  m_pListPriceCaption = AddGiftLabel(area, GetUITextByKey("GAME_UI_ITEM_DISCOUNT_PRIME_COST"),
                                     CCPoint(12 * s, frameY), CCPoint(0, 0.5f));
  m_pListCoinIcon = PlaceUIPicture(area, "icon", "GameUI_icon_coin.png", CCSize(22 * s, 22 * s), CCPoint(1, 0.5f),
                                   CCPoint(size.width - 60 * s, frameY), 3);
  m_pListCreditIcon = PlaceUIPicture(area, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s),
                                     CCPoint(1, 0.5f), CCPoint(size.width - 60 * s, frameY), 3);
  m_pListPriceLabel = AddGiftLabel(area, "0", CCPoint(size.width - 56 * s, frameY), CCPoint(0, 0.5f));

  const CCSize buy(size.width - 30 * s, 56 * s);
  m_pBuyButton = GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png",
                                          "GameUI_components_primaryBtn_1.png", this,
                                          cccontrol_selector(CGameUI_Scene_Item_gift::onBtnBuy), buy);
  if (m_pBuyButton == nullptr) return;
  m_pBuyButton->setPosition(CCPoint(mid, frameY - 60 * s));
  area->addChild(m_pBuyButton, 4);
  AddGiftKeyIcon(9010, area, CCPoint(4 * s, frameY - 60 * s), s);
  const CCPoint middle(buy.width / 2, buy.height / 2);
  m_pCoinIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_coin.png", CCSize(26 * s, 26 * s),
                               CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pCreditIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_credit.png", CCSize(26 * s, 26 * s),
                                 CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pPriceLabel = AddGiftLabel(m_pBuyButton, "0", CCPoint(middle.x, middle.y), CCPoint(0, 0.5f), 1);
}

void CGameUI_Scene_Item_gift::BuildTabs(float s) {
  cocos2d::CCLayer* bottom = GetBottomLayer();
  if (bottom == nullptr) return;
  const CCSize tab(150 * s, 72 * s);
  const float y = bottom->getContentSize().height / 2;
  if (CCSprite* current = PlaceUIPicture(bottom, "components", "GameUI_components_gift_1.png", tab, CCPoint(0, 0.5f),
                                         CCPoint(0, y), 4)) {
    const CCSize face = current->getContentSize();
    AddGiftLabel(current, GetUITextByKey("GAME_UI_ITEM_GIFT"), CCPoint(face.width / 2, face.height / 2),
                 CCPoint(0.5f, 0.5f));
  }
  auto addTab = [&](const char* normal, const char* pressed, cocos2d::extension::SEL_CCControlHandler action,
                    float x, const char* label) {
    GameUI_imgBtn* button = GameUI_imgBtn::create(normal, pressed, this, action, tab, "components", nullptr, nullptr);
    if (button == nullptr) return button;
    button->setPosition(CCPoint(x + tab.width / 2, y));
    bottom->addChild(button, 4);
    AddGiftLabel(button, GetUITextByKey(label), CCPoint(tab.width / 2, tab.height / 2), CCPoint(0.5f, 0.5f));
    return button;
  };
  m_pBoostTab = addTab("GameUI_components_boost_0.png", "GameUI_components_boost_1.png",
                       cccontrol_selector(CGameUI_Scene_Item_gift::OnBoostTab), tab.width, "GAME_UI_ITEM_BOOST");
  m_pMunitionTab = addTab("GameUI_components_munition_0.png", "GameUI_components_munition_1.png",
                          cccontrol_selector(CGameUI_Scene_Item_gift::OnMunitionTab), 2 * tab.width,
                          "GAME_UI_ITEM_MUNITION");
  const float hints = 3 * tab.width + 8 * s;
  AddGiftKeyIcon(9052, bottom, CCPoint(hints, y + 16 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_PROP_CATEGORY");
  AddGiftKeyIcon(9002, bottom, CCPoint(hints, y - 16 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_PROP");
  SetChatButtonX(3 * tab.width + 85 * s + 1);
}

void CGameUI_Scene_Item_gift::onEnter() {
  GameUI_normalScene::onEnter();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::checkExchangeCodeCallback), kExchangeEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::OnExchangeFailed), kExchangeFailedEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::getInviteCodeCallback), kInviteCodeEvent,
                      nullptr);
}

void CGameUI_Scene_Item_gift::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar()) {
    bar->AttachToScene(this, this, callfunc_selector(CGameUI_SceneBase::OnBack));
  }
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kMerchClass)) {
    RefreshUI();
    return;
  }
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(CGameUI_Scene_Item_gift::svrReply_Shop_Item_gift_SEL),
                 callfuncO_selector(CGameUI_Scene_Item_gift::OnPricesFailed));
  RequestPrices();
}

void CGameUI_Scene_Item_gift::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame step asks
  // again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  m_Prices.Send({kMerchClass});
}

void CGameUI_Scene_Item_gift::svrReply_Shop_Item_gift_SEL(cocos2d::CCObject*) {
  if (!m_Prices.TakeReply()) return;
  RefreshUI();
  ShowHttpWaiting(0);
}

void CGameUI_Scene_Item_gift::OnPricesFailed(cocos2d::CCObject*) {
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  ShowHttpWaiting(0);
  RefreshUI();
}

void CGameUI_Scene_Item_gift::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (!m_Prices.IsWaiting() || CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  // Delivered without a word to this screen: another screen's send (then
  // this one asks), or a refusal with its box.
  if (!CMSvrInfoMng::GetSharedInstance()->IsReady(kMerchClass)) {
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
}

void CGameUI_Scene_Item_gift::onExit() {
  m_Prices.Stop();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  for (const char* name : {kExchangeEvent, kExchangeFailedEvent, kInviteCodeEvent}) center->removeObserver(this, name);
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Item_gift::RefreshUI() {
  if (m_pList == nullptr) return;
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) {
    GameLog("Error! CGameUI_Scene_Item_gift::RefreshUI(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    m_pList->SetCellCount(0);
    return;
  }
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices->IsReady(kMerchClass)) {
    std::vector<SMSvrInfo> entries;
    prices->GetMerchList(kMerchClass, entries);
    for (const SMSvrInfo& entry : entries) {
      SMerchandiseDesc row;
      if (FillMerchandiseDesc(RecordTables(), entry.m_nMerchandiseId, &row) != kTableOk) continue;
      if (row.m_nColumn10 < 0) continue;
      if (IsGiftHeldOnce(row.m_nType) && mine->GetItemCount(entry.m_nMerchandiseId) >= 1) continue;
      m_Entries.push_back(entry);
      m_Rows.push_back(row);
    }
  }
  const int n = static_cast<int>(m_Rows.size());
  // Every rebuild sets the count, an empty one too: no cell of the last
  // list stays behind.
  m_pList->SetCellCount(n);
  int index = 0;
  if (m_nWantedSelection >= 0) {
    index = m_nWantedSelection < n ? m_nWantedSelection : 0;
    for (int i = 0; i < n; ++i) {
      if (m_Rows[static_cast<size_t>(i)].m_nMerchandiseId == m_nWantedSelection) {
        index = i;
        break;
      }
    }
  }
  if (n == 0) return;
  m_pList->ScrollToIndex(index, false);
  SelectMerchandise(index);
}

void CGameUI_Scene_Item_gift::SelectMerchandise(int index) {
  if (index < 0 || index >= static_cast<int>(m_Rows.size())) return;
  m_nSelectedIndex = index;
  m_pSelectedRow = &m_Rows[static_cast<size_t>(index)];
  m_SelectedEntry = m_Entries[static_cast<size_t>(index)];
  ShowMerchandiseDetail();
}

void CGameUI_Scene_Item_gift::ShowMerchandiseDetail() {
  if (m_pSelectedRow == nullptr) return;
  const SMerchandiseDesc& row = *m_pSelectedRow;
  m_nCount = 1;
  UpdatePriceInfo();
  const std::string icon = GiftIconPicture(row);
  if (m_pDetailIcon != nullptr && !icon.empty() && SwapUIPicture(m_pDetailIcon, "icon", icon.c_str())) {
    const float ws = GiftWideScale();
    ScaleNodeToSize(m_pDetailIcon, CCSize(360 * ws, 160 * ws));
  }
  if (m_pNameLabel != nullptr) {
    SetGiftText(m_pNameLabel, GiftRowName(row));
    m_pNameLabel->setColor(GetItemQualityColor(row.m_nQuality));
    m_pNameLabel->setVisible(true);
  }
  const bool ranked = row.m_nRankRequired >= 2;
  ShowNode(m_pRankIcon, ranked);
  ShowNode(m_pRankLabel, ranked);
  if (ranked) {
    const std::string rank = MakeRankIconFilename(row.m_nRankRequired);
    if (m_pRankIcon != nullptr && SwapUIPicture(m_pRankIcon, "icon", rank.c_str())) {
      const float s = GetUIScale();
      ScaleNodeToFit(m_pRankIcon, CCSize(18 * s, 24 * s), 0);
    }
    SetGiftText(m_pRankLabel, std::to_string(row.m_nRankRequired));
  }
  const int32_t vip = row.m_nColumn23;
  ShowNode(m_pVIPLabel, vip >= 1);
  if (vip >= 1) SetGiftText(m_pVIPLabel, "VIP " + std::to_string(vip));
  SetGiftText(m_pDescriptionLabel, row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc) : std::string());
  Update_DiscountInfo();
}

void CGameUI_Scene_Item_gift::WarnPayType(int payType) const {
  GameLog("Warning! CGameUI_Scene_Item_gift::Update_DiscountInfo() Invalid ButType=%d ", payType);
}

void CGameUI_Scene_Item_gift::UpdatePriceInfo() {
  if (m_pSelectedRow == nullptr || m_pBuyButton == nullptr) return;
  int64_t unit = 0;
  int64_t list = 0;
  const int type = m_SelectedEntry.m_nPayType;
  const bool coins = type == SMSvrInfo::kPayCoins;
  const bool credits = type == SMSvrInfo::kPayCredits;
  ShowNode(m_pCoinIcon, coins);
  ShowNode(m_pCreditIcon, credits);
  ShowNode(m_pPriceLabel, coins || credits);
  if (coins) {
    unit = m_SelectedEntry.GetGoldPrice();
    list = m_SelectedEntry.m_nGoldPrice;
  } else if (credits) {
    unit = m_SelectedEntry.GetPointPrice();
    list = m_SelectedEntry.m_nPointPrice;
  } else if (type != 0) {
    WarnPayType(type);
  }
  if (m_pPriceLabel != nullptr) m_pPriceLabel->setColor(GiftPriceColour(type));
  SetGiftText(m_pPriceLabel, std::to_string(unit * m_nCount));
  SetGiftText(m_pListPriceLabel, std::to_string(list * m_nCount));
}

void CGameUI_Scene_Item_gift::Update_DiscountInfo() {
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
  SetGiftText(m_pDiscountLabel, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - discount));
  int64_t list = 0;
  if (type == SMSvrInfo::kPayCoins) {
    list = m_SelectedEntry.m_nGoldPrice;
  } else if (type == SMSvrInfo::kPayCredits) {
    list = m_SelectedEntry.m_nPointPrice;
  } else {
    WarnPayType(type);
  }
  if (m_pListPriceLabel != nullptr) m_pListPriceLabel->setColor(GiftPriceColour(type));
  SetGiftText(m_pListPriceLabel, std::to_string(list));
}

void CGameUI_Scene_Item_gift::BuildMerchandiseCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                                   int index) {
  if (cell == nullptr || index < 0 || index >= static_cast<int>(m_Rows.size())) return;
  cell->removeAllChildrenWithCleanup(true);
  const SMerchandiseDesc& row = m_Rows[static_cast<size_t>(index)];
  const SMSvrInfo& entry = m_Entries[static_cast<size_t>(index)];
  const float ws = GiftWideScale();
  const float s = GetUIScale();
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const std::string icon = GiftIconPicture(row);
  if (!icon.empty()) {
    if (CCSprite* picture = CreateUIPicture("icon", icon.c_str())) {
      ScaleNodeToFit(picture, CCSize(std::min(size.width, 180 * ws), std::min(size.height, 80 * ws)), 0);
      picture->setPosition(CCPoint(size.width / 2, size.height / 2));
      cell->addChild(picture, 1);
    }
  }
  const char* mark = entry.m_bNew && entry.m_bHot ? "GameUI_icon_newhot.png"
                     : entry.m_bHot               ? "GameUI_icon_hot.png"
                     : entry.m_bNew               ? "GameUI_icon_new.png"
                                                  : nullptr;
  if (mark != nullptr) {
    PlaceUIPicture(cell, "icon", mark, CCSize(120 * s, 20 * s), CCPoint(0, 1), CCPoint(0, size.height), 2);
  }
  if (entry.m_nDiscount != 100) {
    if (CCSprite* badge = PlaceUIPicture(cell, "icon", "GameUI_icon_discount.png", CCSize(60 * s, 60 * s),
                                         CCPoint(1, 1), CCPoint(size.width, size.height), 2)) {
      const CCSize face = badge->getContentSize();
      AddGiftLabel(badge, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - entry.m_nDiscount),
                   CCPoint(face.width / 2, face.height / 2), CCPoint(0.5f, 0.5f));
    }
  }
  if (CCLabelTTF* name = AddGiftLabel(cell, GiftRowName(row), CCPoint(5 * s, 2 * s), CCPoint(0, 0), 0,
                                      GetUIFontSize(0) * 0.9f)) {
    name->setColor(GetItemQualityColor(row.m_nQuality));
  }
}

void CGameUI_Scene_Item_gift::OnCellTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

void CGameUI_Scene_Item_gift::onBtnBuy(cocos2d::CCObject*, unsigned int) {
  if (m_Entries.empty() || m_nCount <= 0 || m_pSelectedRow == nullptr) return;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (buyer == nullptr) return;
  if (buyer->TryBuyMerchandise(this, &m_SelectedEntry, m_nCount, this, 0, 1, -1) != CBuyer::kHeldOrVIP) return;
  PlayUISound("ui_error.ogg");
  const std::string title = GetUITextByKey("GAMEU_BUY_MSG_TITLE_VIP_LIMIT");
  const std::string text = GetUITextByKey("GAME_UI_ARMORY_PACK_NO_VIP_MSG");
  CGameUI_messagebox::MessageBox(this, 0, nullptr, title.c_str(), text.c_str(), 0);
}

void CGameUI_Scene_Item_gift::OnBuyDone(int, const SMSvrInfo*, int, int, int) { OnMerchandiseBought(); }

void CGameUI_Scene_Item_gift::OnMerchandiseBought() {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  ShowMerchandiseDetail();
  // A pack held once has just left the list: rebuilt, the selection kept
  // where it was.
  if (m_pSelectedRow == nullptr || !IsGiftHeldOnce(m_pSelectedRow->m_nType)) return;
  const int index = m_nSelectedIndex;
  RefreshUI();
  const int last = static_cast<int>(m_Rows.size()) - 1;
  if (last < 0) return;
  const int kept = std::min(index, last);
  m_pList->ScrollToIndex(kept, false);
  SelectMerchandise(kept);
}

void CGameUI_Scene_Item_gift::OnBoostTab(cocos2d::CCObject*, unsigned int) {
  if (m_pBoostTab != nullptr) m_pBoostTab->SetEnabled(false);
  SScreenArgs args;
  args.values[0] = m_nContext;
  args.values[1] = -1;
  // Not built yet: the tab stays usable.
  if (!ReplaceScreen(kScreenItemBoost, args, kGiftTabFade) && m_pBoostTab != nullptr) m_pBoostTab->SetEnabled(true);
}

void CGameUI_Scene_Item_gift::OnMunitionTab(cocos2d::CCObject*, unsigned int) {
  if (m_pMunitionTab != nullptr) m_pMunitionTab->SetEnabled(false);
  SScreenArgs args;
  args.values[0] = m_nContext;
  args.values[1] = -1;
  if (!ReplaceScreen(kScreenItemMunition, args, kGiftTabFade) && m_pMunitionTab != nullptr) {
    m_pMunitionTab->SetEnabled(true);
  }
}

void CGameUI_Scene_Item_gift::OnBack() { OnPlayerBarBack(); }

void CGameUI_Scene_Item_gift::OnPlayerBarBack() {
  cocos2d::CCDirector::sharedDirector()->popScene();
  if (IsInBattle() && IsGamepadConnected() != 1) ResumeGame();
}

void CGameUI_Scene_Item_gift::checkExchangeCodeCallback(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Prop_GroupExchange*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  if (code != 0) {
    GameLog("Warning: CGameUI_Scene_Item_gift::checkExchangeCodeCallback code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    ShowCodeBox(code);
    return;
  }
  // The gift is in my record already: the request applied it.
  SMerchandiseDesc row;
  const int32_t found = FillMerchandiseDesc(RecordTables(), request->GetResId(), &row);
  std::string picture;
  std::string text;
  if (found == kTableOk) {
    picture = GiftIconPicture(row);
    text = GiftNameWithAmount(row);
  } else {
    GameLog("Warning: CGameUI_Scene_Item_gift::checkExchangeCodeCallback()  FillMerchandiseDesc() failed, hr=%d",
            found);
  }
  const std::string title = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE");
  CGameUI_messagebox::MessageBoxLottery(this, 0, this, title.c_str(), picture.empty() ? nullptr : picture.c_str(),
                                        nullptr, 1, nullptr, true, 2, text.c_str(), !picture.empty(), 0);
}

void CGameUI_Scene_Item_gift::ShowCodeBox(int code) {
  const std::string prompt = GiftReplyText(code);
  m_pCodeBox = CGameUI_messagebox::MessageBoxInput(this, kCodeBoxTag, this, nullptr, prompt.c_str(), true, 2, 0);
}

void CGameUI_Scene_Item_gift::OnExchangeFailed(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Prop_GroupExchange*>(object);
  if (request == nullptr) return;
  const std::string title = GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
  const std::string text = GiftReplyText(request->GetCode());
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text.c_str(), 0);
}

void CGameUI_Scene_Item_gift::SendExchange(const std::string& code) {
  CGameHttp_Prop_GroupExchange* request = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  // The request bounds the code; its writer escapes it.
  request->SetCode(code);
  request->SetSuccessNotification(kExchangeEvent);
  request->SetFailNotification(kExchangeFailedEvent);
  request->Send();
}

void CGameUI_Scene_Item_gift::getInviteCodeCallback(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Account_GetInviteCode*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  if (code != 0) {
    const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
    const std::string text = GiftReplyText(code);
    CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text.c_str(), 0);
    GameLog("Warning: CGameUI_Scene_Item_gift::getInviteCodeCallback code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    return;
  }
  SMerchandiseDesc row;
  const int32_t found = FillMerchandiseDesc(RecordTables(), request->GetSenderResId(), &row);
  std::string picture;
  std::string text;
  if (found == kTableOk) {
    picture = GiftIconPicture(row);
    text = GiftNameWithAmount(row);
    // Cut by the formatter, which never splits a character.
    CheckedFormat(&m_strInviteGiftName, "%s", {GiftRowName(row).c_str()}, kMaxInviteGiftName);
  } else {
    GameLog("Warning: CGameUI_Scene_Item_gift::getInviteCodeCallback()  FillMerchandiseDesc() failed, hr=%d", found);
  }
  m_strInviteCode = request->GetInviteCode();
  const std::string caption = GetUITextByKey("GAME_UI_ITEM_LAB_INVITECODE");
  const std::string ok = GetUITextByKey("GAME_UI_VIGOUR_BTN_OK");
  const std::string mail = GetUITextByKey("GAME_UI_ITEM_MSG_EMAIL_SEND");
  const std::string message = GetUITextByKey("GAME_UI_ITEM_MSG_MSG_SEND");
  CGameUI_messagebox::MessageBoxIconChoice(this, kInviteBoxTag, this, m_strInviteCode.c_str(),
                                           picture.empty() ? nullptr : picture.c_str(), caption.c_str(),
                                           text.c_str(), ok.c_str(), mail.c_str(), message.c_str());
}

void CGameUI_Scene_Item_gift::SendInviteMail() {
  const std::string name = GetProductFullName() != nullptr ? GetProductFullName() : "";
  std::string subject;
  CheckedFormat(&subject, GetUITextByKey("GAME_UI_ITEM_LAB_SEND_EMAILSUBJECT").c_str(), {name.c_str()});
  std::string body;
  if (Common_IsPartnerStoreChannel()) {
    CheckedFormat(&body, GetUITextByKey("GAME_UI_ITEM_LAB_SEND_EMAILBODY_NO_LINK").c_str(),
                  {name.c_str(), m_strInviteCode.c_str(), m_strInviteGiftName.c_str()});
  } else {
    const std::string download = GetUITextByKey("GAME_UI_ITEM_DOWNLOAD_URL");
    CheckedFormat(&body, GetUITextByKey("GAME_UI_ITEM_LAB_SEND_EMAILBODY").c_str(),
                  {name.c_str(), m_strInviteCode.c_str(), m_strInviteGiftName.c_str(), download.c_str()});
  }
  if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->SendMail("", subject.c_str(), body.c_str());
}

void CGameUI_Scene_Item_gift::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (tag == kInviteBoxTag) {
    if (button == 0) SendInviteMail();
    return;
  }
  if (tag != kCodeBoxTag) return;
  if (box == m_pCodeBox) m_pCodeBox = nullptr;
  if (button == 1) SendExchange(GetMsgBoxInputText(box));
}

void CGameUI_Scene_Item_gift::MoveSelection(int step) {
  const int index = std::clamp(m_nSelectedIndex + step, 0, static_cast<int>(m_Rows.size()) - 1);
  m_pList->ScrollToIndex(index, true);
  SelectMerchandise(index);
}

bool CGameUI_Scene_Item_gift::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const bool listMoves = m_pList != nullptr && m_Rows.size() >= 2;
  switch (code) {
    case 9002:
    case 9006:
      if (!listMoves) break;
      PlayUISound(kUIClickSound);
      MoveSelection(code == 9002 ? -1 : 1);
      return true;
    case 9010:
      if (!IsControlUsable(m_pBuyButton)) break;
      PlayUISound(kUIClickSound);
      onBtnBuy(m_pBuyButton, 0);
      return true;
    case 9042:
    case 9052:
      if (!IsControlUsable(m_pBoostTab)) break;
      PlayUISound(kUIClickSound);
      OnBoostTab(m_pBoostTab, 0);
      return true;
    default:
      break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
