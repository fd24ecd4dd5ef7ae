#include "cocos2d/scene/ReloadScene.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"

namespace cocos2d {

ReloadScene* ReloadScene::create() {
  ReloadScene* layer = new ReloadScene();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool ReloadScene::init() {
  if (!CCLayer::init()) return false;
  if (CCLabelTTF* label = CCLabelTTF::create("RELOADING ...", "Arial", 32)) {
    // Positions are in points: at half the window in points the label stays
    // centred at any content scale.
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    label->setPosition(CCPoint(window.width / 2, window.height / 2));
    addChild(label, 1);
  }
  return true;
}

}  // namespace cocos2d
