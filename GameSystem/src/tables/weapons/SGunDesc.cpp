/*
 * Derives a gun's rounds per minute from its first fire mode and packs its on/off flags into a
 * small byte array.
 */
#include "GameSystem/src/tables/weapons/SGunDesc.h"

SGunDesc::SGunDesc() = default;

int32_t SGunDesc::GetROF() const {
  if (m_FireModes.empty()) return 0;
  const SGunFireMode& mode = m_FireModes.front();
  // An interval of 0.5 s gives 120; the threshold also keeps a zero interval out of the division.
  if (mode.m_nModeType == 1 && mode.m_fInterval > 0.0001f) return static_cast<int32_t>(60.0f / mode.m_fInterval);
  return static_cast<int32_t>(mode.m_fRate);
}

void SGunDesc::SetFlag(int bit, bool on) {
  if (bit < 0 || bit >= kFlagBytes * 8) return;
  const uint8_t mask = static_cast<uint8_t>(1u << (bit % 8));
  if (on)
    m_abyFlags[bit / 8] |= mask;
  else
    m_abyFlags[bit / 8] &= static_cast<uint8_t>(~mask);
}

bool SGunDesc::GetFlag(int bit) const {
  if (bit < 0 || bit >= kFlagBytes * 8) return false;
  return (m_abyFlags[bit / 8] >> (bit % 8)) & 1u;
}
