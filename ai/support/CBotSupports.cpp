/*
 * Answers whether a bot may call a strike or UAV and carries out the call. Strikes are held by the
 * support manager, which is looked up by user id on each use, while UAV counts are kept here.
 * CallUAV rechecks the count but not the cooldown or a living UAV, so ShouldCallUAV has to be
 * asked first.
 */
#include "ai/support/CBotSupports.h"

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "ai/support/CMilitarySupportSystem.h"

namespace {
// A cooldown remainder this small counts as finished: 0.0005 is ready, 0.01 is not.
constexpr float kReady = 0.001f;
}  // namespace

void CBotSupports::ReadUAVCounts(const SWebSavePlayerData* record) {
  for (int type = 0; type < 4; ++type) m_anUAVCounts[type] = record != nullptr ? record->GetUAVCount(type) : 0;
}

CMilitarySupportMng* CBotSupports::GetMng() const { return m_pSystem->GetMng(m_nUid); }

int32_t CBotSupports::GetComboStrikeCount(int type) const {
  CMilitarySupportMng* mng = GetMng();
  return mng != nullptr && CMilitarySupportMng::IsType(type) ? mng->GetComboCount(type) : 0;
}

bool CBotSupports::ShouldCallComboStrike(int type) const {
  if (GetComboStrikeCount(type) < 1) return false;
  SSupportPlayer self;
  // With no player found there is no camp to test, so holding a strike is enough.
  if (!m_pSystem->GetHost()->FindPlayerByUid(m_nUid, &self)) return true;
  return !m_pSystem->IsComboCoolingInCamp(type, self.m_nCamp);
}

int32_t CBotSupports::CallComboStrike(int type) {
  CMilitarySupportMng* mng = GetMng();
  return mng != nullptr ? mng->CallComboStrike(type) : CMilitarySupportMng::kFail;
}

int32_t CBotSupports::GetUAVCount(int type) const { return CMilitarySupportMng::IsType(type) ? m_anUAVCounts[type] : 0; }

void CBotSupports::SetUAVCount(int type, int32_t count) {
  if (CMilitarySupportMng::IsType(type)) m_anUAVCounts[type] = count;
}

bool CBotSupports::ShouldCallUAV(int type) const {
  if (GetUAVCount(type) <= 0) return false;
  SSupportPlayer self;
  if (m_pSystem->GetHost()->FindPlayerByUid(m_nUid, &self) &&
      m_pSystem->GetHost()->HasOwnedUAV(type, self.m_nObjectId)) {
    return false;
  }
  CMilitarySupportMng* mng = GetMng();
  return mng == nullptr || mng->GetUAVCooldown(type) <= kReady;
}

int32_t CBotSupports::CallUAV(int type) {
  if (GetUAVCount(type) < 1) return 1;
  IMilitarySupportHost* host = m_pSystem->GetHost();
  SWebSavePlayerData* record = host->GetRecord(m_nUid);
  if (record == nullptr || host->LaunchUAV(record, type) < 0) return 1;
  // The count drops only after a successful launch, so a failed one costs nothing.
  --m_anUAVCounts[type];
  if (CMilitarySupportMng* mng = GetMng()) {
    // A base cooldown of 30 with a factor of 0.5 gives 15.
    mng->SetUAVCooldown(type, GetCallUAVCooldown(type) * mng->GetUAVCooldownFactor());
  }
  return 0;
}
