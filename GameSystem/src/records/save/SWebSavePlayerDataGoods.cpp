// SWebSavePlayerData: goods granted or bought, props and their queries,
// special items and licences.
#include <algorithm>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IRecordBattle.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Rented by the day ("Merchandise.txt" column 21).
constexpr int32_t kRentedByDay = 2;
constexpr int32_t kReviveEffect = 27;
constexpr int32_t kSupportEffect = 5;

// False means that the row must not be used; the callers here then leave without changing
// anything.
bool ReadRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, row, RecordConsole()) == kTableOk;
}

// The kill-streak support (0 to 3) that the merchandise charges; -1 none.
int SupportKindOf(int32_t merchandiseId) {
  for (int kind = 0; kind < 4; ++kind) {
    // The four kinds are compared in turn with their configured merchandise ids, and the index of
    // the first match is the kind.
    if (GetComboStrikeMerchId(kind) == merchandiseId) return kind;
  }
  return -1;
}

// A licence's support type and level; false without them.
bool LicenceInfo(int32_t merchandiseId, int32_t* type, int32_t* level) {
  return GetLicenceMonsterValue(RecordTables(), type, level, merchandiseId) == kTableOk;
}

// The highest level of the licences of the support type; 0 none.
int32_t BestLicenceLevel(const std::vector<SWebSaveEquipBaseInfo>& licences, int32_t type, bool usableOnly) {
  // Starting at 0 makes "no licence" and "no licence of this type" give the same answer.
  int32_t best = 0;
  for (const SWebSaveEquipBaseInfo& licence : licences) {
    int32_t licenceType = -1;
    int32_t level = 0;
    // With usableOnly set, a licence that is owned but not usable at the moment does not count.
    // GetLicenceLevel counts it, GetUsableLicenceLevel does not.
    if (usableOnly && !licence.IsUsable()) continue;
    if (LicenceInfo(licence.m_nMerchandiseId, &licenceType, &level) && licenceType == type) best = std::max(best, level);
  }
  return best;
}

// A time from now or from a later end, so many seconds on.
int32_t ExtendFrom(int32_t end, int64_t seconds) {
  // Taking the later of the two times keeps what is left of a running period and ignores one that
  // is over. At time 1000, 600 more seconds turn an end of 1500 into 2100 and an end of 400 into
  // 1600; an end of 0 starts from now. The sum is made in 64 bits and then clamped.
  const int64_t start = std::max<int64_t>(end, RecordServerTime());
  return ClampToInt32(start + seconds);
}

}  // namespace

// Grants merchandise for a number of days. Rentals and timed props turn the days into seconds,
// other goods take them as a count, and equipment that is not rented by the day ignores them.
void SWebSavePlayerData::AddMerchandise(int32_t merchandiseId, int32_t userItemId, int32_t days) {
  SMerchandiseDesc row;
  if (!ReadRow(merchandiseId, &row)) return;
  // Widened before the multiplication so that large values cannot overflow 32 bits.
  const int64_t units = static_cast<int64_t>(days) * row.m_nLicenceValue;
  switch (row.m_nType) {
    case kMerchGun:
    case kMerchArmor: {
      if (row.m_nColumn21 != kRentedByDay) {
        // An expiry time of 0 makes the item permanent.
        AddEquipment(merchandiseId, userItemId, 0, 0);
        return;
      }
      // For example, 30 days at a licence value of 1 are 30 units, or 2592000 seconds.
      const int64_t seconds = units * kSecondsPerDay;
      // The cast gives both branches a common type; guns and armor are separate classes that share
      // this base.
      SWebSaveEquipBaseInfo* owned = row.m_nType == kMerchGun ? static_cast<SWebSaveEquipBaseInfo*>(FindGun(userItemId))
                                                              : FindArmor(userItemId);
      if (owned == nullptr) {
        AddEquipment(merchandiseId, userItemId, ExtendFrom(0, seconds), 0);
      } else if (owned->m_nExpiryTime > 0) {
        // A rental runs on from its end, or from now once it has ended; an
        // item without an expiry time stays permanent.
        owned->m_nExpiryTime = ExtendFrom(owned->m_nExpiryTime, seconds);
      }
      return;
    }
    // These kinds are left alone here. Bags are created by AddEquipment and support charges are
    // handled by AddGoods.
    case kMerchBag:
    case kMerchGunPart:
    case kMerchSupportCharge:
    case kMerchSupportUnit:
    case 11:
    case 12:
      return;
    default:
      // AddGoods takes one number whose meaning depends on the type: seconds for a timed prop,
      // pieces for a counted one.
      AddGoods(merchandiseId, ClampToInt32(row.m_nType == kMerchTimedProp ? units * kSecondsPerDay : units));
      return;
  }
}

void SWebSavePlayerData::AddEquipment(int32_t merchandiseId, int32_t userItemId, int32_t expiryTime,
                                      int32_t effectiveTime) {
  SMerchandiseDesc row;
  if (!ReadRow(merchandiseId, &row)) return;
  // Shared by armor and guns. Durability starts at m_nColumn14, the same column that ApplyRepair
  // takes as the full value.
  auto fill = [&](SWebSaveEquipBaseInfo* item) {
    item->m_nUserItemId = userItemId;
    item->InitFromMerchandise(merchandiseId);
    item->m_nDurability = row.m_nColumn14;
    item->m_nExpiryTime = expiryTime;
    item->m_nEffectiveTime = effectiveTime;
  };
  if (row.m_nType == kMerchBag) {
    SWebSaveBagInfo bag;
    bag.SetMerchandise(merchandiseId);
    // The new bag starts with all five slots at 0. Its key comes from the merchandise, while the
    // user item id serves as the bag id; the expiry and effective times are not used for bags.
    SetBag(0, userItemId, merchandiseId, bag.m_nBagKey, 0, 0, 0, 0, 0);
  } else if (row.m_nType == kMerchArmor) {
    SArmorDesc desc;
    // The piece is added only if the armor table knows it, so no record without a table row enters
    // the list. The gun branch below keeps the same rule.
    if (FillArmorDesc(RecordTables(), row.m_nItemId, &desc, RecordConsole()) != kTableOk) return;
    SWebSaveArmorInfo armor;
    fill(&armor);
    AddArmor(armor);
  } else if (row.m_nType == kMerchGun) {
    SGunDesc desc;
    if (GetGunDescById(RecordTables(), row.m_nItemId, &desc, RecordConsole()) != kTableOk) return;
    SWebSaveGunInfo gun;
    fill(&gun);
    AddGun(gun);
  }
}

void SWebSavePlayerData::AddGoods(int32_t merchandiseId, int32_t n) {
  SMerchandiseDesc row;
  if (!ReadRow(merchandiseId, &row)) return;
  switch (row.m_nType) {
    case kMerchCountedProp:
      if (SWebSaveItemInfo* prop = FindUsablePropByMerchandise(merchandiseId)) {
        // A count below 1 leaves the held prop as it is.
        if (n >= 1) prop->m_Count.Add(n);
      } else {
        SWebSaveItemInfo fresh;
        fresh.InitFromMerchandise(merchandiseId);
        fresh.SetCount(n);
        // A used-up prop is not found by the usable look-up above, but AddItem finds it by
        // merchandise id and refills it, so no second record appears.
        AddItem(fresh);
      }
      AddPropToLocalPlayer(merchandiseId, n);
      return;
    case kMerchTimedProp: {
      // A running prop is preferred; only when there is none does the search take any held record
      // of the merchandise.
      SWebSaveItemInfo* prop = FindUsablePropByMerchandise(merchandiseId);
      if (prop == nullptr) {
        // A held prop whose effect has ended starts its effect again.
        auto held = std::find_if(m_Props.begin(), m_Props.end(),
                                 [&](const SWebSaveItemInfo& item) { return item.m_nMerchandiseId == merchandiseId; });
        if (held != m_Props.end()) prop = &*held;
      }
      if (prop != nullptr) {
        // At time 1000, a prop that ended at 900 and gets 3600 seconds now ends at 4600. One still
        // running until 2000 would end at 5600.
        prop->m_nEffectEndTime = ExtendFrom(prop->m_nEffectEndTime, n);
      } else {
        SWebSaveItemInfo fresh;
        fresh.InitFromMerchandise(merchandiseId);
        fresh.m_nEffectEndTime = ExtendFrom(0, n);
        AddItem(fresh);
      }
      AddPropToLocalPlayer(merchandiseId, n);
      return;
    }
    case kMerchSpecialText:
      AddSpecialText(merchandiseId);
      return;
    case kMerchSpecialSound:
      AddSpecialSound(merchandiseId);
      return;
    case kMerchSupportCharge: {
      const int kind = SupportKindOf(merchandiseId);
      if (kind < 0) return;
      // Charges go straight to the battle and are not kept in this record, so without a battle the
      // call has no effect.
      if (IRecordBattle* battle = g_GameNeighbours.recordBattle) battle->AddMySupportCharges(kind, n);
      return;
    }
    default:
      return;
  }
}

// Keeps one record for each merchandise id. If one is held, only the available count of the new
// prop is added and its other fields are dropped.
void SWebSavePlayerData::AddItem(const SWebSaveItemInfo& prop) {
  for (SWebSaveItemInfo& held : m_Props) {
    if (held.m_nMerchandiseId != prop.m_nMerchandiseId) continue;
    const int32_t available = prop.GetAvailable();
    if (available >= 1) held.m_Count.Add(available);
    return;
  }
  m_Props.push_back(prop);
}

void SWebSavePlayerData::AddSpecialText(int32_t merchandiseId) {
  // A text is either owned or not, so granting it again changes nothing. AddSpecialSound works the
  // same way.
  if (FindByMerchandise(m_SpecialTexts, merchandiseId) != nullptr) return;
  SWebSaveEquipBaseInfo text;
  text.InitFromMerchandise(merchandiseId);
  m_SpecialTexts.push_back(text);
}

void SWebSavePlayerData::AddSpecialSound(int32_t merchandiseId) {
  if (FindByMerchandise(m_SpecialSounds, merchandiseId) != nullptr) return;
  SWebSaveEquipBaseInfo sound;
  sound.InitFromMerchandise(merchandiseId);
  m_SpecialSounds.push_back(sound);
}

void SWebSavePlayerData::AddLicence(int32_t merchandiseId, int32_t userItemId, int32_t effectiveTime,
                                    int32_t effectiveNotice) {
  // A licence already held keeps its user item id and times; the new ones are discarded.
  if (FindByMerchandise(m_Licences, merchandiseId) != nullptr) return;
  SWebSaveEquipBaseInfo licence;
  licence.InitFromMerchandise(merchandiseId);
  licence.m_nUserItemId = userItemId;
  licence.m_nEffectiveTime = effectiveTime;
  licence.m_nEffectiveNotice = effectiveNotice;
  m_Licences.push_back(licence);
  // Runs only for a new licence, and only once it is in m_Licences.
  ApplyLicenceToUnits(merchandiseId);
}

// Carries a grant over into the running battle, so that the fighter has the goods without a new
// loadout. AddGoods calls it after updating the record.
void SWebSavePlayerData::AddPropToLocalPlayer(int32_t merchandiseId, int32_t n) {
  IRecordBattle* battle = g_GameNeighbours.recordBattle;
  const CWebSaveSystem* store = GetWebSaveSystem();
  // Only my own goods reach my fighter.
  if (battle == nullptr || store == nullptr || store->GetMyPlayerDataPtr() != this || !battle->HasLocalPlayer()) return;
  SMerchandiseDesc row;
  // Only timed and counted props have an effect on the fighter; other types end here.
  if (!ReadRow(merchandiseId, &row) || (row.m_nType != kMerchTimedProp && row.m_nType != kMerchCountedProp)) return;
  SItemDesc item;
  if (FillItemDesc(RecordTables(), row.m_nItemId, &item, RecordConsole()) != kTableOk) return;
  const int32_t itemClass = item.m_nPassiveSkillGrantMode;
  const int32_t effect = item.m_ePassiveSkillType;
  if (itemClass == 2 && item.m_eType >= 0 && item.m_eType <= 3) {
    battle->RefreshLocalSpecialItems();
  } else if (itemClass == 1 && effect != -1 && effect != kReviveEffect) {
    if (battle->LocalPlayerCarries(effect)) {
      battle->AddLocalPlayerItem(effect, n);
    } else {
      battle->InitLocalPlayerItem(effect, item.m_nPassiveSkillValue1, item.m_nPassiveSkillValue2, n);
    }
  } else if (itemClass == 0 && effect != -1 && !battle->LocalPlayerCarries(effect)) {
    battle->InitLocalPlayerItem(effect, item.m_nPassiveSkillValue1, item.m_nPassiveSkillValue2, 1);
    battle->NotifyLocalPassiveProp(effect);
  }
}

// Any negative amount means a full repair; otherwise the amount is added and capped at full. With
// a full value of 100, 80 plus 50 gives 100.
void SWebSavePlayerData::ApplyRepair(int32_t userItemId, int32_t amount) {
  SWebSaveEquipBaseInfo* item = FindGun(userItemId);
  if (item == nullptr) item = FindArmor(userItemId);
  SMerchandiseDesc row;
  if (item == nullptr || !ReadRow(item->m_nMerchandiseId, &row)) return;
  const int32_t full = row.m_nColumn14;
  if (amount <= -1) {
    item->m_nDurability = full;
    return;
  }
  // The sum is clamped to 32 bits first, so a huge amount cannot wrap round before the cap
  // applies.
  item->m_nDurability = std::min(ClampToInt32(static_cast<int64_t>(item->m_nDurability) + amount), full);
}

void SWebSavePlayerData::ApplyDeliverNow(int32_t merchandiseId, int32_t userItemId) {
  // The daily counter rises before the look-up, so the purchase counts even if no matching item is
  // found.
  int32_t& delivers = m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys];
  delivers = ClampToInt32(static_cast<int64_t>(delivers) + 1);
  SWebSaveEquipBaseInfo* item = FindGun(userItemId);
  if (item == nullptr) item = FindArmor(userItemId);
  // Guns and armor are matched by user item id, but a licence is matched by merchandise id, as
  // AddLicence keeps one for each.
  if (item == nullptr) item = FindByMerchandise(&m_Licences, merchandiseId);
  if (item != nullptr) item->ConfirmEffectiveNotice(true);
}

void SWebSavePlayerData::ApplyStaminaPurchase(int32_t power, bool countIt) {
  m_Role.AddPower(power);
  // The power is added in either case; the flag only decides whether the purchase counts towards
  // the day's total.
  if (countIt) {
    int32_t& buys = m_Role.m_anDaily[SWebSaveRoleInfo::kPowerBuys];
    buys = ClampToInt32(static_cast<int64_t>(buys) + 1);
  }
}

void SWebSavePlayerData::SetGunPartFromGift(int32_t userItemId, int32_t partId, int32_t expiry) {
  // A part for a gun that is not owned is dropped.
  if (SWebSaveGunInfo* gun = FindGun(userItemId)) gun->SetPart(partId, expiry, 0);
}

// What the number means depends on the merchandise type: pieces left for counted goods, an end
// time for timed props, 0 or 1 for a licence, and the number of bags for a bag.
int32_t SWebSavePlayerData::GetItemCount(int32_t merchandiseId) const {
  auto firstOf = [&](const auto& records) -> int32_t {
    for (const auto& record : records) {
      // Use in the battle is taken off even before it is committed, and only the first record of
      // the merchandise is read.
      if (record.m_nMerchandiseId == merchandiseId) return Remaining(record.m_Count.Get(), record.m_BattleUse.Get());
    }
    return 0;
  };
  switch (GetMerchandiseType(RecordTables(), merchandiseId)) {
    case kMerchGun:
      return firstOf(m_Guns);
    case kMerchArmor:
      return firstOf(m_Armor);
    case kMerchCountedProp:
      return firstOf(m_Props);
    case kMerchSpecialText:
      return firstOf(m_SpecialTexts);
    case kMerchSpecialSound:
      return firstOf(m_SpecialSounds);
    case kMerchTimedProp:
      for (const SWebSaveItemInfo& prop : m_Props) {
        // This is a point in time, not a duration or a count, and it is returned even when it has
        // passed.
        if (prop.m_nMerchandiseId == merchandiseId) return prop.m_nEffectEndTime;
      }
      return 0;
    case kMerchLicence:
      return FindByMerchandise(m_Licences, merchandiseId) != nullptr ? 1 : 0;
    case kMerchBag: {
      int32_t bags = 0;
      for (const auto& bag : m_Bags) bags += bag.second.m_nMerchandiseId == merchandiseId ? 1 : 0;
      return bags;
    }
    case kMerchSupportUnit: {
      int32_t type = -1;
      // The merchandise gives an item id, the monster row of that id gives the type, and the
      // charges are then looked up by that type.
      if (ReadMonsterColumn4(RecordTables(), GetMerchandiseItemID(RecordTables(), merchandiseId), &type) != kTableOk) {
        return 0;
      }
      return GetUAVCount(type);
    }
    default:
      return 0;
  }
}

SWebSaveItemInfo* SWebSavePlayerData::FindUsablePropByMerchandise(int32_t merchandiseId) {
  for (SWebSaveItemInfo& prop : m_Props) {
    // Records that are used up or have ended are passed over, so null does not prove that the prop
    // was never owned.
    if (prop.m_nMerchandiseId == merchandiseId && prop.IsUsable()) return &prop;
  }
  return nullptr;
}

SWebSaveItemInfo* SWebSavePlayerData::FindUsablePropByItemId(int32_t itemId) {
  for (SWebSaveItemInfo& prop : m_Props) {
    if (prop.m_Item.m_nItemId == itemId && prop.IsUsable()) return &prop;
  }
  return nullptr;
}

SWebSaveItemInfo* SWebSavePlayerData::FindUsablePropByEffect(int32_t effectType) {
  for (SWebSaveItemInfo& prop : m_Props) {
    if (prop.GetEffectType() == effectType && prop.IsUsable()) return &prop;
  }
  return nullptr;
}

const SWebSaveItemInfo* SWebSavePlayerData::FindUsablePropByEffect(int32_t effectType) const {
  return const_cast<SWebSavePlayerData*>(this)->FindUsablePropByEffect(effectType);
}

bool SWebSavePlayerData::GetPropEffectValue(int32_t effectType, bool first, int32_t* value) const {
  const SWebSaveItemInfo* prop = FindUsablePropByEffect(effectType);
  // On failure the value is left untouched, so the caller must look at the result or set a default
  // first.
  if (prop == nullptr) return false;
  *value = first ? prop->m_Item.m_nPassiveSkillValue1 : prop->m_Item.m_nPassiveSkillValue2;
  return true;
}

void SWebSavePlayerData::GetPropsOfClass(int32_t itemClass, std::vector<SWebSaveItemInfo>* out) const {
  out->clear();
  for (const SWebSaveItemInfo& prop : m_Props) {
    // The list gets copies, so changes made to them do not reach m_Props.
    if (prop.GetClass() == itemClass) out->push_back(prop);
  }
}

void SWebSavePlayerData::AddPropBattleUseByEffect(int32_t effectType, int32_t n) {
  // The use is only noted here; ConsumeProp also commits it at once.
  if (SWebSaveItemInfo* prop = FindUsablePropByEffect(effectType)) prop->AddUsed(n);
}

void SWebSavePlayerData::ConsumeProp(int32_t merchandiseId, int32_t n) {
  if (SWebSaveItemInfo* prop = FindUsablePropByMerchandise(merchandiseId)) {
    prop->AddUsed(n);
    prop->CommitUsed();
  }
}

// Picks the weakest revive prop that is still strong enough, which saves the stronger ones. With
// values 30, 50 and 100 and a minimum of 40, the one of 50 is chosen; on a tie the earlier record
// stays. Returns its merchandise id, or -1 if none will do.
int32_t SWebSavePlayerData::FindReviveProp(int32_t minValue, int32_t* value2) const {
  const SWebSaveItemInfo* best = nullptr;
  for (const SWebSaveItemInfo& prop : m_Props) {
    if (prop.GetClass() != 1 || prop.GetEffectType() != kReviveEffect || prop.GetAvailable() <= 0) continue;
    const int32_t value = prop.m_Item.m_nPassiveSkillValue1;
    if (value >= minValue && (best == nullptr || value < best->m_Item.m_nPassiveSkillValue1)) best = &prop;
  }
  // The second result is optional; when asked for, it is written in every case, with -1 for no
  // prop.
  if (value2 != nullptr) *value2 = best != nullptr ? best->m_Item.m_nColumn4 : -1;
  return best != nullptr ? best->m_nMerchandiseId : -1;
}

int32_t SWebSavePlayerData::GetSupportPropValue(bool first) const {
  int32_t value = 0;
  // 0 can mean either that no usable prop exists or that its value is 0.
  return GetPropEffectValue(kSupportEffect, first, &value) ? value : 0;
}

SWebSaveEquipBaseInfo* SWebSavePlayerData::FindByMerchandise(std::vector<SWebSaveEquipBaseInfo>* list,
                                                             int32_t merchandiseId) {
  for (SWebSaveEquipBaseInfo& item : *list) {
    if (item.m_nMerchandiseId == merchandiseId) return &item;
  }
  return nullptr;
}

const SWebSaveEquipBaseInfo* SWebSavePlayerData::FindByMerchandise(const std::vector<SWebSaveEquipBaseInfo>& list,
                                                                   int32_t merchandiseId) {
  return FindByMerchandise(const_cast<std::vector<SWebSaveEquipBaseInfo>*>(&list), merchandiseId);
}

int32_t SWebSavePlayerData::GetLicenceLevel(int32_t type) const { return BestLicenceLevel(m_Licences, type, false); }

int32_t SWebSavePlayerData::GetUsableLicenceLevel(int32_t type) const {
  return BestLicenceLevel(m_Licences, type, true);
}

// Returns -1 only when no licence is held. If none has the wanted type, the first licence in the
// list is returned, so the result need not be of that type.
int32_t SWebSavePlayerData::GetBestLicenceMerchandise(int32_t type) const {
  if (m_Licences.empty()) return -1;
  const SWebSaveEquipBaseInfo* best = nullptr;
  int32_t bestLevel = 0;
  for (const SWebSaveEquipBaseInfo& licence : m_Licences) {
    int32_t licenceType = -1;
    int32_t level = 0;
    if (!LicenceInfo(licence.m_nMerchandiseId, &licenceType, &level) || licenceType != type) continue;
    // The null test lets a licence of level 0 be chosen, which a comparison with the starting
    // level alone would refuse. Equal levels keep the earlier licence.
    if (best == nullptr || level > bestLevel) {
      best = &licence;
      bestLevel = level;
    }
  }
  return best != nullptr ? best->m_nMerchandiseId : m_Licences.front().m_nMerchandiseId;
}
