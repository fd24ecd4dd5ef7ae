/*
 * Holds a player's battle loadout, gives access to its bags by id and moves it through a
 * serializer. Writing sends four counted lists in fixed order: bags, guns, items and the used
 * skill entries. Reading first resets the record, then fills it entry by entry, and resets it
 * again if the serializer failed. Weapon indexes in the bags refer to positions in the gun list,
 * so the order of the guns must survive the trip.
 */
#include "GameSystem/src/player/SPlayerEquipInfo.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "net/CSerializer.h"

namespace {

// Weapons and plain equipment (ten-thousands digit 0, 1 or 3) carry their
// ammunition; weapons (1 or 3) also their fire mode and bullet.
bool CarriesAmmo(uint32_t id) {
  const uint32_t digit = id / 10000u;
  return id <= 39999u && (digit == 0u || digit == 1u || digit == 3u);
}

// Narrower than CarriesAmmo: id 5000 carries ammunition but no fire mode, 12345 carries both,
// 25000 neither.
bool CarriesFireMode(uint32_t id) {
  const uint32_t digit = id / 10000u;
  return id <= 39999u && (digit == 1u || digit == 3u);
}

// The clamp keeps the count byte from wrapping: 256 entries would otherwise be announced as 0
// while entries still followed.
uint8_t CountByte(size_t n) { return static_cast<uint8_t>(std::min(n, SPlayerEquipInfo::kMaxEntries)); }

// Compares the equipment fields and the part block; the saved-gun fields such as level and
// upgrades are left out.
bool SameGun(const SGunInit& a, const SGunInit& b) {
  if (a.m_nCount != b.m_nCount || a.m_dwEquipID != b.m_dwEquipID || a.m_nSecondId != b.m_nSecondId ||
      a.m_nClipAmmo != b.m_nClipAmmo || a.m_nReserveAmmo != b.m_nReserveAmmo || a.m_nBulletId != b.m_nBulletId ||
      a.m_nFireModeIndex != b.m_nFireModeIndex)
    return false;
  for (int i = 0; i < SGunPartsInfo::kValueCount; ++i)
    if (a.m_Parts.m_anValues[i] != b.m_Parts.m_anValues[i]) return false;
  for (int g = 0; g < SGunPartsInfo::kGroupCount; ++g)
    if (a.m_Parts.m_aParts[g].m_nPartID != b.m_Parts.m_aParts[g].m_nPartID) return false;
  return true;
}

// The same fields in both directions.
void SerializeItem(CSerializer& s, SCarriedItem* item) {
  s.I32(item->m_nItemId);
  s.Byte(item->m_nKind);
  s.I32(item->m_nValue1);
  s.I32(item->m_nValue2);
  s.I32(item->m_nCount1);
  s.I32(item->m_nCount2);
}

}  // namespace

void SPlayerEquipInfo::Reset() {
  m_Bags.clear();
  m_Extra.clear();
  m_Guns.clear();
  m_Items.clear();
  for (int i = 0; i < SPlayerItem::kEffectCount; ++i) {
    m_aSkills[i] = SPlayerItem();
    // Each slot knows its own type even when empty, so an unused slot is recognised by its count
    // of 0.
    m_aSkills[i].Init(i, 0, 0, 0);
  }
}

SPlayerBag* SPlayerEquipInfo::FindBag(uint8_t id) {
  auto found = m_Bags.find(id);
  return found != m_Bags.end() ? &found->second : nullptr;
}

// The map keeps its nodes in place, so the returned pointer survives later insertions, but not a
// Reset.
SPlayerBag* SPlayerEquipInfo::GetOrCreateBag(uint8_t id) {
  SPlayerBag* bag = FindBag(id);
  if (bag != nullptr) return bag;
  SPlayerBag fresh;
  fresh.m_byBagId = id;
  return &m_Bags.emplace(id, fresh).first->second;
}

int SPlayerEquipInfo::SetBagWeaponIndex(SPlayerBag* bag, int position, uint8_t index) {
  if (bag == nullptr || position < 0 || position > 1) return 0;
  bag->m_abyWeaponIndex[position] = index;
  return 1;
}

int SPlayerEquipInfo::SetBagWeaponIndexById(uint8_t id, int position, uint8_t index) {
  return SetBagWeaponIndex(FindBag(id), position, index);
}

int32_t* SPlayerEquipInfo::GetBagRuntimePair(SPlayerBag* bag, int n) {
  if (bag == nullptr || n < 0 || n > 1) return nullptr;
  return bag->m_aanRuntime[n];
}

// The id travels first because it decides which fields follow, on both sides alike. Id 12345 sends
// second id, ammunition, fire mode and bullet; 5000 stops after the ammunition; 25000 sends only
// the second id; 0xFFFFFFFF sends none of these. Count and parts follow in all four cases.
void SPlayerEquipInfo::SerializeGun(CSerializer& s, SGunInit* gun, const CTableMng* tables) {
  uint8_t countFlag = 1;
  s.U8(countFlag);
  int32_t id = static_cast<int32_t>(gun->m_dwEquipID);
  s.I32(id);
  gun->m_dwEquipID = static_cast<uint32_t>(id);
  if (gun->m_dwEquipID != 0xFFFFFFFFu) {
    s.I32(gun->m_nSecondId);
    if (CarriesAmmo(gun->m_dwEquipID)) {
      s.I32(gun->m_nClipAmmo);
      s.I32(gun->m_nReserveAmmo);
    }
    if (CarriesFireMode(gun->m_dwEquipID)) {
      s.I32(gun->m_nFireModeIndex);
      s.I32(gun->m_nBulletId);
    }
  }
  // The writer sets the flag to 1; a record read with flag 0 has no count word and leaves the
  // gun's count as it was.
  if (countFlag != 0) s.I32(gun->m_nCount);
  gun->m_Parts.Serialize(s, tables);
}

void SPlayerEquipInfo::Serialize(CSerializer& s, const CTableMng* tables) {
  if (tables == nullptr) tables = RecordTables();
  if (s.IsWriting()) {
    uint8_t bags = CountByte(m_Bags.size());
    s.U8(bags);
    for (auto it = m_Bags.begin(); it != m_Bags.end() && bags > 0; ++it, --bags) {
      SPlayerBag& bag = it->second;
      uint8_t id = it->first;
      s.U8(id);
      s.U8(bag.m_abyWeaponIndex[0]);
      s.U8(bag.m_abyWeaponIndex[1]);
      for (int32_t& armor : bag.m_anArmorIds) s.I32(armor);
    }
    uint8_t guns = CountByte(m_Guns.size());
    s.U8(guns);
    for (uint8_t i = 0; i < guns; ++i) SerializeGun(s, &m_Guns[i], tables);
    uint8_t items = CountByte(m_Items.size());
    s.U8(items);
    for (uint8_t i = 0; i < items; ++i) SerializeItem(s, &m_Items[i]);
    // The count goes out before the entries, so this test and the one in the loop below must
    // select the same slots.
    uint8_t used = 0;
    for (const SPlayerItem& entry : m_aSkills)
      if (entry.m_nEffectType != -1 && entry.m_nCount > 0) ++used;
    s.U8(used);
    for (int type = 0; type < SPlayerItem::kEffectCount; ++type) {
      SPlayerItem& entry = m_aSkills[type];
      if (entry.m_nEffectType == -1 || entry.m_nCount <= 0) continue;
      uint8_t typeByte = static_cast<uint8_t>(type);
      s.U8(typeByte);
      s.I32(entry.m_nCount);
    }
    return;
  }
  if (!s.IsReading()) return;
  Reset();
  uint8_t bags = 0;
  s.U8(bags);
  for (uint8_t i = 0; i < bags && !s.IsFailed(); ++i) {
    SPlayerBag bag;
    s.U8(bag.m_byBagId);
    s.U8(bag.m_abyWeaponIndex[0]);
    s.U8(bag.m_abyWeaponIndex[1]);
    for (int32_t& armor : bag.m_anArmorIds) s.I32(armor);
    // A repeated bag id replaces the earlier bag.
    if (!s.IsFailed()) m_Bags[bag.m_byBagId] = bag;
  }
  uint8_t guns = 0;
  s.U8(guns);
  for (uint8_t i = 0; i < guns && !s.IsFailed(); ++i) {
    SGunInit gun;
    gun.ResetAmmo();
    SerializeGun(s, &gun, tables);
    if (!s.IsFailed()) m_Guns.push_back(gun);
  }
  uint8_t items = 0;
  s.U8(items);
  for (uint8_t i = 0; i < items && !s.IsFailed(); ++i) {
    SCarriedItem item;
    SerializeItem(s, &item);
    if (!s.IsFailed()) m_Items.push_back(item);
  }
  uint8_t used = 0;
  s.U8(used);
  for (uint8_t i = 0; i < used && !s.IsFailed(); ++i) {
    uint8_t type = 0;
    int32_t value = 0;
    s.U8(type);
    s.I32(value);
    SItemDesc desc;
    // An entry without charges is never written: reading one would keep
    // what the record cannot carry on.
    if (s.IsFailed() || type >= SPlayerItem::kEffectCount || value <= 0 ||
        FillItemDescBySkillType(tables, type, &desc) != 0)
      continue;
    // Units left in a started use are not sent. The limit of 0 gives the reader a full use, 100
    // units for types 18 and 19 and 1 for the others.
    m_aSkills[type].Init(desc, value, 0);
  }
  // Nothing of a cut record is kept.
  if (s.IsFailed()) Reset();
}

// m_Extra and the bags' runtime pairs take no part in the comparison.
bool SPlayerEquipInfo::operator==(const SPlayerEquipInfo& o) const {
  if (m_Bags != o.m_Bags || m_Items != o.m_Items || m_Guns.size() != o.m_Guns.size()) return false;
  for (int i = 0; i < SPlayerItem::kEffectCount; ++i)
    if (!(m_aSkills[i] == o.m_aSkills[i])) return false;
  for (size_t i = 0; i < m_Guns.size(); ++i)
    if (!SameGun(m_Guns[i], o.m_Guns[i])) return false;
  return true;
}
