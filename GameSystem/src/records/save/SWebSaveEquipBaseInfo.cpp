/*
 * Keeps the timers, durability, skills and bag flags of one owned item and answers from them
 * whether the item can be used. The merchandise id is the key to everything read from the tables,
 * so InitFromMerchandise has to succeed before the type, item id or usability mean anything. Time
 * comparisons take the current server time at the call, so an answer can change without any field
 * changing. ConfirmEffectiveNotice changes the local record first and then reports through the
 * virtual GetEffectiveNotice, which lets a derived record name itself differently.
 */
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// The merchandise row of a record; false when it cannot be read.
bool ReadRow(int32_t merchandiseId, SMerchandiseDesc* desc) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, desc, RecordConsole()) == kTableOk;
}

}  // namespace

void SWebSaveEquipBaseInfo::ApplyBattleWear() { ApplyBattleWearFor(GetBattleTime()); }

// Wear applies only to guns and armour that sit in a bag and have a durability in their row;
// otherwise the record, including the last wear, stays as it was.
void SWebSaveEquipBaseInfo::ApplyBattleWearFor(float battleSeconds) {
  SMerchandiseDesc desc;
  if (!ReadRow(m_nMerchandiseId, &desc)) return;
  if (desc.m_nType != kMerchGun && desc.m_nType != kMerchArmor) return;
  // Column 14: the durability when new; below 1 the item does not wear.
  if (!IsInAnyBag() || desc.m_nColumn14 < 1) return;
  // Adding 0.9 before truncating rounds nearly every started minute up: 90 seconds give 1.5 + 0.9
  // = 2.4, so 2 minutes, while 5 seconds give 0.98, so 0.
  const int32_t loss = DurabilityLossForMinutes(TruncateToInt32(static_cast<double>(battleSeconds) / 60.0 + 0.9));
  if (m_nDurability > loss) {
    m_nLastWear = loss;
    m_nDurability -= loss;
  } else {
    // The last wear holds what was really taken, not the full loss: durability 5 with a loss of 8
    // records 5 and ends at 0.
    m_nLastWear = m_nDurability;
    m_nDurability = 0;
  }
}

int32_t SWebSaveEquipBaseInfo::InitFromMerchandise(int32_t merchandiseId) {
  SMerchandiseDesc desc;
  const int32_t status = FillMerchandiseDesc(RecordTables(), merchandiseId, &desc, RecordConsole());
  m_nMerchandiseId = status == kTableOk ? merchandiseId : -1;
  return status;
}

int32_t SWebSaveEquipBaseInfo::GetExpireRemain() const {
  // -1 means no time limit and must stay distinct from 0, which means expired.
  if (m_nExpiryTime <= 0) return -1;
  const int64_t now = RecordServerTime();
  if (now >= m_nExpiryTime) return 0;
  return static_cast<int32_t>(m_nExpiryTime - now);
}

int32_t SWebSaveEquipBaseInfo::GetRemainToEffective() const {
  if (m_nEffectiveTime <= 0) return 0;
  const int64_t now = RecordServerTime();
  return now >= m_nEffectiveTime ? 0 : static_cast<int32_t>(m_nEffectiveTime - now);
}

bool SWebSaveEquipBaseInfo::IsUsable() const {
  SMerchandiseDesc desc;
  // An id of -1 marks a record whose merchandise row was not found, so the table is not asked.
  if (m_nMerchandiseId == -1 || !ReadRow(m_nMerchandiseId, &desc)) return false;
  const int64_t now = RecordServerTime();
  // Both limits count from the exact second: at the effective time the item is usable, at the
  // expiry time it no longer is.
  if (m_nEffectiveTime > 0 && now < m_nEffectiveTime) return false;
  if (m_nExpiryTime > 0 && now >= m_nExpiryTime) return false;
  switch (desc.m_nType) {
    case kMerchGun:
    case kMerchArmor:
      return desc.m_nColumn14 < 1 || m_nDurability >= 1;
    case kMerchGunPart:
      // A part without an expiry time reports -1: parts are always timed.
      return GetExpireRemain() >= 0;
    case kMerchTimedProp:
      return !(m_nEffectEndTime > 0 && now >= m_nEffectEndTime);
    case kMerchCountedProp:
      return m_Count.Get() >= 1;
    default:
      return true;
  }
}

int32_t SWebSaveEquipBaseInfo::GetItemID() const { return GetMerchandiseItemID(RecordTables(), m_nMerchandiseId); }

int32_t SWebSaveEquipBaseInfo::GetMerchandiseType() const {
  // The leading :: picks the table function; without it the name would resolve to this member,
  // which takes no arguments.
  return ::GetMerchandiseType(RecordTables(), m_nMerchandiseId);
}

void SWebSaveEquipBaseInfo::SetSkill(int32_t type, int32_t value1, int32_t value2) {
  for (SEquipSkill& skill : m_Skills) {
    if (skill.m_nType == type) {
      skill.m_nValue1 = value1;
      skill.m_nValue2 = value2;
      return;
    }
  }
  m_Skills.push_back(SEquipSkill{type, value1, value2});
}

// The pointer is into the vector, so a SetSkill call that appends may invalidate it.
const SEquipSkill* SWebSaveEquipBaseInfo::GetSkillAt(int index) const {
  if (index < 0 || index >= GetSkillCount()) return nullptr;
  return &m_Skills[static_cast<size_t>(index)];
}

const SEquipSkill* SWebSaveEquipBaseInfo::FindSkill(int32_t type) const {
  for (const SEquipSkill& skill : m_Skills) {
    if (skill.m_nType == type) return &skill;
  }
  return nullptr;
}

bool SWebSaveEquipBaseInfo::IsInAnyBag() const {
  for (const auto& flag : m_BagFlags) {
    // An entry with flag 0 stays in the map and counts as not being in that bag.
    if (flag.second != 0) return true;
  }
  return false;
}

int32_t SWebSaveEquipBaseInfo::GetBagFlag(int32_t bagKey) const {
  auto found = m_BagFlags.find(bagKey);
  return found != m_BagFlags.end() ? found->second : 0;
}

void SWebSaveEquipBaseInfo::ConfirmEffectiveNotice(bool immediately) {
  // Either value ends the wait: 0 counts as unset, and the current time already passes the now >=
  // effective test.
  m_nEffectiveTime = immediately ? 0 : static_cast<int32_t>(RecordServerTime());
  m_nEffectiveNotice = 1;
  int32_t kind = 0;
  int32_t value = -1;
  GetEffectiveNotice(&kind, &value);
  SendConfirmNotice(kind, value);
}

void SWebSaveEquipBaseInfo::GetEffectiveNotice(int32_t* kind, int32_t* value) const {
  if (GetMerchandiseType() == kMerchLicence) {
    *kind = 10;
    *value = m_nMerchandiseId;
  } else {
    *kind = 0;
    *value = -1;
  }
}

void SWebSaveEquipBaseInfo::SendConfirmNotice(int32_t kind, int32_t value) {
  // Without a request interface nothing is sent, though the caller's local changes remain.
  if (IGameServerRequests* requests = RecordRequests()) {
    SConfirmNoticeItem item;
    item.m_nKind = kind;
    item.m_nValue = value;
    requests->ConfirmNotices({item}, nullptr);
  }
}
