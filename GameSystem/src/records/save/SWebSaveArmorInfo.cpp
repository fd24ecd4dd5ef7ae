/*
 * Defence and move speed follow the same path: the in-force getter picks the base, last or current
 * value from the upgrade count and the server time, and the public getter applies the level
 * factor. The freeze ends decide both which value counts and whether the piece is upgrading.
 */
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// The value times the level factor, truncated toward zero.
int32_t Leveled(int32_t value, int32_t level) {
  return TruncateToInt32(static_cast<double>(value) * GetEquipmentLvlFactorD(level));
}

}  // namespace

int32_t SWebSaveArmorInfo::InitFromMerchandise(int32_t merchandiseId) {
  // The base class's status is what the caller gets, even when the armour row cannot be read and
  // the base values stay as they were.
  const int32_t status = SWebSaveEquipBaseInfo::InitFromMerchandise(merchandiseId);
  SArmorDesc desc;
  if (FillArmorDesc(RecordTables(), GetMerchandiseItemID(RecordTables(), merchandiseId), &desc, RecordConsole()) !=
      kTableOk) {
    return status;
  }
  m_BaseDefence.Set(desc.m_nBaseDefence);
  m_BaseMoveSpeed.Set(desc.m_nBaseMoveSpeedBonus);
  for (const SArmorSkillSlot& skill : desc.m_Skills) {
    // A negative skill id marks an empty slot and is skipped.
    if (skill.m_nSkillId >= 0) SetSkill(skill.m_nSkillId, skill.m_nParam1, skill.m_nParam2);
  }
  return status;
}

bool SWebSaveArmorInfo::IsUpgrading() const {
  const int64_t now = RecordServerTime();
  return now < m_nDefenceFreezeEnd || now < m_nMoveSpeedFreezeEnd;
}

int32_t SWebSaveArmorInfo::GetDefenceInForce() const {
  if (m_nDefenceUpgrades <= 0) return m_BaseDefence.Get();
  // Without upgrades the base value was already returned. During the freeze the last value still
  // counts; from the end time on, the current one does.
  return RecordServerTime() < m_nDefenceFreezeEnd ? m_LastDefence.Get() : m_Defence.Get();
}

int32_t SWebSaveArmorInfo::GetMoveSpeedInForce() const {
  if (m_nMoveSpeedUpgrades <= 0) return m_BaseMoveSpeed.Get();
  return RecordServerTime() < m_nMoveSpeedFreezeEnd ? m_LastMoveSpeed.Get() : m_MoveSpeed.Get();
}

int32_t SWebSaveArmorInfo::GetDefence() const {
  const int32_t result = Leveled(GetDefenceInForce(), GetLevel());
  // Truncation can turn a small value into 0: 1 at a factor of 0.9 gives 0, and the base value is
  // returned instead.
  return result > 0 ? result : m_BaseDefence.Get();
}

int32_t SWebSaveArmorInfo::GetMoveSpeed() const {
  const int32_t result = Leveled(GetMoveSpeedInForce(), GetLevel());
  return result >= 1 ? result : m_BaseMoveSpeed.Get();
}

void SWebSaveArmorInfo::ConfirmDefenceUpgrade(bool immediately) {
  // Both choices end the freeze at once: the tests ask for a time strictly before the end, so an
  // end equal to the current server time no longer holds.
  m_nDefenceFreezeEnd = immediately ? 0 : static_cast<int32_t>(RecordServerTime());
  m_nDefenceFreezeNotice = 1;
  SendConfirmNotice(8, m_nUserItemId);
}

void SWebSaveArmorInfo::ConfirmMoveSpeedUpgrade(bool immediately) {
  m_nMoveSpeedFreezeEnd = immediately ? 0 : static_cast<int32_t>(RecordServerTime());
  m_nMoveSpeedFreezeNotice = 1;
  SendConfirmNotice(9, m_nUserItemId);
}

void SWebSaveArmorInfo::GetEffectiveNotice(int32_t* kind, int32_t* value) const {
  *kind = 2;
  *value = m_nUserItemId;
}
