/*
 * Fills a framed menu screen with a centred label and a back button, and wraps it in a scene ready
 * to push. The button's handler and OnBack end in the same popScene, so the scene has to be pushed
 * over another one to have somewhere to return to.
 */
#include "ios/demo/CMenuFrameDemo.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

cocos2d::CCScene* CMenuFrameDemo::scene() {
  auto* screen = new CMenuFrameDemo();
  // Until autorelease runs, this function holds the only reference, so a failed init has to delete
  // the screen by hand.
  if (!screen->init()) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene != nullptr) scene->addChild(screen);
  return scene;
}

bool CMenuFrameDemo::init() {
  if (!BuildScene(kFullFrame, true, false)) return false;
  // A frame layer that is absent just loses its contents; init still succeeds.
  if (cocos2d::CCLayer* content = GetContentLayer()) {
    const CCSize size = content->getContentSize();
    if (cocos2d::CCLabelTTF* line = CreateUILabel("Menu frame", 0, GetUIFontSize(3))) {
      line->setPosition(CCPoint(size.width / 2, size.height / 2));
      content->addChild(line, 1);
    }
  }
  if (cocos2d::CCLayer* panel = GetRightPanel()) {
    const CCSize size = panel->getContentSize();
    if (GameUI_customBtn* back = GameUI_customBtn::create(
            "Back", "GameUI_components_button_0.png", "GameUI_components_button_1.png", this,
            cccontrol_selector(CMenuFrameDemo::OnBackButton), CCSize(size.width * 0.7f, 48 * GetUIScale()))) {
      back->setPosition(CCPoint(size.width / 2, size.height / 2));
      panel->addChild(back, 1);
    }
  }
  return true;
}

void CMenuFrameDemo::OnBack() { cocos2d::CCDirector::sharedDirector()->popScene(); }

void CMenuFrameDemo::OnBackButton(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { OnBack(); }
