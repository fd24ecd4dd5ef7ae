#pragma once
// A screen's layer in a scene of its own, as the screens that open it push
// it. Main thread only.
#include "cocos2d/scene/CCScene.h"

// A new scene holding the layer once its init succeeds (then autoreleased);
// a failed init deletes the layer and the scene is returned empty.
template <class TLayer>
cocos2d::CCScene* SceneWithLayer(TLayer* layer) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  layer->autorelease();
  if (scene != nullptr) scene->addChild(layer);
  return scene;
}

// The same for a new TDialog made by its default constructor.
template <class TDialog>
cocos2d::CCScene* SceneWithNewDialog() {
  return SceneWithLayer(new TDialog());
}
