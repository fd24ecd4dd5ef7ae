#include "screens/lobby/GameUI_playerBar.h"

#include "GameSystem/src/system/functions/GameLog.h"

// The stamina boxes are not built yet: nothing opens, and the log says so.
void GameUI_playerBar::ShowReplenishBox(CMsgBoxDelegate*) {
  GameLog("Waring: the stamina boxes are not available yet");
}

void GameUI_playerBar::OnMessageBoxResult(CMsgBoxDelegate*, CGameUI_messagebox*, int, int tag, int) {
  GameLog("Waring: the stamina box %d has no handler yet", tag);
}
