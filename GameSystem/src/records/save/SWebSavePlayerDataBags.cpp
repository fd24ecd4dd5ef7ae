// SWebSavePlayerData: bags, equipment look-ups, the battle loadout and the
// upgrade replies.
#include <algorithm>

#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"

namespace {

// The prop effect that revives; class-1 props of it stay out of the
// carried items.
constexpr int32_t kReviveEffect = 27;

// The type ranges do not overlap, and -1, which TypeOfGun gives for a gun that is not owned, falls
// in neither.
bool IsPrimaryType(int32_t type) { return type >= 50 && type <= 99; }
bool IsSecondaryType(int32_t type) { return type >= 0 && type <= 49; }

template <class TRecord>
TRecord* FindByUserItem(std::vector<TRecord>& records, int32_t userItemId) {
  // The result points into the vector itself, so it holds only until a record is added to or
  // removed from that list.
  for (TRecord& record : records) {
    if (record.m_nUserItemId == userItemId) return &record;
  }
  return nullptr;
}

template <class TRecord>
int RemoveByUserItem(std::vector<TRecord>* records, int32_t userItemId) {
  for (auto it = records->begin(); it != records->end(); ++it) {
    if (it->m_nUserItemId == userItemId) {
      // Erasing shifts the later records and invalidates the iterator, so the method returns at
      // once. At most one record goes per call.
      records->erase(it);
      return 1;
    }
  }
  return 0;
}

template <class TRecord, class TOut>
void CollectPermanent(std::vector<TRecord>& records, std::vector<TOut*>* out) {
  if (out == nullptr) return;
  out->clear();
  for (TRecord& record : records) {
    // A negative remainder marks an item that never expires. A rental that has run out or is still
    // running is left out.
    if (record.GetExpireRemain() < 0) out->push_back(&record);
  }
}

// The "GunData.txt" type of an owned gun; -1 when the gun is not owned.
int32_t TypeOfGun(const SWebSaveGunInfo* gun) {
  // The null test comes first because the type is looked up by the item id that the gun record
  // supplies.
  return gun != nullptr ? GetGunType(RecordTables(), gun->GetItemID()) : -1;
}

}  // namespace

// Stores the whole bag under its key, replacing any bag already there, then raises the bag's flag
// on each owned piece. It only sets flags to 1; RefreshBagFlags is the method that also writes 0,
// one item at a time.
void SWebSavePlayerData::SetBag(int32_t zero, int32_t bagId, int32_t merchandiseId, int32_t bagKey, int32_t master,
                                int32_t slave, int32_t helmet, int32_t vest, int32_t shoes) {
  SWebSaveBagInfo bag;
  bag.m_nZero = zero;
  bag.m_nBagId = bagId;
  bag.m_nMerchandiseId = merchandiseId;
  bag.m_nBagKey = bagKey;
  bag.m_nMasterGun = master;
  bag.m_nSlaveGun = slave;
  bag.m_nHelmet = helmet;
  bag.m_nVest = vest;
  bag.m_nShoes = shoes;
  m_Bags[bagKey] = bag;
  for (int32_t gun : {master, slave}) {
    // An id that matches no owned gun is passed over, so a bag with empty slots can be stored as
    // it is.
    if (SWebSaveGunInfo* record = FindGun(gun)) record->SetBagFlag(bagKey, 1);
  }
  for (int32_t piece : {helmet, vest, shoes}) {
    if (SWebSaveArmorInfo* record = FindArmor(piece)) record->SetBagFlag(bagKey, 1);
  }
}

void SWebSavePlayerData::RefreshBagFlags(int32_t userItemId) {
  SWebSaveEquipBaseInfo* item = FindEquip(userItemId);
  if (item == nullptr) return;
  // Every bag is visited and a 0 is written where the item is absent, so a flag left from an
  // earlier bag content is cleared. The bag contents decide and the flags on the item follow them.
  for (const auto& bag : m_Bags) item->SetBagFlag(bag.first, bag.second.Contains(userItemId) ? 1 : 0);
}

SWebSaveBagInfo* SWebSavePlayerData::GetBag(int32_t bagKey) {
  // Uses find rather than the index operator, which would create an empty bag for an unknown key.
  auto found = m_Bags.find(bagKey);
  return found != m_Bags.end() ? &found->second : nullptr;
}

const SWebSaveBagInfo* SWebSavePlayerData::GetBag(int32_t bagKey) const {
  // The const look-ups borrow the non-const version, which changes nothing, and hand the result
  // back as const.
  return const_cast<SWebSavePlayerData*>(this)->GetBag(bagKey);
}

int32_t SWebSavePlayerData::GetBagKey(int32_t bagId) const {
  for (const auto& bag : m_Bags) {
    if (bag.second.m_nBagId == bagId) return bag.first;
  }
  // 0 is also the first key that FindBagForRequirement tries, so this result alone does not tell
  // an unknown bag id from the bag with key 0.
  return 0;
}

int32_t SWebSavePlayerData::GetBagId(int32_t bagKey) const {
  for (const auto& bag : m_Bags) {
    if (bag.second.m_nBagKey == bagKey) return bag.second.m_nBagId;
  }
  return 0;
}

// Judges the two guns of the bag together. A slot whose gun is not owned goes in as type -1, and a
// missing bag fails whatever the requirement is.
bool SWebSavePlayerData::BagMeetsRequirement(int32_t bagKey, int32_t requirement) const {
  const SWebSaveBagInfo* bag = GetBag(bagKey);
  if (bag == nullptr) return false;
  return GunMatchesRestriction(TypeOfGun(FindGun(bag->m_nMasterGun)), TypeOfGun(FindGun(bag->m_nSlaveGun)),
                               requirement);
}

bool SWebSavePlayerData::CurrentBagMeetsRequirement(int32_t requirement) const {
  return BagMeetsRequirement(m_nCurrentBagKey, requirement);
}

int32_t SWebSavePlayerData::FindBagForRequirement(int32_t requirement) const {
  // Keys are tried upwards, so the lowest fitting bag wins. Gaps between keys do no harm, because
  // a missing bag simply fails the test.
  for (int32_t key = 0; key < kMaxBags; ++key) {
    if (BagMeetsRequirement(key, requirement)) return key;
  }
  return -1;
}

bool SWebSavePlayerData::GunMeetsRequirement(int32_t gunId, int32_t requirement) const {
  // Requirements 0 and 5 accept any gun id, even one that the gun table does not know, because
  // they are answered before the table is read.
  if (requirement == 0 || requirement == 5) return true;
  const int32_t type = GetGunType(RecordTables(), gunId);
  // The gun is tested alone, in the slot that its type belongs to, with -1 for the other slot.
  // Type 60 is passed as (60, -1) and type 10 as (-1, 10).
  if (IsPrimaryType(type)) return GunMatchesRestriction(type, -1, requirement);
  if (IsSecondaryType(type)) return GunMatchesRestriction(-1, type, requirement);
  // Reached by types below 0 or above 99; the gun then counts as no weapon at all.
  return GunMatchesRestriction(-1, -1, requirement);
}

// Returns 0 for the master gun, 1 for the slave gun and -2 when neither will do or the bag is
// missing. The master gun is preferred: if both are owned and allowed the answer is 0, and 1 comes
// only when the master gun is absent or barred.
int32_t SWebSavePlayerData::ChooseStartWeapon(int32_t bagKey, int32_t restriction) const {
  const SWebSaveBagInfo* bag = GetBag(bagKey);
  if (bag == nullptr) return -2;
  if (FindGun(bag->m_nMasterGun) != nullptr && IsMasterGunAllowed(restriction)) return 0;
  if (FindGun(bag->m_nSlaveGun) != nullptr && IsSecondGunAllowed(restriction)) return 1;
  return -2;
}

SWebSaveGunInfo* SWebSavePlayerData::FindGun(int32_t userItemId) { return FindByUserItem(m_Guns, userItemId); }

const SWebSaveGunInfo* SWebSavePlayerData::FindGun(int32_t userItemId) const {
  return const_cast<SWebSavePlayerData*>(this)->FindGun(userItemId);
}

SWebSaveArmorInfo* SWebSavePlayerData::FindArmor(int32_t userItemId) { return FindByUserItem(m_Armor, userItemId); }

const SWebSaveArmorInfo* SWebSavePlayerData::FindArmor(int32_t userItemId) const {
  return const_cast<SWebSavePlayerData*>(this)->FindArmor(userItemId);
}

SWebSaveEquipBaseInfo* SWebSavePlayerData::FindEquip(int32_t userItemId) {
  // Armor is searched before guns, so an id present in both lists would yield the armor.
  if (SWebSaveArmorInfo* armor = FindArmor(userItemId)) return armor;
  return FindGun(userItemId);
}

SWebSaveGunInfo* SWebSavePlayerData::FindGunByMerchandise(int32_t merchandiseId) {
  // Several guns may share a merchandise id; the first in list order is returned.
  for (SWebSaveGunInfo& gun : m_Guns) {
    if (gun.m_nMerchandiseId == merchandiseId) return &gun;
  }
  return nullptr;
}

bool SWebSavePlayerData::HasGunOfMerchandise(int32_t merchandiseId) const {
  return const_cast<SWebSavePlayerData*>(this)->FindGunByMerchandise(merchandiseId) != nullptr;
}

bool SWebSavePlayerData::HasArmorOfMerchandise(int32_t merchandiseId) const {
  return std::any_of(m_Armor.begin(), m_Armor.end(),
                     [&](const SWebSaveArmorInfo& armor) { return armor.m_nMerchandiseId == merchandiseId; });
}

// Returns 1 when a gun was removed and 0 when the id is unknown. Bags that name the gun are not
// touched here; their id then finds no record.
int SWebSavePlayerData::RemoveGun(int32_t userItemId) { return RemoveByUserItem(&m_Guns, userItemId); }

int SWebSavePlayerData::RemoveArmor(int32_t userItemId) { return RemoveByUserItem(&m_Armor, userItemId); }

// The list receives pointers into m_Guns, not copies, so use it before guns are added or removed.
// Its former content is dropped.
void SWebSavePlayerData::GetPermanentGuns(std::vector<SWebSaveGunInfo*>* out) { CollectPermanent(m_Guns, out); }

void SWebSavePlayerData::GetPermanentArmor(std::vector<SWebSaveArmorInfo*>* out) { CollectPermanent(m_Armor, out); }

bool SWebSavePlayerData::IsGunOfClass(int32_t merchandiseId, bool primary) const {
  const int32_t itemId = GetMerchandiseItemID(RecordTables(), merchandiseId);
  SGunDesc desc;
  // The class comes from the gun table, so merchandise without an item id or without a gun row
  // belongs to neither class and gives false.
  if (itemId == -1 || GetGunDescById(RecordTables(), itemId, &desc) != kTableOk) return false;
  return primary ? IsPrimaryType(desc.m_nGunType) : IsSecondaryType(desc.m_nGunType);
}

int32_t SWebSavePlayerData::CountActiveGunsOfClass(bool primary) const {
  int32_t count = 0;
  for (const SWebSaveGunInfo& gun : m_Guns) {
    // A gun counts once its effective time has come and while it has not expired. A remainder of 0
    // means expired, whereas a negative one is permanent and still counts, hence the test for not
    // 0 rather than above 0.
    if (IsGunOfClass(gun.m_nMerchandiseId, primary) && gun.GetRemainToEffective() <= 0 &&
        gun.GetExpireRemain() != 0) {
      ++count;
    }
  }
  return count;
}

// The role record holds one pending upgrade; this copies its end time and notice to the item
// concerned. The type picks the fields: 1 damage, 2 rate of fire, 3 defence, 4 move speed. With
// type 2, for example, only the two ROF fields of the gun change. Other types, or an item no
// longer owned, change nothing.
void SWebSavePlayerData::ApplyPendingUpgradeState() {
  const SWebSaveRoleInfo& role = m_Role;
  switch (role.m_nUpgradeType) {
    case 1:
    case 2:
      if (SWebSaveGunInfo* gun = FindGun(role.m_nUpgradeUserItemId)) {
        (role.m_nUpgradeType == 1 ? gun->m_nDamageFreezeEnd : gun->m_nROFFreezeEnd) = role.m_nUpgradeEndTime;
        (role.m_nUpgradeType == 1 ? gun->m_nDamageFreezeNotice : gun->m_nROFFreezeNotice) = role.m_nUpgradeNotice;
      }
      break;
    case 3:
    case 4:
      if (SWebSaveArmorInfo* armor = FindArmor(role.m_nUpgradeUserItemId)) {
        (role.m_nUpgradeType == 3 ? armor->m_nDefenceFreezeEnd : armor->m_nMoveSpeedFreezeEnd) =
            role.m_nUpgradeEndTime;
        (role.m_nUpgradeType == 3 ? armor->m_nDefenceFreezeNotice : armor->m_nMoveSpeedFreezeNotice) =
            role.m_nUpgradeNotice;
      }
      break;
    default:
      break;
  }
}

void SWebSavePlayerData::BuildBattleLoadout(SPlayerEquipInfo* equip) const {
  // Guns must be built first, because BuildBagSummary records positions in the gun list that this
  // call fills.
  BuildGunInits(equip);
  BuildArmorEntries(equip);
  BuildBagSummary(equip);
  // Both classes share one table indexed by effect. Where they have an effect in common, the class
  // 0 prop is written last.
  FillCarriedProps(equip->m_aSkills, 1);
  FillCarriedProps(equip->m_aSkills, 0);
}

void SWebSavePlayerData::BuildGunInits(SPlayerEquipInfo* equip) const {
  equip->m_Guns.clear();
  for (const SWebSaveGunInfo& gun : m_Guns) {
    SMerchandiseDesc row;
    // Membership is read from the flag on the gun, not from the bag record, so the flags must be
    // up to date before a loadout is built.
    if (gun.GetBagFlag(m_nCurrentBagKey) == 0 ||
        FillMerchandiseDesc(RecordTables(), gun.m_nMerchandiseId, &row, RecordConsole()) != kTableOk) {
      continue;
    }
    SGunInit init;
    init.m_nLevel = gun.GetLevel();
    init.m_nGunId = row.m_nItemId;
    // A gun that is not usable stays in the list and is only marked, unlike armor, which
    // BuildArmorEntries leaves out.
    init.m_bUsable = gun.IsUsable() ? 1 : 0;
    init.m_nGunType = GetGunType(RecordTables(), row.m_nItemId);
    init.m_nROFUpgrades = gun.m_nROFUpgrades;
    init.m_nROF = gun.GetROF();
    init.m_nDamageUpgrades = gun.m_nDamageUpgrades;
    gun.GetDamage(&init.m_nDamagePVE, &init.m_nDamagePVP);
    for (int slot = 0; slot < SWebSaveGunInfo::kSlotCount; ++slot) {
      // A slot without a usable part keeps the value that SGunInit starts with.
      if (gun.IsSlotPartUsable(slot)) init.m_anPartIds[slot] = gun.m_aSlots[slot].m_nCurrentPart;
    }
    // The same gun as the battle builds it: level, installed parts, its
    // rate and its damages in place of the table's.
    init.m_dwEquipID = static_cast<uint32_t>(row.m_nItemId);
    init.m_nCount = init.m_nLevel;
    init.m_Parts.SetPart1(init.m_anPartIds[0]);
    init.m_Parts.SetPart2(init.m_anPartIds[1]);
    init.m_Parts.SetPart3(init.m_anPartIds[2]);
    // Only a positive rate replaces the value already there.
    if (init.m_nROF > 0) init.m_Parts.m_anValues[1] = init.m_nROF;
    // One positive damage is enough to write both. With 40 for PVE and 0 for PVP, values 2 to 4
    // become 1, 40 and 0.
    if (init.m_nDamagePVE > 0 || init.m_nDamagePVP > 0) {
      init.m_Parts.m_anValues[2] = 1;
      init.m_Parts.m_anValues[3] = init.m_nDamagePVE;
      init.m_Parts.m_anValues[4] = init.m_nDamagePVP;
    }
    equip->m_Guns.push_back(init);
  }
}

void SWebSavePlayerData::BuildArmorEntries(SPlayerEquipInfo* equip) const {
  equip->m_Items.clear();
  for (const SWebSaveArmorInfo& armor : m_Armor) {
    SMerchandiseDesc row;
    SArmorDesc desc;
    // The order of these tests matters: the armor row is looked up with the item id that the
    // merchandise row has just supplied.
    if (armor.GetBagFlag(m_nCurrentBagKey) == 0 ||
        FillMerchandiseDesc(RecordTables(), armor.m_nMerchandiseId, &row, RecordConsole()) != kTableOk ||
        FillArmorDesc(RecordTables(), row.m_nItemId, &desc, RecordConsole()) != kTableOk || !armor.IsUsable()) {
      continue;
    }
    SCarriedItem entry;
    entry.m_nItemId = row.m_nItemId;
    entry.m_nKind = desc.m_eType;
    entry.m_nValue1 = armor.GetDefence();
    entry.m_nValue2 = armor.GetMoveSpeed();
    // Both counts start from the table's attribute value, while the two values above come from the
    // owned piece itself.
    entry.m_nCount1 = desc.m_nAttributeValue;
    entry.m_nCount2 = desc.m_nAttributeValue;
    equip->m_Items.push_back(entry);
  }
}

void SWebSavePlayerData::BuildBagSummary(SPlayerEquipInfo* equip) const {
  equip->m_Bags.clear();
  for (const auto& entry : m_Bags) {
    const SWebSaveBagInfo& bag = entry.second;
    // Only the current bag is summarised, so the result stays empty when no bag has the current
    // key.
    if (bag.m_nBagKey != m_nCurrentBagKey) continue;
    SPlayerBag summary;
    summary.m_byBagId = static_cast<uint8_t>(bag.m_nBagKey);
    auto usableArmor = [this](int32_t userItemId) {
      const SWebSaveArmorInfo* armor = FindArmor(userItemId);
      // Missing and unusable pieces both become -1, in step with BuildArmorEntries, which skips
      // them too.
      return armor != nullptr && armor->IsUsable() ? armor->GetItemID() : -1;
    };
    summary.m_anArmorIds[0] = usableArmor(bag.m_nHelmet);
    summary.m_anArmorIds[1] = usableArmor(bag.m_nVest);
    summary.m_anArmorIds[2] = usableArmor(bag.m_nShoes);
    const SWebSaveGunInfo* master = FindGun(bag.m_nMasterGun);
    const SWebSaveGunInfo* slave = FindGun(bag.m_nSlaveGun);
    const int32_t masterId = master != nullptr ? master->GetItemID() : -1;
    const int32_t slaveId = slave != nullptr ? slave->GetItemID() : -1;
    // Indices stay below kNoWeapon, so a real position is never mistaken for that marker. Guns
    // beyond the limit get no index.
    const size_t guns = std::min<size_t>(equip->m_Guns.size(), SPlayerBag::kNoWeapon);
    for (size_t i = 0; i < guns; ++i) {
      const int32_t gunId = equip->m_Guns[i].m_nGunId;
      // A missing master or slave gun also has the id -1, so without this skip a gun with no id
      // would be matched to an empty slot.
      if (gunId == -1) continue;
      if (gunId == masterId) summary.m_abyWeaponIndex[0] = static_cast<uint8_t>(i);
      if (gunId == slaveId) summary.m_abyWeaponIndex[1] = static_cast<uint8_t>(i);
    }
    equip->m_Bags[summary.m_byBagId] = summary;
  }
}

void SWebSavePlayerData::FillCarriedProps(SPlayerItem* table, int32_t itemClass) const {
  for (const SWebSaveItemInfo& prop : m_Props) {
    const int32_t effect = prop.GetEffectType();
    if (prop.GetClass() != itemClass || (itemClass == 1 && effect == kReviveEffect)) continue;
    // The effect is used directly as the table index, so anything outside 0 to kEffectCount - 1
    // must be dropped before the write.
    if (effect < 0 || effect >= SPlayerItem::kEffectCount) continue;
    table[effect].Init(effect, prop.m_Item.m_nPassiveSkillValue1, prop.m_Item.m_nPassiveSkillValue2,
                       prop.GetAvailable());
  }
}
