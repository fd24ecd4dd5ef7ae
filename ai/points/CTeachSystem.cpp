/*
 * Clears the training record to its starting values and tests pickups, where -1 means no weapon
 * picked yet.
 */
#include "ai/points/CTeachSystem.h"

void CTeachSystem::Reset() {
  m_nPickedWeapon = -1;
  m_nReloaded = 0;
  m_nAimedTargetKind = 0;
  m_nMonsterKills = 0;
  m_nBulletTimeEnded = 0;
  m_nScriptedPlacement = 0;
  m_nTrainingAutoFire = 1;
}

bool CTeachSystem::HasPickedWeapon(int32_t id) const {
  if (id == kAnyWeapon) return m_nPickedWeapon != -1;
  return m_nPickedWeapon == id;
}
