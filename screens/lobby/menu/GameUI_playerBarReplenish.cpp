// The stamina boxes: wait for the next point, buy stamina with credits, or
// invite friends. They need no bar object; each box reports to the delegate
// that opened the chain, which hands the bar's tags back here.
#include <algorithm>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/FriendInvitations.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "net/requests/player/CGameHttp_prop_BuyStamina.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/SnsSwitch.h"

namespace {

// The invitation box's buttons.
constexpr int kStaminaShareButton = -1;
constexpr int kStaminaMailButton = 0;
constexpr int kStaminaSmsButton = 1;
// The replenishment box's buttons.
constexpr int kStaminaBuyButton = 0;
// Button numbers repeat between boxes: 1 is also the SMS and the confirm button, so a number means
// something only together with its box tag.
constexpr int kStaminaInviteButton = 1;
// The purchase confirmation's buy button.
constexpr int kStaminaConfirmButton = 1;
// A countdown beyond a year is damaged; it must not overflow the minutes.
constexpr float kLongestStaminaCountdown = 365.0f * 24 * 3600;

// Null when there is no save system or no online record. The pointer leads into the record itself,
// not a copy, so changes made through it reach the player's data.
SWebSaveRoleInfo* StaminaOwnerRole() {
  CWebSaveSystem* store = GetWebSaveSystem();
  SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  return mine != nullptr ? &mine->m_Role : nullptr;
}

// The language's text of the key used as a format, checked against the values.
std::string StaminaFormat(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values);
  return text;
}

// Rounds up to whole minutes, so a running wait of at least a second never reads as 0: 1 second
// gives 1, 60 give 1 and 61 give (61 + 59) / 60 = 2.
int StaminaWaitMinutes(float countdown) {
  // Written as a negated comparison so that NaN ends here too, along with zero and negative
  // values.
  if (!(countdown > 0.0f)) return 0;
  // Limited before the cast, since converting a float beyond the range of int is undefined. The
  // limit of 31536000 seconds comes out as 525600 minutes.
  const int seconds = static_cast<int>(std::min(countdown, kLongestStaminaCountdown));
  return (seconds + 59) / 60;
}

// Only asks; nothing is bought until the answer arrives with kBuyStaminaBox and reaches
// ConfirmStaminaPurchase. The delegate must therefore outlive the box or be detached from it.
void OfferStaminaPurchase(CMsgBoxDelegate* delegate) {
  if (!GLI_CanBuyStamina()) return;
  const std::string title = GetUITextByKey("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE");
  const std::string text =
      StaminaFormat("GAME_UI_VIGOUR_LAB_BUY", {g_GameSettings.n_Game_Stamina_per_buy, GLI_GetStaminaBuysLeft()});
  CGameUI_messagebox::MessageBoxBuyWithIcon(nullptr, GameUI_playerBar::kBuyStaminaBox, delegate, title.c_str(),
                                            text.c_str(), GLI_GetStaminaPrice(), true, nullptr, 0, nullptr);
}

// The answer comes back with kInviteBox and ends in InviteForStamina.
void OfferStaminaInvitations(CMsgBoxDelegate* delegate) {
  const std::string title = GetUITextByKey("GAME_UI_VIGOUR_BTN_INVITE");
  const std::string text = GetUITextByKey("GAME_UI_VIGOUR_LAB_INVITE_DESC");
  // An empty text leaves the button out.
  const std::string sns = IsSnsDisabled() ? std::string() : GetUITextByKey("GAME_UI_VIGOUR_BTN_SNS_SHARE");
  const std::string mail = GetUITextByKey("GAME_UI_VIGOUR_BTN_MAIL_INVITE");
  const std::string sms = GetUITextByKey("GAME_UI_VIGOUR_BTN_SHORT_MSG_INVITE");
  const std::string close = GetUITextByKey("GAME_UI_GLOBAL_LAB_CLOSE");
  CGameUI_messagebox::MessageBoxInviteFriend(nullptr, GameUI_playerBar::kInviteBox, delegate, title.c_str(),
                                             text.c_str(), sns.c_str(), mail.c_str(), sms.c_str(), close.c_str(),
                                             0);
}

// Handles success and failure alike. The waiting display raised by ConfirmStaminaPurchase is taken
// down first, so each return below leaves it gone.
void OnStaminaPurchaseReply(bool success) {
  ShowHttpWaiting(0);
  CGameHttp_prop_BuyStamina* request = CGameHttp_prop_BuyStamina::GetSharedInstance();
  // IsCreated is asked before the refresh because sharedPlayerBar would otherwise build a bar just
  // to update it.
  if (success) {
    // The request's own reply rules have set the credits and power.
    if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
    ShowTextToast("GAME_UI_ITEM_REPLY_DONE");
    if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("action_stamina", "");
    return;
  }
  const int32_t code = request->GetCode();
  // Codes 1 to 999 have had their box from the request itself.
  if (code > ApiNames::kCodeOk && code <= ApiNames::kCodeLastError) return;
  // The reply's own message wins; the text for the code is only the fallback. The box has no
  // delegate, as nothing follows from closing it.
  std::string message = request->GetMsg();
  if (message.empty()) {
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, code);
    message = text;
  }
  const std::string title = GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR");
  CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title.c_str(), message.c_str(), 0);
}

// Checks again whether stamina can be bought, since that may have changed while the box was open.
// This comes ahead of the button test, so any answer then gets the toast. The tests that can still
// stop the purchase all run before the waiting display goes up, because only the reply takes it
// down.
void ConfirmStaminaPurchase(int button) {
  if (!GLI_CanBuyStamina()) {
    ShowTextToast("GAME_UI_VIGOUR_LAB_BUY_MAX");
    PlayUISound("ui_error.ogg");
    return;
  }
  if (button != kStaminaConfirmButton) return;
  if (StaminaOwnerRole() == nullptr) {
    GameLog("Error! GameUI_playerBar::OnMessageBoxResult(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return "
            "NULL");
    return;
  }
  CGameHttp_prop_BuyStamina* request = CGameHttp_prop_BuyStamina::GetSharedInstance();
  // A second confirmation while the first is on its way buys nothing more.
  if (request->IsPending()) return;
  // Read afresh, not carried over from the box, so the affordability check and the request use the
  // same current price.
  const int32_t price = GLI_GetStaminaPrice();
  if (CBuyer::CheckCanAfford(SMSvrInfo::kPayCredits, 1, 0, price, 0, nullptr, 1) != CBuyer::kCanAfford) return;
  ShowHttpWaiting(1);
  // Only a hint: the server prices the purchase itself and refuses another price.
  request->SetPayPoint(price);
  request->SendWith(&OnStaminaPurchaseReply);
}

// Any other button value matches nothing and simply ends the chain.
void InviteForStamina(int button) {
  if (button == kStaminaMailButton) InviteFriendByMail();
  if (button == kStaminaSmsButton) InviteFriendBySMS();
  if (button == kStaminaShareButton) ShareStaminaPost();
}

}  // namespace

// Does nothing without a player record. At full power only an explanation opens, with a null
// delegate, so kStaminaIntroBox starts no further step. Below the maximum, the delegate receives
// the answer as kReplenishBox and has to hand it to OnMessageBoxResult.
void GameUI_playerBar::ShowReplenishBox(CMsgBoxDelegate* delegate) {
  SWebSaveRoleInfo* role = StaminaOwnerRole();
  if (role == nullptr) return;
  if (role->m_nPower >= g_RecordServerConfig.m_nPowerMax) {
    const std::string title = GetUITextByKey("GAME_MSG_TITLE_NOTES");
    const std::string text = GetUITextByKey("GAME_UI_VIGOUR_INTRODUCE");
    CGameUI_messagebox::MessageBox(nullptr, kStaminaIntroBox, nullptr, title.c_str(), text.c_str(), 0);
    return;
  }
  // Comes before the box is put together, so that CanClaimShareReward below is asked after any
  // daily reset.
  role->ResetDailyCountersIfNewDay();
  const std::string title = GetUITextByKey("GAME_UI_VIGOUR_LAB_REPLENISH");
  const std::string wait = StaminaFormat("GAME_UI_VIGOUR_LAB_WAIT", {StaminaWaitMinutes(role->m_fPowerCountdown)});
  const std::string buy = GetUITextByKey("GAME_UI_VIGOUR_BTN_BUY");
  const std::string invite = GetUITextByKey("GAME_UI_VIGOUR_BTN_INVITE");
  CGameUI_messagebox::MessageBoxCustom(nullptr, kReplenishBox, delegate, title.c_str(), wait.c_str(), buy.c_str(),
                                       role->CanClaimShareReward() ? invite.c_str() : nullptr, 0, nullptr, true);
}

// Steers the chain by tag first, then by button. Tag 3000 with button 0 opens the purchase box,
// whose tag 3001 leads to the request; tag 3000 with button 1 opens the invitations, whose tag
// 3003 leads to mail, SMS or sharing. The delegate is passed along so that each new box reports to
// the same screen.
void GameUI_playerBar::OnMessageBoxResult(CMsgBoxDelegate* delegate, CGameUI_messagebox*, int button, int tag,
                                          int) {
  if (tag == kReplenishBox && button == kStaminaBuyButton) OfferStaminaPurchase(delegate);
  if (tag == kReplenishBox && button == kStaminaInviteButton) OfferStaminaInvitations(delegate);
  if (tag == kBuyStaminaBox) ConfirmStaminaPurchase(button);
  if (tag == kInviteBox) InviteForStamina(button);
}
