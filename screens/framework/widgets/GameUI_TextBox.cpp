/*
 * Makes the box its own text field delegate, so that keyboard input comes back to it before the
 * base class acts. A tap attaches the IME, which places the cursor and shows the input bar;
 * inserted and deleted text then goes through ShowStored, which updates the stored text, the label
 * and the bar's mirror together. The stored text is the one truth: edits start from getString,
 * never from the masked or placeholder text on the label. Leaving the stage ends the edit, undoes
 * the registrations and drops the bar.
 */
#include "screens/framework/widgets/GameUI_TextBox.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr const char* kDetachEvent = "GAME_EVENT_UI_DETACH_IME";
// The controller hint is formatted from a language text into this bound.
constexpr size_t kHintBytes = 1024;
// The language's first font and size (the kit counts from 0).
constexpr int kHintFont = 0;

// Maps a box to itself while it is on the stage and to null after onExit. Leaving does not erase
// the key, so RegistrySize also counts boxes that have left, until ClearRegistry.
std::map<GameUI_TextBox*, GameUI_TextBox*>& Registry() {
  static std::map<GameUI_TextBox*, GameUI_TextBox*> registry;
  return registry;
}

// The shell's keyboard hooks: nothing to tell and no conflicting devices on
// this platform.
void NotifyKeyboardClosed(int) {}
int HasInputDeviceConflict() { return 0; }

// Takes the label's size once, so the label's text has to be set before. With the same anchor and
// position as the label, the backdrop lies exactly behind it.
CCLayerColor* HintBackdrop(CCLabelTTF* label, float anchorY) {
  const CCSize size = label->getContentSize();
  CCLayerColor* back = CCLayerColor::create(ccc4(0, 0, 0, 255), size.width, size.height);
  back->ignoreAnchorPointForPosition(false);
  back->setAnchorPoint(CCPoint(0, anchorY));
  return back;
}

}  // namespace

GameUI_TextBox::GameUI_TextBox() = default;

GameUI_TextBox::~GameUI_TextBox() {
  if (m_pCursorBlink != nullptr) m_pCursorBlink->release();
  RemoveInputBar();
}

GameUI_TextBox* GameUI_TextBox::create(const char* placeholder, const char* fontName, float fontSize, bool password,
                                       const CCSize& size, int maxLength) {
  GameUI_TextBox* box = new GameUI_TextBox();
  if (!box->initBox(placeholder, fontName, fontSize)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  if (placeholder != nullptr) box->setPlaceHolder(placeholder);
  box->setContentSize(size);
  box->BuildCursor(static_cast<int>(fontSize));
  box->m_bPassword = password;
  // Kept apart from the content size, which a label changes with its text. Taps and the input bar
  // need the size that was asked for.
  box->m_BoxSize = size;
  box->m_nMaxLength = maxLength;
  return box;
}

bool GameUI_TextBox::initBox(const char*, const char* fontName, float fontSize) {
  m_FontName = fontName != nullptr ? fontName : "Helvetica";
  m_fFontSize = fontSize;
  return initWithString("", m_FontName.c_str(), fontSize);
}

// Paints a white texture 2 pixels wide, 4 bytes a pixel: a height of 24 takes 192 bytes. A height
// of zero or less becomes 1, so the texture is never empty. The blink runs on while the cursor is
// hidden, and ShowCursor only switches visibility.
void GameUI_TextBox::BuildCursor(int height) {
  const int high = height > 0 ? height : 1;
  std::vector<unsigned char> white(static_cast<size_t>(2 * high * 4), 255);
  CCTexture2D* texture = new CCTexture2D();
  texture->initWithData(white.data(), kCCTexture2DPixelFormat_RGBA8888, 2, static_cast<unsigned>(high),
                        CCSize(2, static_cast<float>(high)));
  m_pCursor = CCSprite::createWithTexture(texture);
  // The sprite holds its own reference, so the texture now lives as long as the sprite.
  texture->release();
  if (m_pCursor == nullptr) return;
  m_pCursor->setAnchorPoint(CCPoint(0, 0.5f));
  addChild(m_pCursor);
  m_pCursorBlink = CCRepeatForever::create(static_cast<CCActionInterval*>(
      CCSequence::create(CCFadeOut::create(0.25f), CCFadeIn::create(0.25f), nullptr)));
  m_pCursorBlink->retain();
  m_pCursor->runAction(m_pCursorBlink);
  m_pCursor->setVisible(false);
  CCTextFieldTTF::setString("");
}

std::string GameUI_TextBox::Displayed(const std::string& stored) const {
  return m_bPassword ? std::string(stored.size(), '*') : stored;
}

// The order matters: the base call stores the text and also puts it on the label, and the second
// call replaces that with the masked text or the placeholder. Reversed, a password would show in
// plain. Neither the byte limit nor the change delegate is involved here; those belong to keyboard
// input.
void GameUI_TextBox::setString(const char* display, const char* stored) {
  CCTextFieldTTF::setString(stored);  // the stored text and its character count
  const char* shown = stored == nullptr || stored[0] == '\0' ? getPlaceHolder() : (display ? display : "");
  CCLabelTTF::setString(shown);
  if (m_pMirrorLabel != nullptr) m_pMirrorLabel->setString(shown);
}

void GameUI_TextBox::setString(const char* text) {
  const std::string stored = text != nullptr ? text : "";
  setString(Displayed(stored).c_str(), stored.c_str());
}

void GameUI_TextBox::ShowStored(const std::string& stored) { setString(Displayed(stored).c_str(), stored.c_str()); }

bool GameUI_TextBox::IsCursorVisible() const { return m_pCursor != nullptr && m_pCursor->isVisible(); }

void GameUI_TextBox::ShowCursor(bool shown) {
  if (m_pCursor != nullptr) m_pCursor->setVisible(shown);
}

// The label's width follows its text, so the right edge of the content is where the next character
// goes. Without text the cursor stands at x 0, at a height chosen by the anchor: with anchor 1, no
// content height and a box 40 high, y is -20.
void GameUI_TextBox::PlaceCursor() {
  if (m_pCursor == nullptr) return;
  const CCSize content = getContentSize();
  if (getString()[0] != '\0') {
    m_pCursor->setPosition(CCPoint(content.width, content.height / 2));
    return;
  }
  const float anchorY = getAnchorPoint().y;
  float y = anchorY;
  if (anchorY == 0.5f) {
    y = content.height / 2;
  } else if (anchorY == 1.0f) {
    y = content.height != 0 ? content.height / 2 : -m_BoxSize.height / 2;
  }
  m_pCursor->setPosition(CCPoint(0, y));
}

void GameUI_TextBox::DetachAllIME(int value) {
  NotifyKeyboardClosed(value);
  // A detach may end a box's edit and its owner's reaction may change the
  // registry: walk a copy.
  const std::map<GameUI_TextBox*, GameUI_TextBox*> boxes = Registry();
  for (const auto& entry : boxes) {
    if (entry.second != nullptr) entry.second->detachWithIME();
  }
}

void GameUI_TextBox::ClearRegistry() { Registry().clear(); }

size_t GameUI_TextBox::RegistrySize() { return Registry().size(); }

void GameUI_TextBox::OnDetachIME(CCObject* object) {
  if (object != nullptr) {
    GameLog("test-----GameUI_TextBox::OnDetachIME : bKeyEnter = true ");
    return;
  }
  // The cursor's visibility stands for being edited, so other boxes ignore the event.
  if (!IsCursorVisible()) return;
  GameLog("test-----GameUI_TextBox::OnDetachIME : bKeyEnter = false ");
  detachWithIME();
}

void GameUI_TextBox::onEnter() {
  CCTextFieldTTF::onEnter();
  // The last argument leaves touches unswallowed, so other boxes and the controls below get them
  // as well.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
  setDelegate(this);
  Registry()[this] = this;
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(GameUI_TextBox::OnDetachIME), kDetachEvent, nullptr);
}

void GameUI_TextBox::onExit() {
  // Cleared first, so that a DetachAllIME set off by the detach below no longer finds this box.
  // The detach comes before the delegates are removed and the bar is dropped, as its callback
  // still hides the bar.
  Registry()[this] = nullptr;
  detachWithIME();
  CCTextFieldTTF::onExit();
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kDetachEvent);
  // The bar belongs to the scene the box is leaving.
  RemoveInputBar();
}

bool GameUI_TextBox::attachWithIME() {
  const bool attached = CCTextFieldTTF::attachWithIME();
  if (attached) ShowCursor(true);
  return attached;
}

bool GameUI_TextBox::detachWithIME() {
  const bool detached = CCTextFieldTTF::detachWithIME();
  // False when this box was not being edited, so repeated calls from OnReturn or onExit change
  // nothing.
  if (detached) {
    ShowCursor(false);
    NotifyKeyboardClosed(0);
  }
  return detached;
}

bool GameUI_TextBox::ccTouchBegan(CCTouch* touch, CCEvent*) {
  m_TouchBegin = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return true;
}

// Moves are cut to whole points: 20.9 still counts as a tap, 21 is a drag and leaves the focus
// alone. The tap is measured from the anchor point, so the area is shifted by it: a box of 200 by
// 40 with anchor (0, 0.5) covers x 0 to 200 and y -20 to 20.
void GameUI_TextBox::ccTouchEnded(CCTouch* touch, CCEvent*) {
  const CCPoint end = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  if (std::abs(static_cast<int>(end.x - m_TouchBegin.x)) > kTapSlop ||
      std::abs(static_cast<int>(end.y - m_TouchBegin.y)) > kTapSlop) {
    m_TouchBegin = CCPoint(-1, -1);
    return;
  }
  const CCPoint local = convertToNodeSpaceAR(end);
  const CCSize size = m_BoxSize.width != 0 || m_BoxSize.height != 0 ? m_BoxSize : getContentSize();
  const CCPoint anchor = getAnchorPoint();
  const CCRect area(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
  if (area.containsPoint(local)) {
    ShowCursor(true);
    attachWithIME();
  } else {
    ShowCursor(false);
    detachWithIME();
  }
}

bool GameUI_TextBox::onTextFieldAttachWithIME(CCTextFieldTTF*) {
  PlaceCursor();
  ShowInputBar();
  // To cocos2d, false means that the attach may go ahead; the detach callback below answers the
  // same way.
  return false;
}

bool GameUI_TextBox::onTextFieldDetachWithIME(CCTextFieldTTF*) {
  if (m_pInputBar != nullptr) m_pInputBar->setVisible(false);
  return false;
}

// Returns true on every path, which tells cocos2d not to insert the text itself; otherwise it
// would be added twice or get past the limit. With a limit of 30 and 29 bytes stored, one more
// byte fits but a two-byte character does not. A negative limit counts as 0.
bool GameUI_TextBox::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) {
  if (text == nullptr || len <= 0) return true;
  if (text[0] == '\n') {
    OnReturn();
    return true;
  }
  const std::string stored = getString();
  if (stored.size() + static_cast<size_t>(len) > static_cast<size_t>(m_nMaxLength < 0 ? 0 : m_nMaxLength)) {
    return true;  // dropped whole
  }
  ShowStored(stored + std::string(text, static_cast<size_t>(len)));
  PlaceCursor();
  if (m_pChangeDelegate != nullptr) m_pChangeDelegate->OnTextBoxChanged();
  return true;
}

// Cuts len bytes from the end, the size of the last character as cocos2d passes it; a larger len
// empties the text. True keeps the base class from deleting again.
bool GameUI_TextBox::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int len) {
  std::string stored = getString();
  const size_t cut = len > 0 ? static_cast<size_t>(len) : 0;
  stored.resize(cut < stored.size() ? stored.size() - cut : 0);
  ShowStored(stored);
  PlaceCursor();
  if (m_pChangeDelegate != nullptr) m_pChangeDelegate->OnTextBoxChanged();
  return true;
}

void GameUI_TextBox::keyboardDidHide(CCIMEKeyboardNotificationInfo&) { ShowCursor(false); }

// For finish, the own detach after DetachAllIME covers a box that ClearRegistry has dropped. The
// enter delegate is called last, with the keyboard closed, and not while a controller is
// connected. The next box is a plain pointer and has to outlive its use here.
void GameUI_TextBox::OnReturn() {
  if (m_nReturnKeyType == kReturnFinish) {
    DetachAllIME(kReturnFinish);
    ShowCursor(false);
    detachWithIME();
    if (m_pEnterDelegate != nullptr && IsGamepadConnected() == 0) m_pEnterDelegate->OnTextBoxEnterPressed();
    return;
  }
  if (m_nReturnKeyType == kReturnNext && m_pNextBox != nullptr) {
    ShowCursor(false);
    detachWithIME();
    m_pNextBox->attachWithIME();
  }
}

// Builds the bar on the first edit and afterwards only shows it again. The mirror is filled here
// because setString reaches it only once it exists.
void GameUI_TextBox::ShowInputBar() {
  CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
  if (scene == nullptr) return;
  if (m_pInputBar == nullptr) {
    m_pInputBar = CCLayerColor::create(ccc4(255, 255, 255, 255), m_BoxSize.width, m_BoxSize.height);
    m_pInputBar->retain();
    scene->addChild(m_pInputBar);
    m_pMirrorLabel = CCLabelTTF::create("", m_FontName.c_str(), m_fFontSize);
    m_pMirrorLabel->setColor(ccc3(0, 0, 0));
    m_pMirrorLabel->setAnchorPoint(CCPoint(0, 0));
    m_pInputBar->addChild(m_pMirrorLabel);
    const std::string stored = getString();
    m_pMirrorLabel->setString(Displayed(stored).c_str());
  }
  const bool gamepad = IsGamepadConnected() != 0;
  if (gamepad) BuildGamepadHints();
  const bool conflict = gamepad && HasInputDeviceConflict() == 1;
  if (m_pConflictHint != nullptr) {
    m_pConflictHint->setVisible(conflict);
    m_pConflictHintBack->setVisible(conflict);
  }
  if (getParent() != nullptr) {
    m_pInputBar->setAnchorPoint(CCPoint(getAnchorPoint().x, 1));
    const CCPoint onScreen = getParent()->convertToWorldSpace(getPosition());
    // A layer is placed by its lower left corner: with a window 640 high and a box 40 high, the
    // bar covers y 600 to 640.
    m_pInputBar->setPosition(CCPoint(onScreen.x, GetLandscapeWinSize().height - m_BoxSize.height));
  }
  m_pInputBar->setVisible(true);
}

// Each hint is made once per bar and tried again at the next edit if its label failed. The anchors
// stack them below the bar: with labels 20 high, anchor 1 covers y -20 to 0 and anchor 2 covers
// -40 to -20.
void GameUI_TextBox::BuildGamepadHints() {
  if (m_pGamepadHint == nullptr) {
    std::string hint;
    const std::string format = GetUITextByKey("GAMEU_GAMEPAD_LAB_CLOSE_INPUTMETHOD");
    CheckedFormat(&hint, format.c_str(), {"back"}, kHintBytes - 1);
    m_pGamepadHint = CreateUILabel(hint.c_str(), kHintFont, GetUIFontSize(kHintFont));
    if (m_pGamepadHint != nullptr) {
      m_pGamepadHint->setColor(ccc3(255, 255, 255));
      m_pGamepadHint->setAnchorPoint(CCPoint(0, 1));
      m_pInputBar->addChild(m_pGamepadHint, 1);
      m_pGamepadHintBack = HintBackdrop(m_pGamepadHint, 1);
      m_pInputBar->addChild(m_pGamepadHintBack);
    }
  }
  if (m_pConflictHint == nullptr) {
    m_pConflictHint = CreateUILabel(GetUITextByKey("GAME_UI_DEVICE_CONFLICT_TO_IME_TIPS").c_str(), kHintFont,
                                    GetUIFontSize(kHintFont));
    if (m_pConflictHint != nullptr) {
      m_pConflictHint->setColor(ccc3(255, 0, 0));
      m_pConflictHint->setAnchorPoint(CCPoint(0, 2));
      m_pInputBar->addChild(m_pConflictHint, 2);
      m_pConflictHintBack = HintBackdrop(m_pConflictHint, 2);
      m_pInputBar->addChild(m_pConflictHintBack);
    }
  }
}

void GameUI_TextBox::RemoveInputBar() {
  if (m_pInputBar == nullptr) return;
  m_pInputBar->setVisible(false);
  // A scene that is leaving walks its children: it frees the bar itself.
  CCNode* scene = m_pInputBar->getParent();
  if (scene != nullptr && scene->isRunning()) m_pInputBar->removeFromParentAndCleanup(true);
  // Gives back the retain from ShowInputBar. The labels and backdrops are the bar's children, so
  // their pointers are cleared with it, and the next edit builds them anew.
  m_pInputBar->release();
  m_pInputBar = nullptr;
  m_pMirrorLabel = nullptr;
  m_pGamepadHint = nullptr;
  m_pGamepadHintBack = nullptr;
  m_pConflictHint = nullptr;
  m_pConflictHintBack = nullptr;
}
