/*
 * Builds a layer with one or two labels, runs timed actions on it and detaches it when they are
 * done. ShowRecord chooses between the plain and the picture variant, and the picture variant
 * itself starts with ShowText, so each new text passes through Run, which adds the layer to its
 * parent and starts the actions. The fade of the main label leads to End, which reports to the
 * delegate and removes the layer. An owner that kept a reference can then send it through Run
 * again with Replay.
 */
#include "screens/framework/boxes/CGameUI_PopText.h"

#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CPopTextDelegate.h"
#include "screens/framework/boxes/SPopTextInfo.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

CCFiniteTimeAction* FadeInHoldOut(float d) {
  return CCSequence::create(CCFadeIn::create(0.2f * d), CCDelayTime::create(0.5f * d), CCFadeOut::create(0.3f * d),
                            nullptr);
}

// The labels sit at the layer's origin, so the anchor decides which part of the text lies on the
// requested point: 0 its left edge, 1 its centre, 2 its right edge.
float AnchorX(int hAlign) { return hAlign == 2 ? 1.0f : hAlign == 1 ? 0.5f : 0.0f; }
// Runs the other way round from the horizontal one because y grows upwards: 0 puts the top of the
// text on the point, 1 its middle, other values its bottom.
float AnchorY(int vAlign) { return vAlign == 1 ? 0.5f : vAlign == 0 ? 1.0f : 0.0f; }

}  // namespace

CPopTextDelegate::~CPopTextDelegate() { CDelegateSlot<CPopTextDelegate>::Forget(this); }

CGameUI_PopText* CGameUI_PopText::create() {
  CGameUI_PopText* text = new CGameUI_PopText();
  if (!text->CCLayer::init()) {
    delete text;
    return nullptr;
  }
  text->autorelease();
  return text;
}

CGameUI_PopText* CGameUI_PopText::ShowText(const char* text, const CCPoint& position, CCNode* parent,
                                           CPopTextDelegate* delegate, int tag, const ccColor3B& colour, float duration,
                                           float fontSize, bool shadow, int hAlign, int vAlign, int rise) {
  if (text == nullptr) return nullptr;
  CGameUI_PopText* layer = create();
  if (layer == nullptr) return nullptr;
  const float s = GetUIScale();
  layer->m_pDelegate = delegate;
  layer->m_nTag = tag;
  layer->setContentSize(CCSize(400 * s, 30 * s));
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(CCPoint(0, 0));
  layer->setPosition(position);
  // The running scene may be null as well. Run then leaves the layer hidden and without a parent,
  // and the caller gets a pointer that only the autorelease pool keeps alive.
  if (parent == nullptr) parent = CCDirector::sharedDirector()->getRunningScene();

  const CCPoint anchor(AnchorX(hAlign), AnchorY(vAlign));
  auto makeLabel = [&](const ccColor3B& tint) {
    CCLabelTTF* label = CCLabelTTF::create(text, CCSize(0, 0), hAlign, vAlign, GetUIFontName(1), fontSize * s);
    label->setAnchorPoint(anchor);
    label->setColor(tint);
    return label;
  };
  layer->m_pTextLabel = makeLabel(colour);
  layer->m_pTextLabel->setPosition(CCPoint(0, 0));
  layer->addChild(layer->m_pTextLabel, 5);
  if (shadow) {
    layer->m_pShadowLabel = makeLabel(ccColor3B{0, 0, 0});
    // Two scaled units right and down, at a lower z-order than the text, so it shows from behind
    // it.
    layer->m_pShadowLabel->setPosition(CCPoint(2 * s, -2 * s));
    layer->addChild(layer->m_pShadowLabel, 3);
  }
  layer->m_fDuration = duration;
  layer->m_nRise = rise;
  // The rise is counted in font heights: 2 at font size 20 and scale 1 moves the text 40 points
  // up. A negative rise moves it down.
  layer->m_fRiseBy = rise * fontSize * s;
  layer->Run(parent);
  return layer;
}

void CGameUI_PopText::Run(CCNode* parent) {
  // Hidden until ShowSelf runs 0.05 seconds later. The labels start opaque and would otherwise be
  // visible before the fade has begun.
  setVisible(false);
  // Nowhere to show it: no actions either, which would keep it alive.
  if (parent == nullptr) return;
  parent->addChild(this, kZOrder);

  if (m_fDuration > 0.0f) {
    // Only the main label's sequence leads to End; the shadow just fades along. Without a duration
    // neither runs, and the text stays opaque until it is removed.
    m_pTextLabel->runAction(CCSequence::createWithTwoActions(
        FadeInHoldOut(m_fDuration), CCCallFunc::create(this, callfunc_selector(CGameUI_PopText::End))));
    if (m_pShadowLabel != nullptr) m_pShadowLabel->runAction(FadeInHoldOut(m_fDuration));
  }
  CCFiniteTimeAction* show = CCCallFunc::create(this, callfunc_selector(CGameUI_PopText::ShowSelf));
  if (m_nRise != 0) {
    // A text without an end still needs a time for its rise: it takes 3 seconds and then stays
    // where it arrived.
    const float time = m_fDuration > 0.0f ? m_fDuration : 3.0f;
    runAction(CCSequence::create(CCDelayTime::create(0.05f), show, CCMoveBy::create(time, CCPoint(3, m_fRiseBy)),
                                 nullptr));
  } else {
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.05f), show));
  }
}

bool CGameUI_PopText::Replay(const CCPoint& position, CCNode* parent, CPopTextDelegate* delegate, int tag) {
  // A null parent is refused here, whereas ShowText falls back to the running scene.
  if (!m_bEnded || getParent() != nullptr || parent == nullptr || m_fDuration <= 0.0f) return false;
  // Must be cleared before Run, or End would return at once and the text would never be removed.
  m_bEnded = false;
  m_pDelegate = delegate;
  m_nTag = tag;
  setPosition(position);
  // Opaque as a new text's labels, not as the last fade left them.
  m_pTextLabel->setOpacity(255);
  if (m_pShadowLabel != nullptr) m_pShadowLabel->setOpacity(255);
  Run(parent);
  return true;
}

CGameUI_PopText* CGameUI_PopText::ShowTextWithPicture(const char* picture, const CCSize& pictureSize, int side,
                                                      float offset, const char* text, const CCPoint& position,
                                                      CCNode* parent, CPopTextDelegate* delegate, int tag,
                                                      const ccColor3B& colour, float duration, float fontSize,
                                                      bool shadow, int hAlign, int vAlign, int rise) {
  CGameUI_PopText* layer =
      ShowText(text, position, parent, delegate, tag, colour, duration, fontSize, shadow, hAlign, vAlign, rise);
  // The text is already on screen at this point, so a missing picture costs only the picture.
  if (layer == nullptr || picture == nullptr || picture[0] == '\0') return layer;
  CCSprite* sprite = CreateUIPicture("icon", picture);
  if (sprite == nullptr) return layer;
  const float s = GetUIScale();
  const CCSize scaled(pictureSize.width * s, pictureSize.height * s);
  ScaleNodeToSize(sprite, scaled);
  sprite->setAnchorPoint(CCPoint(0.5f, AnchorY(vAlign)));
  const float ax = AnchorX(hAlign);
  const float textWidth = layer->m_pTextLabel->boundingBox().size.width;
  // Keeps 4 scaled units between picture and text, whatever the alignment. At scale 1, with a
  // picture 20 wide, a centred text 100 wide and no offset, side 1 gives -10 - 50 - 4 = -64, so
  // the picture ends at -54 and the text begins at -50. Other sides give +64.
  const float x = side == 1 ? -(scaled.width / 2) - ax * textWidth - 4 * s + offset * s
                            : scaled.width / 2 + 4 * s + (1 - ax) * textWidth + offset * s;
  sprite->setPosition(CCPoint(x, 0));
  // As a child of the layer it rises with the text, but it runs no fade and stays opaque until the
  // layer goes.
  layer->addChild(sprite, 3);
  layer->m_pPicture = sprite;
  return layer;
}

CGameUI_PopText* CGameUI_PopText::ShowRecord(const SPopTextInfo& r) {
  if (!r.strPicture.empty()) {
    return ShowTextWithPicture(r.strPicture.c_str(), r.picSize, r.picSide, r.picOffset, r.strText.c_str(), r.position,
                               r.parent, r.delegate, r.tag, r.colour, r.duration, r.fontSize, r.shadow, r.hAlign,
                               r.vAlign, r.rise);
  }
  return ShowText(r.strText.c_str(), r.position, r.parent, r.delegate, r.tag, r.colour, r.duration, r.fontSize,
                  r.shadow, r.hAlign, r.vAlign, r.rise);
}

void CGameUI_PopText::ShowSelf() { setVisible(true); }

// The delegate is called while the layer still has its parent, so a Replay from inside that call
// is refused; the owner has to wait until the layer is detached.
void CGameUI_PopText::End() {
  if (m_bEnded) return;
  m_bEnded = true;
  // The delegate or the removal below may give up the last other reference while this method is
  // still running. The autorelease at the end balances this one and puts the release off until
  // later.
  retain();
  if (CPopTextDelegate* delegate = m_pDelegate) {
    // Cleared before the call, so the slot no longer points to the delegate whatever the delegate
    // does.
    m_pDelegate = nullptr;
    delegate->OnPopTextFinished(this, m_nTag);
  }
  stopAllActions();
  if (m_pTextLabel != nullptr) m_pTextLabel->stopAllActions();
  if (m_pShadowLabel != nullptr) m_pShadowLabel->stopAllActions();
  if (m_pPicture != nullptr) m_pPicture->stopAllActions();
  removeFromParentAndCleanup(true);
  autorelease();
}
