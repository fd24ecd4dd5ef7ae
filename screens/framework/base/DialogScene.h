#pragma once
// A dialog in a scene of its own, as the screens that open it push it.
// Main thread only.
#include "cocos2d/scene/CCScene.h"

// A new scene with a new TDialog (allocated, then its init); the dialog is
// deleted and the scene left empty when the init fails, else autoreleased.
template <class TDialog>
cocos2d::CCScene* SceneWithNewDialog() {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  auto* dialog = new TDialog();
  if (!dialog->init()) {
    delete dialog;
    return scene;
  }
  dialog->autorelease();
  if (scene != nullptr) scene->addChild(dialog);
  return scene;
}
