/*
 * Fills the gun's own widgets only after the shared fill succeeds, so a false return leaves them
 * untouched; an upgrade line shows for a non-zero count, and null part bars are skipped.
 */
#include "screens/armory/SGunInfoPanel.h"

#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "screens/armory/GameUI_weaponPartBar.h"

bool SGunInfoPanel::Fill(const SWebSaveGunInfo& gun) {
  if (!FillShared(gun)) return false;
  ShowUpgradeCount(damageLevel, gun.m_nDamageUpgrades != 0, "GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", gun.m_nDamageUpgrades);
  ShowUpgradeCount(rofLevel, gun.m_nROFUpgrades != 0, "GAME_UI_GLOBAL_ROF_LEVEL_DESC", gun.m_nROFUpgrades);
  for (GameUI_weaponPartBar* bar : parts) {
    if (bar != nullptr) bar->SetGun(gun.m_nUserItemId);
  }
  return true;
}
