/*
 * Builds a window-sized scene: the constructor sets the anchor rules, and init fails without a
 * director.
 */
#include "cocos2d/scene/CCScene.h"

#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

CCScene::CCScene() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create() {
  CCScene* scene = new CCScene();
  if (scene->init()) {
    scene->autorelease();
    return scene;
  }
  // Not yet autoreleased, so no pool will release it again.
  delete scene;
  return nullptr;
}

bool CCScene::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (director == nullptr) return false;
  setContentSize(director->getWinSize());
  return true;
}

}  // namespace cocos2d
