#include "screens/framework/boxes/GameUI_waitting.h"

#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCRotateBy.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {
GameUI_waitting* g_pSharedWaiting = nullptr;
}  // namespace

GameUI_waitting::~GameUI_waitting() {
  // A newer overlay may already be the shared one (hidden and shown again
  // in one frame): only our own entry is cleared.
  if (g_pSharedWaiting == this) g_pSharedWaiting = nullptr;
}

GameUI_waitting* GameUI_waitting::GetSharedInstance() {
  if (g_pSharedWaiting == nullptr) g_pSharedWaiting = create();
  return g_pSharedWaiting;
}

GameUI_waitting* GameUI_waitting::PeekSharedInstance() { return g_pSharedWaiting; }

GameUI_waitting* GameUI_waitting::create() {
  GameUI_waitting* overlay = new GameUI_waitting();
  if (!overlay->init()) {
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  return overlay;
}

bool GameUI_waitting::init() {
  if (!CCLayer::init()) return false;
  const CCSize win = GetLandscapeWinSize();
  setContentSize(win);
  setAnchorPoint(CCPoint(0, 0));
  setPosition(CCPoint(0, 0));
  setTouchEnabled(true);
  const CCPoint middle(win.width / 2, win.height / 2);
  if (CCSprite* background = CreateUIPicture("bg", "GameUI_bg_gamepad_intro.png")) {
    ScaleNodeToFit(background, win, 1);
    background->setAnchorPoint(CCPoint(0.5f, 0.5f));
    background->setPosition(middle);
    addChild(background, 0);
  }
  const float s = GetUIScale();
  m_pSpinner = CreateUIPicture("components", "GameUI_components_loading.png");
  float below = middle.y;
  if (m_pSpinner != nullptr) {
    ScaleNodeToFit(m_pSpinner, CCSize(kSpinnerSide * s, kSpinnerSide * s), 1);
    m_pSpinner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pSpinner->setPosition(middle);
    addChild(m_pSpinner, 3);
    below = middle.y - m_pSpinner->boundingBox().size.height;
  }
  // The language's third font and size (the kit counts from 0).
  m_pTextLabel = CreateUILabel("", 2, GetUIFontSize(2));
  if (m_pTextLabel == nullptr) return false;
  m_pTextLabel->setAnchorPoint(CCPoint(0.5f, 1));
  m_pTextLabel->setPosition(CCPoint(middle.x, below - 10));
  addChild(m_pTextLabel, 2);
  return true;
}

void GameUI_waitting::Show(const char* text) {
  m_pTextLabel->setString(text != nullptr ? text : "");
  if (getParent() != nullptr) return;
  CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
  // A screen entering at the end of a fade asks while the fade still runs:
  // the overlay joins the scene that stays, not the fade that goes.
  if (auto* fade = dynamic_cast<CCTransitionScene*>(scene)) scene = fade->getInScene();
  if (scene != nullptr) scene->addChild(this, kZOrder);
}

void GameUI_waitting::Hide() {
  // Cleared first: the parent's release may end this overlay.
  if (g_pSharedWaiting == this) g_pSharedWaiting = nullptr;
  removeFromParentAndCleanup(false);
}

void GameUI_waitting::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  if (m_pSpinner != nullptr) {
    m_pSpinner->stopAllActions();
    m_pSpinner->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360.0f)));
  }
}

void GameUI_waitting::registerWithTouchDispatcher() {
  // Asked before every box and toast, and nothing below hears the touch.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void GameUI_waitting::onExit() {
  if (m_pSpinner != nullptr) m_pSpinner->stopAllActions();
  CCLayer::onExit();  // leaves the touch dispatcher
}

bool GameUI_waitting::ccTouchBegan(CCTouch*, CCEvent*) { return true; }

void ShowHttpWaiting(int on) {
  if ((on != 0) == IsHttpWaitingShown()) return;
  if (on == 0) {
    if (GameUI_waitting* overlay = GameUI_waitting::PeekSharedInstance()) overlay->Hide();
    return;
  }
  if (GameUI_waitting* overlay = GameUI_waitting::GetSharedInstance()) {
    overlay->Show(GetUITextByKey("GameHttp_message_waitting").c_str());
  }
}

bool IsHttpWaitingShown() {
  GameUI_waitting* overlay = GameUI_waitting::PeekSharedInstance();
  return overlay != nullptr && overlay->getParent() != nullptr;
}
