#include "ios/AppDelegate.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/CCEGLView.h"

using namespace cocos2d;

bool AppDelegate::applicationDidFinishLaunching() {
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  director->setAnimationInterval(1.0 / 60);
  // The shell's first screen takes this place once the screens exist.
  director->runWithScene(CCScene::create());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  CCDirector::sharedDirector()->stopAnimation();
  CCDirector::sharedDirector()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
  CCDirector::sharedDirector()->startAnimation();
  CCDirector::sharedDirector()->resume();
}
