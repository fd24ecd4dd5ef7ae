// The battle report's final step: the buttons shown, and the two offers
// (a timed item of class 4, a counted item of class 5) that can be bought on
// the spot, each purchase picking them anew.
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/PickPostBattleOffer.h"
#include "screens/rooms/SnsSwitch.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCLayer;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr int32_t kOffersTimedClass = 4;
constexpr int32_t kOffersCountedClass = 5;
// RunFinalStep gives this one name both to the request, as its success notification, and to the
// observer for OnShopListReply. If the two differed, the reply would not reach the handler that
// takes the waiting overlay down.
constexpr const char* kOffersShopEvent = "game_event_MerchandiseSvrInfo";
const cocos2d::ccColor3B kOffersCreditColour = {255, 255, 100};
const cocos2d::ccColor3B kOffersCoinColour = {95, 200, 0};
const cocos2d::ccColor3B kOffersTextColour = {255, 255, 255};

// With a box the text is laid out inside that fixed size; without one the label is as wide as its
// text. The anchor is the left edge at mid height, so texts of any length start at the same x.
// Returns null when no label could be made, which callers check before tagging it.
CCLabelTTF* OffersLabel(CCLayer* panel, const std::string& text, const CCPoint& at, const cocos2d::ccColor3B& colour,
                        const CCSize* box = nullptr) {
  CCLabelTTF* label = box != nullptr ? CCLabelTTF::create(text.c_str(), *box, 0, GetUIFontName(2), GetUIFontSize(2))
                                     : CreateUILabel(text.c_str(), 2, GetUIFontSize(2));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 0.5f));
  label->setPosition(at);
  label->setColor(colour);
  panel->addChild(label);
  return label;
}

// Returns false and leaves the offer as it was when the price manager is missing or has no list
// for this class yet. Otherwise the choice is left to PickPostBattleOffer, over a list fetched
// afresh on each call.
bool OffersPick(SMSvrInfo* offer, int32_t merchClass) {
  std::vector<SMSvrInfo> list;
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  if (prices == nullptr || !prices->IsReady(merchClass)) return false;
  prices->GetMerchList(merchClass, list);
  return PickPostBattleOffer(offer, list);
}

}  // namespace

// Entered from NextStep, either after the rate box step or by its shortcut for battles with
// nothing to count. The player bar is locked first and the top bar is enabled again at the very
// end, unless a guide message is up. The offline single player mode gets the buttons but neither
// offers nor guide.
void CGameUI_Scene_BattleReport_Result::RunFinalStep() {
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  bar->SetEnabled(false);
  bar->HideBackButton();
  bar->RefreshPlayerInfo();
  bar->SetKeysActive(false);
  for (GameUI_customBtn* button : {m_pShareButton, m_pExitButton, m_pContinueButton}) {
    if (button != nullptr) button->SetActive(true);
  }
  bool guideShown = false;
  if (m_nMode != CGameSystem::kModeSinglePlayerOffline) {
    BuildOffers();
    CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
    const bool timedReady = prices->IsReady(kOffersTimedClass);
    const bool countedReady = prices->IsReady(kOffersCountedClass);
    // With both price lists at hand the cards are filled at once and no request is made. Otherwise
    // the ready class is picked into its field, but both cards stay hidden until OnShopListReply
    // runs RefreshOffers.
    if (timedReady && countedReady) {
      RefreshOffers();
    } else {
      if (timedReady) OffersPick(&m_Offer1, kOffersTimedClass);
      if (countedReady) OffersPick(&m_Offer2, kOffersCountedClass);
      ShowHttpWaiting(1);
      CGameHttp_prop_shop_list* request = CGameHttp_prop_shop_list::GetSharedInstance();
      request->SetSuccessNotification(kOffersShopEvent);
      // The flag keeps this scene from registering a second time if the final step is run again.
      if (!m_bShopListObserved) {
        cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(CGameUI_Scene_BattleReport_Result::OnShopListReply), kOffersShopEvent, nullptr);
        m_bShopListObserved = true;
      }
      // The request object is shared, so classes left from an earlier use are dropped first. If
      // class 4 is ready and class 5 is not, just class 5 is asked for.
      request->ClearClasses();
      if (!timedReady) request->AddClass(kOffersTimedClass);
      if (!countedReady) request->AddClass(kOffersCountedClass);
      request->Send();
    }
    GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
    // The share guide needs a win. Where sharing is switched off, the guide is marked done both
    // locally and through SendGuideStep; otherwise the second message is tried if the first one
    // was not shown.
    if (guide->GetGuideStep() >= kGuideFirst && m_nResult == 1) {
      if (IsSnsDisabled()) {
        guide->SetGuideStep(kGuideDone);
        guide->SendGuideStep(kGuideDone);
      } else {
        guideShown = guide->ShowGuideMessage(kGuideShare, this, this) ||
                     guide->ShowGuideMessage(kGuideShareMessage, this, this);
      }
    }
  }
  if (!guideShown) SetTopBarEnabled(true);
}

// Makes the two cards empty and inactive; RefreshOffers fills and shows them. The first button
// doubles as the mark that this has already run, so a repeated call adds no second pair.
void CGameUI_Scene_BattleReport_Result::BuildOffers() {
  if (m_pOfferButton1 != nullptr) return;
  const float s = GetUIScale();
  const CCSize size(300 * s, 120 * s);
  // The handlers, keys, button fields and panel fields are all read with the same index: 0 is the
  // timed offer, 1 the counted one. A change of order in one array must be made in all four.
  const cocos2d::extension::SEL_CCControlHandler actions[] = {
      cccontrol_selector(CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer1),
      cccontrol_selector(CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer2)};
  const int keys[] = {kKeyOffer1, kKeyOffer2};
  GameUI_customBtn** buttons[] = {&m_pOfferButton1, &m_pOfferButton2};
  CCLayer** panels[] = {&m_pOfferPanel1, &m_pOfferPanel2};
  for (int i = 0; i < 2; ++i) {
    GameUI_customBtn* button = GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png",
                                                        "GameUI_components_primaryBtn_1.png", this, actions[i], size);
    if (button == nullptr) continue;
    // The centres lie 340 units apart and each card is 300 wide, which leaves a gap of 40 units
    // between them.
    button->setPosition(CCPoint(ContentMiddleX(s) + (i == 0 ? -170 : 170) * s, 200 * s));
    addChild(button, kOfferZOrder);
    // Empty until its offer is picked.
    button->SetActive(false);
    AddGamepadKeyHint(keys[i], button, CCPoint(0, size.height / 2), s);
    // The content sits on a layer of its own, so FillOfferPanel can remove all of that layer's
    // children without touching the button or its key hint.
    CCLayer* panel = CCLayer::create();
    panel->setContentSize(size);
    button->addChild(panel, kOfferZOrder);
    *buttons[i] = button;
    *panels[i] = panel;
  }
}

// The order matters: the reply has to be moved into the local price manager before RefreshOffers
// picks from it.
void CGameUI_Scene_BattleReport_Result::OnShopListReply(CCObject*) {
  ShowHttpWaiting(0);
  CGameHttp_prop_shop_list::GetSharedInstance()->RefreshLocalMSvrInfoMng();
  RefreshOffers();
}

// Picks both offers first and then redraws both cards from the fields. A class whose list is not
// ready keeps its previous offer and is redrawn from that.
void CGameUI_Scene_BattleReport_Result::RefreshOffers() {
  OffersPick(&m_Offer1, kOffersTimedClass);
  OffersPick(&m_Offer2, kOffersCountedClass);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  if (m_pOfferPanel1 != nullptr) FillOfferPanel(m_pOfferPanel1, m_Offer1, true);
  if (m_pOfferPanel2 != nullptr) FillOfferPanel(m_pOfferPanel2, m_Offer2, false);
  // A card without an offer (no list, nothing within my level) is neither
  // shown nor tapped.
  if (m_pOfferButton1 != nullptr && m_pOfferPanel1 != nullptr)
    m_pOfferButton1->SetActive(m_pOfferPanel1->getChildrenCount() > 0);
  if (m_pOfferButton2 != nullptr && m_pOfferPanel2 != nullptr)
    m_pOfferButton2->SetActive(m_pOfferPanel2->getChildrenCount() > 0);
}

// Rebuilds the card from nothing. The two early returns leave the panel without children, and
// RefreshOffers reads a child count of zero as "no offer", so nothing may be added above them.
void CGameUI_Scene_BattleReport_Result::FillOfferPanel(CCLayer* panel, const SMSvrInfo& entry, bool timed) {
  panel->removeAllChildrenWithCleanup(true);
  if (entry.m_nMerchandiseId < 1) return;
  SMerchandiseDesc row;
  if (FillMerchandiseDesc(RecordTables(), entry.m_nMerchandiseId, &row) != kTableOk) return;
  const float s = GetUIScale();
  const CCSize size = panel->getContentSize();
  char icon[256] = {};
  if (MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) >= 0) {
    PlaceUIPicture(panel, "icon", icon, CCSize(80 * s, 60 * s), CCPoint(0, 0.5f), CCPoint(8 * s, size.height / 2), 1);
  }
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  const std::string title = timed ? FormatUIText("GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", {name, entry.m_nUnits})
                                  : name + " x" + std::to_string(entry.m_nUnits);
  // Rows are measured down from the top edge: in a card 120 units high the title is centred at
  // 102, the holding at 76 and the description at 46, with rank and price at 14.
  OffersLabel(panel, title, CCPoint(96 * s, size.height - 18 * s), GetItemQualityColor(row.m_nQuality));
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int32_t held = mine != nullptr ? mine->GetItemCount(entry.m_nMerchandiseId) : 0;
  std::string holding;
  if (timed) {
    // A timed item's count is its expiry in server seconds.
    const int64_t left = held > 0 ? static_cast<int64_t>(held) - GetServerTime() : 0;
    // An expiry of 1000 at server time 1600 gives -600, which is shown as zero time left, the same
    // as an item not held.
    holding = FormatRemainingTimeDHM(left > 0 ? left : 0);
  } else {
    holding = FormatUIText("GAME_UI_ITEM_LAB_MY_NUM", held);
  }
  if (CCLabelTTF* label = OffersLabel(panel, holding, CCPoint(96 * s, size.height - 44 * s), kOffersTextColour)) {
    label->setTag(kOfferHeldTag);
  }
  if (row.m_szDesc != nullptr) {
    // The 104 units are the text's left offset of 96 plus a right margin of 8, so a card 300 wide
    // gives lines of 196.
    const CCSize box(size.width - 104 * s, 36 * s);
    OffersLabel(panel, GetUITextByKey(row.m_szDesc), CCPoint(96 * s, size.height - 74 * s), kOffersTextColour, &box);
  }
  // A required rank of 0 or 1 draws no badge.
  if (row.m_nRankRequired >= 2) {
    PlaceUIPicture(panel, "icon", MakeRankIconFilename(row.m_nRankRequired).c_str(), CCSize(24 * s, 24 * s),
                   CCPoint(0, 0.5f), CCPoint(8 * s, 14 * s), 1);
    OffersLabel(panel, std::to_string(row.m_nRankRequired), CCPoint(36 * s, 14 * s), kOffersTextColour);
  }
  // The price the buyer charges: the discounted one.
  const char* currency = nullptr;
  // A pay type that is neither credits nor coins keeps these defaults: no currency picture, and a
  // price of 0 in the plain text colour.
  int32_t price = 0;
  cocos2d::ccColor3B colour = kOffersTextColour;
  if (entry.m_nPayType == SMSvrInfo::kPayCredits) {
    currency = "GameUI_icon_credit.png";
    price = entry.GetPointPrice();
    colour = kOffersCreditColour;
  } else if (entry.m_nPayType == SMSvrInfo::kPayCoins) {
    currency = "GameUI_icon_coin.png";
    price = entry.GetGoldPrice();
    colour = kOffersCoinColour;
  }
  const CCPoint priceAt(size.width - 90 * s, 14 * s);
  if (currency != nullptr) {
    PlaceUIPicture(panel, "icon", currency, CCSize(22 * s, 22 * s), CCPoint(0, 0.5f), priceAt, 1);
  }
  CCLabelTTF* priceLabel = OffersLabel(panel, std::to_string(price), CCPoint(priceAt.x + 28 * s, priceAt.y), colour);
  if (priceLabel != nullptr) priceLabel->setTag(kOfferPriceTag);
}

// Does nothing while the card has no picked offer, whose id is then below 1. The buyer receives
// the address of the scene's own offer field, and RefreshOffers overwrites that field in place.
void CGameUI_Scene_BattleReport_Result::BuyOffer(const SMSvrInfo& offer) {
  CBuyer* buyer = CBuyer::GetSharedInstance();
  if (offer.m_nMerchandiseId < 1 || buyer == nullptr) return;
  buyer->TryBuyMerchandise(this, &offer, 1, this, 0, 1, -1);
}

void CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer1(CCObject*, cocos2d::extension::CCControlEvent) {
  BuyOffer(m_Offer1);
}

void CGameUI_Scene_BattleReport_Result::OnBtnBuyOffer2(CCObject*, cocos2d::extension::CCControlEvent) {
  BuyOffer(m_Offer2);
}
