#include "cocos2d/platform/CCApplication.h"

#include "cocos2d/platform/CCDirectorCaller.h"

namespace cocos2d {

namespace {
CCApplication* s_sharedApplication = nullptr;
}

CCApplication::CCApplication() { s_sharedApplication = this; }

CCApplication::~CCApplication() {
  if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return s_sharedApplication; }

int CCApplication::run() {
  if (applicationDidFinishLaunching()) CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
  return 0;
}

void CCApplication::setAnimationInterval(double interval) {
  CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

}  // namespace cocos2d
