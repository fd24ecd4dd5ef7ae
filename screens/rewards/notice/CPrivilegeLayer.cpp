/*
 * Shows the shop offers that pass the filter for the player's level as a scrolling list and sells
 * them by touch or key. ReloadPrivileges filters the cached offers class by class and asks the
 * shop for missing classes; the reply fills the cache, and BuildPrivilegeList joins the lists into
 * m_Privileges, from which BuildRow draws the picker's rows. A press on a row or a row key ends in
 * AskBuy, which keeps a copy of the offer while its question box is open. OnBuyConfirm passes that
 * copy to the buyer, and OnBuyDone starts the reload again.
 */
#include "screens/rewards/notice/CPrivilegeLayer.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kPrivilegeListZ = 4;
constexpr int kPrivilegeFont = 0;
constexpr const char* kPrivilegeClick = "ui_click.ogg";
// The keys of the top, middle and bottom rows.
constexpr int kPrivilegeRowKeys[CPrivilegeLayer::kRowsInView] = {9021, 9020, 9010};

// Wants both an ok status and the id asked for in the row, so that a row of another article is not
// shown or sold as this offer.
bool PrivilegeRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk && row->m_nMerchandiseId == merchandiseId;
}

CCLabelTTF* PrivilegeLabel(CCNode* parent, const std::string& text, const CCPoint& at, int z) {
  return AddUILabel(parent, text, at, CCPoint(0, 0.5f), z, kPrivilegeFont);
}

}  // namespace

CPrivilegeLayer* CPrivilegeLayer::create(const CCSize& pageSize) {
  auto* layer = new CPrivilegeLayer();
  if (!layer->init() || !layer->Build(pageSize)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  // Comes after Build because a full cache fills the list at once, and that needs the picker to
  // exist.
  layer->ReloadPrivileges();
  return layer;
}

CPrivilegeLayer::~CPrivilegeLayer() { ForgetBuyer(); }

bool CPrivilegeLayer::Build(const CCSize& pageSize) {
  setContentSize(pageSize);
  const float s = GetUIScale();
  // For a page 360 high at scale 1 a row is (360 - 60) / 3 = 100 high, and the hints below stand
  // at 280, 180 and 80, one for each row in view.
  const float rowHeight = (pageSize.height - 60 * s) / kRowsInView;
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CPrivilegeLayer::BuildRow);
  // The list takes the touches inside it first: a press on a row comes as
  // the row touched.
  callbacks.touched = picker_index_selector(CPrivilegeLayer::OnRowTouched);
  m_pListView = GameUI_picker::create(false, pageSize, CCSize(pageSize.width, rowHeight), 1, 0, 0.0f, 1.0f, true,
                                      GameUI_picker::kMenuListPriority, callbacks);
  if (m_pListView == nullptr) return false;
  m_HomePosition = CCPoint(0, 0);
  m_pListView->setPosition(m_HomePosition);
  addChild(m_pListView, kPrivilegeListZ);
  // A provisional count: m_Privileges is still empty, so BuildRow leaves these rows blank until
  // BuildPrivilegeList sets the real number.
  m_pListView->SetCellCount(4);
  m_pListView->ScrollToIndex(0, false);

  if (IUIKit* kit = GetUIKit()) {
    const float side = 1.5f * 32 * s;
    for (int row = 0; row < kRowsInView; ++row) {
      const CCPoint at(pageSize.width - 180 * s, pageSize.height / 2 + (1 - row) * rowHeight);
      m_apHints[row] = kit->CreateGamepadKeyIcon(kPrivilegeRowKeys[row], this, at, CCPoint(1, 0.5f),
                                                 CCSize(side, side), 0, nullptr);
      if (m_apHints[row] != nullptr) m_apHints[row]->runAction(PulseActionLarge());
    }
  }
  return true;
}

void CPrivilegeLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CPrivilegeLayer::OnMerchandiseSvrInfo), kMerchandiseNotification, nullptr);
  m_bObserving = true;
}

void CPrivilegeLayer::onExit() {
  if (m_bObserving) {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kMerchandiseNotification);
    m_bObserving = false;
  }
  ForgetBuyer();
  CNoticBaseLayer::onExit();
}

// The buyer is handed this layer as a bare pointer in OnBuyConfirm, so it has to drop it before
// the layer goes.
void CPrivilegeLayer::ForgetBuyer() {
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

void CPrivilegeLayer::Show() {
  setVisible(true);
  if (m_pListView == nullptr) return;
  m_pListView->setTouchEnabled(true);
  m_pListView->setPosition(m_HomePosition);
}

// An invisible node can still receive touches in cocos2d-x, so the list's touches are switched off
// as well and it is moved out of place. Both positions are set from m_HomePosition, so repeated
// calls do not add up.
void CPrivilegeLayer::Hide() {
  setVisible(false);
  if (m_pListView == nullptr) return;
  m_pListView->setTouchEnabled(false);
  m_pListView->setPosition(CCPoint(m_HomePosition.x, m_HomePosition.y + kHiddenLift));
}

// Classes the cache does not have ready keep their former list, each in its fixed slot of
// m_ClassLists. False means only that there is no save to take the level from.
bool CPrivilegeLayer::RefillReadyClasses() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return false;
  const int32_t level = mine->m_Role.GetLevel();
  const CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  for (int32_t i = 0; i < kPrivilegeClassCount; ++i) {
    const std::vector<SMSvrInfo>* entries = cache->GetClassEntries(kPrivilegeClasses[i]);
    if (entries != nullptr && cache->IsReady(kPrivilegeClasses[i])) {
      m_ClassLists[i] = FilterPrivilegeEntries(*entries, level);
    }
  }
  return true;
}

void CPrivilegeLayer::ReloadPrivileges() {
  RefillReadyClasses();
  const std::vector<int32_t> missing = MissingPrivilegeClasses(*CMSvrInfoMng::GetSharedInstance());
  if (missing.empty()) {
    BuildPrivilegeList();
    return;
  }
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  list->SetSuccessNotification(kMerchandiseNotification);
  list->ClearClasses();
  for (int32_t merchClass : missing) list->AddClass(merchClass);
  if (!list->Send()) GameLog("Warning: CPrivilegeLayer::ReloadPrivileges() a shop list is in flight");
}

// The cache must take in the reply before RefillReadyClasses reads from it. Classes still missing
// are not asked for again here, so a reply that lacks one cannot set off an endless run of
// requests.
void CPrivilegeLayer::OnMerchandiseSvrInfo(CCObject* request) {
  auto* list = dynamic_cast<CGameHttp_prop_shop_list*>(request);
  if (list == nullptr) return;
  list->RefreshLocalMSvrInfoMng();
  RefillReadyClasses();
  BuildPrivilegeList();
}

void CPrivilegeLayer::BuildPrivilegeList() {
  m_Privileges = JoinPrivilegeLists(m_ClassLists);
  m_bListBuilt = true;
  m_nItemCount = static_cast<int32_t>(m_Privileges.size());
  if (m_pListView == nullptr) return;
  m_pListView->SetCellCount(m_nItemCount);
  // With two or more offers the second is chosen, so the top, middle and bottom keys stand for
  // rows 0, 1 and 2. With fewer, OnKeyDown leaves the row keys to the base class and index 0 is
  // enough.
  if (m_nItemCount < 2) {
    m_nCurrentIndex = 0;
    m_pListView->ScrollToIndex(0, false);
    return;
  }
  m_nCurrentIndex = 1;
  m_pListView->ScrollToIndex(1, false);
}

void CPrivilegeLayer::BuildRow(GameUI_picker* picker, CCTableViewCell* cell, int index) {
  if (cell == nullptr || picker == nullptr) return;
  // The table view reuses its cells, so what an earlier row left in this one must go first.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_Privileges.size())) return;
  const SMSvrInfo& entry = m_Privileges[static_cast<size_t>(index)];
  const float s = GetUIScale();
  const CCSize size = picker->GetFittedCellSize();
  const CCSize inner(size.width - 10 * s, size.height - 10 * s);
  const CCPoint centre(size.width / 2, size.height / 2);
  PlaceUIPicture(cell, "bg", "GameUI_bg_write_mail_box.png", inner, CCPoint(0.5f, 0.5f), centre, 2);
  PlaceUIPicture(cell, "frame", "GameUI_frame_weapon_background.png", inner, CCPoint(0.5f, 0.5f), centre, 2);

  SMerchandiseDesc row;
  // Without its row the offer shows its background only and cannot be bought.
  if (!PrivilegeRow(entry.m_nMerchandiseId, &row)) return;
  // Empty (the placeholder picture) when the icon table has none.
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  const CCSize box = GetItemImageSize(icon.c_str());
  const CCSize fit(0.6f * s * box.width, 0.6f * s * box.height);
  const CCPoint pictureAt(120 * s, size.height / 2);
  if (CCSprite* picture = CreateUIPicture("icon", icon.c_str())) {
    ScaleNodeToFit(picture, fit, 1);
    picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->setPosition(pictureAt);
    cell->addChild(picture, 4);
  }
  if (GameUI_customBtn* button =
          GameUI_customBtn::create(" ", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                                   cccontrol_selector(CPrivilegeLayer::OnRowButton), fit)) {
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(pictureAt);
    // The row index becomes the tag: OnRowTouched finds the button by it and PressRow reads the
    // row from it.
    cell->addChild(button, 3, index);
  }

  const float x = 0.35f * size.width;
  const float line = 1.4f * GetUIFontSize(kPrivilegeFont);
  const std::string name = GetUITextByKey(row.m_szName != nullptr ? row.m_szName : "");
  // Kind 1 counts units, kind 2 days; the name is data, never a format.
  const std::string title = row.m_nColumn21 == 1 || row.m_nColumn21 == 2 ? MerchandiseAmountText(row, entry.m_nUnits) : name;
  if (CCLabelTTF* label = PrivilegeLabel(cell, title, CCPoint(x, size.height / 2 + line), 4)) {
    label->setColor(GetItemQualityColor(row.m_nQuality));
  }

  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int32_t owned = mine != nullptr ? mine->GetItemCount(entry.m_nMerchandiseId) : 0;
  std::string ownedText;
  // For this kind the save's count is a moment in server time: 1000600 owned at 1000000 leaves
  // 600. Not owned gives 0 minus the time, which is negative and shown as 0.
  if (entry.m_nCos == 2) {
    const int64_t left = static_cast<int64_t>(owned) - GetServerTime();
    ownedText = FormatRemainingTimeDHM(left > 0 ? left : 0);
  } else {
    ownedText = FormatUIText("GAME_UI_ITEM_LAB_MY_NUM", owned);
  }
  PrivilegeLabel(cell, ownedText, CCPoint(x, size.height / 2), 5);

  int32_t listPrice = 0;
  int32_t paidPrice = 0;
  if (!PrivilegePrices(entry, &listPrice, &paidPrice)) return;
  const char* currency = entry.m_nPayType == SMSvrInfo::kPayCredits ? "GameUI_icon_credit.png" : "GameUI_icon_coin.png";
  const float iconSide = 40 * s;
  const float y = size.height / 2 - line;
  // Runs along the line as each piece adds its width and gap. At scale 1 with x at 100, a caption
  // 50 wide puts the price at 154, a price 30 wide puts the icon at 186, and the icon ends at 226.
  float at = x;
  if (CCLabelTTF* label = PrivilegeLabel(cell, GetUITextByKey("GAME_UI_ITEM_DISCOUNT_PRIME_COST"), CCPoint(at, y), 5)) {
    at += label->getContentSize().width + 4 * s;
  }
  const float struckFrom = at;
  if (CCLabelTTF* label = PrivilegeLabel(cell, std::to_string(listPrice), CCPoint(at, y), 5)) {
    at += label->getContentSize().width + 2 * s;
  }
  PlaceUIPicture(cell, "icon", currency, CCSize(iconSide, iconSide), CCPoint(0, 0.5f), CCPoint(at, y), 5);
  at += iconSide;
  // Strikes out the old price and its icon, at z 7 above their 5. It waits until here because its
  // width is known only now: 226 - 154 = 72 in that example.
  PlaceUIPicture(cell, "frame", "GameUI_frame_playerBar_1.png", CCSize(at - struckFrom, 4), CCPoint(0, 0.5f),
                 CCPoint(struckFrom, y), 7);
  at += 12 * s;
  if (CCLabelTTF* label =
          PrivilegeLabel(cell, GetUITextByKey("GAME_UI_ITEM_DISCOUNT_PRESSENT_COST"), CCPoint(at, y), 5)) {
    at += label->getContentSize().width + 4 * s;
  }
  if (CCLabelTTF* label = PrivilegeLabel(cell, std::to_string(paidPrice), CCPoint(at, y), 5)) {
    at += label->getContentSize().width + 2 * s;
  }
  PlaceUIPicture(cell, "icon", currency, CCSize(iconSide, iconSide), CCPoint(0, 0.5f), CCPoint(at, y), 5);
  at += iconSide + 12 * s;
  const CCPoint badgeAt(at + iconSide / 2, y);
  PlaceUIPicture(cell, "icon", "GameUI_icon_discount.png", CCSize(iconSide, iconSide), CCPoint(0.5f, 0.5f), badgeAt, 5);
  AddUILabel(cell, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", entry.m_nDiscount), CCPoint(badgeAt.x, y - iconSide),
             CCPoint(0.5f, 0.5f), 6, kPrivilegeFont);
}

void CPrivilegeLayer::OnRowButton(CCObject* sender, unsigned int) { PressRow(dynamic_cast<CCNode*>(sender)); }

void CPrivilegeLayer::OnRowTouched(int index) {
  CCNode* cell = m_pListView != nullptr ? m_pListView->GetCellNode(index) : nullptr;
  PressRow(cell != nullptr ? cell->getChildByTag(index) : nullptr);
}

void CPrivilegeLayer::PressRow(CCNode* button) {
  // Only a row wholly in view of the shown tab; the button's tag is its row.
  if (!isVisible() || m_pListView == nullptr || !m_pListView->HoldsWholly(button)) return;
  AskBuy(button->getTag());
}

void CPrivilegeLayer::AskBuy(int32_t index) {
  if (index < 0 || index >= m_nItemCount || index >= static_cast<int32_t>(m_Privileges.size())) return;
  // One box at a time: the pending row is the open box's.
  if (m_bHasPending) return;
  const SMSvrInfo& entry = m_Privileges[static_cast<size_t>(index)];
  SMerchandiseDesc row;
  if (!PrivilegeRow(entry.m_nMerchandiseId, &row) || GLI_GetPlayerSave() == nullptr) return;
  if (entry.m_nPayType != SMSvrInfo::kPayCoins && entry.m_nPayType != SMSvrInfo::kPayCredits) return;
  const std::string name = GetUITextByKey(row.m_szName != nullptr ? row.m_szName : "");
  const std::string text = FormatUIText("GAME_MSG_CONTENT_BUY", {CFormatArg(name)});
  const std::string title = GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE");
  CGameUI_messagebox* box =
      entry.m_nPayType == SMSvrInfo::kPayCredits
          ? CGameUI_messagebox::MessageBoxBuyWithIcon(nullptr, kBuyBoxTag, this, title.c_str(), text.c_str(),
                                                      entry.GetPointPrice(), true, nullptr, 0, nullptr)
          : CGameUI_messagebox::MessageBoxBuy(nullptr, kBuyBoxTag, this, title.c_str(), text.c_str(),
                                              entry.GetGoldPrice(), true, nullptr, 0);
  // The pending mark is set only once the box exists; set earlier, a box that failed to open would
  // block later purchases, as no answer would clear it.
  if (box == nullptr) return;
  // A copy, because a shop reply can rebuild m_Privileges while the box is open and leave a
  // reference dangling.
  m_PendingEntry = entry;
  m_bHasPending = true;
}

void CPrivilegeLayer::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  if (tag == kBuyBoxTag) OnBuyConfirm(button);
}

void CPrivilegeLayer::OnBuyConfirm(int button) {
  if (!m_bHasPending) return;
  const SMSvrInfo entry = m_PendingEntry;
  // Cleared before the answer is looked at, so a refusal also frees the way for the next question.
  m_bHasPending = false;
  if (button != 1) return;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (buyer == nullptr) {
    GameLog("Warning: CPrivilegeLayer::OnBuyConfirm() no buyer installed");
    return;
  }
  // The entry pointer is to a local copy and holds only for the length of this call.
  buyer->TryBuyMerchandise(this, &entry, 1, this, 0, 1, -1);
}

// Reloads on whatever result is reported, since the arguments are not looked at. A rebuilt list
// redraws the owned counts and goes back to its starting row.
void CPrivilegeLayer::OnBuyDone(int, const SMSvrInfo*, int, int, int) { ReloadPrivileges(); }

// Starts from the picker's own chosen row and stores the result in m_nCurrentIndex, so that the
// keys follow the list. With 5 rows, row 4 and a step of 1 give 5, cut back to 4. At least one row
// is needed, as none would give -1; OnKeyDown sees to that.
void CPrivilegeLayer::Scroll(int32_t step) {
  if (m_pListView == nullptr) return;
  const int32_t rows = m_nItemCount;
  int32_t index = static_cast<int32_t>(m_pListView->GetChosenIndex()) + step;
  if (index < 0) index = 0;
  if (index > rows - 1) index = rows - 1;
  m_nCurrentIndex = index;
  m_pListView->ScrollToIndex(index, true);
  PlayUISound(kPrivilegeClick);
  CCNode* top = m_apHints[0];
  CCNode* bottom = m_apHints[2];
  // Only the end towards which the step went is tested. Going down from row 3 to 4 of 5 hides the
  // bottom hint; the step back to 3 shows both again.
  if (step < 0) {
    if (index == 0) {
      if (top != nullptr) top->setVisible(false);
      return;
    }
  } else if (index + 1 >= rows) {
    if (bottom != nullptr) bottom->setVisible(false);
    return;
  }
  if (top != nullptr) top->setVisible(true);
  if (bottom != nullptr) bottom->setVisible(true);
}

bool CPrivilegeLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || m_nItemCount < 2) return CNoticBaseLayer::OnKeyDown(event);
  switch (event->GetKeyCode()) {
    // The three buying codes must match kPrivilegeRowKeys, which draws the hints for the top,
    // middle and bottom rows.
    case 9020:
      PlayUISound(kPrivilegeClick);
      AskBuy(m_nCurrentIndex);
      return true;
    case 9021:
      // Without a row above, the break hands the key to the base class; the bottom key does the
      // same on the last row.
      if (m_nCurrentIndex < 1) break;
      PlayUISound(kPrivilegeClick);
      AskBuy(m_nCurrentIndex - 1);
      return true;
    case 9010:
      if (m_nCurrentIndex + 1 >= m_nItemCount) break;
      PlayUISound(kPrivilegeClick);
      AskBuy(m_nCurrentIndex + 1);
      return true;
    case 9041:
    case 9051:
      Scroll(-1);
      return true;
    case 9043:
    case 9053:
      Scroll(1);
      return true;
    default:
      break;
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
