/*
 * Gives the main menu one shared object through which it opens the gift box and asks whether the
 * news dialog is open.
 */
#include "screens/rewards/gift/CRewardsMenuNeighbours.h"

#include "screens/rewards/gift/GameUI_popGift.h"

namespace {

bool g_bRewardsNewsDialogOpen = false;

}  // namespace

CRewardsMenuNeighbours* CRewardsMenuNeighbours::Shared() {
  static CRewardsMenuNeighbours neighbours;
  return &neighbours;
}

void CRewardsMenuNeighbours::Install() { SetMainMenuNeighbours(Shared()); }

void CRewardsMenuNeighbours::SetNewsDialogOpen(bool open) { g_bRewardsNewsDialogOpen = open; }

bool CRewardsMenuNeighbours::IsNewsDialogOpen() { return g_bRewardsNewsDialogOpen; }

void CRewardsMenuNeighbours::ShowGiftPopup(cocos2d::CCNode* scene) {
  // A box whose init fails comes back as null; the notices then stay in their list.
  if (GameUI_popGift* box = GameUI_popGift::GetInstance()) box->ShowNext(scene);
}
