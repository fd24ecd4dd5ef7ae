/*
 * Builds a window-sized layer that is positioned by its anchor point and can be removed by one of
 * its own actions.
 */
#include "screens/framework/base/CCLayerContainer.h"

#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

CCLayerContainer* CCLayerContainer::create() {
  CCLayerContainer* layer = new CCLayerContainer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CCLayerContainer::init() {
  if (!CCLayer::init()) return false;
  setContentSize(GetLandscapeWinSize());
  ignoreAnchorPointForPosition(false);
  return true;
}

void CCLayerContainer::RemoveSelf() {
  // Called from its own action: the removal must not free it mid-call.
  retain();
  stopAllActions();
  removeFromParentAndCleanup(true);
  // Balances the retain above, but the reference goes only when the pool is drained, after the
  // calling action has returned.
  autorelease();
}
