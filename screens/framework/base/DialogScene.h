#pragma once
// A new scene holding a new dialog of the type, built by its init; the
// scene stays empty (the dialog deleted) when init fails. The caller pushes
// it. Main thread only.
#include "cocos2d/scene/CCScene.h"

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
