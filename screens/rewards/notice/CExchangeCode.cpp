/*
 * Lets the player type a gift code, sends it and shows the outcome in a message box. initPanel
 * lays out the description, the input frame, the text box and the submit button; Show and Hide
 * then create and remove the text box, which is found by its tag and not held in a field.
 * SubmitCode hands the code to a shared request together with two notification names, and the
 * answer returns through the notification centre to one of the two callbacks. The panel listens
 * only between onEnter and onExit.
 */
#include "screens/rewards/notice/CExchangeCode.h"

#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

const char* const kExchangeClickSound = "ui_click.ogg";
constexpr int kExchangePanelZ = 3;
constexpr int kExchangeBackgroundZ = 2;

// Keeps the title in a local string so that the pointer passed to the message box stays valid for
// the call.
void ShowExchangeBox(CMsgBoxDelegate* delegate, const char* titleKey, const std::string& text) {
  const std::string title = GetUITextByKey(titleKey);
  CGameUI_messagebox::MessageBox(nullptr, 0, delegate, title.c_str(), text.c_str(), 0);
}

}  // namespace

CExchangeCode* CExchangeCode::create(const CCSize& size) {
  auto* panel = new CExchangeCode();
  if (!panel->initPanel(size)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool CExchangeCode::initPanel(const CCSize& size) {
  if (!CNoticBaseLayer::init()) return false;
  setContentSize(size);
  const float s = GetUIScale();
  const float m = 20 * s;
  const float w = size.width;
  const float h = size.height;
  // The width leaves room for the margins and the submit button beside it. With s = 1 and a panel
  // 800 wide it is 800 - 180 - 50 = 570, and the height is 30.
  m_InputSize = CCSize(w - 180 * s - 2.5f * m, 30 * s);
  AddUILabel(this, GetUITextByKey("GAME_UI_NOTICE_EXCHANGECODE_DESC"), CCPoint(m, h - m / 2), CCPoint(0, 1),
             kExchangePanelZ, 1);
  // Anchored at its top left corner, so half its height is added to centre it: in a panel 200 high
  // the frame spans 85 to 115.
  CCSprite* frame = PlaceUIPicture(this, "frame", "GameUI_frame_textbox_bg.png", m_InputSize, CCPoint(0, 1),
                                   CCPoint(m, h / 2 + m_InputSize.height / 2), kExchangePanelZ);
  IUIKit* kit = GetUIKit();
  if (frame != nullptr && kit != nullptr) {
    kit->CreateGamepadKeyIcon(kEditKeyAlt, frame, CCPoint(4 * s, 25 * s), CCPoint(1, 0.5f),
                              CCSize(0.6f * 32 * s, 32 * s), 0, nullptr);
  }
  // Has to follow setContentSize and the setting of m_InputSize, since AddTextBox reads both.
  AddTextBox();
  m_pSubmitBtn = AddSideButton("GAME_UI_RECHARGE_LAB_BUY", kSubmitKey, h / 2,
                               cccontrol_selector(CExchangeCode::OnSubmitButton), kExchangePanelZ);
  // The panel is of no use without the button or the box, so either one missing fails the creation
  // and create deletes the panel.
  if (m_pSubmitBtn == nullptr || GetTextBox() == nullptr) return false;
  // Added last but on the lower layer, 2 against 3, so it is drawn behind the rest.
  PlaceUIPicture(this, "bg", "GameUI_bg_write_mail_box.png", size, CCPoint(0, 1), CCPoint(0, h), kExchangeBackgroundZ);
  return true;
}

// Called by initPanel and again by Show after Hide has removed the box, so it takes its position
// from stored sizes only.
void CExchangeCode::AddTextBox() {
  const float s = GetUIScale();
  const float m = 20 * s;
  const std::string placeholder = GetUITextByKey("GAME_UI_EXCHANGE_INPUT_TITLE");
  GameUI_TextBox* box = GameUI_TextBox::create(placeholder.c_str(), GetUIFontName(2), GetUIFontSize(2), false,
                                               CCSize(m_InputSize.width, m_InputSize.height - 4), kMaxCodeBytes);
  if (box == nullptr) return;
  box->setAnchorPoint(CCPoint(0, 1));
  box->setPosition(CCPoint(m, getContentSize().height / 2 + m_InputSize.height / 2));
  // The tag is what GetTextBox searches for; a box added without it would be taken as missing and
  // Show would add another.
  addChild(box, kExchangePanelZ, kTextBoxTag);
}

// Null while the panel is hidden, because Hide removes the box. Callers must test the result.
GameUI_TextBox* CExchangeCode::GetTextBox() const {
  return dynamic_cast<GameUI_TextBox*>(const_cast<CExchangeCode*>(this)->getChildByTag(kTextBoxTag));
}

void CExchangeCode::Show() {
  setVisible(true);
  if (m_pSubmitBtn != nullptr) m_pSubmitBtn->SetActive(true);
  // The first Show after creation may find the box initPanel made, hence the test against a second
  // one.
  if (GetTextBox() == nullptr) AddTextBox();
}

void CExchangeCode::Hide() {
  setVisible(false);
  if (m_pSubmitBtn != nullptr) m_pSubmitBtn->SetActive(false);
  if (GameUI_TextBox* box = GetTextBox()) {
    // The keyboard is detached while the box still exists; after the removal the box may already
    // be destroyed.
    box->DetachIME();
    box->removeFromParentAndCleanup(true);
  }
}

void CExchangeCode::onEnter() {
  CNoticBaseLayer::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // The null sender means replies are accepted from any object, which is why both callbacks check
  // the type of what they receive.
  center->addObserver(this, callfuncO_selector(CExchangeCode::checkExchangeCodeCallback), kReplyEvent, nullptr);
  center->addObserver(this, callfuncO_selector(CExchangeCode::OnExchangeTimeout), kTimeoutEvent, nullptr);
  m_bObserving = true;
}

void CExchangeCode::onExit() {
  // The flag keeps the removal paired with onEnter, so an exit without registration removes
  // nothing.
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kReplyEvent);
    center->removeObserver(this, kTimeoutEvent);
    m_bObserving = false;
  }
  CNoticBaseLayer::onExit();
}

void CExchangeCode::SubmitCode() {
  GameUI_TextBox* box = GetTextBox();
  // A missing box and a null string both count as an empty code and end in the message below.
  const std::string code = box != nullptr && box->getString() != nullptr ? box->getString() : "";
  if (code.empty()) {
    ShowExchangeBox(this, "GAME_UI_RECHARGE_LAB_MSG_TIPS", GetUITextByKey("GAME_UI_EXCHANGE_INPUT_MSG_INVALID_LEN"));
    return;
  }
  CGameHttp_Prop_GroupExchange* request = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  // The writer puts the code in the signed body as a string, never spliced.
  request->SetCode(code);
  // The names are set on the shared request before Send, so that the reply finds this panel's
  // observers.
  request->SetSuccessNotification(kReplyEvent);
  request->SetFailNotification(kTimeoutEvent);
  // A refused send leaves the panel as it is and shows no box; the player can submit again.
  if (!request->Send()) GameLog("Warning: CExchangeCode::SubmitCode() an exchange is in flight");
}

void CExchangeCode::checkExchangeCodeCallback(CCObject* object) {
  auto* request = dynamic_cast<CGameHttp_Prop_GroupExchange*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  // Any code but OK shows the box for that code and stops before the gift is looked at.
  if (code != ApiNames::kCodeOk) {
    CGameUI_messagebox::MessageBoxOfCode(nullptr, 0, this, "GAME_UI_RECHARGE_LAB_MSG_TIPS", code);
    GameLog("Warning: CExchangeCode::checkExchangeCodeCallback() code=%d, msg='%s'", code, request->GetMsg().c_str());
    return;
  }
  // The request has put the gift and the balances into my record.
  SMerchandiseDesc row;
  // The row serves only the reward box, so without it the box is skipped.
  if (FillMerchandiseDesc(RecordTables(), request->GetResId(), &row) != kTableOk) return;
  const std::string picture = GetItemIconPicture(row.m_nIconId);
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  // The name is data: joined, never a format.
  const std::string text = name + " x" + std::to_string(row.m_nLicenceValue);
  const std::string title = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE");
  const std::string ok = GetUITextByKey("GAME_MSG_OK");
  // An empty picture name is passed as null, not as an empty string.
  CGameUI_messagebox::MessageBoxItem(nullptr, 0, this, title.c_str(), nullptr, text.c_str(),
                                     picture.empty() ? nullptr : picture.c_str(), ok.c_str(), nullptr, 0);
}

void CExchangeCode::OnExchangeTimeout(CCObject* object) {
  auto* request = dynamic_cast<CGameHttpBase*>(object);
  // An object that is not a request still gives a message, with the no-reply code in place of its
  // own.
  CGameUI_messagebox::MessageBoxOfCode(nullptr, 0, this, "GAMEHTTP_COMMON_TIMEOUT",
                                       request != nullptr ? request->GetCode() : ApiNames::kCodeNoReply);
}

bool CExchangeCode::OnKeyDown(CUIKeyEvent* event) {
  // On the TV box, and for a null event, the panel handles no keys itself.
  if (event == nullptr || IsTVBoxChannel()) return CNoticBaseLayer::OnKeyDown(event);
  GameUI_TextBox* box = GetTextBox();
  switch (event->GetKeyCode()) {
    case kSubmitKey:
      // With the button hidden or disabled the key is not consumed; it falls through to the base.
      if (m_pSubmitBtn == nullptr || !m_pSubmitBtn->isVisible() || !m_pSubmitBtn->isEnabled()) break;
      SubmitCode();
      PlayUISound(kExchangeClickSound);
      return true;
    case kEditKey:
    case kEditKeyAlt:
      PlayUISound(kExchangeClickSound);
      // The edit keys toggle: the first press opens the keyboard, and a press while the cursor
      // shows clears the text and closes it.
      if (box != nullptr && !box->IsCursorVisible()) {
        box->AttachIME();
      } else if (box != nullptr) {
        box->setString("");
        box->DetachIME();
      }
      return true;
    case 9011:
    case 9062:
    case 9063:
      // Breaks instead of returning, so the keyboard closes and the base still receives the key.
      if (box != nullptr) box->DetachIME();
      break;
    default:
      break;
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
