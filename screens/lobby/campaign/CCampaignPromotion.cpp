/*
 * Takes the promoted merchandise id from my record through the promoter's talk, the offer and the
 * server's reply. A search of the cached price lists by class copies the matching entry into the
 * object; the offer turns that entry into a currency and a discounted price, which the answer is
 * later checked against. The boxes chain through OnBoxResult, where the tag of the closed box
 * picks the next step. ShowPromoteSay has to run ahead of PopPromoteManMer, because it starts the
 * price search the offer depends on. The remembered lobby is shared by all steps and dropped when
 * that lobby exits.
 */
#include "screens/lobby/campaign/CCampaignPromotion.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/UniformDraw.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using cocos2d::CCObject;
using cocos2d::extension::CCNotificationCenter;

namespace {

// The requests are given these same names as their notifications, so a name changed in one place
// only would leave its reply without an observer.
constexpr const char* kPromoteDealEvent = "GAME_EVENT_RESPONSE_PROP_PROMOTEDEAL";
constexpr const char* kPromoteDealTimeoutEvent = "GAME_EVENT_RESPONSE_PROP_PROMOTEDEAL_TIMEOUT";
constexpr const char* kMerchandiseInfoEvent = "game_event_MerchandiseSvrInfo";
// Searched in this order: the props first, then weapons and armour.
constexpr int kPromoteClasses[] = {4, 5, 1, 3};
// Both numbers also stand in kPromoteClasses; the class a merchandise was found under decides
// which table its effects are read from.
constexpr int kWeaponClass = 1;
constexpr int kArmourClass = 3;
// Effect kinds the offer leaves unsaid.
constexpr int kUnlistedEffects[] = {6, 9, 12, 13, 15, 22, 24, 25, 26};
// What a button leads to depends on the box: in the second-chance box 1 reopens the offer and -1
// declines for good, while in the two shortage boxes -1 reopens it.
constexpr int kBuyButton = 1;
constexpr int kRefuseButton = -1;
constexpr int kOkOnlyBox = 0;
constexpr int kOkCancelBox = 2;
constexpr int kGuidePortrait = 1;
// Given before UI scaling: at a scale of 0.5 the face measures 120 by 85.
constexpr float kPortraitWidth = 240;
constexpr float kPortraitHeight = 170;

// Null while there is no save store, so each caller tests the result before touching the deal.
SWebSavePlayerData* PromotionOwner() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// Gives 0 without a record, which the price search treats the same as no promotion.
int PromotedId() {
  SWebSavePlayerData* mine = PromotionOwner();
  return mine != nullptr ? mine->GetPromotedDeal().m_nMerchandiseId : 0;
}

std::string PriceText(int price) { return std::to_string(price); }

// The effects {kind, value} of a weapon's or an armour's record; other
// classes have none.
std::vector<std::pair<int32_t, int32_t>> PromotedEffects(int merchClass, int32_t itemId) {
  // An id its table doesn't know leaves the list empty, and the offer then simply has no effects
  // line.
  std::vector<std::pair<int32_t, int32_t>> effects;
  if (merchClass == kWeaponClass) {
    SGunDesc gun;
    if (GetGunDescById(RecordTables(), itemId, &gun) == kTableOk) {
      for (const SGunSkill& skill : gun.m_Skills) effects.emplace_back(skill.m_nID, skill.m_nValue1);
    }
  } else if (merchClass == kArmourClass) {
    SArmorDesc armour;
    if (FillArmorDesc(RecordTables(), itemId, &armour) == kTableOk) {
      for (const SArmorSkillSlot& skill : armour.m_Skills) effects.emplace_back(skill.m_nSkillId, skill.m_nParam1);
    }
  }
  return effects;
}

// One line per listed effect, its kind's text used as the format of its
// value; a kind without a text of its own is left out rather than shown as
// its key.
std::string PromotedEffectsText(int merchClass, int32_t itemId) {
  std::string text;
  for (const auto& effect : PromotedEffects(merchClass, itemId)) {
    const int32_t kind = effect.first;
    // Negative kinds and the unlisted ones are dropped silently, such as 6; kind 7 goes on to have
    // its text looked up.
    if (kind < 0 || std::find(std::begin(kUnlistedEffects), std::end(kUnlistedEffects), kind) !=
                        std::end(kUnlistedEffects)) {
      continue;
    }
    // The prefix has 17 characters and a non-negative kind at most 10 digits, so the key and its
    // terminator need 28 bytes at most.
    char key[40];
    std::snprintf(key, sizeof key, "GAME_ITEM_EFFECT_%d", kind);
    const std::string format = GetUITextByKey(key);
    std::string line;
    // The text comes from data, so the format is checked before use: with "Power +%d" and the
    // value 5 the line reads "Power +5", while a text that can't take one number is logged and
    // left out.
    if (format == key || !CheckedFormat(&line, format.c_str(), {effect.second})) {
      GameLog("Warning: CCampaignPromotion: no usable text for the effect %d", kind);
      continue;
    }
    // The break goes in front of later lines only, so the text never ends in one, and stays empty
    // when no effect was listed.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

// Created on the first call and never deleted, so the pointer stays good for observers and
// scheduled calls until the process ends.
CCampaignPromotion* CCampaignPromotion::Shared() {
  static CCampaignPromotion* const shared = new CCampaignPromotion();
  return shared;
}

void CCampaignPromotion::SetRandomSource(RandomSource source) {
  // An empty source puts the uniform draw back, so passing one undoes an earlier replacement.
  m_Random = source ? std::move(source) : RandomSource(&UniformDraw);
}

CCampaignPromotion::CCampaignPromotion() : m_Random(&UniformDraw) {}

// Pairs with OnLobbyExit, which removes exactly these three observers; a name added here has to be
// added to its list too.
void CCampaignPromotion::OnLobbyEnter(CGameUI_Scene_Lobby_Campaign* lobby) {
  m_pLobby = lobby;
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CCampaignPromotion::GetPromoteDealCallBack), kPromoteDealEvent,
                      nullptr);
  centre->addObserver(this, callfuncO_selector(CCampaignPromotion::OnPromoteDealTimeout), kPromoteDealTimeoutEvent,
                      nullptr);
  centre->addObserver(this, callfuncO_selector(CCampaignPromotion::OnMerchandiseSvrInfo), kMerchandiseInfoEvent,
                      nullptr);
}

void CCampaignPromotion::OnLobbyExit(CGameUI_Scene_Lobby_Campaign* lobby) {
  // When another lobby has entered in the meantime, the late exit of the old one must not take
  // away the observers the new one needs.
  if (lobby != m_pLobby) return;
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  for (const char* name : {kPromoteDealEvent, kPromoteDealTimeoutEvent, kMerchandiseInfoEvent}) {
    centre->removeObserver(this, name);
  }
  // Drops a balance refresh still waiting for its frame.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllSelectorsForTarget(this);
  m_pLobby = nullptr;
}

std::string CCampaignPromotion::GetRandomPromoteSayKey() {
  const int drawn = m_Random ? m_Random(kRandomLineCount) : 0;
  const int index = drawn >= 0 && drawn < kRandomLineCount ? drawn : 0;
  std::string key;
  const std::string format = GetUITextByKey("GAME_PROMOTION_STEVE_RANDOM_SAY_INDEX");
  if (!CheckedFormat(&key, format.c_str(), {index})) {
    GameLog("Warning: CCampaignPromotion: the random line's key pattern is not a format of one number");
    return "GAME_PROMOTION_STEVE_SAY";
  }
  return key;
}

void CCampaignPromotion::ShowPromoteSay(CGameUI_Scene_Lobby_Campaign* lobby) {
  SWebSavePlayerData* mine = PromotionOwner();
  if (lobby == nullptr || mine == nullptr || mine->GetPromotedDeal().m_nMerchandiseId <= 0) return;
  m_pLobby = lobby;
  // Begun before the box opens, so the prices can arrive while the player reads the line.
  RequestPromoteMerchInfo();
  // A deal flagged as first gets the fixed line; later ones get a random one.
  const std::string key = mine->GetPromotedDeal().m_nFirst != 0 ? "GAME_PROMOTION_STEVE_SAY" : GetRandomPromoteSayKey();
  const std::string line = GetUITextByKey(key.c_str());
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBoxGuide(lobby, kSayBoxTag, lobby, line.c_str(), kGuidePortrait, 0, 1);
  // The promoter's own face over the box's portrait frame.
  if (box != nullptr && box->GetPanel() != nullptr) {
    if (cocos2d::CCSprite* face = CreateUIPicture("frame", "GameUI_portrait_promoter.png")) {
      const float s = GetUIScale();
      ScaleNodeToSize(face, cocos2d::CCSize(kPortraitWidth * s, kPortraitHeight * s));
      face->setAnchorPoint(cocos2d::CCPoint(0, 0));
      face->setPosition(cocos2d::CCPoint(0, 0));
      box->GetPanel()->addChild(face, 6, kPortraitTag);
    }
  }
}

// Copies the server entry, since the list passed in is only a local of the caller, and remembers
// its class for the effects text. The lobby is told only if there is one; the prices are kept
// either way.
bool CCampaignPromotion::FindPromoteMerch(int merchClass, const std::vector<SMSvrInfo>& list) {
  const int wanted = PromotedId();
  if (wanted <= 0) return false;
  for (const SMSvrInfo& info : list) {
    if (info.m_nMerchandiseId != wanted) continue;
    m_PromoteMerchInfo = info;
    m_nPromoteMerchClass = merchClass;
    if (m_pLobby != nullptr) m_pLobby->SetPromoteMerchFound(true);
    return true;
  }
  return false;
}

bool CCampaignPromotion::FindInReadyClasses() {
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  for (int merchClass : kPromoteClasses) {
    // A class without server data is skipped, so false can also mean that the answer isn't known
    // yet.
    if (!cache->IsReady(merchClass)) continue;
    std::vector<SMSvrInfo> list;
    cache->GetMerchList(merchClass, list);
    if (FindPromoteMerch(merchClass, list)) return true;
  }
  return false;
}

void CCampaignPromotion::RequestPromoteMerchInfo() {
  if (FindInReadyClasses()) return;
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  CGameHttp_prop_shop_list* request = CGameHttp_prop_shop_list::GetSharedInstance();
  // The request object is shared, so classes left from an earlier use are cleared first. Only the
  // missing ones are then asked for: with 4 and 1 ready and no match in them, the request names 5
  // and 3.
  request->ClearClasses();
  for (int merchClass : kPromoteClasses) {
    if (!cache->IsReady(merchClass)) request->AddClass(merchClass);
  }
  // All four known and the merchandise in none: nothing to offer.
  if (request->GetClasses().empty()) return;
  request->SetSuccessNotification(kMerchandiseInfoEvent);
  request->Request();
}

void CCampaignPromotion::OnMerchandiseSvrInfo(CCObject*) {
  // The cache has to take in the reply first, because the search below reads nothing else.
  CGameHttp_prop_shop_list::GetSharedInstance()->RefreshLocalMSvrInfoMng();
  FindInReadyClasses();
}

void CCampaignPromotion::PopPromoteManMer(CGameUI_Scene_Lobby_Campaign* lobby) {
  SWebSavePlayerData* mine = PromotionOwner();
  if (lobby == nullptr || mine == nullptr) return;
  m_pLobby = lobby;
  const SPromotedDeal deal = mine->GetPromotedDeal();
  SMerchandiseDesc row;
  // Without a deal or its table row no box opens, and the offer-shown flag stays as it was.
  if (deal.m_nMerchandiseId <= 0 || FillMerchandiseDesc(RecordTables(), deal.m_nMerchandiseId, &row) != kTableOk) {
    return;
  }
  const std::string name = GetUITextByKey(row.m_szName != nullptr ? row.m_szName : "");
  // The row's currency when it names credits, else whichever price the server gives.
  int price = 0;
  // With 30 credits and 50 coins quoted, column 3 at 1 gives 30 credits and any other value 50
  // coins. If one price is below 1 the other is used whatever the column says; if both are, no
  // offer is made.
  if ((row.m_nColumn3 == 1 || m_PromoteMerchInfo.m_nGoldPrice < 1) && m_PromoteMerchInfo.m_nPointPrice >= 1) {
    m_nPromotePriceType = kPriceCredits;
    price = m_PromoteMerchInfo.m_nPointPrice;
  } else if (m_PromoteMerchInfo.m_nGoldPrice >= 1) {
    m_nPromotePriceType = kPriceCoins;
    price = m_PromoteMerchInfo.m_nGoldPrice;
  } else {
    GameLog("Warning: CGameUI_Scene_Lobby_Campaign::PopPromoteManMer() PromoteMerchandiseName=%s,", name.c_str());
    return;
  }
  // Kept in the object because the answer comes later and OnBoxResult compares it with the
  // balance; the local price stays undiscounted for the old price text.
  m_nPromotePrice = GLI_GetPromotionPrice(price, deal.m_nDiscount);
  char title[96];
  // A count below 1 is shown as x1, and a title too long for the buffer is cut off.
  std::snprintf(title, sizeof title, "%s x%d", name.c_str(), row.m_nColumn6 < 1 ? 1 : row.m_nColumn6);
  const std::string oldPrice = GetUITextByKey("GAME_PROMOTION_STEVE_COLLECT_M_QUOTTATION") + " " + PriceText(price);
  const std::string newPrice =
      GetUITextByKey("GAME_PROMOTION_STEVE_COLLECT_P_QUOTTATION") + " " + PriceText(m_nPromotePrice);
  const std::string heading = GetUITextByKey("GAME_PROMOTION_STEVE_COLLECT_TREASURE");
  char picture[260] = "";
  if (row.m_nIconId > 0 && MakeIconFilename(RecordTables(), picture, sizeof picture, row.m_nIconId) < 0) {
    GameLog("Warning: CCampaignPromotion: the picture %d of the merchandise %d is unknown", row.m_nIconId,
            deal.m_nMerchandiseId);
    // Emptied after a failed lookup so the box gets a null picture rather than leftover
    // characters.
    picture[0] = '\0';
  }
  const std::string description = row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc) : std::string();
  const std::string effects = PromotedEffectsText(m_nPromoteMerchClass, row.m_nItemId);
  SMsgBoxGoods goods;
  // The goods hold bare pointers into the strings and buffers above, so those locals must outlive
  // the call that opens the box.
  goods.picture = picture[0] != '\0' ? picture : nullptr;
  goods.name = title;
  goods.oldPrice = oldPrice.c_str();
  goods.oldCurrency = m_nPromotePriceType;
  goods.newPrice = newPrice.c_str();
  goods.newCurrency = m_nPromotePriceType;
  goods.description = description.empty() ? nullptr : description.c_str();
  goods.line = effects.empty() ? nullptr : effects.c_str();
  // Stays set while the player is sent to a shortage box; it is cleared when he refuses the offer
  // or his purchase is sent.
  CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown = true;
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBoxGoods(lobby, kOfferBoxTag, lobby, heading.c_str(), goods, kOkCancelBox, 0, 1);
  // The name in its quality's colour; the effects keep the box's white.
  if (box != nullptr && box->GetTextLabel() != nullptr) {
    box->GetTextLabel()->setColor(GetItemQualityColor(row.m_nQuality));
  }
}

void CCampaignPromotion::ShowPromoteJustOne() {
  CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown = false;
  const std::string title = GetUITextByKey("GAME_PROMOTION_STEVE_JUST_ONE_TITLE");
  const std::string text = GetUITextByKey("GAME_PROMOTION_STEVE_JUST_ONE_CONTENT");
  const std::string again = GetUITextByKey("GAME_UI_PROMOTE_CANCLE");
  const std::string back = GetUITextByKey("GAMEUI_SHELL_UCENTER_BTN_RETURN");
  CGameUI_messagebox::MessageBox(m_pLobby, kJustOneBoxTag, m_pLobby, title.c_str(), text.c_str(), kOkCancelBox, true,
                                 nullptr, 0, 1, back.c_str(), again.c_str());
}

// Needs a live lobby, as the say box branch uses it unchecked. Tags without a case, such as the
// code box's 0, end here with no effect.
void CCampaignPromotion::OnBoxResult(CGameUI_Scene_Lobby_Campaign* lobby, int button, int tag) {
  m_pLobby = lobby;
  SWebSavePlayerData* mine = PromotionOwner();
  switch (tag) {
    case kSayBoxTag:
      lobby->SetPromoteSayResult(kSayBoxTag);
      break;
    case kOfferBoxTag:
      if (button == kRefuseButton) {
        ShowPromoteJustOne();
      } else if (button == kBuyButton && mine != nullptr) {
        const SWebSaveRoleInfo& role = mine->m_Role;
        const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
        // A balance equal to the price is enough: at a price of 80, 79 credits open the shortage
        // box and 80 send the deal.
        if (m_nPromotePriceType == kPriceCredits && role.GetCredits() < m_nPromotePrice) {
          const std::string text = GetUITextByKey("GAME_UI_ITEM_REPLY_FAILED_CREDITS");
          CGameUI_messagebox::MessageBox(lobby, kNoCreditsBoxTag, lobby, title.c_str(), text.c_str(), kOkCancelBox);
        } else if (m_nPromotePriceType == kPriceCoins && role.GetCoins() < m_nPromotePrice) {
          const std::string text = GetUITextByKey("GAME_UI_ITEM_REPLY_FAILED_COINS");
          CGameUI_messagebox::MessageBox(lobby, kNoCoinsBoxTag, lobby, title.c_str(), text.c_str(), kOkCancelBox);
        } else {
          SendPromoteDeal(mine->GetPromotedDeal().m_nMerchandiseId, 1);
          CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown = false;
        }
      }
      break;
    case kJustOneBoxTag:
      if (button == kBuyButton) PopPromoteManMer(lobby);
      // Only this second refusal reaches the server, as a deal with isBuy 0; the first one merely
      // opened this box.
      if (button == kRefuseButton && mine != nullptr) SendPromoteDeal(mine->GetPromotedDeal().m_nMerchandiseId, 0);
      break;
    case kNoCreditsBoxTag:
    case kNoCoinsBoxTag:
      if (button == kRefuseButton) PopPromoteManMer(lobby);
      break;
    default:
      break;
  }
}

void CCampaignPromotion::SendPromoteDeal(int resId, int isBuy) {
  CGameHttp_Prop_PromoteDeal* request = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
  // One deal at a time: a second answer while the first is on its way sends nothing.
  if (request->IsPending()) return;
  ShowHttpWaiting(1);
  // Set after the pending check, so an ignored second answer can't change how the reply to the
  // first is read.
  m_nDealIsBuy = isBuy;
  request->SetDeal(resId, isBuy);
  request->SetSuccessNotification(kPromoteDealEvent);
  request->SetFailNotification(kPromoteDealTimeoutEvent);
  // A request that didn't start takes the waiting display down at once and leaves the deal on my
  // record.
  if (!request->Request()) ShowHttpWaiting(0);
}

void CCampaignPromotion::ShowCodeBox(int code) {
  char text[CUITexts::kBufferSize];
  GetUITextById(text, sizeof text, code);
  const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
  CGameUI_messagebox::MessageBox(m_pLobby, 0, m_pLobby, title.c_str(), text, kOkOnlyBox);
}

void CCampaignPromotion::GetPromoteDealCallBack(CCObject*) {
  // Applies to every reply, whether it carries an error code or not, but not to a timeout.
  if (m_pLobby != nullptr) m_pLobby->SetPromoteKeyCooldown(CGameUI_Scene_Lobby_Campaign::kPromoteKeyCooldown);
  ShowHttpWaiting(0);
  // Done before the code is looked at, so a refused purchase ends the promotion as well.
  if (SWebSavePlayerData* mine = PromotionOwner()) mine->ClearPromotedDeal();
  CGameHttp_Prop_PromoteDeal* request = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
  const int code = request->GetCode();
  if (code != 0) {
    ShowCodeBox(code);
    GameLog("Warning: CGameUI_Scene_Lobby_Campaign::GetPromoteDealCallBack() code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    return;
  }
  // A declined deal ends without a toast or a balance refresh.
  if (m_nDealIsBuy == 0) return;
  // The reply's balances land on my record after this notification: the bar
  // shows them on the next frame. The server priced the deal; nothing is
  // taken here.
  ShowTextToast("GAME_UI_ITEM_REPLY_DONE");
  // Interval 0 with no repeats makes this a single call.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
      schedule_selector(CCampaignPromotion::RefreshBalances), this, 0, false, 0);
}

void CCampaignPromotion::RefreshBalances(float) {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
}

// Counts as the end of the promotion too: the deal is cleared, not sent again, and the request's
// code is shown.
void CCampaignPromotion::OnPromoteDealTimeout(CCObject*) {
  ShowHttpWaiting(0);
  if (SWebSavePlayerData* mine = PromotionOwner()) mine->ClearPromotedDeal();
  ShowCodeBox(CGameHttp_Prop_PromoteDeal::GetSharedInstance()->GetCode());
}
