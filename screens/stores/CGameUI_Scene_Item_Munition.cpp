#include "screens/stores/CGameUI_Scene_Item_Munition.h"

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
#include "screens/framework/util/IUIKit.h"
#include "screens/framework/util/ItemCellBase.h"
#include "screens/framework/util/RankUtilities.h"
#include "screens/framework/util/ShopFilter.h"
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"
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

int64_t CGameUI_Scene_Item_Munition::s_nCellBuilds = 0;

namespace {

constexpr float kTabFade = 0.5f;
constexpr ccColor3B kCoinColour = {95, 200, 0};
constexpr ccColor3B kCreditColour = {255, 255, 100};
constexpr ccColor3B kPlainColour = {255, 255, 255};
// Guide steps of the shop.
constexpr int32_t kGuideMessageStep = 30;
constexpr int32_t kGuideBuyStep = 31;
constexpr int32_t kGuideBackMessageStep = 32;
constexpr int32_t kGuideBackStep = 33;
constexpr int32_t kGuideDoneStep = 34;

float WideScale() {
  const CCSize win = GetLandscapeWinSize();
  return UIScaleWideOf(win.width, win.height);
}

std::string Formatted(const char* key, int64_t value) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {static_cast<long long>(value)});
  return text;
}

// "name xN": the name is data, so it is joined, never formatted.
std::string NameWithUnits(const SMerchandiseDesc& row, int32_t units) {
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  return name + " x" + std::to_string(units);
}

CCLabelTTF* AddLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor,
                     float size = 0, int font = 0) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, size > 0 ? size : GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 3);
  return label;
}

void SetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

void SetEnabled(CPictureButton* button, bool enabled) {
  if (button != nullptr) button->SetEnabled(enabled);
}

std::string IconFile(int32_t iconId) {
  char picture[128];
  if (iconId < 1 || MakeIconFilename(RecordTables(), picture, sizeof picture, iconId) != kTableOk) return "";
  return picture;
}

void AddKeyIcon(int key, CCNode* parent, const CCPoint& at, float s, const char* label = nullptr) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  const std::string text = label != nullptr ? GetUITextByKey(label) : std::string();
  kit->CreateGamepadKeyIcon(key, parent, at, CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                            label != nullptr ? text.c_str() : nullptr);
}

void LogShopEvent() {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_item_shop", "Munition");
}

GameUI_playerBar* PlayerBar() { return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr; }

// The screen named, in place of the running one; false when none was built.
bool ReplaceByTab(const char* name, int context) {
  SScreenArgs args;
  args.values[0] = context;
  args.values[1] = -1;
  return ReplaceScreen(name, args, kTabFade);
}

}  // namespace

cocos2d::CCScene* CGameUI_Scene_Item_Munition::scene(int context, int wantedSelection) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  auto* layer = new CGameUI_Scene_Item_Munition();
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

CGameUI_Scene_Item_Munition::~CGameUI_Scene_Item_Munition() {
  // The buyer keeps a plain pointer to its delegate.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

bool CGameUI_Scene_Item_Munition::init() {
  LogShopEvent();
  return BuildScene(kFullFrame, false, false);
}

bool CGameUI_Scene_Item_Munition::BuildShopPage() {
  cocos2d::CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  m_bOnline = m_nContext == -1 && IsNetworkReachable();
  const float s = GetUIScale();
  const float ws = WideScale();
  const CCSize size = content->getContentSize();

  m_pFilterButton = GameUI_customBtn::create(GetShopFilterTitle(m_nFilter)->getCString(),
                                             "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                             this, cccontrol_selector(CGameUI_Scene_Item_Munition::OnFilterButton),
                                             CCSize(150 * s, 44 * s));
  if (m_pFilterButton != nullptr) {
    m_pFilterButton->setPosition(CCPoint(10 * s + 75 * s, size.height - 28 * s));
    content->addChild(m_pFilterButton, 4);
    AddKeyIcon(9030, content, CCPoint(10 * s + 150 * s + 4 * s, size.height - 28 * s), s);
  }

  const CCSize cell(180 * ws, 80 * ws);
  const CCSize view(cell.width, std::max(cell.height, size.height - 60 * s));
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Item_Munition::BuildMerchandiseCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Item_Munition::SelectMerchandise);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Item_Munition::OnCellTouched);
  m_pList = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(10 * s, 5 * s));
    content->addChild(m_pList, 2);
  }

  const float x = 20 * s + view.width;
  const float top = size.height - 10 * s;
  m_pNameLabel = AddLabel(content, "", CCPoint(x, top), CCPoint(0, 1), 0, 1);
  m_pOwnedLabel = AddLabel(content, "0", CCPoint(size.width - 10 * s, top), CCPoint(1, 1));
  m_pDetailIcon = PlaceUIPicture(content, "icon", "XUI_icon_weapon_AA12_s.png", CCSize(360 * ws, 160 * ws),
                                 CCPoint(0, 1), CCPoint(x, top - 30 * s), 2);
  const float below = top - 30 * s - 160 * ws - 8 * s;
  m_pRankIcon = PlaceUIPicture(content, "icon", MakeRankIconFilename(1).c_str(), CCSize(18 * s, 24 * s),
                               CCPoint(0, 1), CCPoint(x, below), 3);
  m_pRankLabel = AddLabel(content, "1", CCPoint(x + 22 * s, below - 12 * s), CCPoint(0, 0.5f));
  m_pDescriptionLabel = AddLabel(content, "Loading...", CCPoint(x, below - 30 * s), CCPoint(0, 1));
  if (m_pDescriptionLabel != nullptr) {
    m_pDescriptionLabel->setDimensions(CCSize(std::max(10.0f, size.width - x - 10 * s), 90 * s));
  }

  if (m_bOnline) {
    BuildBuyArea(s);
    BuildTabs(s);
  }
  ShowMerchandiseWidgets(false);
  return true;
}

void CGameUI_Scene_Item_Munition::BuildBuyArea(float s) {
  cocos2d::CCLayer* area = GetRightPanel() != nullptr ? GetRightPanel() : GetContentLayer();
  m_pBuyArea = cocos2d::CCLayer::create();
  if (area == nullptr || m_pBuyArea == nullptr) return;
  const CCSize size = area->getContentSize();
  m_pBuyArea->setContentSize(size);
  m_pBuyArea->setPosition(CCPoint(0, 0));
  area->addChild(m_pBuyArea, 6);
  const float mid = size.width / 2;
  AddLabel(m_pBuyArea, GetUITextByKey("GAME_UI_ITEM_LAB_BUY"), CCPoint(mid, size.height - 12 * s), CCPoint(0.5f, 1));

  const float countY = size.height - 60 * s;
  const CCSize small(44 * s, 44 * s);
  m_pMinusButton = GameUI_customBtn::create("", "GameUI_components_sub_0.png", "GameUI_components_sub_1.png", this,
                                            cccontrol_selector(CGameUI_Scene_Item_Munition::OnMinusButton), small,
                                            nullptr, 0, "GameUI_components_sub_2.png");
  m_pPlusButton = GameUI_customBtn::create("", "GameUI_components_add_0.png", "GameUI_components_add_1.png", this,
                                           cccontrol_selector(CGameUI_Scene_Item_Munition::OnPlusButton), small,
                                           nullptr, 0, "GameUI_components_add_2.png");
  if (m_pMinusButton != nullptr) {
    m_pMinusButton->setPosition(CCPoint(30 * s, countY));
    m_pBuyArea->addChild(m_pMinusButton, 4);
    AddKeyIcon(9004, m_pBuyArea, CCPoint(8 * s, countY - 30 * s), s);
  }
  if (m_pPlusButton != nullptr) {
    m_pPlusButton->setPosition(CCPoint(size.width - 30 * s, countY));
    m_pBuyArea->addChild(m_pPlusButton, 4);
    AddKeyIcon(9000, m_pBuyArea, CCPoint(size.width - 52 * s, countY - 30 * s), s);
  }
  m_pCountLabel = AddLabel(m_pBuyArea, "1", CCPoint(mid, countY), CCPoint(0.5f, 0.5f), 0, 1);

  const float discountY = countY - 60 * s;
  m_pDiscountIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_discount.png", CCSize(44 * s, 44 * s),
                                   CCPoint(0, 0.5f), CCPoint(8 * s, discountY), 3);
  m_pDiscountLabel = AddLabel(m_pBuyArea, "", CCPoint(56 * s, discountY), CCPoint(0, 0.5f));

  const float frameY = discountY - 50 * s;
  m_pPriceFrame = PlaceUIPicture(m_pBuyArea, "frame", "GameUI_frame_playerBar_1.png",
                                 CCSize(size.width - 16 * s, 40 * s), CCPoint(0.5f, 0.5f), CCPoint(mid, frameY), 2);
  m_pListPriceCaption = AddLabel(m_pBuyArea, GetUITextByKey("GAME_UI_ITEM_DISCOUNT_PRIME_COST"),
                                 CCPoint(12 * s, frameY), CCPoint(0, 0.5f));
  m_pListCoinIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_coin.png", CCSize(22 * s, 22 * s),
                                   CCPoint(1, 0.5f), CCPoint(size.width - 60 * s, frameY), 3);
  m_pListCreditIcon = PlaceUIPicture(m_pBuyArea, "icon", "GameUI_icon_credit.png", CCSize(22 * s, 22 * s),
                                     CCPoint(1, 0.5f), CCPoint(size.width - 60 * s, frameY), 3);
  m_pListPriceLabel = AddLabel(m_pBuyArea, "0", CCPoint(size.width - 56 * s, frameY), CCPoint(0, 0.5f));

  const CCSize buy(size.width - 30 * s, 56 * s);
  m_pBuyButton = GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png",
                                          "GameUI_components_primaryBtn_1.png", this,
                                          cccontrol_selector(CGameUI_Scene_Item_Munition::OnBuyButton), buy);
  if (m_pBuyButton == nullptr) return;
  m_pBuyButton->setPosition(CCPoint(mid, frameY - 60 * s));
  m_pBuyArea->addChild(m_pBuyButton, 4);
  AddKeyIcon(9010, m_pBuyArea, CCPoint(4 * s, frameY - 60 * s), s);
  const CCPoint middle(buy.width / 2, buy.height / 2);
  m_pCoinIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_coin.png", CCSize(26 * s, 26 * s),
                               CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pCreditIcon = PlaceUIPicture(m_pBuyButton, "icon", "GameUI_icon_credit.png", CCSize(26 * s, 26 * s),
                                 CCPoint(1, 0.5f), CCPoint(middle.x - 4 * s, middle.y), 5);
  m_pPriceLabel = AddLabel(m_pBuyButton, "0", CCPoint(middle.x, middle.y), CCPoint(0, 0.5f), 0, 1);
}

void CGameUI_Scene_Item_Munition::BuildTabs(float s) {
  cocos2d::CCLayer* bottom = GetBottomLayer();
  if (bottom == nullptr) return;
  const CCSize tab(150 * s, 72 * s);
  const float y = bottom->getContentSize().height / 2;
  auto addTab = [&](const char* normal, const char* pressed, cocos2d::extension::SEL_CCControlHandler action,
                    float x, const char* label) {
    GameUI_imgBtn* button = GameUI_imgBtn::create(normal, pressed, this, action, tab, "components", nullptr, nullptr);
    if (button == nullptr) return button;
    button->setPosition(CCPoint(x + tab.width / 2, y));
    bottom->addChild(button, 4);
    AddLabel(button, GetUITextByKey(label), CCPoint(tab.width / 2, tab.height / 2), CCPoint(0.5f, 0.5f));
    return button;
  };
  m_pGiftTab = addTab("GameUI_components_gift_0.png", "GameUI_components_gift_1.png",
                      cccontrol_selector(CGameUI_Scene_Item_Munition::OnGiftTab), 0, "GAME_UI_ITEM_GIFT");
  m_pBoostTab = addTab("GameUI_components_boost_0.png", "GameUI_components_boost_1.png",
                       cccontrol_selector(CGameUI_Scene_Item_Munition::OnBoostTab), tab.width, "GAME_UI_ITEM_BOOST");
  if (CCSprite* current = PlaceUIPicture(bottom, "components", "GameUI_components_munition_1.png", tab,
                                         CCPoint(0, 0.5f), CCPoint(2 * tab.width, y), 4)) {
    AddLabel(current, GetUITextByKey("GAME_UI_ITEM_MUNITION"),
             CCPoint(current->getContentSize().width / 2, current->getContentSize().height / 2), CCPoint(0.5f, 0.5f));
  }
  const float hints = 3 * tab.width + 8 * s;
  AddKeyIcon(9052, bottom, CCPoint(hints, y + 16 * s), s, "GAMEU_GAMEPAD_LAB_SWITCHOVER_PROP_CATEGORY");
  AddKeyIcon(9002, bottom, CCPoint(hints, y - 16 * s), s, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_PROP_QUANTITY");
  SetChatButtonX(3 * tab.width + 85 * s + 1);
}

void CGameUI_Scene_Item_Munition::onEnter() {
  GameUI_normalScene::onEnter();
  SetTopBarEnabled(!m_bOnline);
}

void CGameUI_Scene_Item_Munition::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar()) {
    bar->AttachToScene(this, this, callfunc_selector(CGameUI_SceneBase::OnBack));
    bar->SetEnabled(IsTopBarEnabled());
  }
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (guide->IsStepPending(kGuideMessageStep)) m_nWantedSelection = kGuideMerchandise;
  if (CMSvrInfoMng::GetSharedInstance()->IsReady(kMerchClass)) {
    RefreshUI();
    OnPricesSettled(false);
    return;
  }
  ShowHttpWaiting(1);
  m_Prices.Begin(callfuncO_selector(CGameUI_Scene_Item_Munition::svrReply_Shop_Item_Munition_SEL),
                 callfuncO_selector(CGameUI_Scene_Item_Munition::OnPricesFailed));
  RequestPrices();
}

void CGameUI_Scene_Item_Munition::RequestPrices() {
  // Another screen's send keeps its own notifications; the frame check
  // asks again once that one is delivered.
  if (CGameHttp_prop_shop_list::GetSharedInstance()->IsPending()) return;
  m_Prices.Send({kMerchClass});
}

void CGameUI_Scene_Item_Munition::svrReply_Shop_Item_Munition_SEL(cocos2d::CCObject*) {
  if (!m_Prices.TakeReply()) return;
  RefreshUI();
  ShowHttpWaiting(0);
  OnPricesSettled(true);
}

void CGameUI_Scene_Item_Munition::OnPricesFailed(cocos2d::CCObject*) {
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  // Nothing to sell, but the player must be able to leave.
  ShowHttpWaiting(0);
  RefreshUI();
  SetTopBarEnabled(true);
}

void CGameUI_Scene_Item_Munition::UpdateFrame(float dt) {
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
  OnPricesSettled(true);
}

void CGameUI_Scene_Item_Munition::OnPricesSettled(bool hintAlways) {
  m_bGuideMessageShown = false;
  if (m_bOnline && m_pList != nullptr && !m_Rows.empty()) {
    m_bGuideMessageShown = GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(
        kGuideMessageStep, this, getParent());
  }
  if (m_bGuideMessageShown) {
    SetTopBarEnabled(false);
    return;
  }
  SetTopBarEnabled(true);
  if (!hintAlways && !m_bOnline) return;
  if (g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies] != 0) return;
  CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_ItemSupplies", this);
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ItemSupplies] = 1;
  g_GameOption.SaveOptionFile();
}

void CGameUI_Scene_Item_Munition::onExit() {
  m_Prices.Stop();
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Item_Munition::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar* bar = PlayerBar()) bar->SetEnabled(enabled);
  if (m_pList != nullptr) m_pList->setTouchEnabled(enabled);
  SetEnabled(m_pBoostTab, enabled);
  SetEnabled(m_pGiftTab, enabled);
  UpdateCountLabel();
  if (m_pBuyButton != nullptr) m_pBuyButton->SetActive(enabled && m_pSelectedRow != nullptr);
  SetEnabled(m_pFilterButton, enabled);
}

void CGameUI_Scene_Item_Munition::RefreshUI() {
  if (m_pList == nullptr) return;
  m_pSelectedRow = nullptr;
  m_Rows.clear();
  m_Entries.clear();
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) {
    GameLog("Error! CGameUI_Scene_Item_Munition::RefreshUI(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return "
            "NULL");
    m_pList->SetCellCount(0);
    SelectMerchandise(-1);
    return;
  }
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices->IsReady(kMerchClass)) {
    std::vector<SMSvrInfo> entries;
    prices->GetMerchList(kMerchClass, entries);
    for (const SMSvrInfo& entry : entries) {
      SMerchandiseDesc row;
      if (FillMerchandiseDesc(RecordTables(), entry.m_nMerchandiseId, &row) != kTableOk) continue;
      const int32_t owned = mine->GetItemCount(entry.m_nMerchandiseId);
      if ((m_nFilter == 1 && owned <= 0) || (m_nFilter == 2 && owned >= 1)) continue;
      m_Entries.push_back(entry);
      m_Rows.push_back(row);
    }
  }
  const int n = static_cast<int>(m_Rows.size());
  m_pList->SetCellCount(n);
  int index = m_nWantedSelection;
  if (m_nWantedSelection < 0 || m_nWantedSelection >= n) index = n >= 5 ? 4 : n - 1;
  if (m_nWantedSelection >= 0) {
    for (int i = 0; i < n; ++i) {
      if (m_Rows[static_cast<size_t>(i)].m_nMerchandiseId == m_nWantedSelection) {
        index = i;
        break;
      }
    }
  }
  if (index >= 0) m_pList->ScrollToIndex(index, false);
  SelectMerchandise(index);
}

void CGameUI_Scene_Item_Munition::SelectMerchandise(int index) {
  if (index < 0 || index >= static_cast<int>(m_Rows.size())) {
    m_pSelectedRow = nullptr;
    ShowMerchandiseWidgets(false);
    return;
  }
  m_nSelectedIndex = index;
  m_pSelectedRow = &m_Rows[static_cast<size_t>(index)];
  m_SelectedEntry = m_Entries[static_cast<size_t>(index)];
  ShowMerchandiseWidgets(true);
  ShowMerchandiseDetail();
}

void CGameUI_Scene_Item_Munition::ShowMerchandiseWidgets(bool shown) {
  ShowNode(m_pBuyArea, shown);
  for (CCNode* node : {static_cast<CCNode*>(m_pPlusButton), static_cast<CCNode*>(m_pMinusButton),
                       static_cast<CCNode*>(m_pBuyButton), static_cast<CCNode*>(m_pNameLabel),
                       static_cast<CCNode*>(m_pDetailIcon), static_cast<CCNode*>(m_pOwnedLabel),
                       static_cast<CCNode*>(m_pRankIcon), static_cast<CCNode*>(m_pRankLabel),
                       static_cast<CCNode*>(m_pDescriptionLabel), static_cast<CCNode*>(m_pDiscountIcon),
                       static_cast<CCNode*>(m_pDiscountLabel)}) {
    ShowNode(node, shown);
  }
}

void CGameUI_Scene_Item_Munition::ShowMerchandiseDetail() {
  if (m_pSelectedRow == nullptr) return;
  const SMerchandiseDesc& row = *m_pSelectedRow;
  const int32_t units = std::max(m_SelectedEntry.m_nUnits, 1);
  m_nCount = 1;
  m_nTotalUnits = units;
  UpdateCountLabel();
  UpdatePriceInfo();
  const std::string icon = IconFile(row.m_nIconId);
  if (m_pDetailIcon != nullptr && !icon.empty() && SwapUIPicture(m_pDetailIcon, "icon", icon.c_str())) {
    const float ws = WideScale();
    ScaleNodeToSize(m_pDetailIcon, CCSize(360 * ws, 160 * ws));
  }
  if (m_pNameLabel != nullptr) {
    SetText(m_pNameLabel, NameWithUnits(row, m_SelectedEntry.m_nUnits));
    m_pNameLabel->setColor(GetItemQualityColor(row.m_nQuality));
    m_pNameLabel->setVisible(true);
  }
  const SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  const int32_t owned = mine != nullptr ? mine->GetItemCount(row.m_nMerchandiseId) : 0;
  SetText(m_pOwnedLabel, Formatted("GAME_UI_ITEM_LAB_MY_NUM", owned));
  ShowNode(m_pOwnedLabel, true);
  const bool ranked = row.m_nRankRequired >= 2;
  ShowNode(m_pRankIcon, ranked);
  ShowNode(m_pRankLabel, ranked);
  if (ranked) {
    const std::string rank = MakeRankIconFilename(row.m_nRankRequired);
    if (m_pRankIcon != nullptr && SwapUIPicture(m_pRankIcon, "icon", rank.c_str())) {
      const float s = GetUIScale();
      ScaleNodeToFit(m_pRankIcon, CCSize(18 * s, 24 * s), 0);
    }
    SetText(m_pRankLabel, std::to_string(row.m_nRankRequired));
  }
  SetText(m_pDescriptionLabel, row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc) : std::string());
  Update_DiscountInfo();
}

void CGameUI_Scene_Item_Munition::UpdateCountLabel() {
  if (m_pCountLabel == nullptr) return;
  SetText(m_pCountLabel, std::to_string(m_nTotalUnits));
  const bool enabled = IsTopBarEnabled();
  SetEnabled(m_pMinusButton, enabled && m_nCount > 1);
  SetEnabled(m_pPlusButton, enabled && m_nCount < kMaxCount);
}

void CGameUI_Scene_Item_Munition::UpdatePriceInfo() {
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
  }
  if (m_pPriceLabel != nullptr) {
    m_pPriceLabel->setColor(type == SMSvrInfo::kPayCoins     ? kCoinColour
                            : type == SMSvrInfo::kPayCredits ? kCreditColour
                                                             : kPlainColour);
  }
  SetText(m_pPriceLabel, std::to_string(unit * m_nCount));
  SetText(m_pListPriceLabel, std::to_string(list * m_nCount));
}

void CGameUI_Scene_Item_Munition::Update_DiscountInfo() {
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
  SetText(m_pDiscountLabel, Formatted("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - discount));
  int64_t list = 0;
  if (type == SMSvrInfo::kPayCoins) list = m_SelectedEntry.m_nGoldPrice;
  if (type == SMSvrInfo::kPayCredits) list = m_SelectedEntry.m_nPointPrice;
  if (m_pListPriceLabel != nullptr) {
    m_pListPriceLabel->setColor(type == SMSvrInfo::kPayCoins     ? kCoinColour
                                : type == SMSvrInfo::kPayCredits ? kCreditColour
                                                                 : kPlainColour);
  }
  SetText(m_pListPriceLabel, std::to_string(list * m_nCount));
}

void CGameUI_Scene_Item_Munition::BuildMerchandiseCell(GameUI_picker* picker,
                                                       cocos2d::extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr) return;
  ++s_nCellBuilds;
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_Rows.size())) return;
  const SMerchandiseDesc& row = m_Rows[static_cast<size_t>(index)];
  const SMSvrInfo& entry = m_Entries[static_cast<size_t>(index)];
  const float ws = WideScale();
  const float s = GetUIScale();
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const std::string icon = IconFile(row.m_nIconId);
  if (!icon.empty()) {
    if (CCSprite* picture = CreateUIPicture("icon", icon.c_str())) {
      ScaleNodeToFit(picture, CCSize(std::min(size.width, 180 * ws), std::min(size.height, 80 * ws)), 0);
      picture->setPosition(CCPoint(size.width / 2, size.height / 2));
      cell->addChild(picture, 1);
    }
  }
  AddShopCellMarks(cell, size, entry);
  if (CCLabelTTF* name = AddLabel(cell, NameWithUnits(row, entry.m_nUnits), CCPoint(5 * s, 2 * s), CCPoint(0, 0),
                                  GetUIFontSize(0) * 0.9f)) {
    name->setColor(GetItemQualityColor(row.m_nQuality));
  }
}

void CGameUI_Scene_Item_Munition::OnCellTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

void CGameUI_Scene_Item_Munition::ChangeCount(int step) {
  m_nCount = std::clamp(m_nCount + step, 1, kMaxCount);
  m_nTotalUnits = static_cast<int64_t>(m_nCount) * std::max(m_SelectedEntry.m_nUnits, 1);
  UpdateCountLabel();
  UpdatePriceInfo();
  Update_DiscountInfo();
}

void CGameUI_Scene_Item_Munition::OnPlusButton(cocos2d::CCObject*, unsigned int) { ChangeCount(1); }

void CGameUI_Scene_Item_Munition::OnMinusButton(cocos2d::CCObject*, unsigned int) { ChangeCount(-1); }

void CGameUI_Scene_Item_Munition::OnBuyButton(cocos2d::CCObject*, unsigned int) {
  if (m_Rows.empty() || m_nCount <= 0 || m_pSelectedRow == nullptr) return;
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) {
    buyer->TryBuyMerchandise(this, &m_SelectedEntry, m_nCount, this, 0, 1, -1);
  }
}

void CGameUI_Scene_Item_Munition::OnBuyDone(int, const SMSvrInfo*, int, int, int) { OnMerchandiseBought(); }

void CGameUI_Scene_Item_Munition::OnMerchandiseBought() {
  if (GameUI_playerBar* bar = PlayerBar()) bar->RefreshPlayerInfo();
  ShowMerchandiseDetail();
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kGuideBuyStep, this)) return;
  if (m_nFilter == 2) RefreshUI();
}

void CGameUI_Scene_Item_Munition::OnFilterButton(cocos2d::CCObject*, unsigned int) {
  m_nFilter = NextShopFilter(m_nFilter);
  if (m_pFilterButton != nullptr) {
    m_pFilterButton->setTitleForState(GetShopFilterTitle(m_nFilter), cocos2d::extension::CCControlStateNormal);
    m_pFilterButton->setTitleForState(GetShopFilterTitle(m_nFilter), cocos2d::extension::CCControlStateHighlighted);
  }
  RefreshUI();
}

void CGameUI_Scene_Item_Munition::OnGiftTab(cocos2d::CCObject*, unsigned int) {
  SetEnabled(m_pGiftTab, false);
  // Not built yet: the tab stays usable.
  if (!ReplaceByTab(kScreenItemShop, m_nContext)) SetEnabled(m_pGiftTab, true);
}

void CGameUI_Scene_Item_Munition::OnBoostTab(cocos2d::CCObject*, unsigned int) {
  SetEnabled(m_pBoostTab, false);
  if (!ReplaceByTab(kScreenItemBoost, m_nContext)) SetEnabled(m_pBoostTab, true);
}

void CGameUI_Scene_Item_Munition::OnBack() {
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kGuideBackStep, this)) return;
  cocos2d::CCDirector::sharedDirector()->popScene();
  if (IsInBattle() && IsGamepadConnected() != 1) ResumeGame();
}

void CGameUI_Scene_Item_Munition::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  switch (step) {
    case kGuideMessageStep:
      m_bGuideMessageShown = false;
      SetTopBarEnabled(true);
      if (m_pBuyButton != nullptr) {
        m_pBuyButton->SetActive(true);
        const CCSize size = m_pBuyButton->boundingBox().size;
        guide->ShowGuidePointer(kGuideBuyStep, m_pBuyButton, CCPoint(0.2f * size.width, 0.8f * size.height), 3);
      }
      break;
    case kGuideBuyStep:
      guide->SendGuideStep(kGuideDoneStep);
      guide->ShowGuideMessage(kGuideBackMessageStep, this, getParent());
      break;
    case kGuideBackMessageStep:
      if (GameUI_playerBar* bar = PlayerBar()) {
        bar->SetBackButtonEnabled(true);
        bar->ShowBackButton();
        guide->ShowGuidePointer(kGuideBackStep, bar, CCPoint(80, 10), 0);
      }
      break;
    case kGuideBackStep:
      guide->SetGuideStep(kGuideDoneStep);
      guide->SendGuideStep(kGuideDoneStep);
      cocos2d::CCDirector::sharedDirector()->popScene();
      ResumeGame();
      break;
    default:
      break;
  }
}

bool CGameUI_Scene_Item_Munition::IsUsable(CCNode* widget) {
  for (CCNode* node = widget; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  auto* control = dynamic_cast<cocos2d::extension::CCControl*>(widget);
  return control != nullptr && control->isEnabled();
}

void CGameUI_Scene_Item_Munition::MoveSelection(int step) {
  const int index = std::clamp(m_nSelectedIndex + step, 0, static_cast<int>(m_Rows.size()) - 1);
  m_pList->ScrollToIndex(index, true);
  SelectMerchandise(index);
}

bool CGameUI_Scene_Item_Munition::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // The list takes keys like touches: while the controls are enabled.
  const bool listMoves = GameUI_freshGuide::GetSharedInstance()->GetGuideStep() >= kGuideDoneStep &&
                         m_Rows.size() > 1 && m_pList != nullptr && m_pList->isVisible() && IsTopBarEnabled();
  void (CGameUI_Scene_Item_Munition::*action)(cocos2d::CCObject*, unsigned int) = nullptr;
  CCNode* widget = nullptr;
  int move = 0;
  switch (code) {
    case 9000: widget = m_pPlusButton; action = &CGameUI_Scene_Item_Munition::OnPlusButton; break;
    case 9004: widget = m_pMinusButton; action = &CGameUI_Scene_Item_Munition::OnMinusButton; break;
    case 9002: move = listMoves ? -1 : 0; break;
    case 9006: move = listMoves ? 1 : 0; break;
    case 9010: widget = m_pBuyButton; action = &CGameUI_Scene_Item_Munition::OnBuyButton; break;
    case 9030: case 9031: case 9032: case 9033:
      widget = m_pFilterButton;
      action = &CGameUI_Scene_Item_Munition::OnFilterButton;
      break;
    case 9042: case 9052: widget = m_pGiftTab; action = &CGameUI_Scene_Item_Munition::OnGiftTab; break;
    default: break;
  }
  if (move != 0) {
    PlayUISound(kUIClickSound);
    MoveSelection(move);
    return true;
  }
  if (action != nullptr && IsUsable(widget)) {
    PlayUISound(kUIClickSound);
    (this->*action)(widget, 0);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
