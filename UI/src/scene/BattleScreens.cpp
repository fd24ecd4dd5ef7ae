/*
 * Sets up and tears down the 2D framework state that a battle scene shares through singletons.
 * Prepare must run before the scene draws, and Release after its scenes are gone, since it purges
 * textures and shaders they would still use. Both ends reset the battle UI state, so values do not
 * carry over from one battle to the next.
 */
#include "UI/src/scene/BattleScreens.h"

#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/hud/HudScales.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/bridge/GameUIBridge.h"

void PrepareBattleScreens(cocos2d::CCEGLViewProtocol* view, const char* resourceRoot) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->setOpenGLView(view);
  director->setProjection(cocos2d::kCCDirectorProjection2D);
  cocos2d::ccGLInvalidateStateCache();
  cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(resourceRoot);
  ResetBattleUIState();
}

void ReleaseBattleScreens(bool releaseView) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->setPostProcessingEnabled(false);
  ClearFightWidgetFactories();
  // Pending autoreleased objects are let go before the view and the caches they may refer to.
  if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  if (releaseView) director->setOpenGLView(nullptr);
  cocos2d::CCTextureCache::purgeSharedTextureCache();
  cocos2d::CCShaderCache::purgeSharedShaderCache();
  cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
  // Follows the shader purge, because the state cache could otherwise still name a deleted program
  // as the current one.
  cocos2d::ccGLInvalidateStateCache();
  ResetBattleUIState();
  ResetHudScales();
}
