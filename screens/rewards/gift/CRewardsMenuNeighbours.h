#pragma once
// The reward screens' side of the main menu's neighbours: the gift pop-up
// shown when the menu's entry asks for it, and whether the news dialog is
// open, as the news dialog writes it (a process-wide flag, false until a
// news dialog sets it). Install() puts the one instance in place. Main
// thread only.
#include "screens/lobby/menu/IMainMenuNeighbours.h"

class CRewardsMenuNeighbours : public IMainMenuNeighbours {
 public:
  static CRewardsMenuNeighbours* Shared();
  // SetMainMenuNeighbours(Shared()).
  static void Install();
  // The news dialog on entering (true) and leaving (false).
  static void SetNewsDialogOpen(bool open);

  bool IsNewsDialogOpen() override;
  void ShowGiftPopup(cocos2d::CCNode* scene) override;
};
