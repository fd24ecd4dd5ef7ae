/*
 * Shows short floating texts as layers that take themselves away. ShowRecord unpacks a record into
 * one of two forms, and the form with a picture calls the plain one first, then puts a sprite
 * beside its label. ShowText starts two separate action chains: one on the layer, which reveals
 * and may move it, and one on the label, which fades it and finally calls End. End tells the
 * delegate and removes the layer from its parent.
 */
#include "screens/framework/CGameUI_PopText.h"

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
#include "screens/framework/CPopTextDelegate.h"
#include "screens/framework/SPopTextInfo.h"
#include "screens/framework/UIUtilities.h"

using namespace cocos2d;

namespace {

// The three parts add up to the whole of d, so an action placed after them starts at d: for d = 2
// the fade in takes 0.4 s, the hold 1 s and the fade out 0.6 s.
CCFiniteTimeAction* FadeInHoldOut(float d) {
  return CCSequence::create(CCFadeIn::create(0.2f * d), CCDelayTime::create(0.5f * d), CCFadeOut::create(0.3f * d),
                            nullptr);
}

// 0 puts the left edge of the text on its position, 1 the centre and 2 the right edge.
float AnchorX(int hAlign) { return hAlign == 2 ? 1.0f : hAlign == 1 ? 0.5f : 0.0f; }
// Anchors count upwards, so 0, the top, gives 1.0 and 2, the bottom, gives 0.0.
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
  // The label sits at the layer's origin and the layer's anchor is (0, 0), so `position` is where
  // the label's anchor point lands, whatever this size is.
  layer->setContentSize(CCSize(400 * s, 30 * s));
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(CCPoint(0, 0));
  layer->setPosition(position);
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
    layer->m_pShadowLabel->setPosition(CCPoint(2 * s, -2 * s));
    layer->addChild(layer->m_pShadowLabel, 3);
  }
  layer->setVisible(false);
  // Nowhere to show it: no actions either, which would keep it alive.
  if (parent == nullptr) return layer;
  parent->addChild(layer, kZOrder);

  // Without a duration nothing schedules End: the text stays until someone calls End or removes
  // the layer.
  if (duration > 0.0f) {
    layer->m_pTextLabel->runAction(CCSequence::createWithTwoActions(
        FadeInHoldOut(duration), CCCallFunc::create(layer, callfunc_selector(CGameUI_PopText::End))));
    if (layer->m_pShadowLabel != nullptr) layer->m_pShadowLabel->runAction(FadeInHoldOut(duration));
  }
  CCFiniteTimeAction* show = CCCallFunc::create(layer, callfunc_selector(CGameUI_PopText::ShowSelf));
  // The rise is counted in font heights: 2 at font size 20 and scale 1 moves the layer 40 up and 3
  // to the right, over the duration or over 3 s when there is none.
  if (rise != 0) {
    const float time = duration > 0.0f ? duration : 3.0f;
    layer->runAction(CCSequence::create(CCDelayTime::create(0.05f), show,
                                        CCMoveBy::create(time, CCPoint(3, rise * fontSize * s)), nullptr));
  } else {
    layer->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.05f), show));
  }
  return layer;
}

CGameUI_PopText* CGameUI_PopText::ShowTextWithPicture(const char* picture, const CCSize& pictureSize, int side,
                                                      float offset, const char* text, const CCPoint& position,
                                                      CCNode* parent, CPopTextDelegate* delegate, int tag,
                                                      const ccColor3B& colour, float duration, float fontSize,
                                                      bool shadow, int hAlign, int vAlign, int rise) {
  CGameUI_PopText* layer =
      ShowText(text, position, parent, delegate, tag, colour, duration, fontSize, shadow, hAlign, vAlign, rise);
  if (layer == nullptr || picture == nullptr || picture[0] == '\0') return layer;
  CCSprite* sprite = CreateUIPicture("icon", picture);
  if (sprite == nullptr) return layer;
  const float s = GetUIScale();
  const CCSize scaled(pictureSize.width * s, pictureSize.height * s);
  ScaleNodeToSize(sprite, scaled);
  sprite->setAnchorPoint(CCPoint(0.5f, AnchorY(vAlign)));
  const float ax = AnchorX(hAlign);
  const float textWidth = layer->m_pTextLabel->boundingBox().size.width;
  // Leaves a gap of 4 between picture and text. With centred text 100 wide, a picture 20 wide,
  // scale 1 and no offset, side 1 gives -10 - 50 - 4 = -64, so the picture ends at -54 and the
  // text begins at -50; any other side mirrors this to 64.
  const float x = side == 1 ? -(scaled.width / 2) - ax * textWidth - 4 * s + offset * s
                            : scaled.width / 2 + 4 * s + (1 - ax) * textWidth + offset * s;
  sprite->setPosition(CCPoint(x, 0));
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

void CGameUI_PopText::End() {
  // The delegate may call End again from its callback; the flag turns that second call into
  // nothing.
  if (m_bEnded) return;
  m_bEnded = true;
  // Removal can drop the last reference while this method still runs. This one keeps the layer
  // alive, and the autorelease at the end gives it back later.
  retain();
  if (CPopTextDelegate* delegate = m_pDelegate) {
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
