/*
 * Fills in what the gift tab does differently from the item-shop base: which packs are listed, how
 * they are named, the VIP line and the list's repair after a purchase. Between onEnter and onExit
 * it also listens for account replies. An exchange reply opens either a prize box or the code box,
 * whose answer in OnMsgBoxResult sends a new exchange, so a refused code can go round as often as
 * the player likes. An invite reply stores the code and the gift name as members, because the mail
 * that uses them is written later, when the choice box is answered.
 */
#include "screens/stores/CGameUI_Scene_Item_gift.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/ProductNames.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"

namespace {

constexpr size_t kGiftReplyTextSize = 1024;

// A row without a name key gives an empty string, so the callers can join the result without a
// null test.
std::string GiftRowName(const SMerchandiseDesc& row) {
  return row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
}

// "name xN": the name is data, so it is joined, never formatted.
std::string GiftNameWithAmount(const SMerchandiseDesc& row) {
  return GiftRowName(row) + " x" + std::to_string(row.m_nLicenceValue);
}

// The localised text of a reply code.
std::string GiftReplyText(int32_t code) {
  // Zeroed first, so the result is an empty string if the lookup writes nothing.
  char text[kGiftReplyTextSize] = {};
  GetUITextById(text, sizeof text, code);
  return text;
}

// A pack the player may hold one of: it leaves the list once held.
bool IsGiftHeldOnce(int32_t type) {
  const uint32_t kind = static_cast<uint32_t>(type);
  // True for types 0, 7, 8 and 9. Type 7 is outside 1 to 6 and not above 9, so it is held once,
  // while type 3 may be bought again. The unsigned cast turns -1 into 4294967295, which is above
  // 9, so negative types count as repeatable.
  return !((kind >= 1 && kind <= 6) || kind > 9);
}

}  // namespace

cocos2d::CCScene* CGameUI_Scene_Item_gift::scene(int context, int wantedSelection) {
  return MakeScene(new CGameUI_Scene_Item_gift(), kNodeTag, context, wantedSelection);
}

void CGameUI_Scene_Item_gift::onEnter() {
  CItemShopScene::onEnter();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // This event means that the server answered, not that the code was accepted: the callback still
  // has to look at the reply code. An exchange that failed to get through comes under the second
  // name.
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::checkExchangeCodeCallback), kExchangeEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::OnExchangeFailed), kExchangeFailedEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Item_gift::getInviteCodeCallback), kInviteCodeEvent,
                      nullptr);
}

void CGameUI_Scene_Item_gift::onExit() {
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The notification centre keeps no reference to its observers, so a name left registered would
  // later call into a destroyed layer. The names must match those added in onEnter.
  for (const char* name : {kExchangeEvent, kExchangeFailedEvent, kInviteCodeEvent}) center->removeObserver(this, name);
  CItemShopScene::onExit();
}

std::string CGameUI_Scene_Item_gift::NameText(const SMerchandiseDesc& row, int32_t) const { return GiftRowName(row); }

void CGameUI_Scene_Item_gift::ShowHolding(const SMerchandiseDesc& row) {
  // The base's status line is reused for the VIP level: 3 shows "VIP 3", while 0 or less hides the
  // line.
  const int32_t vip = row.m_nColumn23;
  ShowNode(GetVIPLabel(), vip >= 1);
  if (vip >= 1 && GetVIPLabel() != nullptr) GetVIPLabel()->setString(("VIP " + std::to_string(vip)).c_str());
}

bool CGameUI_Scene_Item_gift::IsListed(const SMerchandiseDesc& row, int32_t owned) const {
  // A negative column 10 keeps a row off the list whatever is owned. Otherwise a type 8 pack goes
  // once one is owned, and a type 3 pack stays.
  return row.m_nColumn10 >= 0 && !(IsGiftHeldOnce(row.m_nType) && owned >= 1);
}

void CGameUI_Scene_Item_gift::OnBuyRefused(int result) {
  // Other refusals get no message from this override.
  if (result != CBuyer::kHeldOrVIP) return;
  PlayUISound("ui_error.ogg");
  const std::string title = GetUITextByKey("GAMEU_BUY_MSG_TITLE_VIP_LIMIT");
  const std::string text = GetUITextByKey("GAME_UI_ARMORY_PACK_NO_VIP_MSG");
  CGameUI_messagebox::MessageBox(this, 0, nullptr, title.c_str(), text.c_str(), 0);
}

void CGameUI_Scene_Item_gift::OnMerchandiseBought() {
  CItemShopScene::OnMerchandiseBought();
  // A pack held once has just left the list: rebuilt, the selection kept
  // where it was.
  const SMerchandiseDesc* bought = GetSelectedRow();
  // Repeatable packs stay listed, so they need no rebuild. The type is read through the row
  // pointer here, before RefreshUI rebuilds the rows behind it.
  if (bought == nullptr || !IsGiftHeldOnce(bought->m_nType)) return;
  const int index = GetSelectedIndex();
  RefreshUI();
  // The size is cast before the subtraction, so an empty list gives -1 and leaves early instead of
  // wrapping round to a huge unsigned number.
  const int last = static_cast<int>(GetRows().size()) - 1;
  if (last < 0 || GetList() == nullptr) return;
  // With the last of five packs bought, index 4 is cut to 3. With index 2 bought, 2 is kept and
  // now names the pack that followed it.
  const int kept = std::min(index, last);
  GetList()->ScrollToIndex(kept, false);
  SelectMerchandise(kept);
}

void CGameUI_Scene_Item_gift::checkExchangeCodeCallback(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Prop_GroupExchange*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  if (code != 0) {
    GameLog("Warning: CGameUI_Scene_Item_gift::checkExchangeCodeCallback code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    // A refused code opens the input box again instead of a plain message, with the reason as its
    // prompt.
    ShowCodeBox(code);
    return;
  }
  // The gift is in my record already: the request applied it.
  SMerchandiseDesc row;
  // A missing row does not stop the box. Since the gift is already applied, the player still gets
  // the title, without picture or text.
  const int32_t found = FillMerchandiseDesc(RecordTables(), request->GetResId(), &row);
  std::string picture;
  std::string text;
  if (found == kTableOk) {
    picture = GetItemIconPicture(row.m_nIconId);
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

// Unlike a refusal, this shows a plain message with tag 0, which OnMsgBoxResult ignores, so
// nothing is sent again from here.
void CGameUI_Scene_Item_gift::OnExchangeFailed(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Prop_GroupExchange*>(object);
  if (request == nullptr) return;
  const std::string title = GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
  const std::string text = GiftReplyText(request->GetCode());
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text.c_str(), 0);
}

void CGameUI_Scene_Item_gift::SendExchange(const std::string& code) {
  // The request object is shared, so the code and both event names are set before each Send.
  // Otherwise the answer could go out under names left by an earlier use.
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
  // Leaves before any member is written, so a failed request keeps the earlier code and gift name.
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
    picture = GetItemIconPicture(row.m_nIconId);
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

// Builds the mail from the members that getInviteCodeCallback stored. The texts are localised
// formats, so the argument order is fixed: product name, code, gift name and, outside partner
// store channels, the download address. Those channels use a body text that takes three arguments.
// Without a platform bridge nothing is sent.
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
    // Button numbers depend on the kind of box: here 0 asks for the mail, while in the code box 1
    // confirms the input.
    if (button == 0) SendInviteMail();
    return;
  }
  if (tag != kCodeBoxTag) return;
  // Cleared only when this is the remembered box, so a late answer from an older one does not drop
  // the pointer to its successor. The text below is therefore read from the argument, not from the
  // member.
  if (box == m_pCodeBox) m_pCodeBox = nullptr;
  if (button == 1) SendExchange(GetMsgBoxInputText(box));
}
