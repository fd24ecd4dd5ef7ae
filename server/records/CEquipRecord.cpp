/*
 * Gives upgrades, repair and level-up one view of a gun or armour entry inside a player's JSON
 * record. Open must succeed first: it finds the entry, keeps a borrowed pointer to it and loads
 * the table's base values and skills. Setters write through that pointer straight into the record,
 * so the record must outlive this object. A value is worked out in steps: Base gives the table's
 * number, InForce lets stored upgrades override it, and Shown scales armour by level.
 * SetFrozenType changes what InForce picks, so it belongs before those reads.
 */
#include "server/records/CEquipRecord.h"

#include <json-c/json.h>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"

namespace Record = ApiNames::Record;
using RecordFields::Int;
using RecordFields::SetInt;

namespace {

// The stored keys of one attribute.
struct SKeys {
  // While this count is 0 or missing, InForce ignores the stored values below.
  const char* count;
  const char* value;
  // The value from before the latest upgrade, in force again while that upgrade is frozen.
  const char* last;
  // Null, like lastSecond, for types with a single value, so users of the keys must test it.
  const char* second;
  const char* lastSecond;
};

// Rate of fire and move speed share the speed keys, which cannot clash because a piece is either a
// gun or armour. An unknown type falls to those keys as well; HasType is the test that tells it
// apart.
SKeys KeysOf(int type) {
  switch (type) {
    case ApiNames::Upgrade::kTypeDamage:
      return {Record::kDamageUpgrades, Record::kDamagePve, Record::kLastDamagePve, Record::kDamagePvp,
              Record::kLastDamagePvp};
    case ApiNames::Upgrade::kTypeDefence:
      return {Record::kDefenceUpgrades, Record::kDefence, Record::kLastDefence, nullptr, nullptr};
    default:
      return {Record::kSpeedUpgrades, Record::kSpeed, Record::kLastSpeed, nullptr, nullptr};
  }
}

// An entry without an id reads as id 0, so a search for 0 could match it; Open therefore refuses
// ids below 1.
json_object* FindIn(json_object* list, int64_t userPropId) {
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    if (json_object_is_type(entry, json_type_object) && Int(entry, Record::kUpid, 0) == userPropId) return entry;
  }
  return nullptr;
}

// Cuts toward zero before clamping: 12.9 gives 12 and -12.9 gives -12.
int32_t Truncated(double value) { return static_cast<int32_t>(RecordFields::Clamp32(static_cast<int64_t>(value))); }

}  // namespace

bool CEquipRecord::Open(json_object* record, int64_t userPropId, const CTableMng& tables) {
  m_nUserPropId = userPropId;
  // The gun list is searched first. This flag later decides which table, attribute types and
  // record list apply to the piece.
  m_bGun = true;
  m_pEntry = FindIn(RecordFields::List(record, Record::kGunList), userPropId);
  if (m_pEntry == nullptr) {
    m_bGun = false;
    m_pEntry = FindIn(RecordFields::List(record, Record::kArmorList), userPropId);
  }
  if (m_pEntry == nullptr || userPropId < 1) return false;
  // A missing row id becomes -1 and is refused by the range test, which also makes the cast to int
  // below lossless.
  const int64_t merchandise = Int(m_pEntry, Record::kRid, -1);
  if (merchandise < 1 || merchandise > INT32_MAX) return false;
  if (FillMerchandiseDesc(&tables, static_cast<int>(merchandise), &m_Row) != kTableOk) return false;
  // Without its gun or armour row a piece keeps bases of 0, as the game's
  // record does: it can still be repaired, never priced for an upgrade.
  ReadBase(tables);
  return true;
}

// Clears the bases and skills first, so that a piece whose row does not read cannot keep those of
// a piece opened earlier.
void CEquipRecord::ReadBase(const CTableMng& tables) {
  m_RowSkills.clear();
  m_anBase[0] = m_anBase[1] = m_anBase[2] = 0;
  if (m_bGun) {
    SGunDesc gun;
    if (GetGunDescById(&tables, m_Row.m_nItemId, &gun) != kTableOk) return;
    m_anBase[0] = gun.m_nDamagePVE;
    m_anBase[1] = gun.m_nDamagePVP;
    m_anBase[2] = gun.GetROF();
    for (const SGunSkill& skill : gun.m_Skills) {
      // Slots with a negative id are left out, so Skills lists real skills only.
      if (skill.m_nID >= 0) m_RowSkills.push_back({skill.m_nID, skill.m_nValue1, skill.m_nValue2});
    }
    return;
  }
  SArmorDesc armor;
  if (FillArmorDesc(&tables, m_Row.m_nItemId, &armor) != kTableOk) return;
  m_anBase[0] = armor.m_nBaseDefence;
  m_anBase[1] = 0;
  m_anBase[2] = armor.m_nBaseMoveSpeedBonus;
  for (const SArmorSkillSlot& skill : armor.m_Skills) {
    if (skill.m_nSkillId >= 0) m_RowSkills.push_back({skill.m_nSkillId, skill.m_nParam1, skill.m_nParam2});
  }
}

int32_t CEquipRecord::Level() const {
  const int64_t level = Int(m_pEntry, Record::kUpgradeLevel, 1);
  return level < 1 ? 1 : static_cast<int32_t>(RecordFields::Clamp32(level));
}

void CEquipRecord::SetLevel(int32_t level) { SetInt(m_pEntry, Record::kUpgradeLevel, level); }

bool CEquipRecord::HasType(int type) const {
  using namespace ApiNames::Upgrade;
  return m_bGun ? (type == kTypeDamage || type == kTypeRateOfFire) : (type == kTypeDefence || type == kTypeMoveSpeed);
}

int32_t CEquipRecord::Count(int type) const {
  return static_cast<int32_t>(RecordFields::Clamp32(Int(m_pEntry, KeysOf(type).count, 0)));
}

int32_t CEquipRecord::Base(int type, bool second) const {
  using namespace ApiNames::Upgrade;
  // Only damage and defence look at `second`; the speed types return the same base either way.
  if (type == kTypeDamage || type == kTypeDefence) return second ? m_anBase[1] : m_anBase[0];
  return m_anBase[2];
}

// Picks the key in two steps, frozen or not and then first or second value. Frozen damage with
// `second` set, for example, reads the last PVP damage.
int32_t CEquipRecord::InForce(int type, bool second) const {
  const int32_t base = Base(type, second);
  if (Count(type) <= 0) return base;
  const SKeys keys = KeysOf(type);
  const char* key = type == m_nFrozenType ? (second ? keys.lastSecond : keys.last) : (second ? keys.second : keys.value);
  // Reached when a second value is asked of a type that has none; for defence the base returned is
  // then 0.
  if (key == nullptr) return base;
  const int32_t value = static_cast<int32_t>(RecordFields::Clamp32(Int(m_pEntry, key, 0)));
  // A gun's missing value is its base; an armour piece's counts as stored.
  return m_bGun && value <= 0 ? base : value;
}

int32_t CEquipRecord::Shown(int type) const {
  const int32_t value = InForce(type);
  if (m_bGun) return value;
  // An armour value of 50 at a factor of 1.25 gives 62.5 and shows 62. A value of 3 at 0.3 is cut
  // to 0, so the unscaled base is shown instead.
  const int32_t leveled = Truncated(static_cast<double>(value) * GetEquipmentLvlFactorD(Level()));
  const bool defence = type == ApiNames::Upgrade::kTypeDefence;
  return (defence ? leveled > 0 : leveled >= 1) ? leveled : Base(type);
}

// The order matters: the last values are taken through InForce, which reads the count and current
// values, so they must be stored before those are overwritten. On a first upgrade from a base of
// 100 to 110 the count is still 0, so 100 becomes the last value.
void CEquipRecord::SetUpgrade(int type, int32_t count, int32_t value1, int32_t value2, bool keepLast) {
  const SKeys keys = KeysOf(type);
  if (keepLast) {
    SetInt(m_pEntry, keys.last, InForce(type));
    if (keys.lastSecond != nullptr) SetInt(m_pEntry, keys.lastSecond, InForce(type, true));
  }
  SetInt(m_pEntry, keys.value, value1);
  if (keys.second != nullptr) SetInt(m_pEntry, keys.second, value2);
  SetInt(m_pEntry, keys.count, count);
}

std::vector<CEquipRecord::SSkill> CEquipRecord::Skills() const {
  std::vector<SSkill> skills = m_RowSkills;
  json_object* stored = RecordFields::List(m_pEntry, Record::kSkillList);
  for (size_t i = 0; stored != nullptr && i < json_object_array_length(stored); ++i) {
    json_object* entry = json_object_array_get_idx(stored, i);
    // An entry without a type is skipped, as it would otherwise read as type 0.
    if (!json_object_is_type(entry, json_type_object) || !json_object_object_get_ex(entry, Record::kSkillType, nullptr))
      continue;
    SSkill skill;
    skill.type = static_cast<int32_t>(RecordFields::Clamp32(Int(entry, Record::kSkillType, 0)));
    skill.value1 = static_cast<int32_t>(RecordFields::Clamp32(Int(entry, Record::kSkillValue1, 0)));
    skill.value2 = static_cast<int32_t>(RecordFields::Clamp32(Int(entry, Record::kSkillValue2, 0)));
    bool replaced = false;
    // A stored skill takes the place of the row's skill of its type. Row skill 5 with value 10,
    // and stored skills 5 with 20 and 7 with 1, give 5 with 20, then 7 with 1.
    for (SSkill& known : skills) {
      if (known.type == skill.type) {
        known = skill;
        replaced = true;
      }
    }
    if (!replaced) skills.push_back(skill);
  }
  return skills;
}

// Changes only the stored list; the row's skills stay as loaded, and Skills lays the stored ones
// over them.
void CEquipRecord::SetSkill(const SSkill& skill) {
  json_object* stored = RecordFields::EnsureList(m_pEntry, Record::kSkillList);
  json_object* entry = nullptr;
  for (size_t i = 0; i < json_object_array_length(stored) && entry == nullptr; ++i) {
    json_object* candidate = json_object_array_get_idx(stored, i);
    if (json_object_is_type(candidate, json_type_object) && Int(candidate, Record::kSkillType, -1) == skill.type)
      entry = candidate;
  }
  if (entry == nullptr) {
    entry = json_object_new_object();
    // The list takes over the new entry's reference, so `entry` is only borrowed from here on and
    // must not be released.
    json_object_array_add(stored, entry);
    SetInt(entry, Record::kSkillType, skill.type);
  }
  SetInt(entry, Record::kSkillValue1, skill.value1);
  SetInt(entry, Record::kSkillValue2, skill.value2);
}

namespace {

// Calls visit(bag, slot key) for every bag slot that holds the piece.
template <class TVisit>
void ForEachSlotHolding(json_object* record, int64_t userPropId, TVisit visit) {
  json_object* bags = RecordFields::List(record, Record::kBagList);
  const char* slots[] = {Record::kMasterGunId, Record::kSlaveGunId, Record::kHelmetId, Record::kVestId,
                         Record::kShoesId};
  for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
    json_object* bag = json_object_array_get_idx(bags, i);
    if (!json_object_is_type(bag, json_type_object)) continue;
    for (const char* slot : slots) {
      // A missing slot reads as 0, which cannot match, since an opened piece has an id of at least
      // 1.
      if (Int(bag, slot, 0) == userPropId) visit(bag, slot);
    }
  }
}

}  // namespace

bool CEquipRecord::IsEquipped(json_object* record) const {
  bool worn = false;
  ForEachSlotHolding(record, m_nUserPropId, [&worn](json_object*, const char*) { worn = true; });
  return worn;
}

void CEquipRecord::TakeOffEverywhere(json_object* record) const {
  ForEachSlotHolding(record, m_nUserPropId,
                     [](json_object* bag, const char* slot) { SetInt(bag, slot, ApiNames::Player::kEmptySlot); });
}

// Compares pointers, so exactly the opened entry goes. Bag slots keep its id unless
// TakeOffEverywhere is called as well.
void CEquipRecord::RemoveFrom(json_object* record) const {
  json_object* list = RecordFields::List(record, m_bGun ? Record::kGunList : Record::kArmorList);
  for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
    if (json_object_array_get_idx(list, i) == m_pEntry) {
      // This drops the list's reference and may free the entry, leaving m_pEntry dangling: nothing
      // that uses the entry may be called afterwards.
      json_object_array_del_idx(list, i, 1);
      return;
    }
  }
}
