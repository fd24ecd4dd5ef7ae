#pragma once
// The one way each mail box's scene (and the help book's) is made: the
// layer allocated, built and autoreleased (a failed build deletes it and the
// scene is returned without it) and added to a new scene.
#include "cocos2d/scene/CCScene.h"

template <class TBox>
cocos2d::CCScene* MakeMailBoxScene(TBox* layer) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  layer->autorelease();
  if (scene != nullptr) scene->addChild(layer);
  return scene;
}
