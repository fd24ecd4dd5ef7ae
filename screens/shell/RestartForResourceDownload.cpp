/*
 * Builds a new cover scene, asks the cover in it to enter the server, and then puts it in place of
 * the whole scene stack.
 */
#include "screens/shell/RestartForResourceDownload.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/util/actions/PhaseDataRequest.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

void RestartForResourceDownload() {
  MarkPhaseDataRequested();
  cocos2d::CCScene* scene = CGameUI_Scene_Cover::scene();
  if (scene == nullptr) return;
  cocos2d::CCArray* children = scene->getChildren();
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(children->objectAtIndex(i))) cover->RequestServerEnter();
  }
  // The cover must end up alone on the stack, not over the menus.
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Popping first leaves just the root scene, which the next call replaces; replacing alone would
  // keep the scenes under the top one.
  director->popToRootScene();
  director->replaceScene(scene);
}
