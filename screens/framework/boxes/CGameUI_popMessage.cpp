/*
 * Builds a timed toast from a frame, a label and an optional picture, and lets cocos2d actions
 * drive its life. ShowPopMessage creates the node, lays the parts out for the requested size,
 * starts a fade on each part and runs a sequence on the toast itself that calls ShowSelf, waits
 * and then calls End. End tells the delegate and takes the node out of its parent. The touch
 * handler is added in onEnter and removed in onExit, so it follows the toast's time in a running
 * scene.
 */
#include "screens/framework/boxes/CGameUI_popMessage.h"

#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CPopMsgBoxDelegate.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// The three parts add up to t: for t = 2 it fades in for 0.3 s, holds for 1.2 s and fades out for
// 0.5 s. Each node needs its own call, since one action instance cannot run on several nodes.
CCFiniteTimeAction* FadeInHoldOut(float t) {
  return CCSequence::create(CCFadeIn::create(0.15f * t), CCDelayTime::create(0.6f * t), CCFadeOut::create(0.25f * t),
                            nullptr);
}

// Fills a box of `box` with the node, one scale (the larger ratio).
void FillBox(CCNode* node, const CCSize& box) { ScaleNodeToFit(node, box, 1); }

}  // namespace

CPopMsgBoxDelegate::~CPopMsgBoxDelegate() { CDelegateSlot<CPopMsgBoxDelegate>::Forget(this); }

CGameUI_popMessage* CGameUI_popMessage::create() {
  CGameUI_popMessage* toast = new CGameUI_popMessage();
  if (!toast->init()) {
    delete toast;
    return nullptr;
  }
  toast->autorelease();
  return toast;
}

bool CGameUI_popMessage::init() {
  if (!CCLayer::init()) return false;
  const float s = GetUIScale();
  setContentSize(CCSize(200 * s, 50 * s));
  // A CCLayer is positioned without regard to its anchor point by default; turning that off lets
  // ShowPopMessage place the toast by its centre.
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pFrame = CreateUIPicture("frame", "GameUI_frame_mssagebox.png");
  if (m_pFrame != nullptr) {
    m_pFrame->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(m_pFrame);
  }
  m_pTextLabel = CCLabelTTF::create("", CCSize(0, 0), 1, 1, GetUIFontName(1), GetUIFontSize(1));
  m_pTextLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  addChild(m_pTextLabel, 2);
  return true;
}

CGameUI_popMessage* CGameUI_popMessage::ShowPopMessage(const char* text, CCNode* parent, int mode, float duration,
                                                       const CCSize& size, const char* picture,
                                                       CPopMsgBoxDelegate* delegate, int tag, uint32_t soundHash,
                                                       int placement, int arrangement) {
  CGameUI_popMessage* toast = create();
  if (toast == nullptr) return nullptr;
  toast->m_nPlacement = placement;
  toast->m_pDelegate = delegate;
  toast->m_nTag = tag;
  const float t = duration;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();

  toast->setContentSize(size);
  if (toast->m_pFrame != nullptr) {
    ScaleNodeToSize(toast->m_pFrame, size);
    toast->m_pFrame->setPosition(CCPoint(size.width / 2, size.height / 2));
  }
  const float y = placement == -1 ? win.height * 0.75f : placement == 1 ? win.height * 0.25f : win.height / 2;
  toast->setPosition(CCPoint(win.width / 2, y));

  CCLabelTTF* label = toast->m_pTextLabel;
  if (picture == nullptr) {
    label->setDimensions(size);
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
  } else if (CCSprite* sprite = CreateUIPicture("icon", picture)) {
    toast->m_pPicture = sprite;
    sprite->setAnchorPoint(CCPoint(0, 0));
    if (arrangement == 1) {
      // With a height of 160 and s = 1 the box is 180 x 80 and its bottom edge lies at 56. The
      // band below comes to the same 56, so the text area ends where the picture's box begins.
      const CCSize box(0.5f * size.height * 180.0f / 80.0f, 0.5f * size.height);
      FillBox(sprite, box);
      sprite->setPosition(CCPoint(size.width / 2 - box.width / 2, size.height / 2 - 24 * s));
      const float band = size.height - box.height - 24 * s;
      label->setDimensions(CCSize(size.width, band));
      label->setPosition(CCPoint(size.width / 2, band / 2));
    } else {
      // With a size of 400 x 160 and s = 1 the box is 128 wide and right is 152; the label then
      // starts at 160 and is 240 wide, reaching the toast's right edge.
      const CCSize box(0.8f * size.height, 0.8f * size.height * 80.0f / 180.0f);
      FillBox(sprite, box);
      sprite->setPosition(CCPoint(24 * s, 24 * s));
      const float right = 24 * s + box.width;
      label->setDimensions(CCSize(size.width - right - 8 * s, size.height));
      label->setAnchorPoint(CCPoint(0, 0.5f));
      label->setPosition(CCPoint(right + 8 * s, size.height / 2));
    }
    // Same z-order as the frame but added later, so the picture draws over the frame and under the
    // label at 2.
    toast->addChild(sprite);
  }
  label->setString(text != nullptr ? text : "");

  toast->setVisible(false);
  if (parent == nullptr) parent = CCDirector::sharedDirector()->getRunningScene();
  if (parent == nullptr) {
    // Nowhere to show it: no actions either, which would keep it alive.
    toast->m_bShown = true;
    return toast;
  }
  if (toast->m_pPicture != nullptr) toast->m_pPicture->runAction(FadeInHoldOut(t));
  if (toast->m_pFrame != nullptr) toast->m_pFrame->runAction(FadeInHoldOut(t));
  label->runAction(FadeInHoldOut(t));
  parent->addChild(toast, kZOrder);

  CCFiniteTimeAction* show = CCCallFunc::create(toast, callfunc_selector(CGameUI_popMessage::ShowSelf));
  CCFiniteTimeAction* end = CCCallFunc::create(toast, callfunc_selector(CGameUI_popMessage::End));
  if (mode == 1) {
    // The distance grows with t and the move lasts t, so the speed is constant: in a window 640
    // high it is 120 units a second, 240 in all for t = 2.
    toast->runAction(CCSequence::create(CCDelayTime::create(0.05f), show,
                                        CCMoveBy::create(t, CCPoint(0, 0.1875f * win.height * t)), end, nullptr));
  } else {
    // The toast's own fade sequence supplies the t seconds before End; the leading 0.05 s makes
    // End come after the parts have faded out.
    toast->runAction(CCSequence::create(CCDelayTime::create(0.05f), show, FadeInHoldOut(t), end, nullptr));
  }
  if (soundHash != 0) PlaySound(soundHash, 0, 0, kUseEffectsVolume, 0, 0);
  toast->m_bShown = true;
  return toast;
}

void CGameUI_popMessage::SetTextColor(const ccColor3B& colour) {
  if (m_pTextLabel != nullptr) m_pTextLabel->setColor(colour);
}

void CGameUI_popMessage::ShowSelf() { setVisible(true); }

void CGameUI_popMessage::End() {
  if (m_bEnded) return;
  m_bEnded = true;
  // The removal takes the parent's reference; the delegate and the running
  // action still need the toast.
  retain();
  stopAllActions();
  if (m_pPicture != nullptr) m_pPicture->stopAllActions();
  if (m_pFrame != nullptr) m_pFrame->stopAllActions();
  if (m_pTextLabel != nullptr) m_pTextLabel->stopAllActions();
  if (CPopMsgBoxDelegate* delegate = m_pDelegate) {
    // Emptied before the call, so the toast no longer points at a delegate that deletes itself in
    // the callback. The toast is still in its parent at that moment.
    m_pDelegate = nullptr;
    delegate->OnPopMsgBoxFinished(this, m_nTag);
  }
  removeFromParentAndCleanup(true);
  // Balances the retain above, but only when the pool drains, because the action that called End
  // is still on the stack.
  autorelease();
}

void CGameUI_popMessage::onEnter() {
  CCLayer::onEnter();
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
  OnToastEntered();
}

void CGameUI_popMessage::onExit() {
  OnToastExited();
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCLayer::onExit();
}

bool CGameUI_popMessage::ccTouchBegan(CCTouch*, CCEvent*) { return true; }
