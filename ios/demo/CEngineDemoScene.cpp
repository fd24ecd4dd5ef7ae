/*
 * Keeps the director's post-processing node as a child of this scene. init attaches it once, and
 * between onEnter and onExit an observer runs the same attach for each foreground notice, which
 * picks up a node made by a GL reload. A node that is already a child is left alone, so repeated
 * notices change nothing.
 */
#include "ios/demo/CEngineDemoScene.h"

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCPostProcessing.h"

namespace {
// Posted after a GL reload has made a new node (and after every resume).
const char kComeToForeground[] = "event_come_to_foreground";
}  // namespace

CEngineDemoScene* CEngineDemoScene::create() {
  CEngineDemoScene* scene = new CEngineDemoScene();
  if (scene->init()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

bool CEngineDemoScene::init() {
  if (!CCScene::init()) return false;
  AttachPostProcessing();
  return true;
}

void CEngineDemoScene::onEnter() {
  CCScene::onEnter();
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CEngineDemoScene::AttachPostProcessing), kComeToForeground, nullptr);
}

void CEngineDemoScene::onExit() {
  // Balances onEnter, so notices reach the scene only while it is running.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kComeToForeground);
  CCScene::onExit();
}

void CEngineDemoScene::AttachPostProcessing(cocos2d::CCObject*) {
  cocos2d::CCPostProcessing* post = cocos2d::CCDirector::sharedDirector()->getPostProcessing();
  if (post == nullptr || post->getParent() == this) return;
  // addChild needs a node without a parent. Passing false leaves the node's actions and scheduled
  // callbacks in place across the move.
  if (post->getParent() != nullptr) post->removeFromParentAndCleanup(false);
  SetNeutralGrading(post);
  addChild(post);
}

void CEngineDemoScene::SetNeutralGrading(cocos2d::CCPostProcessing* post) {
  if (post == nullptr) return;
  post->setExpand(0.0f);
  post->setExpandScale(1.0f);
  post->setOverlayColor(cocos2d::ccColor3B{128, 128, 128});
  post->setAddColor(cocos2d::ccColor3B{0, 0, 0});
  post->setAddColorAlpha(0.0f);
  post->setGrayAlpha(0.0f);
}
