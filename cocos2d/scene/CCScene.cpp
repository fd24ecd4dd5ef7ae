#include "cocos2d/scene/CCScene.h"

namespace cocos2d {

CCScene* CCScene::create() {
  CCScene* scene = new CCScene();
  if (scene->init()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

bool CCScene::init() { return CCNode::init(); }

}  // namespace cocos2d
