/*
 * Shows the way in which the shop's selected item can be had, such as download, purchase, lottery
 * or immediate delivery, and carries out the press. updateItemStateInfo hides everything and then
 * brings up the button and note that fit the item. Purchases go through CBuyer, which reports back
 * to this object; a finished one redraws the shop and asks whether to equip the piece, and the
 * answer arrives in OnMsgBoxResult. UpdateFrame keeps the delivery countdown going, and
 * OnFreshGuide moves a new player through the same buttons step by step.
 */
#include "screens/armory/CArmoryShopActionArea.h"

#include <string>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "screens/armory/IArmoryShopHost.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/shell/RestartForResourceDownload.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ccColor3B;

namespace {

constexpr float kFade = 0.5f;
// Both ends belong to the range: gun types 50 to 99 go into bag slot 0, while 49 or 100 would go
// into slot 1.
constexpr int kPrimaryFirstType = 50;
constexpr int kPrimaryLastType = 99;
// Tabs up to 1 hold guns and 2 to 4 hold armour. The tab decides which records are searched for a
// pending piece and which price is asked.
constexpr int kLastGunTab = 1;
constexpr int kLastArmorTab = 4;
// Compared with the merchandise row's type when a bought piece is equipped; a row of another type
// is not put into a bag.
constexpr int kGunClass = 1;
constexpr int kArmorClass = 3;
constexpr int kVipLockWaiverColumn = 7;
constexpr int32_t kDoneStep = 24;
// One below the done step, so once the guide stands at 24 the equip question changes to its normal
// wording.
constexpr int32_t kLastGuidedStep = 23;
constexpr int kOkButton = 1;
constexpr int kPointDown = 3;
constexpr int kPointUp = 0;
constexpr const char* kPrimaryPictures[2] = {"GameUI_components_primaryBtn_0.png",
                                             "GameUI_components_primaryBtn_1.png"};
constexpr const char* kLockedPicture = "GameUI_components_primaryBtn_2.png";
constexpr const char* kCoinIcon = "GameUI_icon_coin.png";
constexpr const char* kCreditIcon = "GameUI_icon_credit.png";
constexpr ccColor3B kCoinColour = {95, 200, 0};
constexpr ccColor3B kCreditColour = {255, 255, 100};
constexpr ccColor3B kRed = {255, 0, 0};
constexpr ccColor3B kYellow = {255, 255, 0};
// The buttons that key 9010 presses, in the order it tries them.
constexpr int kKeyOrder[] = {CArmoryShopActionArea::kCoinBuy,  CArmoryShopActionArea::kCreditBuy,
                             CArmoryShopActionArea::kLottery,  CArmoryShopActionArea::kCampaign,
                             CArmoryShopActionArea::kGashapon, CArmoryShopActionArea::kDeliverNow};

// The price comes from the server's merchandise info, not from the table row. Callers use the info
// only when this returns true.
bool ReadPrice(const SMerchandiseDesc& row, SMSvrInfo* info) {
  return CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(info, row.m_nType, row.m_nMerchandiseId) != 0;
}

// A countdown in total hours: 50 hours left read 50, not the 2 of a day.
std::string FormatCountdown(int32_t seconds) {
  char text[256];
  FormatTotalHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ARMORY_OPT_LAB_IMMEDIATELY_S").c_str(),
                                 seconds);
  return text;
}

// Both states get the figure, so that it does not change while the button is held down.
void SetTitles(GameUI_customBtn* button, int32_t value) {
  if (button == nullptr) return;
  const std::string title = std::to_string(value);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateNormal);
  button->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateHighlighted);
}

// A null key makes an empty label whose text is set later. A positive width with height 0 wraps
// the text at that width and leaves the height open.
CCLabelTTF* AddLabel(CCNode* parent, const char* key, const CCPoint& at, const ccColor3B& colour, float wide = 0) {
  CCLabelTTF* label = CreateUILabel(key != nullptr ? GetUITextByKey(key).c_str() : "", 0, GetUIFontSize(0));
  if (label == nullptr) return nullptr;
  if (wide > 0) label->setDimensions(CCSize(wide, 0));
  label->setColor(colour);
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

void HideWaiting() {
  IUIKit* kit = GetUIKit();
  if (kit != nullptr && kit->IsWaitingShown()) kit->HideWaiting();
}

}  // namespace

// The host is kept as a plain pointer and used without further checks, so it must outlive the
// area. The returned object is autoreleased: the caller has to add it to a node or retain it. A
// failed Build gives null.
CArmoryShopActionArea* CArmoryShopActionArea::create(IArmoryShopHost* host) {
  if (host == nullptr) return nullptr;
  auto* area = new CArmoryShopActionArea(host);
  if (!area->Build()) {
    delete area;
    return nullptr;
  }
  area->autorelease();
  return area;
}

// Repeats the step from onExit for an area that is destroyed without having been on stage, such as
// one whose Build failed.
CArmoryShopActionArea::~CArmoryShopActionArea() {
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

void CArmoryShopActionArea::onExit() {
  // The buyer must not call into an area that is leaving, nor show on its shop.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  CCNode::onExit();
}

// The content size comes first because both builders place their nodes by it. HideAll comes last,
// so the area starts with no offer until updateItemStateInfo is called.
bool CArmoryShopActionArea::Build() {
  if (!CCNode::init()) return false;
  const float s = GetUIScale();
  setContentSize(CCSize(kButtonWide * 2.2f * s, kButtonHigh * 3.4f * s));
  BuildButtons();
  BuildNotes();
  HideAll();
  return true;
}

void CArmoryShopActionArea::BuildButtons() {
  using Handler = void (CArmoryShopActionArea::*)(cocos2d::CCObject*, unsigned int);
  // A row's position in the table becomes the button's index in m_apButtons, which the other
  // methods address through kDownload, kCoinBuy and the rest. A new row must therefore stand where
  // its constant points. Rows without a handler are the locked ones: they show a price but react
  // to nothing.
  struct SOfferLook {
    const char* caption;
    Handler handler;
    bool locked;
    const char* icon;
    ccColor3B colour;
  };
  const ccColor3B white = {255, 255, 255};
  const SOfferLook looks[kButtonCount] = {
      {"GAME_UI_MAINMENU_DOWNLOAD", &CArmoryShopActionArea::OnDownloadButton, false, nullptr, white},
      {nullptr, &CArmoryShopActionArea::OnBuyButton, false, kCoinIcon, kCoinColour},
      {nullptr, &CArmoryShopActionArea::OnBuyButton, false, kCreditIcon, kCreditColour},
      {nullptr, nullptr, true, kCoinIcon, kCoinColour},
      {nullptr, nullptr, true, kCreditIcon, kCreditColour},
      {"GAME_UI_GLOBAL_LAB_LOTTERY", &CArmoryShopActionArea::OnLotteryButton, false, nullptr, white},
      {"GAME_UI_LOBBY_CAMPAIGN", &CArmoryShopActionArea::OnCampaignButton, false, nullptr, white},
      {"GAME_UI_MAINMENU_BTN_GASHAPON", &CArmoryShopActionArea::OnGashaponButton, false, nullptr, white},
      {nullptr, &CArmoryShopActionArea::OnDeliverNowButton, false, kCreditIcon, kCreditColour},
  };
  const float s = GetUIScale();
  const CCSize size(kButtonWide * s, kButtonHigh * s);
  // The buttons share this one spot, so an offer has to hide the previous one before it shows its
  // own.
  const CCPoint at(getContentSize().width / 2, size.height / 2);
  for (int i = 0; i < kButtonCount; ++i) {
    const SOfferLook& look = looks[i];
    // The "0" only fills the price buttons until SetTitles writes the real figure.
    const std::string caption = look.caption != nullptr ? GetUITextByKey(look.caption) : std::string("0");
    GameUI_customBtn* button = GameUI_customBtn::create(
        caption.c_str(), look.locked ? kLockedPicture : kPrimaryPictures[0],
        look.locked ? kLockedPicture : kPrimaryPictures[1], look.handler != nullptr ? this : nullptr,
        look.handler != nullptr ? static_cast<cocos2d::extension::SEL_CCControlHandler>(look.handler) : nullptr,
        size);
    if (button == nullptr) continue;
    button->setTitleColorForState(look.colour, cocos2d::extension::CCControlStateNormal);
    button->setTitleColorForState(look.colour, cocos2d::extension::CCControlStateHighlighted);
    button->setPosition(at);
    addChild(button, 2);
    m_apButtons[i] = button;
    if (look.icon != nullptr) {
      PlaceUIPicture(button, "icon", look.icon, CCSize(28 * s, 28 * s), CCPoint(0, 0.5f),
                     CCPoint(10 * s, size.height / 2), 3);
    }
    // These are the buttons PressFirstAction can press: nine less the download and the two locked
    // ones leaves the six in kKeyOrder. Keep the two in step, or the icon promises a key that does
    // nothing.
    const bool keyed = i != kDownload && !look.locked;
    IUIKit* kit = GetUIKit();
    if (keyed && kit != nullptr) {
      kit->CreateGamepadKeyIcon(kActionKey, button, CCPoint(size.width, size.height), CCPoint(1, 1),
                                CCSize(24 * s, 24 * s), 0, nullptr);
    }
  }
}

void CArmoryShopActionArea::BuildNotes() {
  const float s = GetUIScale();
  const CCSize size = getContentSize();
  const float x = size.width / 2;
  const float above = kButtonHigh * s;
  const float line = 24 * s;
  // The loop variable is a reference to the pointer, so the new node lands in m_apNotes. A note
  // begins one button height above the bottom, and its labels are placed from that edge.
  for (CCNode*& note : m_apNotes) {
    note = CCNode::create();
    note->setContentSize(CCSize(size.width, size.height - above));
    note->setPosition(CCPoint(0, above));
    addChild(note, 1);
  }
  const ccColor3B white = {255, 255, 255};
  CCNode* discount = m_apNotes[kDiscountNote];
  AddLabel(discount, "GAME_UI_ITEM_DISCOUNT_PRIME_COST", CCPoint(x, line * 3.5f), white);
  m_pListPrice = AddLabel(discount, nullptr, CCPoint(x, line * 2.5f), kCoinColour);
  // Both currency icons lie on the same spot; ShowPrice shows the one that fits.
  m_pListCoin = PlaceUIPicture(discount, "icon", kCoinIcon, CCSize(20 * s, 20 * s), CCPoint(1, 0.5f),
                               CCPoint(x - 30 * s, line * 2.5f), 1);
  m_pListCredit = PlaceUIPicture(discount, "icon", kCreditIcon, CCSize(20 * s, 20 * s), CCPoint(1, 0.5f),
                                 CCPoint(x - 30 * s, line * 2.5f), 1);
  // The struck-through list price: a red bar 4 points thick over icon and value.
  auto* strike = cocos2d::CCLayerColor::create(cocos2d::ccc4(kRed.r, kRed.g, kRed.b, 255), 90 * s, 4 * s);
  if (strike != nullptr) {
    // The position is the bar's lower left corner. It runs from x - 55 to x + 35, which covers the
    // icon at x - 50 to x - 30 and the start of the figure; lowering it by 2, half its height,
    // centres it on the text line.
    strike->setPosition(CCPoint(x - 55 * s, line * 2.5f - 2 * s));
    discount->addChild(strike, 2);
  }
  AddLabel(discount, "GAME_UI_ITEM_DISCOUNT_PRESSENT_COST", CCPoint(x, line * 1.5f), white);
  AddLabel(m_apNotes[kBuyNote], "GAME_UI_ITEM_LAB_BUY", CCPoint(x, line), white);
  AddLabel(m_apNotes[kLockNote], "GAME_UI_ITEM_LOW_LEVEL", CCPoint(x, line), kRed);
  AddLabel(m_apNotes[kLotteryNote], "GAME_UI_ARMORY_OPT_LAB_LOTTERY", CCPoint(x, line * 2), white, size.width);
  AddLabel(m_apNotes[kRewardsNote], "GAME_UI_ARMORY_OPT_LAB_LEVEL_REWARDS", CCPoint(x, line * 2), white, size.width);
  AddLabel(m_apNotes[kGashaponNote], "GAME_UI_ARMORY_OPT_LAB_GASHAPON", CCPoint(x, line * 2), white, size.width);
  CCNode* delivery = m_apNotes[kDeliveryNote];
  AddLabel(delivery, "GAME_UI_ARMORY_OPT_LAB_DELIVERY_BUY", CCPoint(x, line * 3.5f), kYellow);
  m_pTimeLabel = AddLabel(delivery, nullptr, CCPoint(x, line * 2.5f), white);
  AddLabel(delivery, "GAME_UI_ARMORY_OPT_LAB_DELIVERY", CCPoint(x, line * 1.5f), kYellow);
}

// Null can also mean that the button could not be created, not just that the index is out of
// range.
GameUI_customBtn* CArmoryShopActionArea::GetButton(int which) const {
  return which >= 0 && which < kButtonCount ? m_apButtons[which] : nullptr;
}

CCNode* CArmoryShopActionArea::GetNote(int which) const {
  return which >= 0 && which < kNoteCount ? m_apNotes[which] : nullptr;
}

bool CArmoryShopActionArea::IsUsable(CCNode* button) { return IsControlUsable(button); }

void CArmoryShopActionArea::HideAll() {
  for (GameUI_customBtn* button : m_apButtons) {
    if (button != nullptr) button->SetActive(false);
  }
  for (CCNode* note : m_apNotes) ShowNode(note, false);
}

bool CArmoryShopActionArea::IsGunTab() const { return m_pHost->GetShopTab() <= kLastGunTab; }

// Looks for a piece of this merchandise that is still on its way. Tab 1 searches the guns, tab 3
// the armour, and a tab below 0 or above 4 finds nothing.
SWebSaveEquipBaseInfo* CArmoryShopActionArea::FindPending(int32_t merchandiseId) const {
  const int tab = m_pHost->GetShopTab();
  if (tab >= 0 && tab <= kLastGunTab) return GLI_FindGunInTimeByMerch(merchandiseId);
  if (tab > kLastGunTab && tab <= kLastArmorTab) return GLI_FindArmorInTimeByMerch(merchandiseId);
  return nullptr;
}

// The price belongs to the owned piece, so it is asked by user item id and not by merchandise id.
// The shop tab picks gun or armour, so the piece must come from the tab now shown. No piece gives
// 0, which OnDeliverNowButton refuses.
int32_t CArmoryShopActionArea::DeliverPriceOf(const SWebSaveEquipBaseInfo* piece) const {
  if (piece == nullptr) return 0;
  return IsGunTab() ? GLI_GetGunImmediatelyPrice(piece->m_nUserItemId)
                    : GLI_GetArmorImmediatelyPrice(piece->m_nUserItemId);
}

// Picks the offer in a fixed order: missing resources first, then a delivery under way, then the
// way the item is sold. Since everything is hidden beforehand, a failed lookup leaves the area
// empty instead of showing the previous item's offer.
void CArmoryShopActionArea::updateItemStateInfo(int32_t merchandiseId) {
  HideAll();
  SMerchandiseDesc row;
  SMSvrInfo info;
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // The player's save is tested here, and ShowPrice relies on that when it reads the role.
  if (!ReadRecordMerchandise(merchandiseId, &row) || !ReadPrice(row, &info) || mine == nullptr) return;
  const int needed = GetGameResourceStage(info.m_nLevel);
  const int32_t installed = ClientLevelVersion();
  // Cleared so that the previous item's time and price do not carry over to one without a pending
  // piece.
  m_nRemainSeconds = 0;
  m_nDeliverPrice = 0;
  if (const SWebSaveEquipBaseInfo* pending = FindPending(merchandiseId)) {
    m_nRemainSeconds = pending->GetRemainToEffective();
    m_nDeliverPrice = DeliverPriceOf(pending);
  }
  // With stage 3 needed and 2 installed, the download button is the sole offer, even if the piece
  // is already on its way.
  if (installed < needed) {
    m_apButtons[kDownload]->SetActive(true);
    return;
  }
  // A pending piece with no time left falls through to the normal offer.
  if (m_nRemainSeconds > 0) {
    ShowCountdown();
    return;
  }
  // Columns 1 and 2 are passed on as the pay type, where 1 means coins and 2 credits.
  switch (row.m_nColumn17) {
    case 0:
      ShowNode(m_apNotes[kLotteryNote], true);
      m_apButtons[kLottery]->SetActive(true);
      break;
    case 1:
    case 2:
      ShowPrice(row.m_nColumn17, info);
      break;
    case 6:
      ShowNode(m_apNotes[kRewardsNote], true);
      m_apButtons[kCampaign]->SetActive(true);
      break;
    case 7:
      ShowNode(m_apNotes[kGashaponNote], true);
      m_apButtons[kGashapon]->SetActive(true);
      break;
    default:
      GameLog("Warning! CGameUI_Scene_Armory_Weapony::updateItemStateInfo() Invalid ButType=%d ", row.m_nColumn17);
      break;
  }
}

// Uses the time and price that updateItemStateInfo has just stored. From here on UpdateFrame keeps
// both current for as long as the deliver button is enabled.
void CArmoryShopActionArea::ShowCountdown() {
  if (m_pTimeLabel != nullptr) m_pTimeLabel->setString(FormatCountdown(m_nRemainSeconds).c_str());
  SetTitles(m_apButtons[kDeliverNow], m_nDeliverPrice);
  m_apButtons[kDeliverNow]->SetActive(true);
  ShowNode(m_apNotes[kDeliveryNote], true);
}

void CArmoryShopActionArea::ShowPrice(int payType, const SMSvrInfo& info) {
  const bool coins = payType == 1;
  const int32_t price = coins ? info.GetGoldPrice() : info.GetPointPrice();
  int32_t required = info.m_nLevel;
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  SVIPDesc vip;
  // A VIP row with a value other than 0 in this column lifts the level limit. If the row cannot be
  // read, the limit stays.
  if (FillVIPDesc(RecordTables(), mine->m_Role.m_nVIPLevel, &vip) == kTableOk &&
      vip.GetValue(kVipLockWaiverColumn) != 0) {
    required = 0;
  }
  // With level 20 required, a player at 15 gets the locked button with the price on it, while one
  // at 20 can buy. A waived limit is 0.
  if (mine->m_Role.GetLevel() < required) {
    GameUI_customBtn* locked = m_apButtons[coins ? kCoinLocked : kCreditLocked];
    SetTitles(locked, price);
    locked->SetActive(true);
    ShowNode(m_apNotes[kLockNote], true);
    return;
  }
  GameUI_customBtn* buy = m_apButtons[coins ? kCoinBuy : kCreditBuy];
  SetTitles(buy, price);
  buy->SetActive(true);
  // Values from 1 to 99 count as a discount; 0 and 100 show the plain buy note.
  const bool discounted = info.m_nDiscount >= 1 && info.m_nDiscount < 100;
  if (!discounted) {
    ShowNode(m_apNotes[kBuyNote], true);
    return;
  }
  ShowNode(m_apNotes[kDiscountNote], true);
  ShowNode(m_pListCoin, coins);
  ShowNode(m_pListCredit, !coins);
  if (m_pListPrice != nullptr) {
    // The stored field is the struck-through figure, while the button carries the value from the
    // price getter.
    m_pListPrice->setString(std::to_string(coins ? info.m_nGoldPrice : info.m_nPointPrice).c_str());
    m_pListPrice->setColor(coins ? kCoinColour : kCreditColour);
  }
}

// Switching on does not simply enable the buttons again: the offer is worked out anew from the
// selected item, so that buttons which do not apply stay hidden.
void CArmoryShopActionArea::SetActionsEnabled(bool enabled) {
  if (enabled) {
    updateItemStateInfo(m_pHost->GetSelectedMerchandise());
    return;
  }
  for (GameUI_customBtn* button : m_apButtons) {
    if (button != nullptr) button->SetEnabled(false);
  }
}

// Presses the first usable button in kKeyOrder and reports whether there was one, so the caller
// can tell if the key was used.
bool CArmoryShopActionArea::PressFirstAction() {
  for (int which : kKeyOrder) {
    if (!IsUsable(m_apButtons[which])) continue;
    switch (which) {
      case kLottery:
        OnLotteryButton();
        break;
      case kCampaign:
        OnCampaignButton();
        break;
      case kGashapon:
        OnGashaponButton();
        break;
      case kDeliverNow:
        OnDeliverNowButton();
        break;
      // Both buy buttons come here; OnBuyButton reads the selected merchandise again and does not
      // depend on which one was pressed.
      default:
        OnBuyButton();
        break;
    }
    return true;
  }
  return false;
}

void CArmoryShopActionArea::OnBuyButton(cocos2d::CCObject*, unsigned int) {
  // Both flags belong to an earlier delivery and are cleared, so that UpdateFrame starts afresh
  // with the new purchase.
  m_bPendingSeen = false;
  m_bDeliverStarted = false;
  SMerchandiseDesc row;
  SMSvrInfo info;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (buyer == nullptr || !ReadRecordMerchandise(m_pHost->GetSelectedMerchandise(), &row) || !ReadPrice(row, &info)) return;
  // The buttons are disabled only after a request has really gone out, to keep a second press from
  // sending another. Any other result leaves them usable, and OnBuyFailed brings them back after a
  // refusal.
  if (buyer->TryBuyMerchandise(m_pHost->GetShopLayer(), &info, 1, this, 0, 1, -1) != CBuyer::kSent) return;
  m_apButtons[kCoinBuy]->SetEnabled(false);
  m_apButtons[kCreditBuy]->SetEnabled(false);
}

void CArmoryShopActionArea::OnDeliverNowButton(cocos2d::CCObject*, unsigned int) {
  const int32_t merchandiseId = m_pHost->GetSelectedMerchandise();
  // Looked up again at the press, because the piece may have arrived since the button was drawn.
  // The price, however, is the one last shown on the button.
  const SWebSaveEquipBaseInfo* pending = FindPending(merchandiseId);
  SMerchandiseDesc row;
  SMSvrInfo info;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (m_nDeliverPrice < 1 || pending == nullptr || pending->m_nUserItemId < 1 || buyer == nullptr ||
      !ReadRecordMerchandise(merchandiseId, &row) || !ReadPrice(row, &info)) {
    return;
  }
  // Tells UpdateFrame that the player asked for the delivery, so it leaves out message 20 when the
  // piece stops being pending.
  m_bDeliverStarted = true;
  buyer->TryBuyDeliver(m_pHost->GetShopLayer(), &info, m_nDeliverPrice, pending->m_nUserItemId, this, 0);
}

void CArmoryShopActionArea::OnLotteryButton(cocos2d::CCObject*, unsigned int) {
  PushScreen(kScreenLuckyHouse, SScreenArgs(), kFade);
}

void CArmoryShopActionArea::OnCampaignButton(cocos2d::CCObject*, unsigned int) {
  PushScreen(kScreenLobbyCampaign, SScreenArgs(), kFade);
}

void CArmoryShopActionArea::OnGashaponButton(cocos2d::CCObject*, unsigned int) {
  PushScreen(kScreenGashapon, SScreenArgs(), kFade);
}

void CArmoryShopActionArea::OnDownloadButton(cocos2d::CCObject*, unsigned int) { RestartForResourceDownload(); }

void CArmoryShopActionArea::RefreshPlayerBar() {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
}

CFreshGuideDelegate* CArmoryShopActionArea::GuideDelegate() const { return m_pHost->GetShopLayer(); }

void CArmoryShopActionArea::Remember(const SMSvrInfo* merchandise, int userItemId) {
  SMerchandiseDesc row;
  // Without a piece there is nothing to equip, so nothing to ask.
  if (merchandise == nullptr || userItemId < 1 || !ReadRecordMerchandise(merchandise->m_nMerchandiseId, &row)) {
    m_nEquipUserItemId = 0;
    m_nEquipClass = -1;
    return;
  }
  // Id and class are stored because the answer comes later through OnMsgBoxResult, when another
  // item may be selected.
  m_nEquipUserItemId = userItemId;
  m_nEquipClass = row.m_nType;
  AskEquipNow();
}

// The shop is redrawn before the equip question is considered, so a piece still being delivered
// gets its countdown even though the question is skipped.
void CArmoryShopActionArea::OnBuyDone(int, const SMSvrInfo* merchandise, int, int expiry, int userItemId) {
  RefreshPlayerBar();
  m_pHost->ShowCurrentTab();
  // A piece still on its way cannot be equipped: the countdown shows instead.
  const SWebSaveEquipBaseInfo* piece = GLI_FindPlayerEquip(userItemId);
  if (expiry > 0 || (piece != nullptr && piece->GetRemainToEffective() > 0)) return;
  Remember(merchandise, userItemId);
}

void CArmoryShopActionArea::OnBuyToastClosed(int, const SMSvrInfo*, int, int, int) {
  GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(15, GuideDelegate());
}

void CArmoryShopActionArea::OnDeliverToastClosed(int, const SMSvrInfo* merchandise, int userItemId) {
  RefreshPlayerBar();
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // A guide that is already past 17, for instance at 24, is not taken back to this step.
  if (guide->GetGuideStep() <= 17) guide->CheckGuideStep(17, GuideDelegate());
  m_pHost->ShowCurrentTab();
  Remember(merchandise, userItemId);
}

void CArmoryShopActionArea::OnBuyFailed(int) {
  // Refused or unanswered: the offers come back, buy buttons enabled.
  updateItemStateInfo(m_pHost->GetSelectedMerchandise());
}

// Both boxes carry the same tag, so OnMsgBoxResult treats their answers alike. Up to step 23 the
// guide's wording is used, and the waiting display is taken away first.
void CArmoryShopActionArea::AskEquipNow() {
  GameUI_normalScene* layer = m_pHost->GetShopLayer();
  if (GameUI_freshGuide::GetSharedInstance()->GetGuideStep() <= kLastGuidedStep) {
    HideWaiting();
    CGameUI_messagebox::MessageBox(layer, kEquipBoxTag, layer,
                                   GetUITextByKey("GAME_UI_ARMORY_MSG_TITEL_EQUIP_NOW_INGUIDE").c_str(),
                                   GetUITextByKey("GAME_UI_ARMORY_MSG_CONTENT_EQUIP_NOW_INGUIDE").c_str(), 0);
    return;
  }
  CGameUI_messagebox::MessageBox(layer, kEquipBoxTag, layer, GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                 GetUITextByKey("GAME_UI_ARMORY_MSG_EQUIP_NOW").c_str(), 2);
}

void CArmoryShopActionArea::OnMsgBoxResult(int tag, int button) {
  if (tag == kEquipBoxTag && button == kOkButton) EquipBoughtItem();
}

// Puts the remembered piece into the player's current bag. The class chosen at purchase decides
// whether the gun or the armour records are searched; a remembered id of 0 means there is nothing
// to equip.
void CArmoryShopActionArea::EquipBoughtItem() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (m_nEquipUserItemId < 1 || mine == nullptr) return;
  const int32_t bag = mine->m_nCurrentBagKey;
  if (m_nEquipClass == kGunClass) {
    const SWebSaveGunInfo* gun = GLI_FindPlayerGun(m_nEquipUserItemId);
    SGunDesc desc;
    if (gun != nullptr && GetGunDescById(RecordTables(), gun->GetItemID(), &desc) == kTableOk) {
      const bool primary = desc.m_nGunType >= kPrimaryFirstType && desc.m_nGunType <= kPrimaryLastType;
      GLI_SetBagGun(bag, primary ? 0 : 1, m_nEquipUserItemId);
    }
  } else if (m_nEquipClass == kArmorClass) {
    const SWebSaveArmorInfo* armor = GLI_FindPlayerArmor(m_nEquipUserItemId);
    SArmorDesc desc;
    if (armor != nullptr && FillArmorDesc(RecordTables(), armor->GetItemID(), &desc) == kTableOk) {
      // The row's own type decides; another type has no slot: refused, no
      // bag sent.
      const int32_t type = GetArmorRowType(RecordTables(), armor->GetItemID());
      const int slot = type >= 0 && type <= SArmorDesc::kMaxType ? type : -1;
      GLI_SetBagArmor(bag, slot, m_nEquipUserItemId);
    }
  }
  // Reached even when the piece or its row was not found, so the shop is redrawn and the guide
  // checked in that case too.
  m_pHost->ShowCurrentTab();
  GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(19, GuideDelegate());
}

// Works in two phases. While a pending piece is shown with its deliver button enabled, it updates
// the countdown; once that no longer holds, it rebuilds the offer a single time.
void CArmoryShopActionArea::UpdateFrame(float) {
  const int32_t merchandiseId = m_pHost->GetSelectedMerchandise();
  const SWebSaveEquipBaseInfo* pending = FindPending(merchandiseId);
  GameUI_customBtn* deliver = m_apButtons[kDeliverNow];
  if (pending != nullptr && deliver != nullptr && deliver->isEnabled()) {
    m_bPendingSeen = true;
    const int32_t left = pending->GetRemainToEffective();
    // Frames come far more often than seconds change, so the label and the price are renewed only
    // when the remaining time differs.
    if (left == m_nRemainSeconds) return;
    m_nRemainSeconds = left;
    if (m_pTimeLabel != nullptr) m_pTimeLabel->setString(FormatCountdown(left).c_str());
    m_nDeliverPrice = DeliverPriceOf(pending);
    SetTitles(deliver, m_nDeliverPrice);
    return;
  }
  // Without this flag the offer would be rebuilt in each frame for items that have no delivery.
  if (!m_bPendingSeen) return;
  m_bPendingSeen = false;
  updateItemStateInfo(merchandiseId);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The wait at guide step 17 has ended, so the guide is marked done. Message 20 follows only if
  // the player did not use the deliver button.
  if (IsGunTab() && guide->GetGuideStep() == 17) {
    guide->SendGuideStep(kDoneStep);
    if (!m_bDeliverStarted) guide->ShowGuideMessage(20, GuideDelegate(), m_pHost->GetShopLayer());
  }
}

bool CArmoryShopActionArea::OfferEntryGuide() {
  return GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(14, GuideDelegate(), m_pHost->GetShopLayer());
}

// The done step is sent before the last message, so progress is recorded even if the player never
// answers it.
void CArmoryShopActionArea::SendDoneStep(bool showLastMessage) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  guide->SendGuideStep(kDoneStep);
  if (showLastMessage) guide->ShowGuideMessage(20, GuideDelegate(), m_pHost->GetShopLayer());
}

// The longest path is 14 (pointer to the buy button), 15 (bought), 16 (message about the
// delivery), 17 (pointer to the deliver button), 19 (equipped), 20 (last message) and 21 (back to
// the previous scene). Cases that find their work already done jump ahead to the done step. Steps
// without a case here are ignored.
void CArmoryShopActionArea::OnFreshGuide(int step) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  const float s = GetUIScale();
  const CCPoint point(kButtonWide * 0.2f * s, kButtonHigh * 0.8f * s);
  const int32_t merchandiseId = m_pHost->GetSelectedMerchandise();
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  SBagSummary bag;
  if (mine != nullptr) GLI_GetBagInfo(mine->m_nCurrentBagKey, &bag);
  // Compares merchandise ids and looks at the bag's first slot alone, the one for primary guns.
  const bool equipped = bag.m_anMerchandiseId[0] == merchandiseId;
  const bool pending = GLI_FindGunInTimeByMerch(merchandiseId) != nullptr;
  switch (step) {
    case 14: {
      // An owned gun needs no purchase. If it is in the bag the guide ends, if it is on its way
      // the guide goes on to 16, and otherwise it is put into slot 0 without a question.
      if (const SWebSaveGunInfo* owned = GLI_FindPlayerGunByMerch(merchandiseId)) {
        if (equipped) {
          SendDoneStep(true);
        } else if (pending) {
          HideWaiting();
          guide->ShowGuideMessage(16, GuideDelegate(), m_pHost->GetShopLayer());
        } else {
          SendDoneStep(true);
          if (mine != nullptr) GLI_SetBagGun(mine->m_nCurrentBagKey, 0, owned->m_nUserItemId);
        }
        break;
      }
      SMerchandiseDesc row;
      SMSvrInfo info;
      const int payType = ReadRecordMerchandise(merchandiseId, &row) && ReadPrice(row, &info) ? info.m_nPayType : 0;
      // An item that is not sold for coins or credits has no buy button to point at, so the guide
      // ends here.
      if (payType != SMSvrInfo::kPayCoins && payType != SMSvrInfo::kPayCredits) {
        SendDoneStep(true);
        break;
      }
      GameUI_customBtn* buy = m_apButtons[payType == SMSvrInfo::kPayCoins ? kCoinBuy : kCreditBuy];
      // Brought up explicitly, so that the pointer has a visible target whatever offer was drawn
      // before.
      buy->SetActive(true);
      guide->ShowGuidePointer(15, buy, point, kPointDown);
      break;
    }
    case 15:
      // With the gun equipped or no delivery running there is nothing left to teach, so the top
      // bar is given back to the player.
      if (equipped || !pending) {
        guide->SendGuideStep(kDoneStep);
        m_pHost->SetTopBarEnabled(true);
      } else {
        HideWaiting();
        guide->ShowGuideMessage(16, GuideDelegate(), m_pHost->GetShopLayer());
      }
      break;
    case 16:
      // The delivery may have finished while message 16 was open; then there is no button to point
      // at and the guide ends.
      if (pending) {
        m_apButtons[kDeliverNow]->SetActive(true);
        guide->ShowGuidePointer(17, m_apButtons[kDeliverNow], point, kPointDown);
      } else {
        SendDoneStep(true);
      }
      break;
    case 17:
      guide->SendGuideStep(kDoneStep);
      break;
    case 19:
      SendDoneStep(true);
      break;
    case 20:
      guide->SendGuideStep(kDoneStep);
      // Without a player bar there is no back button to show, and the guide stops after sending
      // its step.
      if (GameUI_playerBar::IsCreated()) {
        GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
        bar->ShowBackButton();
        bar->SetBackButtonEnabled(true);
        guide->ShowGuidePointer(21, bar, CCPoint(80 * s, 10 * s), kPointUp);
      }
      break;
    case 21:
      // The step is only set here, since case 20 has already sent it. Popping the scene then
      // leaves the shop.
      guide->SetGuideStep(kDoneStep);
      cocos2d::CCDirector::sharedDirector()->popScene();
      break;
    default:
      break;
  }
}
