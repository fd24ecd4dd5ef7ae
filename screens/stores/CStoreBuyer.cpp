/*
 * Takes a purchase or a paid quick delivery from a screen, tests it against the player's record,
 * sends it and turns the answer into a toast and delegate calls. The Try functions copy the order
 * into m_Buy or m_Deliver, and the later steps read it there, since the reply arrives in a
 * separate call. A good reply shows a toast whose closing comes back to OnPopMsgBoxFinished, where
 * the delegate is told a last time and dropped. Refused and unanswered requests meet in Fail. A
 * screen that goes away earlier has to call ForgetDelegate.
 */
#include "screens/stores/CStoreBuyer.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "cocos2d/scene/CCNode.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

constexpr float kToastSeconds = 2.0f;
constexpr float kErrorToastSeconds = 4.0f;
constexpr int kGroupType = 12;
// A successful buy moves kBuyAchievement by one and then one of the other two, chosen by whether
// the gift's row is a gun or armor.
enum { kBuyAchievement = 24, kBuyGearAchievement = 25, kBuyGoodsAchievement = 26 };

// The row's fields count only when this returns true; svrReply_Buy_SEL keeps the result in hasRow
// and tests it before it reads the type.
bool ReadStoreRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, row, RecordConsole()) == kTableOk;
}

void Report(const char* event, const std::string& label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label.c_str());
}

// Goods whose type no second unit of may be held.
bool IsUniqueType(int32_t type) {
  return type == kMerchBag || type == kMerchSpecialText || type == kMerchSpecialSound || type == kMerchLicence;
}

// This toast gets neither a parent nor a delegate, so its closing does not reach
// OnPopMsgBoxFinished and cannot be taken for the end of a purchase.
void ShowRecordMissing(const char* handler) {
  GameLog("Error! CBuyer::%s(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL", handler);
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAMEUI_SHELL_SYS_ERR").c_str(), nullptr, 0, kErrorToastSeconds,
                                     cocos2d::CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, kPopPlacementMiddle, 1);
  PlayUISound("ui_error.ogg");
}

}  // namespace

// The object is not deleted, so the plain "this" handed to the requests and toasts stays valid
// however late they call back.
CStoreBuyer* CStoreBuyer::GetSharedInstance() {
  static CStoreBuyer* buyer = new CStoreBuyer();
  return buyer;
}

// Returns at once with the reason when a check fails. kSent means only that the request went out;
// the outcome comes later through svrReply_Buy_SEL or OnBuyNotAnswered.
int32_t CStoreBuyer::TryBuyMerchandise(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t count,
                                       CBuyerDelegate* delegate, int32_t tag, int32_t showBoxes, int32_t gunId) {
  if (info == nullptr) return kNotAvailable;
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) {
    GameLog("Error! CBuyer::TryBuyMerchandise(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    return kNotAvailable;
  }
  SMerchandiseDesc row;
  ReadStoreRow(info->m_nMerchandiseId, &row);
  if (IsUniqueType(row.m_nType) && mine->GetItemCount(info->m_nMerchandiseId) >= 1) return kHeldOrVIP;
  // A row with 1 or more in this column needs a VIP level of at least 1. The caller gets the same
  // code as for a unique item already held, so it can't tell the two apart by the result.
  if (row.m_nColumn23 >= 1 && mine->m_Role.m_nVIPLevel < 1) return kHeldOrVIP;
  if (row.m_nType == kMerchSupportUnit && mine->IsUAVVIPLimitReached(info->m_nMerchandiseId, count)) {
    return kLimitReached;
  }
  m_Buy.merchandise = *info;
  m_Buy.delegate = delegate;
  m_Buy.tag = tag;
  m_Buy.count = count;
  m_Buy.parent = parent;
  if (count < 1) return kNotAvailable;
  const int32_t afford = CheckCanAfford(info->m_nPayType, count, info->GetGoldPrice(), info->GetPointPrice(),
                                        info->GetPopPrice(), parent, showBoxes);
  if (afford != kCanAfford) return afford;
  CGameHttp_prop_buy* request = CGameHttp_prop_buy::GetSharedInstance();
  // The completions belong to one send: a send still under way keeps its own.
  if (request->IsPending()) return kNotAvailable;
  // The waiting box goes up before the send. Each way out from here has to take it down again: the
  // refused Send below, the reply handler or Fail.
  ShowHttpWaiting(1);
  request->SetPurchase(*info, count, gunId);
  request->SetSuccessCallback(this, callfuncO_selector(CStoreBuyer::svrReply_Buy_SEL));
  request->SetFailCallback(this, callfuncO_selector(CStoreBuyer::OnBuyNotAnswered));
  if (!request->Send()) {
    ShowHttpWaiting(0);
    return kNotAvailable;
  }
  return kSent;
}

// The price is taken as the caller gives it and tested only against the credits. With 300 credits
// and a price of 500 the shortage box appears, kCreditsShort is returned and no request is made.
int32_t CStoreBuyer::TryBuyDeliver(cocos2d::CCNode* parent, const SMSvrInfo* info, int32_t price, int32_t userItemId,
                                   CBuyerDelegate* delegate, int32_t tag) {
  if (info == nullptr) return kNotAvailable;
  // Stored as a copy, because the caller's entry may be a local variable, as in the armor store's
  // OnDeliverNow, and is gone when the reply arrives.
  m_Deliver.merchandise = *info;
  m_Deliver.delegate = delegate;
  m_Deliver.tag = tag;
  m_Deliver.parent = parent;
  m_Deliver.price = price;
  m_Deliver.userItemId = userItemId;
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) {
    GameLog("Error! CBuyer::TryBuyDeliver(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    return kNotAvailable;
  }
  if (userItemId < 0) return kNotAvailable;
  if (mine->m_Role.GetCredits() < static_cast<int64_t>(price)) {
    ShowShortBox(parent, kCreditsShort, info->m_nPayType);
    return kCreditsShort;
  }
  CGameHttp_prop_BuyDeliver* request = CGameHttp_prop_BuyDeliver::GetSharedInstance();
  if (request->IsPending()) return kNotAvailable;
  ShowHttpWaiting(1);
  request->SetDeliver(info->m_nMerchandiseId, info->m_nServerId, userItemId, price);
  request->SetSuccessCallback(this, callfuncO_selector(CStoreBuyer::svrReply_Deliver_SEL));
  request->SetFailCallback(this, callfuncO_selector(CStoreBuyer::OnDeliverNotAnswered));
  if (!request->Send()) {
    ShowHttpWaiting(0);
    return kNotAvailable;
  }
  return kSent;
}

// Cuts the links from both entries to a delegate that is leaving. The request itself goes on: its
// reply still shows a toast, but without that parent and without a call to the delegate.
void CStoreBuyer::ForgetDelegate(CBuyerDelegate* delegate) {
  cocos2d::CCNode* node = dynamic_cast<cocos2d::CCNode*>(delegate);
  for (SPending* pending : {&m_Buy, &m_Deliver}) {
    // Kept in a variable because the next line clears the pointer, while the walk up the parents
    // still needs the answer. If the delegate was dropped earlier, only a parent that is the node
    // itself is forgotten.
    const bool told = pending->delegate == delegate;
    if (told) pending->delegate = nullptr;
    if (node != nullptr && pending->parent == node) pending->parent = nullptr;
    // A delegate inside its parent leaves with it: the parent is forgotten too.
    for (cocos2d::CCNode* up = node; told && up != nullptr; up = up->getParent()) {
      if (pending->parent == up) pending->parent = nullptr;
    }
  }
}

// Common end of refused and unanswered requests of both kinds. A box appears only for codes from
// kCodeFirstRefusal up; below that the delegate is still told. A failed delivery is reported
// through OnBuyFailed too, so the tag has to tell it from a purchase.
void CStoreBuyer::Fail(SPending* pending, CGameHttpBase* request, const char* handler) {
  ShowHttpWaiting(0);
  const int32_t code = request->GetCode();
  if (code >= ApiNames::kCodeFirstRefusal) {
    char text[1024] = {0};
    GetUITextById(text, sizeof(text), code);
    const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
    CGameUI_messagebox::MessageBox(pending->parent, 0, nullptr, title.c_str(), text, 0);
    GameLog("Warning: CBuyer::%s() code=%d, msg='%s'", handler, code, request->GetMsg().c_str());
  }
  CBuyerDelegate* delegate = pending->delegate;
  // Cleared before the call: a delegate that buys again inside OnBuyFailed stores a new entry, and
  // clearing afterwards would wipe its pointer.
  pending->delegate = nullptr;
  if (delegate != nullptr) delegate->OnBuyFailed(pending->tag);
}

// Passing "this" and the tag makes the closing toast call OnPopMsgBoxFinished, which uses the tag
// to pick the entry.
void CStoreBuyer::ShowToast(const char* key, cocos2d::CCNode* parent, int tag) {
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(key).c_str(), parent, 0, kToastSeconds,
                                     cocos2d::CCSize(480 * s, 160 * s), nullptr, this, tag, 0, kPopPlacementMiddle, 1);
}

void CStoreBuyer::svrReply_Buy_SEL(cocos2d::CCObject* sender) {
  auto* request = static_cast<CGameHttp_prop_buy*>(sender);
  ShowHttpWaiting(0);
  if (request->GetCode() != ApiNames::kCodeOk) {
    Fail(&m_Buy, request, "svrReply_Buy_SEL");
    return;
  }
  // The request has set the balances after the gift it applied.
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) ShowRecordMissing("svrReply_Buy_SEL");
  // Emptied before it is filled, so that a reply without gift info doesn't hand the expiry time
  // and item id of the former purchase to the delegate.
  m_LastGift.ResetFields();
  m_LastGift.m_SubGifts.clear();
  if (cocos2d::CCDictionary* gift = request->GetGiftInfo()) FillSvrGiftInfo(&m_LastGift, gift, m_Buy.count, 1);
  SMerchandiseDesc row;
  // The gift's merchandise id is looked up, not the one ordered. The row is read further down only
  // where hasRow is true.
  const bool hasRow = m_LastGift.m_nMerchandiseId > 0 && ReadStoreRow(m_LastGift.m_nMerchandiseId, &row);
  ShowToast(hasRow && row.m_nType == kGroupType ? "GAME_UI_ITEM_REPLY_DONE_GROUP" : "GAME_UI_ITEM_REPLY_DONE",
            m_Buy.parent, kBuyToastTag);
  // The delegate is kept after this call, because OnBuyToastClosed follows when the toast ends.
  if (m_Buy.delegate != nullptr) {
    m_Buy.delegate->OnBuyDone(m_Buy.tag, &m_Buy.merchandise, m_Buy.count, m_LastGift.m_nExpiryTime,
                              m_LastGift.m_nUserItemId);
  }
  const int32_t payType = m_Buy.merchandise.m_nPayType;
  const std::string label = std::to_string(m_Buy.merchandise.m_nMerchandiseId);
  if (payType == SMSvrInfo::kPayCoins || payType == SMSvrInfo::kPayCoinsAndPops) Report("action_expend_coins", label);
  if (payType == SMSvrInfo::kPayCredits || payType == SMSvrInfo::kPayCreditsAndPops) {
    Report("action_expend_credits", label);
  }
  // A mixed payment is reported under both of its currencies. This test is a range, so a new pay
  // type numbered between the two limits would count as pops.
  if (payType >= SMSvrInfo::kPayPops && payType <= SMSvrInfo::kPayCreditsAndPops) Report("action_expend_pops", label);
  const bool gear = hasRow && (row.m_nType == kMerchGun || row.m_nType == kMerchArmor);
  if (mine != nullptr) {
    mine->m_Achievements.UpdateProgress(kBuyAchievement, 1);
    mine->m_Achievements.UpdateProgress(gear ? kBuyGearAchievement : kBuyGoodsAchievement, 1);
    GLI_SendBuyAchievements(gear ? 1 : 0);
  }
}

// On success the delegate hears nothing yet; OnDeliverToastClosed is its one call and waits for
// the toast to end.
void CStoreBuyer::svrReply_Deliver_SEL(cocos2d::CCObject* sender) {
  auto* request = static_cast<CGameHttp_prop_BuyDeliver*>(sender);
  ShowHttpWaiting(0);
  if (request->GetCode() != ApiNames::kCodeOk) {
    Fail(&m_Deliver, request, "svrReply_Deliver_SEL");
    return;
  }
  // The request has set the credits and counted the delivery on my record.
  if (GLI_GetPlayerSave() == nullptr) ShowRecordMissing("svrReply_Deliver_SEL");
  ShowToast("GAME_UI_ITEM_DELIVER_IMM_DONE", m_Deliver.parent, kDeliverToastTag);
  const int32_t merchandiseId = m_Deliver.merchandise.m_nMerchandiseId;
  // Spent only once the server has taken the credits.
  Report("action_expend_credits", "Deyliver(" + std::to_string(merchandiseId) + ")=" + std::to_string(m_Deliver.price));
  Report("action_deliver", std::to_string(merchandiseId));
}

void CStoreBuyer::OnBuyNotAnswered(cocos2d::CCObject* request) {
  Fail(&m_Buy, static_cast<CGameHttpBase*>(request), "svrReply_Buy_SEL");
}

void CStoreBuyer::OnDeliverNotAnswered(cocos2d::CCObject* request) {
  Fail(&m_Deliver, static_cast<CGameHttpBase*>(request), "svrReply_Deliver_SEL");
}

// Second half of a successful reply, run when its toast has closed. The delegate is taken out of
// the entry before it is called, so an order it places from inside the call keeps its own
// delegate.
void CStoreBuyer::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) {
  if (tag == kBuyToastTag) {
    ShowNextAchievementPop(m_Buy.parent, nullptr, 0, kToastSeconds, kPopPlacementMiddle);
    CBuyerDelegate* delegate = m_Buy.delegate;
    m_Buy.delegate = nullptr;
    if (delegate != nullptr) {
      delegate->OnBuyToastClosed(m_Buy.tag, &m_Buy.merchandise, m_Buy.count, m_LastGift.m_nExpiryTime,
                                 m_LastGift.m_nUserItemId);
    }
  } else if (tag == kDeliverToastTag) {
    CBuyerDelegate* delegate = m_Deliver.delegate;
    m_Deliver.delegate = nullptr;
    if (delegate != nullptr) delegate->OnDeliverToastClosed(m_Deliver.tag, &m_Deliver.merchandise, m_Deliver.userItemId);
  }
}
