#include "ios/AppDelegate.h"

#include "ios/CEngineMasterVolume.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/AnalyticsBridge.h"
#include "ios/CCEGLView.h"
#include "ios/GameEntryGlue.h"
#include "ios/IGameServices.h"
#include "ios/IOSBridge.h"

using namespace cocos2d;

bool AppDelegate::applicationDidFinishLaunching() {
  StartAnalytics();
  LogAnalyticsEventToBoth("state_appstart", nullptr);
  SnsInitialize();
  StartDeviceMotion();
  CancelLocalNotifications();

  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  director->setAnimationInterval(1.0);
  director->setAnimationInterval(1.0 / 60);

  // The engine's master volume is muted while the application is away,
  // unless another control was installed before launching.
  static CEngineMasterVolume s_masterVolume;
  if (GetMasterVolumeControl() == nullptr) SetMasterVolumeControl(&s_masterVolume);
  InitGameForDevice();

  // The game's first scene (the logo) once the game is installed; until then
  // an empty scene keeps the frame running.
  CCScene* first = nullptr;
  if (IGameServices* services = GetInstalledGameServices()) first = services->CreateFirstScene();
  if (first == nullptr) first = CCScene::create();
  director->runWithScene(first);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  CCDirector::sharedDirector()->pause();
  CCDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  CCDirector::sharedDirector()->resume();
  CCDirector::sharedDirector()->startAnimation();
}
