/*
 * Builds the pieces of an account form, reads them back and stores a named account once the server
 * has accepted it. The functions are static and keep no state: nodes they create belong to the
 * parent passed in, and a caller's pointer is good only while that parent holds the child. A panel
 * uses the Add functions while it is being built, the text box functions from its key and send
 * handlers, and FinishNamedLogin when a reply arrives.
 */
#include "screens/shell/CShellAccountForm.h"

#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttpPasswordLogin.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanelActions.h"

using namespace cocos2d;

// Callers may go on with a null result: the login panel measures it as 0 by 0, and the rows below
// move up.
CCLabelTTF* CShellAccountForm::AddCaption(CCNode* parent, const char* key, int font, const CCPoint& anchor,
                                          const CCPoint& position) {
  CCLabelTTF* label = CreateUILabel(GetUITextByKey(key).c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label);
  return label;
}

// Frame and box are made independently. A missing picture still leaves a usable box, and a box
// that cannot be made leaves its empty frame on the form.
GameUI_TextBox* CShellAccountForm::AddFramedTextBox(CCNode* parent, const CCPoint& topLeft, const CCSize& size,
                                                    const char* placeholder, bool password, int limit, int boxZ) {
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_textbox_bg.png")) {
    ScaleNodeToSize(frame, size);
    frame->setAnchorPoint(CCPoint(0, 1));
    frame->setPosition(topLeft);
    parent->addChild(frame);
  }
  GameUI_TextBox* box = GameUI_TextBox::create(placeholder, GetUIFontName(2), GetUIFontSize(2), password, size, limit);
  if (box == nullptr) return nullptr;
  box->setAnchorPoint(CCPoint(0, 1));
  box->setPosition(topLeft);
  parent->addChild(box, boxZ);
  return box;
}

GameUI_customBtn* CShellAccountForm::AddButton(CCNode* parent, CCObject* target,
                                               extension::SEL_CCControlHandler action, const char* key,
                                               const CCSize& size, int font, const CCPoint& topLeft, int keyCode) {
  const std::string caption = GetUITextByKey(key);
  GameUI_customBtn* button =
      GameUI_customBtn::create(caption.c_str(), "GameUI_components_normalBtn_0.png",
                               "GameUI_components_normalBtn_1.png", target, action, size, GetUIFontName(font),
                               GetUIFontSize(font));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(0, 1));
  button->setPosition(topLeft);
  parent->addChild(button, 1);
  button->SetTouchPriority(GameUI_Shell_normalUI::kTouchPriority);
  // Key code 0 means a button without a controller hint, as the login panel's server button has
  // it. The last argument is half the button's height, 20 for one 40 high.
  if (keyCode != 0) AddShellButtonKeyIcon(button, keyCode, size.height / 2);
  return button;
}

void CShellAccountForm::AddTextBoxHint(CCNode* content) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return;
  const float s = GetUIScale();
  // Half the layer's height across, as the panels have always placed it.
  kit->CreateGamepadKeyIcon(9002, content, CCPoint(content->getContentSize().height / 2, 25 * s),
                            CCPoint(0.5f, 0.5f), CCSize(kKeyIconSize * s, kKeyIconSize * s), 0,
                            "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_TEXTBOX");
}

// The newline acts as Enter, so what happens next depends on the box's return key type, its next
// box and its delegate. The return right after it matters: if Enter moves the cursor to the
// following box, going on with the loop would send that box an Enter as well.
void CShellAccountForm::StepTextBoxes(std::initializer_list<GameUI_TextBox*> boxes) {
  for (GameUI_TextBox* box : boxes) {
    if (box != nullptr && box->IsCursorVisible()) {
      box->insertText("\n", 1);
      return;
    }
  }
  // Only the first box is tried here; an empty list or a null first box does nothing.
  if (boxes.size() > 0 && *boxes.begin() != nullptr) (*boxes.begin())->AttachIME();
}

// The search ends at the first box being edited, and only that one is closed. The result is true
// even though its keyboard has just been shut, which lets the caller treat the key as used up.
bool CShellAccountForm::AnyEditing(std::initializer_list<GameUI_TextBox*> boxes, bool close) {
  for (GameUI_TextBox* box : boxes) {
    if (box != nullptr && box->IsCursorVisible()) {
      if (close) box->DetachIME();
      return true;
    }
  }
  return false;
}

std::string CShellAccountForm::TextOf(GameUI_TextBox* box) {
  return box != nullptr ? std::string(box->getString()) : std::string();
}

// The values are checked before the first write, so a reply that fails the check leaves the stored
// account as it was. Type 1 marks a named account, and the login panel looks for it when it
// pre-fills the user name.
bool CShellAccountForm::FinishNamedLogin(GameUI_Shell_normalUI* panel, const CGameHttpPasswordLogin* request,
                                         const std::string& userName) {
  const SLoginValues& values = request->GetLoginValues();
  if (!values.m_bValid) {
    HttpLog("A login answered 0 without its uid or token: nothing stored");
    ShowShellPanelTimeoutBox(panel);
    return false;
  }
  g_AccountInfo.m_strUserName = userName;
  g_AccountInfo.m_nAccountType = 1;
  FinishShellPanelLogin(panel, values);
  return true;
}
