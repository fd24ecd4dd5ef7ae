/*
 * Takes the player from the error box back to a new cover scene. Every box result is handled
 * alike, since the arguments are ignored, and without a shell it only leaves a log line.
 */
#include "net/http/CSystemErrorMsgDelegate.h"

#include "cocos2d/scene/CCDirector.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/HttpLog.h"
#include "net/http/IHttpShell.h"
#include "screens/framework/util/actions/LevelExitEvent.h"

CSystemErrorMsgDelegate* CSystemErrorMsgDelegate::Shared() {
  static CSystemErrorMsgDelegate delegate;
  return &delegate;
}

void CSystemErrorMsgDelegate::OnMsgBoxResult(CGameUI_messagebox*, int, int, int) {
  IHttpShell* shell = CGameHttpConfig::Shared().GetShell();
  if (shell == nullptr) {
    HttpLog("Warning: no shell to go back to the cover");
    return;
  }
  LogLevelExitEvent();
  shell->LeaveBattleAndRoom();
  // With no cover made, the current scene stays.
  if (cocos2d::CCScene* cover = shell->CreateCoverScene()) {
    cocos2d::CCDirector::sharedDirector()->replaceScene(cover);
  }
}
