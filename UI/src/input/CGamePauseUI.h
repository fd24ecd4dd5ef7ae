#pragma once
// The pause button ("GamePauseUI"): its pictures follow the language
// (Chinese or English); releasing it opens the in-battle pause dialog.
#include "UI/src/input/CHudButtonUI.h"

class CGamePauseUI : public CHudButtonUI {
 public:
  CGamePauseUI();
  void Step(float step) override;
  void UpdateNormal(float step) override;
};

// The pause action: opens the pause dialog for the running level's mode
// unless the game is already paused, then refreshes the player bar.
void GamePauseUI_OpenPause();
