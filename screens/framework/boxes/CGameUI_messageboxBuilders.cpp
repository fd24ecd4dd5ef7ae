// The static builders of the message box: construct on the parent, the
// window, one content, one button set.
#include "GameSystem/src/system/functions/GameLog.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// The caller's title, or the text of the default key.
std::string TitleOr(const char* title, const char* key) {
  // Only a null title picks the default text; an empty string is kept and gives an empty heading.
  return title != nullptr ? std::string(title) : GetUITextByKey(key);
}

}  // namespace

// Looks up the message by number and the title by key, then goes through MessageBox with button
// type 0, so the type check there always passes.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxOfCode(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                         const char* titleKey, int32_t code) {
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  // The temporary title string lives until the end of this full expression, so its pointer is good
  // for the whole MessageBox call but not after it.
  return MessageBox(parent, tag, delegate, GetUITextByKey(titleKey).c_str(), text, 0);
}

// Builds the general box in a fixed order: window, then content, then buttons. The later steps
// rely on the panel and content edges that initBase sets up. Callers must expect a null result for
// a type outside 0 to 4.
CGameUI_messagebox* CGameUI_messagebox::MessageBox(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                   const char* title, const char* text, int type, bool portrait,
                                                   const char* secondText, int align, int variant,
                                                   const char* secondButtonText, const char* firstButtonText) {
  // Checked before CreateOn, so a rejected type leaves nothing on the parent.
  if (type < 0 || type > 4) {
    GameLog("error: CGameUI_messagebox::MessageBox() eBtnType=%d, must be common buttone type", type);
    return nullptr;
  }
  CGameUI_messagebox* box = CreateOn(parent);
  // Types 0 and 1 fall back to the notes title, types 2 to 4 to the question title; type 2 with a
  // null title asks "are you sure". The string is held in a local so that its c_str() stays valid
  // during initBase.
  const std::string heading = TitleOr(title, type <= 1 ? "GAME_MSG_TITLE_NOTES" : "GAME_MSG_TITLE_ARE_YOU_SURE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, variant);
  box->initContent_TwoTexts(text, secondText);
  box->initButton_Common(type, secondButtonText, firstButtonText);
  return box;
}

// Passes a null title with type 0, so the heading is the notes default. There is no delegate to
// receive the answer.
CGameUI_messagebox* CGameUI_messagebox::ShowComingSoon(CCNode* parent) {
  const std::string text = GetUITextByKey("GAME_UI_GLOBAL_LAB_COMINGSONG_CONTENT");
  return MessageBox(parent, 0, nullptr, nullptr, text.c_str(), 0);
}

// The title goes to initBase as given: unlike the other builders with a default key, null is not
// replaced here. The button texts run third, second, first, the order initButton_Custom takes them
// in.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxCustom(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                         const char* title, const char* thirdText,
                                                         const char* secondText, const char* firstText, int align,
                                                         const char* text, bool vertical) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, title, true, align, 1);
  box->initContent_Text(text);
  box->initButton_Custom(thirdText, secondText, firstText, vertical);
  return box;
}

// The one builder here that hands initBase a guide kind in place of GUIDE_CTRL_ID_NONE; the title
// is null.
CGameUI_messagebox* CGameUI_messagebox::MessageBoxGuide(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                        const char* text, int guideKind, int align, int variant) {
  CGameUI_messagebox* box = CreateOn(parent);
  box->initBase(tag, guideKind, delegate, nullptr, true, align, variant);
  box->initContent_Text(text);
  box->initButton_Guide();
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxJump(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                       const char* title, const char* text, int jumpTarget,
                                                       const char* buttonText, bool portrait, const char* secondText,
                                                       int align, bool withNo) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAME_MSG_TITLE_ARE_YOU_SURE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, 1);
  box->initContent_TwoTexts(text, secondText);
  // The target travels with the button set, not with the window or the content.
  box->initButton_Jump(buttonText, jumpTarget, withNo);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxBuy(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                      const char* title, const char* text, int price, bool portrait,
                                                      const char* secondText, int align) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAME_MSG_TITLE_ARE_YOU_SURE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, 1);
  box->initContent_TwoTexts(text, secondText);
  // This builder uses set 7 and MessageBoxBuyWithIcon uses set 6, both through initButton_Buy with
  // the price.
  box->initButton_Buy(7, price);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::MessageBoxBuyWithIcon(CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                              const char* title, const char* text, int price,
                                                              bool portrait, const char* secondText, int align,
                                                              const char* picture) {
  CGameUI_messagebox* box = CreateOn(parent);
  const std::string heading = TitleOr(title, "GAME_MSG_TITLE_ARE_YOU_SURE");
  box->initBase(tag, GUIDE_CTRL_ID_NONE, delegate, heading.c_str(), portrait, align, 1);
  // Without a picture the box falls back to the same two-text content as MessageBoxBuy; the button
  // set stays 6 either way.
  if (picture != nullptr) {
    box->initContent_Picture(picture, text, secondText, 1, -1);
  } else {
    box->initContent_TwoTexts(text, secondText);
  }
  box->initButton_Buy(6, price);
  return box;
}

CGameUI_messagebox* CGameUI_messagebox::ShowGuideMessage(const char* text, CCNode* parent) {
  return MessageBoxGuide(parent, 0, nullptr, text, 1, 0, 1);
}

CGameUI_messagebox* CGameUI_messagebox::ShowGuideMessageByKey(const char* key, CCNode* parent) {
  // The local keeps the text alive while ShowGuideMessage reads it through a raw pointer.
  const std::string text = GetUITextByKey(key);
  return ShowGuideMessage(text.c_str(), parent);
}
