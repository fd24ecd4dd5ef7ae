/*
 * Gives the shell panels their background, content layer, standard buttons and the way back from
 * one to another. ShowPanel puts a panel on its parent and conceals the one it came from, which it
 * keeps retained as the return target; ReturnBack reveals that target again or gives the cover its
 * controls back. A concealed panel stays in the scene but loses its content, so derived classes
 * must be able to repeat BuildPanel and ClearPanel in turn. The panel built last writes its mark
 * into g_nCurShellPanel, and the panels compare it with their own before taking a key.
 */
#include "screens/shell/GameUI_Shell_normalUI.h"

#include <string>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;
using namespace cocos2d::extension;

// The starting value differs from the guest panel's 4 and the login panel's 7, so neither takes a
// key as its own before its BuildPanel has run.
int32_t g_nCurShellPanel = 10;

// This gives back the reference taken in ShowPanel. The target is only released here, not removed
// from its parent.
GameUI_Shell_normalUI::~GameUI_Shell_normalUI() {
  if (m_pReturnTarget != nullptr) m_pReturnTarget->release();
}

bool GameUI_Shell_normalUI::init() {
  if (!CGameUI_SceneBase::init()) return false;
  const CCSize win = GetLandscapeWinSize();
  const float s = GetUIScale();
  setContentSize(win);
  setAnchorPoint(CCPoint(0, 0));
  setPosition(CCPoint(0, 0));
  setTouchEnabled(true);

  m_pBgSprite = CreateUIPicture("bg", "GameUI_bg_write_mail_box.png");
  if (m_pBgSprite != nullptr) {
    ScaleNodeToSize(m_pBgSprite, CCSize(win.width, 480 * s));
    m_pBgSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pBgSprite->setPosition(CCPoint(win.width / 2, win.height / 2));
    addChild(m_pBgSprite);
  }

  m_pContentLayer = CCLayer::create();
  // A CCLayer ignores its anchor point by default. Without this call, its lower left corner would
  // be put in the middle of the window instead of its centre.
  m_pContentLayer->ignoreAnchorPointForPosition(false);
  m_pContentLayer->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The 20 is not scaled: the layer is 800 by 460 at scale 1 and 1600 by 940 at scale 2. The
  // panels lay out their rows from this size.
  m_pContentLayer->setContentSize(CCSize(800 * s, 480 * s - 20));
  m_pContentLayer->setPosition(CCPoint(win.width / 2, win.height / 2));
  addChild(m_pContentLayer, 1);
  return true;
}

void GameUI_Shell_normalUI::onEnter() {
  // The layer's own entrance registers the panel with the touch dispatcher
  // (registerWithTouchDispatcher), and its exit takes it out.
  CGameUI_SceneBase::onEnter();
}

void GameUI_Shell_normalUI::onExit() { CGameUI_SceneBase::onExit(); }

void GameUI_Shell_normalUI::registerWithTouchDispatcher() {
  // The last argument makes a claimed touch stop here, but ccTouchBegan claims none, so touches go
  // on to the other delegates.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameUI_Shell_normalUI::ccTouchBegan(CCTouch*, CCEvent*) { return false; }

bool GameUI_Shell_normalUI::OnKeyDown(CUIKeyEvent* event) { return CGameUI_SceneBase::OnKeyDown(event); }

// On the first showing the panel is added to the parent; later calls reveal it where it already is
// and do not use the parent given. The return target is retained once, and that reference lasts
// until another target, or none, is passed or the panel is destroyed.
void GameUI_Shell_normalUI::ShowPanel(CCLayer* parent, GameUI_Shell_normalUI* returnTarget, bool backToCover) {
  if (parent == nullptr) return;
  m_bBackToCover = backToCover;
  // The target held already is dropped for another one only: shown again
  // with the same one, dropping it first would free the very panel kept.
  const bool sameTarget = returnTarget != nullptr && returnTarget == m_pReturnTarget;
  if (m_pReturnTarget != nullptr && !sameTarget) {
    // The target leaves its parent while the reference held here still keeps it alive; only then
    // is that reference given up.
    m_pReturnTarget->removeFromParentAndCleanup(true);
    m_pReturnTarget->release();
    m_pReturnTarget = nullptr;
  }
  if (m_bInParent) {
    RevealPanel();
  } else {
    // Both members are set before addChild, because a running parent calls onEnter and
    // onEnterTransitionDidFinish from inside it, and a panel may need m_pParentScene there, as the
    // refused guest panel does.
    m_bInParent = true;
    m_pParentScene = parent;
    parent->addChild(this, kPanelZOrder);
  }
  if (returnTarget != nullptr) {
    // A target that stays the same already has its reference; a second retain would have no
    // release to match it.
    if (!sameTarget) {
      m_pReturnTarget = returnTarget;
      m_pReturnTarget->retain();
    }
    returnTarget->ConcealPanel();
  }
}

// The content is built anew before it is made visible. In the guest and login panels this also
// sets the mark again, which brings the controller keys back to them.
void GameUI_Shell_normalUI::RevealPanel() {
  BuildPanel();
  if (m_pBgSprite != nullptr) m_pBgSprite->setVisible(true);
  m_pContentLayer->setVisible(true);
  m_pContentLayer->setTouchEnabled(true);
  EnableKeyEvents();
}

// The node itself stays in its parent, so a later RevealPanel is enough to bring it back. What the
// player typed goes with the content.
void GameUI_Shell_normalUI::ConcealPanel() {
  ClearPanel();
  if (m_pBgSprite != nullptr) m_pBgSprite->setVisible(false);
  m_pContentLayer->setVisible(false);
  m_pContentLayer->setTouchEnabled(false);
  DisableKeyEvents();
}

// The way back to another panel keeps both in the scene and keeps the target retained, so this
// panel can be shown again with it. With neither a target nor the cover to go back to, the call
// does nothing.
void GameUI_Shell_normalUI::ReturnBack() {
  if (m_pReturnTarget != nullptr) {
    m_pReturnTarget->RevealPanel();
    ConcealPanel();
    return;
  }
  if (!m_bBackToCover) return;
  if (auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(m_pParentScene)) cover->ShowCoverControls();
  LeaveParent();
}

bool GameUI_Shell_normalUI::SetCoverStateAndClose(int coverState) {
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(m_pParentScene);
  if (cover != nullptr) {
    cover->SetCoverState(coverState);
  } else {
    // Opened over the menus: the account may have changed under the bar.
    RefreshPlayerBar();
  }
  // Leaving comes last, after the parent has been used. The panel outlives the removal until the
  // end of the frame, so the return below is still sound.
  LeaveParent();
  return cover != nullptr;
}

// Removal may drop the last reference while one of the panel's own methods is running. The retain
// paired with autorelease moves the destruction to the next emptying of the pool. A panel without
// a parent is left alone, so a second call does no harm.
void GameUI_Shell_normalUI::LeaveParent() {
  if (getParent() == nullptr) return;
  retain();
  autorelease();
  removeFromParentAndCleanup(true);
}

void GameUI_Shell_normalUI::ClearContent() {
  // A button whose own handler conceals the panel is still inside that
  // handler: every element lives on to the end of the frame.
  CCObject* child = nullptr;
  // The macro accepts a null array, which is what a layer that never had a child returns.
  CCARRAY_FOREACH(m_pContentLayer->getChildren(), child) {
    child->retain();
    child->autorelease();
  }
  m_pContentLayer->removeAllChildrenWithCleanup(true);
  // Only the base class's two buttons are reset here; a derived panel resets its own pointers in
  // its ClearPanel.
  m_pReturnBtn = nullptr;
  m_pConfirmBtn = nullptr;
}

// A null text key falls back to the general return caption. The button sits in the layer's lower
// left corner, and without a button nothing is placed.
void GameUI_Shell_normalUI::AddReturnButton(const char* textKey) {
  const std::string caption = GetUITextByKey(textKey != nullptr && *textKey ? textKey : "GAME_UI_GLOBAL_LAB_RETURN");
  m_pReturnBtn = AddStandardButton(caption.c_str(), "GameUI_components_normalBtn_0.png",
                                   "GameUI_components_normalBtn_1.png",
                                   cccontrol_selector(GameUI_Shell_normalUI::OnReturnButtonEvent), 9011);
  if (m_pReturnBtn == nullptr) return;
  m_pReturnBtn->setAnchorPoint(CCPoint(0, 0));
  m_pReturnBtn->setPosition(CCPoint(0, 0));
}

void GameUI_Shell_normalUI::AddConfirmButton(const char* textKey) {
  const std::string caption =
      GetUITextByKey(textKey != nullptr && *textKey ? textKey : "GAMEUI_SHELL_REGISTER_BTN_REGISTER");
  m_pConfirmBtn = AddStandardButton(caption.c_str(), "GameUI_components_primaryBtn_0.png",
                                    "GameUI_components_primaryBtn_1.png",
                                    cccontrol_selector(GameUI_Shell_normalUI::OnConfirmButtonEvent), 9010);
  if (m_pConfirmBtn == nullptr) return;
  m_pConfirmBtn->setAnchorPoint(CCPoint(1, 0));
  // With its anchor at the lower right, the button ends flush with the layer's edge, at 800 for
  // scale 1, whatever its own width.
  m_pConfirmBtn->setPosition(CCPoint(m_pContentLayer->boundingBox().size.width, 0));
}

GameUI_customBtn* GameUI_Shell_normalUI::AddStandardButton(const char* caption, const char* normal,
                                                           const char* pressed, SEL_CCControlHandler action,
                                                           int keyCode) {
  const float s = GetUIScale();
  const CCSize size(160 * s, 60 * s);
  GameUI_customBtn* button =
      GameUI_customBtn::create(caption, normal, pressed, this, action, size, GetUIFontName(5), GetUIFontSize(5));
  if (button == nullptr) return nullptr;
  m_pContentLayer->addChild(button);
  button->SetTouchPriority(kTouchPriority);
  if (IUIKit* kit = GetUIKit()) {
    // The icon is a child of the button, so it moves and disappears with it. Its y of 30 * s is
    // half the button's 60 * s, and with the anchor at half height it is centred: at scale 1 it
    // reaches from 14 to 46.
    kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f), CCSize(32 * s, 32 * s), 0,
                              nullptr);
  }
  return button;
}

// The button is bound to this base method, which calls the virtual one, so a derived panel changes
// the action by overriding OnReturnButton without binding anything itself. The confirm button
// below works the same way.
void GameUI_Shell_normalUI::OnReturnButtonEvent(CCObject*, unsigned int) { OnReturnButton(); }

void GameUI_Shell_normalUI::OnConfirmButtonEvent(CCObject*, unsigned int) { OnConfirmButton(); }
