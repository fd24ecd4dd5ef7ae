/*
 * Puts goods granted by the server into my record. A gift record enters through Apply; a single
 * merchandise entry is looked up in the tables and handled by its type, and a group sends each
 * member back through Apply with one level of depth less. Support units take a separate path,
 * which overwrites their production with the reply's values instead of adding to it.
 */
#include "net/requests/prop/CShopGiftReader.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "net/wire/ApiNames.h"

namespace Shop = ApiNames::Shop;
namespace Record = ApiNames::Record;

namespace {

constexpr int64_t kDaySeconds = 86400;
// Bounds both the members taken from one group and the unit entries taken from one reply; a
// group's members beyond it are skipped without a log line.
constexpr unsigned int kMaxSubGifts = 64;

// A time so many seconds after a later end or now.
int32_t ExtendFrom(int64_t end, int64_t seconds) {
  // An end already past counts from now: at time 1000, one day on an end of 400 gives 87400, and
  // on an end of 5000 gives 91400. The sum is made in 64 bits and clamped, so long terms cannot
  // wrap.
  return ClampToInt32(std::max<int64_t>(end, RecordServerTime()) + seconds);
}

}  // namespace

void CShopGiftReader::Apply(const cocos2d::CCDictionary* gift, SWebSavePlayerData* mine, int depth) {
  if (gift == nullptr || mine == nullptr) return;
  FillSvrGiftInfoToLocalPlayerSave(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   const_cast<cocos2d::CCDictionary*>(gift), 1, depth);
}

void CShopGiftReader::ApplyMerchandise(const CReplyFieldReader& gift, SWebSavePlayerData* mine, int depth) {
  int32_t merchandiseId = -1;
  // Starts at 0, which the check below turns away, so an entry has to bring its own count.
  int32_t count = 0;
  int32_t userItemId = -1;
  int32_t gunId = -1;
  int32_t arrives = 0;
  gift.Int32(Shop::kResId, &merchandiseId);
  gift.Int32(Shop::kCnt, &count);
  gift.Int32(Shop::kUserPropId, &userItemId);
  gift.Int32(Shop::kParentUpid, &gunId);
  gift.Int32(Shop::kEffectiveTime, &arrives);
  SMerchandiseDesc row;
  if (FillMerchandiseDesc(RecordTables(), merchandiseId, &row, RecordConsole()) != kTableOk || count < 1) {
    HttpLog("Warning: gift_info: merchandise %d x%d cannot be applied", merchandiseId, count);
    return;
  }
  // Units are days for parts and timed props, pieces for counted props. A count of 3 with a
  // licence value of 7 gives 21; a value of 0 counts as 1 and gives 3.
  const int64_t units = static_cast<int64_t>(count) * std::max(row.m_nLicenceValue, 1);
  switch (row.m_nType) {
    case kMerchGun:
    case kMerchArmor:
      // One entry adds one piece whatever its count, as it carries a single user item id.
      mine->AddEquipment(merchandiseId, userItemId, 0, arrives);
      return;
    case kMerchLicence:
      mine->AddLicence(merchandiseId, userItemId, arrives, 0);
      return;
    case kMerchGunPart: {
      SWebSaveGunInfo* gun = mine->FindGun(gunId);
      // A part has no place without its gun, so the gun must already be in my record.
      if (gun == nullptr) return;
      const SWebSaveEquipBaseInfo* held = gun->FindPart(merchandiseId);
      bool fitted = false;
      // SetPart takes the fitted state along with the new end, so the slots are searched first to
      // keep a mounted part mounted when its time is extended.
      for (const SGunPartSlot& slot : gun->m_aSlots) fitted = fitted || slot.m_nCurrentPart == merchandiseId;
      gun->SetPart(merchandiseId, ExtendFrom(held != nullptr ? held->m_nExpiryTime : 0, units * kDaySeconds), fitted ? 1 : 0);
      return;
    }
    case kMerchTimedProp:
    case kMerchCountedProp: {
      auto held = std::find_if(mine->m_Props.begin(), mine->m_Props.end(),
                               [&](const SWebSaveItemInfo& prop) { return prop.m_nMerchandiseId == merchandiseId; });
      if (held == mine->m_Props.end()) {
        SWebSaveItemInfo fresh;
        fresh.InitFromMerchandise(merchandiseId);
        fresh.m_nUserItemId = userItemId;
        // A counted prop starts at 0 because the units are added just below; starting at 1 would
        // grant one too many.
        fresh.SetCount(row.m_nType == kMerchCountedProp ? 0 : 1);
        mine->m_Props.push_back(fresh);
        // Looked up again because push_back can invalidate the iterator found before.
        held = mine->m_Props.end() - 1;
      }
      // A counted prop holding 5 with 21 units granted ends at 26; a timed one gains 21 days from
      // its end or from now, whichever is later.
      if (row.m_nType == kMerchCountedProp) {
        held->m_Count.Set(ClampToInt32(static_cast<int64_t>(held->m_Count.Get()) + units));
      } else {
        held->m_nEffectEndTime = ExtendFrom(held->m_nEffectEndTime, units * kDaySeconds);
      }
      mine->AddPropToLocalPlayer(merchandiseId, ClampToInt32(units));
      return;
    }
    case kMerchSpecialText:
      mine->AddSpecialText(merchandiseId);
      return;
    case kMerchSpecialSound:
      mine->AddSpecialSound(merchandiseId);
      return;
    case kMerchSupportUnit:
      return;
    default:
      // Types without a case above are treated as groups, and one without a member list changes
      // nothing.
      break;
  }
  const cocos2d::CCArray* members = gift.Array(Shop::kSubGiftList);
  if (members == nullptr) return;
  // A group handled at depth 1 passes its members on with 0, and a group reached with 0 is logged
  // and skipped, which ends the recursion.
  if (depth < 1) {
    HttpLog("Warning: gift_info: merchandise %d nests deeper than this client applies", merchandiseId);
    return;
  }
  for (unsigned int i = 0; i < std::min(members->count(), kMaxSubGifts); ++i) {
    const auto* member = dynamic_cast<const cocos2d::CCDictionary*>(members->objectAtIndex(i));
    if (member == nullptr) {
      HttpLog("Warning: gift_info: a member of merchandise %d is not an object", merchandiseId);
      continue;
    }
    Apply(member, mine, depth - 1);
  }
}

void CShopGiftReader::ApplyUnits(const cocos2d::CCArray* units, SWebSavePlayerData* mine) {
  if (mine == nullptr) return;
  CReplyFieldReader::ForEachEntry(units, Record::kUavList, kMaxSubGifts, [mine](const CReplyFieldReader& entry) {
    int32_t merchandiseId = -1;
    int32_t ready = 0;
    int32_t building = 0;
    int32_t start = 0;
    float progress = 0.0f;
    // Everything is checked before the record is touched, so a unit is never half updated. The
    // progress test is written as a negation so that NaN, which fails every comparison, is refused
    // too.
    if (!entry.Int32(Record::kRid, &merchandiseId) || !entry.Int32(Record::kUnitsReady, &ready) ||
        !entry.Int32(Record::kBuilding, &building) || !entry.Int32(Record::kBuildStart, &start) ||
        !entry.Float(Record::kBuildProgress, &progress) || ready < 0 || building < 0 || start < 0 ||
        !(progress >= 0.0f)) {
      entry.Refuse(Record::kRid, "production values missing or below 0");
      return;
    }
    SWebSaveConsumableInfo* unit = mine->FindUnitByMerchandise(merchandiseId);
    // A unit not yet held is stored first and then looked up again, because the values below must
    // go into the record's own entry and not into the local copy.
    if (unit == nullptr) {
      SWebSaveConsumableInfo fresh;
      fresh.SetResID(merchandiseId);
      mine->SetUAVRecord(fresh);
      unit = mine->FindUnitByMerchandise(merchandiseId);
      if (unit == nullptr) return;
    }
    // These values replace the old ones, so applying the same list twice leaves the same
    // production.
    unit->SetCount(ready);
    unit->m_Building.Set(building);
    unit->m_nBuildStart = start;
    unit->m_fBuildProgress = progress;
  });
}
