/*
 * Stands between two scenes and holds a reference to both until it is destroyed. initWithDuration
 * captures the scenes and turns touches off, and a subclass then runs its effect and must call
 * finish, which this base class never does itself. finish schedules setNewScene, which hands the
 * in scene to the director and turns touches on again.
 */
#include "cocos2d/scene/CCTransitionScene.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCCamera.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

namespace {

void Reset(CCScene* scene, bool visible) {
  scene->setVisible(visible);
  scene->setPosition(CCPoint(0, 0));
  scene->setScale(1.0f);
  scene->setRotation(0.0f);
  // An effect may have moved the camera as well as the node, so both go back to neutral before the
  // scene runs alone.
  scene->getCamera()->restore();
}

void SetTouchDispatch(bool on) {
  if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
    dispatcher->setDispatchEvents(on);
  }
}

}  // namespace

CCTransitionScene::~CCTransitionScene() {
  CC_SAFE_RELEASE(m_pInScene);
  CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float duration, CCScene* scene) {
  CCTransitionScene* transition = new CCTransitionScene();
  if (transition->initWithDuration(duration, scene)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

bool CCTransitionScene::initWithDuration(float duration, CCScene* scene) {
  if (!CCScene::init()) return false;
  CCDirector* director = CCDirector::sharedDirector();
  if (scene == nullptr || scene == director->getRunningScene()) {
    CCLOG("CCTransitionScene: a transition needs a scene other than the running one");
    return false;
  }
  m_fDuration = duration;
  CC_SAFE_RELEASE(m_pInScene);
  m_pInScene = scene;
  m_pInScene->retain();
  CC_SAFE_RELEASE(m_pOutScene);
  m_pOutScene = director->getRunningScene();
  if (m_pOutScene == nullptr) m_pOutScene = CCScene::create();
  if (m_pOutScene == nullptr) return false;
  m_pOutScene->retain();
  // Touches go off only after the last check that can fail, so a failed init leaves dispatching as
  // it was.
  SetTouchDispatch(false);
  sceneOrder();
  return true;
}

void CCTransitionScene::sceneOrder() { m_bIsInSceneOnTop = true; }

void CCTransitionScene::draw() {
  CCScene::draw();
  if (m_bIsInSceneOnTop) {
    m_pOutScene->visit();
    m_pInScene->visit();
  } else {
    m_pInScene->visit();
    m_pOutScene->visit();
  }
}

void CCTransitionScene::onEnter() {
  CCScene::onEnter();
  m_pInScene->onEnter();
}

void CCTransitionScene::onExit() {
  CCScene::onExit();
  m_pOutScene->onExit();
  m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup() {
  CCScene::cleanup();
  if (m_bIsSendCleanupToScene) m_pOutScene->cleanup();
}

void CCTransitionScene::finish() {
  Reset(m_pInScene, true);
  Reset(m_pOutScene, false);
  // The replacement waits for a scheduler tick, so the scene is not swapped out from inside the
  // action callback that called finish.
  schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float) {
  unschedule(schedule_selector(CCTransitionScene::setNewScene));
  CCDirector* director = CCDirector::sharedDirector();
  // Saved before replaceScene, which can change the director's flag; cleanup reads the saved value
  // later.
  m_bIsSendCleanupToScene = director->isSendCleanupToScene();
  director->replaceScene(m_pInScene);
  SetTouchDispatch(true);
  // finish hid the out scene; showing it again lets it be run later without staying invisible.
  m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn() {
  m_pInScene->setVisible(true);
  m_pOutScene->setVisible(false);
}

}  // namespace cocos2d
