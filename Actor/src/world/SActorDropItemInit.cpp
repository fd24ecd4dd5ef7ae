/*
 * Fills, transfers and checks the record a dropped item is built from. Serialize runs the same
 * field order for reading and writing; IsValid is a separate step for the reader, since a complete
 * read says little about the values.
 */
#include "Actor/src/world/SActorDropItemInit.h"

#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"
#include "net/CSerializer.h"

void SActorDropItemInit::Reset() { *this = SActorDropItemInit(); }

void SActorDropItemInit::SetVanishTime(int respawns, float seconds) {
  m_bReSpawn = respawns != 0 ? 1 : 0;
  // (1, 0.5) takes the default interval, (1, 5) keeps 5 and (0, 0.5) keeps 0.5 as a vanish time.
  m_fReSpawnTime = respawns != 0 && seconds < 1.0f ? g_GameSettings.f_Default_ReSpawnIntervale : seconds;
}

void SActorDropItemInit::SetOwner(CLivingObj* owner, float seconds) {
  m_pOwner = owner;
  m_fOwnerDelay = seconds;
}

void SActorDropItemInit::Serialize(CSerializer& serializer) {
  serializer.I32(m_nDropID);
  for (float& value : m_vPos) serializer.F32(value);
  serializer.F32(m_fReSpawnTime);
  serializer.Byte(m_bReSpawn);
  serializer.F32(m_fAppearDelay);
  serializer.F32(m_fYaw);
  serializer.I32(m_nWave);
  // Stays 0 when reading, until the next call fills it from the stream.
  int32_t hasWeapon = serializer.IsWriting() && m_GunInit.IsValid() ? 1 : 0;
  serializer.Byte(hasWeapon);
  if (serializer.IsReading() && hasWeapon != 1) {
    // Clears a gun left from earlier use of the record, so that a stream without one yields none.
    m_GunInit = SGunInit();
    if (hasWeapon != 0) serializer.Fail();
  }
  if (hasWeapon == 1) {
    m_GunInit.Serialize(serializer);
    // The byte promises a gun: a record that is none is refused.
    if (serializer.IsReading() && !m_GunInit.IsValid()) serializer.Fail();
  }
  serializer.Byte(m_bWaveBound);
}

bool SActorDropItemInit::IsValid() const {
  for (float value : m_vPos) {
    if (!std::isfinite(value)) return false;
  }
  const bool flags = (m_bReSpawn == 0 || m_bReSpawn == 1) && (m_bWaveBound == 0 || m_bWaveBound == 1);
  // The respawn time may be negative, as its default of -1 is; the appear delay may not.
  return m_nDropID >= 0 && flags && std::isfinite(m_fReSpawnTime) && std::isfinite(m_fAppearDelay) &&
         m_fAppearDelay >= 0.0f && std::isfinite(m_fYaw);
}
