/*
 * Gives screens one object for texts, fonts, pictures, buttons, text boxes, the waiting display
 * and sounds, mostly by forwarding to the shared functions and widgets. Its own state is the
 * picture folder given at construction and the record of what NotYet has already logged. Scale,
 * language and window size are asked for on each call, so a change shows in the next call but not
 * in nodes already built. CreateGamepadKeyIcon combines several of these helpers.
 */
#include "screens/framework/util/kit/CUIKit.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
CCSize WindowSize() { return CCDirector::sharedDirector()->getWinSize(); }
}  // namespace

CUIKit::CUIKit(std::string uiFolder) : m_UIFolder(std::move(uiFolder)) {}

std::string CUIKit::Folder() const {
  // A folder given at construction wins over the resource root.
  if (!m_UIFolder.empty()) return m_UIFolder;
  // Without a resource root the pictures load from the application's
  // bundle: the check looks there too.
  const char* root = CCFileUtils::sharedFileUtils()->getResourceRoot();
  return root != nullptr ? std::string(root) : CCFileUtils::getBundlePath();
}

void CUIKit::NotYet(const char* what) {
  // One line per kind, not one per frame.
  const std::string mark = std::string("|") + what + "|";
  // The bars on both sides make the search match whole entries: "|bar|" is not found inside "|the
  // player bar|".
  if (m_Said.find(mark) != std::string::npos) return;
  m_Said += mark;
  GameLog("Waring: %s is not available yet", what);
}

const char* CUIKit::GetFontName(int number) {
  // Callers count fonts from 0 and the language object from 1, so font 0 asks for number 1.
  // GetFontSize shifts the same way, which keeps name and size paired.
  const char* name = GameBase_language::GetInstance()->GetFontName(number + 1);
  return name != nullptr ? name : "Helvetica";
}

float CUIKit::GetFontSize(int number) {
  return static_cast<float>(GameBase_language::GetInstance()->GetFontSize(number + 1));
}

std::string CUIKit::GetUIText(const char* key) {
  // Zeroed so that the result is an empty string if the lookup writes nothing.
  char text[4096] = {};
  ::GetUITextByKey(text, sizeof text, key);
  return text;
}

float CUIKit::GetUIScale() {
  const CCSize size = WindowSize();
  return UIScaleOf(size.width, size.height);
}

float CUIKit::GetTopBarHeight() {
  const CCSize size = WindowSize();
  return TopBarHeightOf(size.width, size.height);
}

// The first argument, a picture group such as "icon", plays no part in the lookup: only the folder
// and the name do. A null name is looked up as an empty one.
std::string CUIKit::CheckImageFile(const char*, const char* name) {
  return CheckImageFileIn(Folder().c_str(), name != nullptr ? name : "");
}

std::string CUIKit::GetLocalizedImageFile(const char* base, const char* extension) {
  return GetLocalizedImageFileIn(Folder().c_str(), base, extension, GameBase_language::GetInstance()->GetLanguageCode());
}

CCControlButton* CUIKit::CreateCustomButton(const char* label, const char* normalPicture, const char* pressedPicture,
                                            CCObject* target, SEL_CCControlHandler action, const CCSize& size,
                                            const char* fontName, float fontSize) {
  return GameUI_customBtn::create(label, normalPicture, pressedPicture, target, action, size, fontName, fontSize);
}

CCControl* CUIKit::CreateImageButton(const char* normalPicture, const char* pressedPicture, CCObject* target,
                                     SEL_CCControlHandler action, const CCSize& size) {
  // Without a pressed picture the button comes from the other create overload, which takes the
  // normal picture alone.
  if (pressedPicture == nullptr) return GameUI_imgBtn::create(normalPicture, target, action, size, nullptr);
  return GameUI_imgBtn::create(normalPicture, pressedPicture, target, action, size);
}

CCNode* CUIKit::CreateTextBox(const char* placeholder, const char* fontName, float fontSize, bool password,
                              const CCSize& size, int lengthLimit) {
  return GameUI_TextBox::create(placeholder, fontName, fontSize, password, size, lengthLimit);
}

void CUIKit::AttachTextBoxKeyboard(CCNode* textBox) {
  // The cast lets a null node or a node of another type pass through without effect.
  if (auto* box = dynamic_cast<GameUI_TextBox*>(textBox)) box->AttachIME();
}

bool CUIKit::IsTextBoxEditing(CCNode* textBox) {
  auto* box = dynamic_cast<GameUI_TextBox*>(textBox);
  return box != nullptr && box->IsCursorVisible();
}

void CUIKit::DetachAllTextBoxKeyboards() { GameUI_TextBox::DetachAllIME(0); }

void CUIKit::OnPlayerBarMessageBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  IMenuNeighbours* menus = GetMenuNeighbours();
  // Without a player bar the box's result is dropped, and NotYet logs that once for this kit.
  if (menus == nullptr || !menus->HasPlayerBar()) {
    NotYet("the player bar");
    return;
  }
  menus->OnPlayerBarBoxResult(box, button, tag, jump);
}

// The three waiting calls share the HTTP requests' waiting display, so this is also true when a
// request brought it up, and HideWaiting takes that one down too.
bool CUIKit::IsWaitingShown() { return IsHttpWaitingShown(); }

void CUIKit::ShowWaiting() { ShowHttpWaiting(1); }

void CUIKit::HideWaiting() { ShowHttpWaiting(0); }

CCNode* CUIKit::CreateGamepadKeyIcon(int keyCode, CCNode* parent, const CCPoint& position, const CCPoint& anchor,
                                     const CCSize& size, int forced, const char* label) {
  // forced 1 shows the icon even without a gamepad. Otherwise null is the normal answer while none
  // is connected, so callers must expect it.
  if (forced != 1 && IsGamepadConnected() != 1) return nullptr;
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const int32_t shown = GetShownGamepadCode(keyCode, platform != nullptr ? platform->GetChannelName() : nullptr);
  const std::string file = CheckImageFile("icon", GetGamepadKeyIconName(shown));
  CCSprite* icon = CCSprite::create(file.c_str());
  if (icon == nullptr) {
    GameLog("Waring: no key picture %s", file.c_str());
    return nullptr;
  }
  const CCSize own = icon->getContentSize();
  // Stretches each axis by itself to fill the asked size: a picture 64 wide asked for at 32 gets
  // 0.5. A picture without width or height keeps scale 1 instead of dividing by zero.
  const float scaleX = own.width > 0 ? size.width / own.width : 1.0f;
  const float scaleY = own.height > 0 ? size.height / own.height : 1.0f;
  icon->setScaleX(scaleX);
  icon->setScaleY(scaleY);
  icon->setAnchorPoint(anchor);
  icon->setPosition(position);
  // Without a parent the icon is returned unattached and autoreleased, so the caller must add or
  // retain it before the pool is drained.
  if (parent != nullptr) parent->addChild(icon, 49);
  if (label != nullptr && label[0] != '\0') {
    // Beside the icon at its own size, whatever the icon's scale.
    CCLabelTTF* text = CCLabelTTF::create(GetUIText(label).c_str(), GetFontName(0), GetFontSize(0));
    const float ui = GetUIScale();
    text->setAnchorPoint(CCPoint(0.0f, 0.5f));
    text->setColor(ccc3(255, 255, 100));
    text->setPosition(CCPoint(size.width + 16 * ui, size.height * 0.5f - 2 * ui));
    // A child inherits its parent's scale, so the inverse cancels it: an icon at 0.5 gives the
    // text 2, and 0.5 x 2 shows it at its own size.
    text->setScaleX(1.0f / scaleX);
    text->setScaleY(1.0f / scaleY);
    icon->addChild(text, 50);
  }
  return icon;
}

void CUIKit::PlayUISound(const char* name) {
  // A null or empty name is silent; hashing it would only ask for a sound that has no name.
  if (name == nullptr || name[0] == '\0') return;
  PlaySound(Engine::HashName(name), 0, 0, -1.0f, 0, 1);
}
