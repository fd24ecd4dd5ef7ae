/*
 * Lets the player type or compute a brokerage price and sends it to the server. scene() hands over
 * the profile, init() builds the controls and onEnter() fills in the prices and starts listening
 * for the reply. OnConfirm checks the text and starts the shared request; the reply arrives as a
 * notification in OnChangeReply, where code 0 updates g_nMyBrokeragePrice and opens a box whose
 * answer closes the dialog. m_bAwaitingReply links a reply to this dialog's own request.
 */
#include "screens/lobby/player/CGameUI_Dialog_Change_Brokerage_Price.h"

#include <cstdio>
#include <limits>

#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_Change_Brokerage_Price.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/social/friends/MyBrokeragePrice.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

const char* const kPriceClick = "ui_click.ogg";
const char* const kPriceError = "ui_error.ogg";
constexpr int kPriceOkKey = 9010;
constexpr int kPriceCancelKey = 9011;
constexpr int kPriceAutoKey = 9021;
constexpr int kPriceLabelFont = 2;
constexpr int kPriceOkOnly = 0;
constexpr int kPriceAlignLeft = 0;
constexpr int kPriceAlignCentre = 1;

// OnKeyDown tests these codes before the button keys and consumes them: each one puts the cursor
// into the price box.
bool IsPriceBoxKey(int code) { return code == 9000 || code == 9002 || code == 9004 || code == 9006; }

}  // namespace

// Writes to price only when the result is kPriceValid, so the caller's value survives a refusal. A
// sign or a space counts as not a digit, so "-5" is refused, while "0" is valid and "007" reads as
// 7.
CGameUI_Dialog_Change_Brokerage_Price::EPriceText CGameUI_Dialog_Change_Brokerage_Price::ReadPriceText(
    const std::string& text, int32_t* price) {
  if (text.empty()) return kPriceEmpty;
  int64_t value = 0;
  // The whole text is checked for digits before any adding up, so "99999999999x" is reported as
  // not digits and not as too large.
  for (const char c : text) {
    if (c < '0' || c > '9') return kPriceNotDigits;
  }
  for (const char c : text) {
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is: it
    // is at most 2147483647 before a step and 21474836479 after it. "2147483647" passes and
    // "2147483648" is refused.
    if (value > std::numeric_limits<int32_t>::max()) return kPriceTooLarge;
  }
  *price = static_cast<int32_t>(value);
  return kPriceValid;
}

// The profile is stored after create() has run init(), so nothing in init() may depend on
// m_stRoleInfo; onEnter() is the first to read it. If the dialog cannot be made, the scene is
// returned empty.
CCScene* CGameUI_Dialog_Change_Brokerage_Price::scene(const SUserRoleInfo& profile) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_Change_Brokerage_Price* dialog = create()) {
    dialog->m_stRoleInfo = profile;
    scene->addChild(dialog);
  }
  return scene;
}

// The dialog joins the autorelease pool only after init() succeeds; until then it is owned here
// and a failure deletes it directly.
CGameUI_Dialog_Change_Brokerage_Price* CGameUI_Dialog_Change_Brokerage_Price::create() {
  auto* dialog = new CGameUI_Dialog_Change_Brokerage_Price();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

// Fails only when the base class does. A picture, label or button that cannot be made is left out,
// and the later methods check the box, the label and the buttons for null before using them.
bool CGameUI_Dialog_Change_Brokerage_Price::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  // The ornament is held as a more general type, so its picture is swapped only if it really is a
  // sprite.
  if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) {
    SwapUIPicture(ornament, "frame", "GameUI_frame_dialogTitle_0.png");
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_USERINFO_MSG_TITLE").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const float w = content->getContentSize().width;
  const float h = content->getContentSize().height;
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_mssagebox_portrait_hollow.png")) {
    frame->setAnchorPoint(CCPoint(0, 0.5f));
    frame->setPosition(CCPoint(10 * s, h / 2));
    ScaleNodeToFit(frame, CCSize(240 * s, 282 * s), 1);
    content->addChild(frame, 1);
  }
  // The three buttons share this height. At scale 1 they are 130 wide and cover -265 to -135, -64
  // to 66 and 135 to 265 around the middle, so they do not overlap.
  const float buttonY = h / 2 - 190 * s;
  m_pOkButton = AddButton("GAME_UI_GLOBAL_LAB_OK",
                          cccontrol_selector(CGameUI_Dialog_Change_Brokerage_Price::OnConfirm), kPriceOkKey,
                          w / 2 + 200 * s, buttonY);
  m_pCancelButton = AddButton("GAME_UI_GLOBAL_LAB_CANCEL",
                              cccontrol_selector(CGameUI_Dialog_Change_Brokerage_Price::OnCancel), kPriceCancelKey,
                              w / 2 - 200 * s, buttonY);
  m_pAutoButton = AddButton("GAME_UI_USERINFO_MSG_CHANGE_PRICE_AUTO_PRICE_BTN",
                            cccontrol_selector(CGameUI_Dialog_Change_Brokerage_Price::OnAutoPrice), kPriceAutoKey,
                            w / 2 + s, buttonY);

  const float fontSize = GetUIFontSize(kPriceLabelFont);
  if (CCLabelTTF* title = CreateUILabel(GetUITextByKey("GAME_UI_USERINFO_MSG_CHANGE_PRICE_TITLE").c_str(),
                                        kPriceLabelFont, fontSize)) {
    title->setPosition(CCPoint(w / 2, h / 2 + 200 * s));
    content->addChild(title, 2);
  }
  m_pPresentLabel = CreateUILabel("", kPriceLabelFont, fontSize);
  if (m_pPresentLabel != nullptr) {
    m_pPresentLabel->setAnchorPoint(CCPoint(0, 0));
    m_pPresentLabel->setPosition(CCPoint(w / 2 - 200 * s, h / 2 + 100 * s));
    content->addChild(m_pPresentLabel, 2);
    ShowPresentPrice();
  }
  // Starts at the caption's left edge and moves by the caption's measured width, so translations
  // of any length fit. With w = 800, scale 1 and a 120 wide caption it goes from 200 to 320 and
  // the box starts at 330; without a caption the box takes its place.
  float boxLeft = w / 2 - 200 * s;
  if (CCLabelTTF* label = CreateUILabel(GetUITextByKey("GAME_UI_USERINFO_MSG_CHANGE_PRICE_CONTENT").c_str(),
                                        kPriceLabelFont, fontSize)) {
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(w / 2 - 200 * s, h / 2));
    content->addChild(label, 2);
    boxLeft += label->getContentSize().width;
  }
  // The box's bottom edge sits on the caption's base line, just right of it.
  const CCSize boxSize(200 * s, 10 * s + fontSize);
  const CCPoint boxAt(boxLeft + 10 * s, h / 2 + boxSize.height);
  m_pPriceBox = GameUI_TextBox::create("", GetUIFontName(kPriceLabelFont), fontSize, false, boxSize, kPriceBytes);
  if (m_pPriceBox != nullptr) {
    m_pPriceBox->setAnchorPoint(CCPoint(0, 1));
    m_pPriceBox->setPosition(boxAt);
    content->addChild(m_pPriceBox, 5);
  }
  // Uses the same size, anchor and point as the text box but layer 4 against its 5, so the picture
  // lies exactly behind the typed text.
  PlaceUIPicture(content, "bg", "GameUI_bg_textBox.png", boxSize, CCPoint(0, 1), boxAt, 4);
  return true;
}

// Uses the content layer without a check, so it may be called only after init() has found one. The
// action is called on this dialog.
GameUI_customBtn* CGameUI_Dialog_Change_Brokerage_Price::AddButton(const char* key,
                                                                  cocos2d::extension::SEL_CCControlHandler action,
                                                                  int gamepadKey, float x, float y) {
  const float s = GetUIScale();
  const CCSize size(130 * s, 50 * s);
  GameUI_customBtn* button =
      GameUI_customBtn::create(GetUITextByKey(key).c_str(), "GameUI_components_normalBtn_0.png",
                               "GameUI_components_normalBtn_1.png", this, action, size);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(CCPoint(x, y));
  GetContentLayer()->addChild(button, 2);
  if (IUIKit* kit = GetUIKit()) {
    // 0.8 of a 32 point icon, 25.6 at scale 1, which fits inside the 50 point high button.
    const float icon = 0.8f * 32 * s;
    kit->CreateGamepadKeyIcon(gamepadKey, button, CCPoint(4 * s, size.height / 2), CCPoint(0, 0.5f),
                              CCSize(icon, icon), 0, nullptr);
  }
  return button;
}

// Runs each time the scene comes to the front, not just once, and puts the profile's price into
// the box each time.
void CGameUI_Dialog_Change_Brokerage_Price::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  ShowPrice(m_stRoleInfo.brokerage_price);
  ShowPresentPrice();
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // Removing first keeps a single registration however often the scene is entered.
  centre->removeObserver(this, kReplyEvent);
  // The null object means no filter by sender, so replies to requests started elsewhere arrive
  // too; OnChangeReply sorts them out with m_bAwaitingReply.
  centre->addObserver(this, callfuncO_selector(CGameUI_Dialog_Change_Brokerage_Price::OnChangeReply), kReplyEvent,
                      nullptr);
}

// The notification centre does not retain its observers, so without this removal a late reply
// would be delivered to a deleted dialog.
void CGameUI_Dialog_Change_Brokerage_Price::onExit() {
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kReplyEvent);
  CGameUI_Dialog_normalDialog::onExit();
}

// Reads the global price and not the text box, so the label keeps showing the price in force while
// the player edits a new one.
void CGameUI_Dialog_Change_Brokerage_Price::ShowPresentPrice() {
  if (m_pPresentLabel == nullptr) return;
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_USERINFO_MSG_PRESENT_PRICE").c_str(), {g_nMyBrokeragePrice});
  m_pPresentLabel->setString(text.c_str());
}

void CGameUI_Dialog_Change_Brokerage_Price::ShowPrice(int32_t price) {
  if (m_pPriceBox == nullptr) return;
  // The longest text is "-2147483648", 11 characters and the terminator, so 16 bytes are enough.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", price);
  m_pPriceBox->setString(digits);
}

// Codes are tried in order: those that enter the text box, the two that leave it, then the
// buttons. Whatever is not consumed goes to the base dialog, a null event included.
bool CGameUI_Dialog_Change_Brokerage_Price::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int code = event->GetKeyCode();
  if (IsPriceBoxKey(code)) {
    PlayUISound(kPriceClick);
    // Attached only when the cursor is not yet shown, so pressing the key again while typing does
    // not restart the input.
    if (m_pPriceBox != nullptr && !m_pPriceBox->IsCursorVisible()) m_pPriceBox->AttachIME();
    return true;
  }
  // These two codes end text input but are not consumed, so the base dialog still gives them their
  // usual meaning.
  if (code == 9062 || code == 9063) {
    PlayUISound(kPriceClick);
    if (m_pPriceBox != nullptr) m_pPriceBox->DetachIME();
    return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
  using Action = void (CGameUI_Dialog_Change_Brokerage_Price::*)(CCObject*, unsigned int);
  // Each row ties a key to its button and to the handler a touch on that button calls, so both
  // ways run the same code. A new button with a key needs a row here.
  const struct {
    int key;
    GameUI_customBtn* button;
    Action action;
  } keys[] = {
      {kPriceOkKey, m_pOkButton, &CGameUI_Dialog_Change_Brokerage_Price::OnConfirm},
      {kPriceCancelKey, m_pCancelButton, &CGameUI_Dialog_Change_Brokerage_Price::OnCancel},
      {kPriceAutoKey, m_pAutoButton, &CGameUI_Dialog_Change_Brokerage_Price::OnAutoPrice},
  };
  for (const auto& key : keys) {
    // A key presses its button only when the button is there, shown and enabled.
    if (key.key != code || key.button == nullptr || !key.button->isVisible() || !key.button->isEnabled()) continue;
    // Played here because the handlers make no click of their own. They ignore both arguments, so
    // the event value 0 has no effect.
    PlayUISound(kPriceClick);
    (this->*key.action)(key.button, 0);
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

// A missing text box reads as empty text and is refused like an empty one. Nothing is sent unless
// the text parses as a price.
void CGameUI_Dialog_Change_Brokerage_Price::OnConfirm(CCObject*, unsigned int) {
  const std::string text = m_pPriceBox != nullptr ? m_pPriceBox->getString() : std::string();
  int32_t price = 0;
  switch (ReadPriceText(text, &price)) {
    case kPriceEmpty:
      Refuse("GAME_MSG_TITLE_NOTES", "GAME_UI_BRO_IS_NULL");
      return;
    case kPriceNotDigits:
    case kPriceTooLarge:
      GameLog("Warning: CGameUI_Dialog_Change_Brokerage_Price::OnConfirm() refused the price '%s'", text.c_str());
      Refuse("GAME_MSG_TITLE_NOTES", "GAME_UI_BRO_IS_INVALID");
      return;
    case kPriceValid:
      break;
  }
  // The request object is shared, so a pending change may have been started elsewhere; leaving
  // here keeps its price and notification from being overwritten.
  CGameHttp_Change_Brokerage_Price* request = CGameHttp_Change_Brokerage_Price::GetSharedInstance();
  // One change at a time: a second OK before the reply sends nothing.
  if (request->IsPending()) return;
  m_nNewPrice = price;
  // The price and the notification name have to be set before Request(), which starts the sending.
  request->SetPrice(price);
  request->SetSuccessNotification(kReplyEvent);
  // Holds whether the request was started; if it was not, the dialog does not wait and ignores
  // replies that are not its own.
  m_bAwaitingReply = request->Request();
}

// Leaves the typed text alone so the player can correct it. The kBoxNotice tag matters:
// OnMsgBoxResult closes the dialog only for kBoxChanged.
void CGameUI_Dialog_Change_Brokerage_Price::Refuse(const char* titleKey, const char* textKey) {
  PlayUISound(kPriceError);
  CGameUI_messagebox::MessageBox(this, kBoxNotice, this, GetUITextByKey(titleKey).c_str(),
                                 GetUITextByKey(textKey).c_str(), kPriceOkOnly, true, nullptr, kPriceAlignCentre);
}

void CGameUI_Dialog_Change_Brokerage_Price::OnCancel(CCObject*, unsigned int) { Close(); }

// Text input is detached before the scene is popped, so the keyboard does not stay tied to a box
// that is going away.
void CGameUI_Dialog_Change_Brokerage_Price::Close() {
  if (m_pPriceBox != nullptr) m_pPriceBox->DetachIME();
  CCDirector::sharedDirector()->popScene();
}

// Works the price out from the profile's rank_level and hero_rank and shows it in the box. Nothing
// is sent: the player still has to confirm, and OnConfirm reads the number back like typed text.
void CGameUI_Dialog_Change_Brokerage_Price::OnAutoPrice(CCObject*, unsigned int) {
  m_nNewPrice = GLI_GetBrokeragePrice(m_stRoleInfo.rank_level, m_stRoleInfo.hero_rank);
  ShowPrice(m_nNewPrice);
}

void CGameUI_Dialog_Change_Brokerage_Price::OnChangeReply(CCObject*) {
  // Only the answer to this dialog's own change: another dialog's price is not ours to state.
  if (!m_bAwaitingReply) return;
  // Cleared before the code is looked at, so success and failure both end the wait and a further
  // notification is ignored.
  m_bAwaitingReply = false;
  const int32_t code = CGameHttp_Change_Brokerage_Price::GetSharedInstance()->GetCode();
  const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
  // A code other than 0 is used as the id of the text to show. The price in force stays as it was,
  // and the dialog remains open for another try.
  if (code != 0) {
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, code);
    PlayUISound(kPriceError);
    CGameUI_messagebox::MessageBox(this, kBoxNotice, this, title.c_str(), text, kPriceOkOnly, true, nullptr,
                                   kPriceAlignLeft);
    return;
  }
  // The global changes only after the server has accepted, and before the label is redrawn from
  // it.
  g_nMyBrokeragePrice = m_nNewPrice;
  ShowPresentPrice();
  // Tagged kBoxChanged so that the answer to this box, unlike that to a notice, closes the dialog.
  CGameUI_messagebox::MessageBox(this, kBoxChanged, this, title.c_str(),
                                 GetUITextByKey("GAME_UI_CHANGE_BRO_OK").c_str(), kPriceOkOnly, true, nullptr,
                                 kPriceAlignCentre);
}

void CGameUI_Dialog_Change_Brokerage_Price::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // The player bar's boxes opened over this dialog go on as over any other.
  CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
  // Comes after the base class call because Close() pops the scene. Both conditions are needed: a
  // notice, or any other button, leaves the dialog open.
  if (tag == kBoxChanged && button == 1) Close();
}
