/*
 * Turns a merchandise row into changes of one player's JSON record, and into a gift record that
 * tells the client what was given. Give is the way in: it hands the row to GiveOne, which picks
 * the list to change by the row's type and, for a group, calls itself for the members. The finding
 * and ownership methods read the same record, so a caller can refuse a purchase before it takes
 * payment. Nothing here stores the record: the caller saves it, and has to leave it unsaved when
 * Give returns false.
 */
#include "server/handlers/shop/CShopGoods.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/records/CRecordGifts.h"
#include "server/records/RecordFields.h"

namespace Record = ApiNames::Record;
namespace Shop = ApiNames::Shop;

namespace {

constexpr const char* kGroupTable = "MerchandiseGroup.txt";
// "MerchandiseGroup.txt": column 3 the member count, members from column 4.
constexpr int kGroupCountColumn = 3;
constexpr int kGroupFirstMember = 4;
// A row's count is cut to this, so the last column read is 4 + 18 - 1 = 21, however large the
// count in the table.
constexpr int kGroupMaxMembers = 18;

json_object* NewInt(int64_t value) { return json_object_new_int64(value); }

}  // namespace

// The handlers refuse a second one of these types through Owns, so a type added here needs a case
// there as well; the default in Owns answers false.
bool CShopGoods::IsUnique(int32_t type) {
  return type == kBag || type == kSpecialText || type == kSpecialSound || type == kLicence;
}

bool CShopGoods::IsSinglePiece(int32_t type) {
  return IsUnique(type) || type == kGun || type == kArmor || type == kGroup;
}

// For callers about to append, who use the result without a null check. Methods that just look go
// through RecordFields::List and take null as an empty list.
json_object* CShopGoods::List(const char* name) const {
  return RecordFields::EnsureList(m_pRecord, name);
}

json_object* CShopGoods::FindByRid(const char* listName, int32_t merchandiseId) const {
  json_object* list = RecordFields::List(m_pRecord, listName);
  for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    if (RecordFields::Int(entry, Record::kRid, -1) == merchandiseId) return entry;
  }
  return nullptr;
}

bool CShopGoods::Owns(const SMerchandiseDesc& row) const {
  switch (row.m_nType) {
    case kSpecialText: return FindByRid(Record::kSpecialTextList, row.m_nMerchandiseId) != nullptr;
    case kSpecialSound: return FindByRid(Record::kSpecialSoundList, row.m_nMerchandiseId) != nullptr;
    case kLicence: return FindByRid(Record::kLicenceList, row.m_nMerchandiseId) != nullptr;
    case kBag: {
      json_object* bags = RecordFields::List(m_pRecord, Record::kBagList);
      for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
        if (RecordFields::Int(json_object_array_get_idx(bags, i), Record::kResId, -1) == row.m_nMerchandiseId) return true;
      }
      // Another row of the same key is that bag too.
      return HoldsBagKey(row.m_nLicenceValue);
    }
    default: return false;
  }
}

// A bag entry stores its merchandise id but not its key, so the row of each bag is read from the
// tables. Two rows with different ids can carry the same key, and a bag from either counts.
bool CShopGoods::HoldsBagKey(int32_t key) const {
  json_object* bags = RecordFields::List(m_pRecord, Record::kBagList);
  for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
    const int64_t resId = RecordFields::Int(json_object_array_get_idx(bags, i), Record::kResId, -1);
    SMerchandiseDesc held;
    // The range is checked before the cast: an id of 4294967297 would otherwise shrink to 1 and
    // pass for another row. The comparison of ids then makes sure that the row filled in is the
    // one asked for.
    if (resId > 0 && resId <= INT32_MAX && FillMerchandiseDesc(&m_Tables, static_cast<int32_t>(resId), &held) == kTableOk &&
        held.m_nMerchandiseId == resId && held.m_nType == kBag && held.m_nLicenceValue == key) {
      return true;
    }
  }
  return false;
}

// One above the highest id in use: bags 1, 2 and 5 give 6, and a record with no bags gives 1. Gaps
// are not filled.
int64_t CShopGoods::NextBagId() const {
  json_object* bags = RecordFields::List(m_pRecord, Record::kBagList);
  int64_t last = 0;
  for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
    last = std::max(last, RecordFields::Int(json_object_array_get_idx(bags, i), Record::kBagId, 0));
  }
  return last + 1;
}

// The test for an id above 0 matters because a gun without one reads as 0, and because -1 is what
// callers pass to Give when no gun is meant.
json_object* CShopGoods::FindGun(int64_t userItemId) const {
  json_object* guns = RecordFields::List(m_pRecord, Record::kGunList);
  for (size_t i = 0; guns != nullptr && userItemId > 0 && i < json_object_array_length(guns); ++i) {
    json_object* gun = json_object_array_get_idx(guns, i);
    if (RecordFields::Int(gun, Record::kUpid, 0) == userItemId) return gun;
  }
  return nullptr;
}

int32_t CShopGoods::UnitType(int32_t merchandiseId) const {
  int32_t type = -1;
  int32_t level = 0;
  GetLicenceMonsterValue(&m_Tables, &type, &level, merchandiseId);
  return type;
}

// Adds up entries of different merchandise ids whose rows share the type: 3 building of one and 2
// of another give 5. Buy compares the sum with the VIP cap.
int64_t CShopGoods::UnitsBuilding(int32_t unitType) const {
  json_object* units = RecordFields::List(m_pRecord, Record::kUavList);
  int64_t building = 0;
  for (size_t i = 0; units != nullptr && i < json_object_array_length(units); ++i) {
    json_object* unit = json_object_array_get_idx(units, i);
    if (UnitType(static_cast<int32_t>(RecordFields::Int(unit, Record::kRid, -1))) != unitType) continue;
    // A negative stored amount counts as 0, so it cannot make room under the cap.
    building += std::max<int64_t>(0, RecordFields::Clamp32(RecordFields::Int(unit, Record::kBuilding, 0)));
  }
  return building;
}

int64_t CShopGoods::NextUserItemId() const { return CRecordGifts::NextUserItemId(m_pRecord); }

json_object* CShopGoods::NewPiece(const SMerchandiseDesc& row, int64_t userItemId, int32_t deliverSeconds) const {
  json_object* piece = json_object_new_object();
  json_object_object_add(piece, Record::kUpid, NewInt(userItemId));
  json_object_object_add(piece, Record::kRid, NewInt(row.m_nMerchandiseId));
  if (row.m_nType != kLicence) {
    // The client's new piece takes its durability from column 14.
    json_object_object_add(piece, Record::kDurability, NewInt(row.m_nColumn14));
    json_object_object_add(piece, Record::kUpgradeLevel, NewInt(1));
    // Rented goods: column 15 holds their seconds of use from now.
    const double validity = std::trunc(static_cast<double>(row.m_fColumn15));
    // Fractions are cut off, and anything under one second stores 0: 86400.7 ends 86400 seconds
    // from now, 0.5 sets no end. The cap at 4e9 keeps the conversion from double to integer in
    // range.
    const int64_t expiry = validity >= 1.0 ? m_nNow + static_cast<int64_t>(std::min(validity, 4e9)) : 0;
    json_object_object_add(piece, Record::kExpiryTime, NewInt(RecordFields::Clamp32(expiry)));
  } else {
    json_object_object_add(piece, Record::kEffectiveNotice, NewInt(0));
  }
  // 0 means that the piece is there at once; BuyDeliver refuses to sell a faster delivery for any
  // time that is not in the future.
  json_object_object_add(piece, Record::kEffectiveTime, NewInt(deliverSeconds > 0 ? m_nNow + deliverSeconds : 0));
  return piece;
}

void CShopGoods::GiveUnits(const SMerchandiseDesc& row, int64_t units) {
  json_object* unit = FindByRid(Record::kUavList, row.m_nMerchandiseId);
  if (unit == nullptr) {
    unit = json_object_new_object();
    json_object_object_add(unit, Record::kRid, NewInt(row.m_nMerchandiseId));
    json_object_object_add(unit, Record::kUnitsReady, NewInt(0));
    json_object_object_add(unit, Record::kBuilding, NewInt(0));
    json_object_object_add(unit, Record::kBuildStart, NewInt(0));
    json_object_object_add(unit, Record::kBuildProgress, json_object_new_double(0.0));
    json_object_array_add(List(Record::kUavList), unit);
  }
  const int64_t building = std::max<int64_t>(0, RecordFields::Int(unit, Record::kBuilding, 0));
  // Production starts now when nothing was under way.
  if (building == 0) {
    // Start and progress of an existing entry are touched only here: units ordered while others
    // are being built join them without setting the running production back.
    RecordFields::SetInt(unit, Record::kBuildStart, m_nNow);
    json_object_object_add(unit, Record::kBuildProgress, json_object_new_double(0.0));
  }
  RecordFields::SetInt(unit, Record::kBuilding, RecordFields::AddClamped(building, units));
  m_pLastUnit = unit;
}

bool CShopGoods::Give(const SMerchandiseDesc& row, int32_t count, int64_t gunUserItemId, int32_t deliverSeconds,
                      CWireWriter& gift) {
  m_pLastUnit = nullptr;
  return GiveOne(row, count, gunUserItemId, deliverSeconds, gift, 1);
}

// Fills the fields common to all kinds, then changes the record by type. False can come when part
// of a group has already been added or the gift is half written, so the caller must drop both the
// record and the gift then.
bool CShopGoods::GiveOne(const SMerchandiseDesc& row, int32_t count, int64_t gunUserItemId, int32_t deliverSeconds,
                         CWireWriter& gift, int depth) {
  // The row's licence value is the number of units in one purchase, taken as 1 when it is lower: a
  // count of 2 with value 7 gives 14, with value 0 it gives 2. The count is widened to 64 bits
  // before the multiplication so that the product cannot overflow.
  const int64_t units = static_cast<int64_t>(count) * (row.m_nLicenceValue < 1 ? 1 : row.m_nLicenceValue);
  gift.SetInt(Shop::kGiftId, 0)
      .SetInt(Shop::kGiftType, Shop::kGiftMerchandise)
      .SetInt(Shop::kCnt, count)
      .SetInt(Shop::kResId, row.m_nMerchandiseId)
      .SetInt(Shop::kUserPropId, -1)
      .SetInt(Shop::kParentUpid, -1);
  switch (row.m_nType) {
    case kGun:
    case kArmor:
    case kLicence: {
      // The id is worked out from the record, so each piece must be appended before the next id is
      // asked for; otherwise two members of a group would get the same one.
      const int64_t userItemId = NextUserItemId();
      const char* list = row.m_nType == kGun ? Record::kGunList : row.m_nType == kArmor ? Record::kArmorList : Record::kLicenceList;
      json_object_array_add(List(list), NewPiece(row, userItemId, deliverSeconds));
      gift.SetInt(Shop::kUserPropId, userItemId);
      if (deliverSeconds > 0) gift.SetInt(Shop::kEffectiveTime, m_nNow + deliverSeconds);
      return true;
    }
    case kGunPart: {
      json_object* gun = FindGun(gunUserItemId);
      if (gun == nullptr) return false;
      json_object* parts = RecordFields::List(gun, Record::kGunPartList);
      if (parts == nullptr) {
        parts = json_object_new_array();
        json_object_object_add(gun, Record::kGunPartList, parts);
      }
      json_object* part = nullptr;
      // A part the gun already has keeps its single entry and gets more time, instead of standing
      // in the list twice.
      for (size_t i = 0; i < json_object_array_length(parts) && part == nullptr; ++i) {
        json_object* entry = json_object_array_get_idx(parts, i);
        if (RecordFields::Int(entry, Record::kRid, -1) == row.m_nMerchandiseId) part = entry;
      }
      if (part == nullptr) {
        part = json_object_new_object();
        json_object_object_add(part, Record::kRid, NewInt(row.m_nMerchandiseId));
        json_object_object_add(part, Record::kExpiryTime, NewInt(0));
        json_object_object_add(part, Record::kEquip, NewInt(0));
        json_object_array_add(parts, part);
      }
      // Days on from the part's end, or from now once it has ended.
      const int64_t from = std::max(RecordFields::Int(part, Record::kExpiryTime, 0), m_nNow);
      // With 7 units, a part that has 3 days left ends in 10 days, and one that ended last week
      // ends in 7.
      RecordFields::SetInt(part, Record::kExpiryTime, RecordFields::Clamp32(from + units * kDaySeconds));
      gift.SetInt(Shop::kParentUpid, gunUserItemId);
      return true;
    }
    case kTimedProp:
    case kCountedProp: {
      json_object* prop = FindByRid(Record::kItemList, row.m_nMerchandiseId);
      if (prop == nullptr) {
        prop = json_object_new_object();
        json_object_object_add(prop, Record::kUpid, NewInt(NextUserItemId()));
        json_object_object_add(prop, Record::kRid, NewInt(row.m_nMerchandiseId));
        // A counted prop starts at 0 because its units are added just below; a timed one has a
        // fixed count of 1 and is measured by its end time.
        json_object_object_add(prop, Record::kCnt, NewInt(row.m_nType == kCountedProp ? 0 : 1));
        if (row.m_nType == kTimedProp) json_object_object_add(prop, Record::kItemEndTime, NewInt(0));
        json_object_array_add(List(Record::kItemList), prop);
      }
      if (row.m_nType == kCountedProp) {
        RecordFields::SetInt(prop, Record::kCnt, RecordFields::AddClamped(RecordFields::Int(prop, Record::kCnt, 0), units));
      } else {
        const int64_t from = std::max(RecordFields::Int(prop, Record::kItemEndTime, 0), m_nNow);
        RecordFields::SetInt(prop, Record::kItemEndTime, RecordFields::Clamp32(from + units * kDaySeconds));
      }
      // Read back from the entry, since a prop held before keeps its old id.
      gift.SetInt(Shop::kUserPropId, RecordFields::Int(prop, Record::kUpid, -1));
      return true;
    }
    case kBag: {
      // An empty bag; the gift's user item id is its bag id.
      const int64_t bagId = NextBagId();
      json_object* bag = json_object_new_object();
      json_object_object_add(bag, Record::kBagId, NewInt(bagId));
      json_object_object_add(bag, Record::kResId, NewInt(row.m_nMerchandiseId));
      for (const char* slot : {Record::kMasterGunId, Record::kSlaveGunId, Record::kHelmetId, Record::kVestId, Record::kShoesId}) {
        json_object_object_add(bag, slot, NewInt(-1));
      }
      json_object_array_add(List(Record::kBagList), bag);
      gift.SetInt(Shop::kUserPropId, bagId);
      return true;
    }
    case kSpecialText:
    case kSpecialSound: {
      json_object* entry = json_object_new_object();
      json_object_object_add(entry, Record::kRid, NewInt(row.m_nMerchandiseId));
      json_object_array_add(List(row.m_nType == kSpecialText ? Record::kSpecialTextList : Record::kSpecialSoundList), entry);
      return true;
    }
    case kSupportUnit:
      GiveUnits(row, units);
      return true;
    case kGroup: {
      // A group inside a group arrives here with depth 0 and fails, and the whole outer group
      // fails with it. This also ends the recursion if a group lists itself.
      if (depth < 1) return false;
      // The group table is keyed by the row's item id, not by its merchandise id;
      // GivePackCurrencies gets the same key.
      CTableKeyRow group(&m_Tables, kGroupTable, row.m_nItemId);
      if (!group.HasTable() || !group.KeyMatches()) return false;
      const int members = std::min(group.Int(kGroupCountColumn), kGroupMaxMembers);
      CWireWriter contents = CWireWriter::Array();
      for (int i = 0; i < members; ++i) {
        SMerchandiseDesc member;
        if (FillMerchandiseDesc(&m_Tables, group.Int(kGroupFirstMember + i), &member) != kTableOk) return false;
        CWireWriter memberGift;
        // Parts need a gun and groups nest one level: neither goes into one.
        if (member.m_nType == kGunPart || !GiveOne(member, count, -1, deliverSeconds, memberGift, depth - 1)) return false;
        contents.AppendValue(std::move(memberGift));
      }
      GivePackCurrencies(row.m_nItemId, count, contents);
      gift.SetValue(Shop::kSubGiftList, std::move(contents));
      return true;
    }
    default:
      return false;
  }
}

// Does nothing when SetPacks was not called, when no pack has the group's key or when the record
// has no role. Of several packs with the key the first counts.
void CShopGoods::GivePackCurrencies(int32_t group, int32_t count, CWireWriter& contents) {
  const SShopSettings::SPack* pack = nullptr;
  for (size_t i = 0; m_pPacks != nullptr && i < m_pPacks->size() && pack == nullptr; ++i) {
    if ((*m_pPacks)[i].group == group) pack = &(*m_pPacks)[i];
  }
  json_object* role = RecordFields::Object(m_pRecord, Record::kRoleInfo);
  if (pack == nullptr || role == nullptr) return;
  // Gift types of the record: 0 coins, 1 pops, 3 experience.
  const struct {
    int32_t giftType;
    const char* key;
    int32_t amount;
  } grants[] = {{0, Record::kGold, pack->gold}, {1, Record::kPop, pack->pop}, {3, Record::kExp, pack->exp}};
  for (const auto& grant : grants) {
    const int64_t amount = static_cast<int64_t>(grant.amount) * count;
    // 0 means that the pack does not hold this currency; a negative amount is skipped too, so a
    // pack cannot take anything away.
    if (amount < 1) continue;
    RecordFields::SetInt(role, grant.key, RecordFields::AddClamped(RecordFields::Int(role, grant.key, 0), amount));
    CWireWriter member;
    member.SetInt(Shop::kGiftId, 0).SetInt(Shop::kGiftType, grant.giftType).SetInt(Shop::kCnt, amount);
    contents.AppendValue(std::move(member));
  }
}
