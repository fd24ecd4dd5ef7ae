/*
 * Hides the swap of two scenes behind a colour layer that grows opaque and then clears again. The
 * initialisers store the colour, onEnter builds the layer and runs one action sequence on it, and
 * the two callbacks in that sequence drive the base class: hideOutShowIn half way, finish at the
 * end. onExit removes the layer by its tag.
 */
#include "cocos2d/scene/CCTransitionFade.h"

#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"

namespace cocos2d {

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& colour) {
  CCTransitionFade* transition = new CCTransitionFade();
  if (transition->initWithDuration(duration, scene, colour)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene) {
  return create(duration, scene, ccColor3B{0, 0, 0});
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene, const ccColor3B& colour) {
  if (!CCTransitionScene::initWithDuration(duration, scene)) return false;
  // Alpha starts at 0, so the layer is invisible when it is added and the fade-in raises it from
  // there.
  m_tColor = ccColor4B{colour.r, colour.g, colour.b, 0};
  return true;
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene) {
  return initWithDuration(duration, scene, ccColor3B{0, 0, 0});
}

void CCTransitionFade::onEnter() {
  CCTransitionScene::onEnter();
  CCLayerColor* layer = CCLayerColor::create(m_tColor);
  // The in scene stays hidden until the half-way callback; with a duration of 0.5 s that is after
  // 0.25 s, when the layer is opaque.
  m_pInScene->setVisible(false);
  if (layer == nullptr) {
    // Nothing to fade with: swap at once rather than never.
    hideOutShowIn();
    finish();
    return;
  }
  addChild(layer, 2, kSceneFade);
  CCFiniteTimeAction* fade = CCSequence::create(
      CCFadeIn::create(m_fDuration / 2), CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
      CCFadeOut::create(m_fDuration / 2), CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
      nullptr);
  layer->runAction(fade);
}

void CCTransitionFade::onExit() {
  CCTransitionScene::onExit();
  removeChildByTag(kSceneFade, false);
}

}  // namespace cocos2d
