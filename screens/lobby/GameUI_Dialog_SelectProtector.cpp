/*
 * Creates the dialog and wraps it in a scene, filling in the fight's data last.
 */
#include "screens/lobby/GameUI_Dialog_SelectProtector.h"

#include "cocos2d/scene/CCScene.h"

using namespace cocos2d;

CCScene* GameUI_Dialog_SelectProtector::scene(int32_t levelId, int32_t gameMode, const SUserRoleInfo* opponent) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (GameUI_Dialog_SelectProtector* dialog = create()) {
    // Set after create has run init, so init still sees -1 for level and mode.
    dialog->m_nLevelId = levelId;
    dialog->m_nGameMode = gameMode;
    // Without an opponent the default-constructed record stays.
    if (opponent != nullptr) dialog->m_Opponent = *opponent;
    scene->addChild(dialog);
  }
  return scene;
}

GameUI_Dialog_SelectProtector* GameUI_Dialog_SelectProtector::create() {
  auto* dialog = new GameUI_Dialog_SelectProtector();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  // From here the scene's addChild keeps the dialog alive.
  dialog->autorelease();
  return dialog;
}

bool GameUI_Dialog_SelectProtector::init() { return CGameUI_Dialog_normalDialog::init(); }
