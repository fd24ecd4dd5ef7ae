/*
 * Configures the shared frame-animation helper for the selection frame and centres the result,
 * passing a null straight through.
 */
#include "screens/lobby/SelectFrameSprite.h"

#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"

cocos2d::CCSprite* CreateSelectFrameSprite() {
  cocos2d::CCSprite* sprite = CreateFrameAnimationSprite(1, "Level_Select_%2.2d.png", 1, 7, 0.1f, "icon", 0);
  if (sprite != nullptr) sprite->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  return sprite;
}
