/*
 * Gives the shared mail box scene a style and a key map for the system channel; the actions named
 * here are all carried out by the base class.
 */
#include "screens/social/mail/CGameUI_Scene_EMail_System.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/DialogScene.h"

const CMailBoxScene::SStyle CGameUI_Scene_EMail_System::kStyle = {
    kSystemBox, ApiNames::Mail::kChannelSystem, ApiNames::Mail::kSenderName, "GAME_UI_MAIL_TAB_SYSTEM",
    SGameOption::kUI1stHint_EMailSystem, "UI1stHint_EMailSystem", {2, 1, 0}, false, 0.0f, 2};

cocos2d::CCScene* CGameUI_Scene_EMail_System::scene(int entryValue) {
  return SceneWithLayer(new CGameUI_Scene_EMail_System(entryValue));
}

CMailBoxScene::SKeyAction CGameUI_Scene_EMail_System::GetKeyAction(int key) const {
  switch (key) {
    case 9011:
      return {kKeyDelete, false};
    case 9020:
      return {kKeyWriteMail, false};
    case 9040:
    case 9050:
      return {kKeyAskDeleteAll, false};
    case 9042:
    case 9052:
      // Asks the base as if 9000 had been pressed, so these keys lead to the next box, and only
      // while its tab is enabled.
      return CMailBoxScene::GetKeyAction(9000);
    default:
      return CMailBoxScene::GetKeyAction(key);
  }
}
