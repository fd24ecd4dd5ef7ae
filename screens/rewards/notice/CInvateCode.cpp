/*
 * Asks the account server for an invite code each time the panel enters the stage, and takes the
 * answer by notification rather than as a return value. The reply callback draws the gift, stores
 * the code and then refreshes the buttons; Show and Hide refresh them too, so it does not matter
 * whether the code or the showing comes first. Touches and controller keys end in the same three
 * methods, which read the stored code and gift name and hand the result to the platform bridge.
 */
#include "screens/rewards/notice/CInvateCode.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/notice/InviteTexts.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

const char* const kInviteClickSound = "ui_click.ogg";
constexpr int kInviteLabelZ = 3;
constexpr int kInviteButtonZ = 4;
constexpr int kInviteBackgroundZ = 2;
constexpr ccColor3B kInviteCodeColour = {0, 255, 0};

// isVisible reports the button's own flag, not the panel's, so hiding the panel alone would not
// stop its keys; that is why Hide also turns the buttons inactive. Null is refused here because
// the message button may not exist.
bool InviteButtonUsable(GameUI_customBtn* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

}  // namespace

CInvateCode* CInvateCode::create(const CCSize& size) {
  auto* panel = new CInvateCode();
  // A failed build is deleted directly, since the panel is not yet in the autorelease pool; after
  // autorelease a caller must add it to a parent or retain it.
  if (!panel->initPanel(size)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool CInvateCode::initPanel(const CCSize& size) {
  if (!CNoticBaseLayer::init()) return false;
  // Set before any button is made: AddSideButton measures from the content width.
  setContentSize(size);
  const float s = GetUIScale();
  const float m = 20 * s;
  const float w = size.width;
  const float h = size.height;
  CCLabelTTF* tips = AddUILabel(this, GetUITextByKey("GAME_UI_NOTICE_EXCHANGECODE_TIPS"), CCPoint(m, h - m / 2),
                                CCPoint(0, 1), kInviteLabelZ, 3);
  // The content size leaves out the node's scale, so it is multiplied in; the code then starts
  // right where the drawn tip ends, or at the margin when there is no tip label.
  const float tipsWidth = tips != nullptr ? tips->getContentSize().width * tips->getScaleX() : 0;
  m_pCodeLabel = AddUILabel(this, "", CCPoint(m + tipsWidth, h - m / 2), CCPoint(0, 1), kInviteLabelZ, 3);
  if (m_pCodeLabel != nullptr) m_pCodeLabel->setColor(kInviteCodeColour);
  CCLabelTTF* invitation = AddUILabel(this, GetUITextByKey("GAME_UI_ITEM_LAB_INVITECODE"),
                                      CCPoint(m, h - 2 * GetUIFontSize(3) - m / 2), CCPoint(0, 1), kInviteLabelZ, 0);
  if (invitation != nullptr) {
    // Keeps the text clear of the button column. With s = 1 and w = 600 the margin is 20, so the
    // width is 600 - 50 - 180 = 370 and the text ends at x = 390, 10 short of the buttons' left
    // edge at 400.
    invitation->setDimensions(CCSize(w - 2.5f * m - 180 * s, 4 * GetUIFontSize(1)));
    invitation->setHorizontalAlignment(kCCTextAlignmentLeft);
    invitation->setVerticalAlignment(kCCVerticalTextAlignmentTop);
  }
  // The three buttons are centred one height plus one margin apart: with s = 1 and h = 400 they
  // sit at y = 250, 180 and 110, which leaves 20 between buttons 50 high.
  m_pMailBtn = AddSideButton("GAME_UI_ITEM_MSG_EMAIL_SEND", kMailKey, 0.45f * h + 50 * s + m,
                             cccontrol_selector(CInvateCode::OnMailButton), kInviteButtonZ);
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const int clientType = platform != nullptr ? platform->GetClientType() : 0;
  // Client types 3 and 4 get no message button, and the middle place stays empty. Without a
  // platform bridge the type counts as 0 and the button is made, so code using m_pMessageBtn must
  // allow for null.
  if (clientType != 3 && clientType != 4) {
    m_pMessageBtn = AddSideButton("GAME_UI_ITEM_MSG_MSG_SEND", kMessageKey, 0.45f * h,
                                  cccontrol_selector(CInvateCode::OnMessageButton), kInviteButtonZ);
  }
  m_pCopyBtn = AddSideButton("GAME_UI_NOTICE_COPY", kCopyKey, 0.45f * h - 50 * s - m,
                             cccontrol_selector(CInvateCode::OnCopyButton), kInviteButtonZ);
  if (m_pMailBtn == nullptr || m_pCopyBtn == nullptr) return false;
  // Added last yet drawn behind the rest, because its z of 2 is below the labels' 3 and the
  // buttons' 4.
  PlaceUIPicture(this, "bg", "GameUI_bg_write_mail_box.png", size, CCPoint(0, 1), CCPoint(0, h), kInviteBackgroundZ);
  UpdateButtons();
  return true;
}

void CInvateCode::Show() {
  setVisible(true);
  m_bShown = true;
  UpdateButtons();
}

void CInvateCode::Hide() {
  setVisible(false);
  m_bShown = false;
  UpdateButtons();
}

void CInvateCode::UpdateButtons() {
  // Needs both conditions, so a reply that arrives while the panel is hidden leaves the buttons
  // inactive until Show runs.
  const bool usable = m_bShown && !m_strInviteCode.empty();
  for (GameUI_customBtn* button : {m_pMailBtn, m_pMessageBtn, m_pCopyBtn}) {
    if (button != nullptr) button->SetActive(usable);
  }
}

void CInvateCode::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // Both observers are in place before the request goes out, so no answer can be missed. The null
  // sender accepts a post from any object. The centre does not retain its observers, so onExit has
  // to remove them before the panel can be destroyed.
  center->addObserver(this, callfuncO_selector(CInvateCode::GetInvateCodeCallback), kReplyEvent, nullptr);
  center->addObserver(this, callfuncO_selector(CInvateCode::OnInviteTimeout), kTimeoutEvent, nullptr);
  m_bObserving = true;
  RequestInviteCode();
}

void CInvateCode::onExit() {
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kReplyEvent);
    center->removeObserver(this, kTimeoutEvent);
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

void CInvateCode::RequestInviteCode() {
  CGameHttp_Account_GetInviteCode* request = CGameHttp_Account_GetInviteCode::GetSharedInstance();
  request->SetUid(g_AccountInfo.m_nUid);
  request->SetLoginToken(g_AccountInfo.m_strLoginToken);
  // The request object is shared, so the account data and both event names are set again before
  // each Send.
  request->SetSuccessNotification(kReplyEvent);
  request->SetFailNotification(kTimeoutEvent);
  // One in flight answers this panel too.
  if (!request->Send()) GameLog("Warning: CInvateCode::RequestInviteCode() a request is in flight");
}

void CInvateCode::GetInvateCodeCallback(CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Account_GetInviteCode*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  // On a refusal the player sees a message box, and any code and gift from an earlier entry stay
  // as they were.
  if (code != ApiNames::kCodeOk) {
    CGameUI_messagebox::MessageBoxOfCode(nullptr, 0, nullptr, "GAME_UI_RECHARGE_LAB_MSG_TIPS", code);
    GameLog("Warning: CInvateCode::GetInvateCodeCallback code=%d, msg='%s'", code, request->GetMsg().c_str());
    return;
  }
  // The gift comes first so that its name is stored by the time the buttons become usable. A
  // failed gift lookup is only logged, and the code is still shown.
  ShowGift(request->GetSenderResId());
  m_strInviteCode = request->GetInviteCode();
  if (m_pCodeLabel != nullptr) m_pCodeLabel->setString(m_strInviteCode.c_str());
  UpdateButtons();
}

void CInvateCode::ShowGift(int32_t merchandiseId) {
  SMerchandiseDesc row;
  const int32_t found = FillMerchandiseDesc(RecordTables(), merchandiseId, &row);
  if (found != kTableOk) {
    GameLog("Warning: CInvateCode::GetInvateCodeCallback()  FillMerchandiseDesc() failed, hr=%d", found);
    return;
  }
  const float s = GetUIScale();
  const CCSize size = getContentSize();
  // One point serves both parts: the picture stands on it by its bottom edge and the label hangs
  // from it by its top edge. Its x is the middle of the width left of the button column, 210 for w
  // = 600 and s = 1.
  const CCPoint at((size.width - 180 * s) / 2, GetUIFontSize(0) + 10 * s);
  const std::string picture = GetItemIconPicture(row.m_nIconId);
  // A repeated reply replaces the old picture instead of stacking a second one. Removal may free
  // the node, so the pointer is overwritten at once, with null if there is no icon.
  if (m_pGiftPicture != nullptr) m_pGiftPicture->removeFromParentAndCleanup(true);
  m_pGiftPicture = picture.empty() ? nullptr : CreateUIPicture("icon", picture.c_str());
  if (m_pGiftPicture != nullptr) {
    const CCSize box = GetItemImageSize(picture.c_str());
    // The picture is fitted to half its item box: a box of 100 by 80 gives 50 by 40 at s = 1.
    ScaleNodeToFit(m_pGiftPicture, CCSize(s * box.width / 2, s * box.height / 2), 1);
    m_pGiftPicture->setAnchorPoint(CCPoint(0.5f, 0));
    m_pGiftPicture->setPosition(at);
    addChild(m_pGiftPicture, kInviteButtonZ);
  }
  m_strGiftName = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  // With a value of 3, a gift named Sword reads "Sword x3" unless column 21 is 2, when the
  // localized format builds the text.
  const std::string text = row.m_nColumn21 == 2
                               ? FormatUIText("GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", {m_strGiftName, row.m_nLicenceValue})
                               // The name is data: joined, never a format.
                               : m_strGiftName + " x" + std::to_string(row.m_nLicenceValue);
  if (m_pGiftLabel != nullptr) m_pGiftLabel->removeFromParentAndCleanup(true);
  m_pGiftLabel = AddUILabel(this, text, at, CCPoint(0.5f, 1), kInviteButtonZ, 0);
  if (m_pGiftLabel != nullptr) m_pGiftLabel->setColor(GetItemQualityColor(row.m_nQuality));
}

void CInvateCode::OnInviteTimeout(CCObject* object) {
  auto* request = dynamic_cast<CGameHttpBase*>(object);
  // An object that is not a request is reported as no reply. The stored code is untouched, so the
  // buttons keep their state.
  CGameUI_messagebox::MessageBoxOfCode(nullptr, 0, nullptr, "GAMEHTTP_COMMON_TIMEOUT",
                                       request != nullptr ? request->GetCode() : ApiNames::kCodeNoReply);
}

void CInvateCode::CopyInviteCode() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (m_strInviteCode.empty()) return;
  // A missing bridge counts as a failed copy, so the player still gets a message; only an empty
  // code returns silently.
  const bool copied = platform != nullptr && platform->CopyToPasteboard(m_strInviteCode.c_str());
  const std::string text = GetUITextByKey(copied ? "GAME_UI_NOTICE_COPY_SUCCEED" : "GAME_UI_NOTICE_COPY_FAILED");
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(text.c_str(), nullptr, 0, 2.0f, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0,
                                     0, 0);
}

void CInvateCode::SendInviteMessage() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (m_strInviteCode.empty() || platform == nullptr) return;
  platform->SendTextMessage(MakeInviteTexts(m_strInviteCode, m_strGiftName).body.c_str());
}

void CInvateCode::SendInviteMail() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (m_strInviteCode.empty() || platform == nullptr) return;
  const SInviteTexts texts = MakeInviteTexts(m_strInviteCode, m_strGiftName);
  platform->SendMail("", texts.subject.c_str(), texts.body.c_str());
}

bool CInvateCode::OnKeyDown(CUIKeyEvent* event) {
  if (event != nullptr) {
    const int key = event->GetKeyCode();
    GameUI_customBtn* button = key == kCopyKey      ? m_pCopyBtn
                               : key == kMessageKey ? m_pMessageBtn
                               : key == kMailKey    ? m_pMailBtn
                                                    : nullptr;
    // An unknown key leaves button null and is refused here, so the comparisons below cannot match
    // a message button that is itself null. A key whose button is unusable goes on to the base
    // class.
    if (InviteButtonUsable(button)) {
      if (button == m_pCopyBtn) CopyInviteCode();
      if (button == m_pMessageBtn) SendInviteMessage();
      if (button == m_pMailBtn) SendInviteMail();
      PlayUISound(kInviteClickSound);
      return true;
    }
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
