/*
 * Holds the life of a damage record: Reset gives the starting values, Merge folds in a further
 * hit, and Serialize reads or writes the stream form. A record read from a peer should pass
 * IsValid and AreIdsFromSeat before use, as Serialize only detects a stream that is too short.
 */
#include "Actor/src/damage/SDamagePara.h"

#include <cmath>

#include "Actor/src/object/CRID.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "net/CSerializer.h"

namespace {

// An id of none, of the host's area or of the seat's area.
bool IdFromSeat(int32_t id, int seat) {
  if (id == -1) return true;
  const CRID value = static_cast<CRID>(id);
  return IsHostAreaCRID(value) || IsSeatAreaCRID(value, seat);
}

}  // namespace

void SDamagePara::Reset() {
  m_fDamage = 0.0f;
  // A fresh record is marked as not for this device, so the flag has to be cleared before the hit
  // can apply here.
  m_dwFlags = kFlagNotHere;
  m_ForceField.Reset();
  for (float& coordinate : m_vHitPos) coordinate = 0.0f;
  m_nHitPart = kHitTrunk;
  m_AttackerCRID = -1;
  m_OwnerCRID = -1;
  m_nWeaponID = -1;
  m_nSourceKind = 0;
  m_nParam = 1;
  m_nExtraID = -1;
  m_nAttackerLevel = g_FormulaConstants.i_PVP_AttackerRank;
  m_nDamageClass = 0;
  m_bPierceArmor = 0;
  m_fBeHitScale = 1.0f;
}

SDamagePara& SDamagePara::Merge(const SDamagePara& other) {
  if (m_AttackerCRID != other.m_AttackerCRID || m_OwnerCRID != other.m_OwnerCRID) return *this;
  m_dwFlags |= other.m_dwFlags;
  m_fDamage += other.m_fDamage;
  m_ForceField.Append(other.m_ForceField);
  // Hit point and weapon follow the latest hit, while source kind, param, attacker level, damage
  // class and reaction scale stay those of the first. Hits of 30 and 20 merge to 50.
  for (int i = 0; i < 3; ++i) m_vHitPos[i] = other.m_vHitPos[i];
  m_nWeaponID = other.m_nWeaponID;
  m_nHitPart = GetMoreDamagingHitPart(m_nHitPart, other.m_nHitPart);
  return *this;
}

void SDamagePara::Serialize(CSerializer& serializer) {
  if (!serializer.IsWriting() && !serializer.IsReading()) return;
  // Fields missing from the stream, such as the force field and the extra id, get their reset
  // values and not leftovers.
  if (serializer.IsReading()) Reset();
  serializer.Tag();
  // One sequence serves reading and writing, so a change of order or width alters both and breaks
  // exchange with devices that lack it. The flags must come before the optional block, because the
  // reader decides from them whether it follows.
  serializer.F32(m_fDamage);
  serializer.U32(m_dwFlags);
  serializer.Byte(m_nHitPart);
  serializer.Byte(m_nParam);
  serializer.Byte(m_nSourceKind);
  serializer.I32(m_AttackerCRID);
  serializer.I32(m_OwnerCRID);
  serializer.I32(m_nWeaponID);
  for (float& coordinate : m_vHitPos) serializer.F32(coordinate);
  serializer.I32(m_nAttackerLevel);
  serializer.Byte(m_nDamageClass);
  if ((m_dwFlags & kFlagExtraFields) != 0) {
    serializer.I32(m_nExtraID);
    serializer.Byte(m_bPierceArmor);
  }
  serializer.F32(m_fBeHitScale);
  if (serializer.IsReading() && serializer.IsFailed()) Reset();
}

bool SDamagePara::IsValid() const {
  // The finite test is needed by itself: a NaN compares false with the limit and would pass.
  // Negative amounts down to the limit are accepted.
  if (!std::isfinite(m_fDamage) || std::fabs(m_fDamage) > kMaxAmount) return false;
  if (m_nHitPart < kHitTrunk || m_nHitPart > kHitLeg) return false;
  for (float coordinate : m_vHitPos) {
    if (!std::isfinite(coordinate)) return false;
  }
  return std::isfinite(m_fBeHitScale) && m_fBeHitScale >= 0.0f && m_fBeHitScale <= kMaxBeHitScale;
}

bool SDamagePara::AreIdsFromSeat(int senderSeat) const {
  return IdFromSeat(m_AttackerCRID, senderSeat) && IdFromSeat(m_OwnerCRID, senderSeat);
}
