/*
 * Turns one server gift record into changes of the player's save, or into an SSvrGiftInfo copy
 * that leaves the save as it is. Both entry points read the same keys and then choose by gift
 * type: currencies and experience take their amount from the count, while merchandise is looked up
 * in the tables for its kind and validity. A package is merchandise with a list of sub-gifts; its
 * members go through the same function again with the depth lowered by one.
 */
#include "net/requests/prop/SvrGiftRecords.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "cocos2d/core/CCString.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

namespace Shop = ApiNames::Shop;

namespace {

constexpr int64_t kGiftDaySeconds = 86400;
// A reply lists no more members than this per package.
constexpr unsigned int kGiftMaxMembers = 64;
constexpr int32_t kGiftGoodsQuestEvent = 305;
enum EGiftRecordType { kGiftRecordCoins = 0, kGiftRecordPops = 1, kGiftRecordExperience = 3, kGiftRecordCredits = 4 };

// The six integer keys; absent ones read as 0.
struct SGiftKeys {
  explicit SGiftKeys(const CReplyFieldReader& reader) {
    reader.Int32(Shop::kGiftId, &giftId);
    reader.Int32(Shop::kGiftType, &type);
    reader.Int32(Shop::kCnt, &count);
    reader.Int32(Shop::kResId, &merchandiseId);
    reader.Int32(Shop::kUserPropId, &userItemId);
    reader.Int32(Shop::kParentUpid, &parentItemId);
  }
  int32_t giftId = 0;
  int32_t type = 0;
  int32_t count = 0;
  int32_t merchandiseId = 0;
  int32_t userItemId = 0;
  int32_t parentItemId = 0;
};

bool ReadGiftRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), merchandiseId, row, RecordConsole()) == kTableOk;
}

// The row's validity from now, when it has one of a second or more.
int32_t GiftExpiryOf(const SMerchandiseDesc& row) {
  const double validity = std::trunc(static_cast<double>(row.m_fColumn15));
  // The negated test also catches NaN, which isfinite then turns into 0. A finite value below 1 is
  // returned without the clock time: 0.9 was cut to 0 above, and -1.0 gives -1.
  if (!(validity >= 1.0)) return std::isfinite(validity) ? ClampToInt32(static_cast<int64_t>(validity)) : 0;
  // The cap at 4e9 keeps the cast defined for huge or infinite values; it lies above the int32_t
  // range, so the clamp still decides the result.
  return ClampToInt32(static_cast<int64_t>(std::min(validity, 4e9)) + RecordServerTime());
}

// How long or how many: units per count times the gift's count, in seconds
// for parts and timed props.
int64_t GiftAmountOf(const SMerchandiseDesc& row, int32_t count) {
  // A unit value of 0 or less counts as 1. With 7 units and a count of 3 the amount is 21, or 21 *
  // 86400 = 1814400 for the kinds measured in seconds.
  int64_t amount = static_cast<int64_t>(std::max(row.m_nLicenceValue, 1)) * count;
  if (row.m_nType == kMerchGunPart || row.m_nType == kMerchTimedProp) amount *= kGiftDaySeconds;
  return amount;
}

// The part's new end on its gun: on from its current end, or from now when
// the gun has none; 0 without the gun.
int32_t GiftPartExpiry(SWebSavePlayerData* mine, const SMerchandiseDesc& row, const SGiftKeys& keys) {
  const SWebSaveGunInfo* gun = mine->FindGun(keys.parentItemId);
  // ApplyGiftGoods takes this 0 as the sign that there is no gun to set the part on.
  if (gun == nullptr) return 0;
  const SWebSaveEquipBaseInfo* held = gun->FindPart(keys.merchandiseId);
  const int64_t from = held != nullptr ? held->m_nExpiryTime : RecordServerTime();
  return ClampToInt32(from + GiftAmountOf(row, keys.count));
}

template <class TVisit>
void ForEachGiftMember(const cocos2d::CCArray* members, TVisit visit) {
  // Entries past the cap are left out without a log. One that isn't a dictionary reaches the
  // visitor as null, so a visitor has to test for it.
  const unsigned int count = std::min(members->count(), kGiftMaxMembers);
  for (unsigned int i = 0; i < count; ++i) visit(i, dynamic_cast<cocos2d::CCDictionary*>(members->objectAtIndex(i)));
}

void ApplyGiftGoods(SWebSavePlayerData* mine, const SGiftKeys& keys, const CReplyFieldReader& reader,
                SMerchandiseDesc* row) {
  // On failure the row is reset, so the caller gets an empty one rather than what the lookup left,
  // and neither goods nor quest progress are recorded.
  if (!ReadGiftRow(keys.merchandiseId, row)) {
    HttpLog("FillSvrGiftInfoToLocalPlayerSave() no such merchandise ! nMerchID = %d", keys.merchandiseId);
    *row = SMerchandiseDesc();
    return;
  }
  const int32_t expiry = GiftExpiryOf(*row);
  mine->m_Quests.AddProgress(kGiftGoodsQuestEvent, keys.merchandiseId, 0);
  const int64_t amount = GiftAmountOf(*row, keys.count);
  int32_t arrives = 0;
  reader.Int32(Shop::kEffectiveTime, &arrives);
  switch (row->m_nType) {
    case kMerchBag:
    case kMerchGun:
    case kMerchArmor:
      mine->AddEquipment(keys.merchandiseId, keys.userItemId, expiry, arrives);
      return;
    case kMerchGunPart:
      if (const int32_t end = GiftPartExpiry(mine, *row, keys)) mine->SetGunPartFromGift(keys.parentItemId, keys.merchandiseId, end);
      mine->m_Achievements.UpdateProgress(37, 1);
      mine->m_Achievements.UpdateProgress(38, 1);
      GLI_SendGunPartAchievements();
      return;
    case kMerchLicence:
      mine->AddLicence(keys.merchandiseId, keys.userItemId, arrives, 0);
      return;
    case kMerchSupportUnit:
      return;  // the reply's unit list carries their production
    default:
      // For timed props the amount is in seconds: 24856 days make 2147558400, just over the
      // int32_t limit, so it has to be clamped.
      mine->AddGoods(keys.merchandiseId, ClampToInt32(amount));
      // A new prop takes the user item id the server gave it.
      for (SWebSaveItemInfo& prop : mine->m_Props) {
        // Only an id of 0 or less is filled in, so a prop that already has its server id keeps it.
        if (prop.m_nMerchandiseId == keys.merchandiseId && prop.m_nUserItemId <= 0) prop.m_nUserItemId = keys.userItemId;
      }
      return;
  }
}

}  // namespace

// The early return leaves the outputs untouched, so callers must set them beforehand; totals and
// experience are read here before the granted amounts are added to them.
void FillSvrGiftInfoToLocalPlayerSave(SMerchandiseDesc* rowOut, int* giftId, cocos2d::CCString** desc,
                                      cocos2d::CCString** sign, SCurrencyInfo* totals, int* experience,
                                      cocos2d::CCDictionary* gift, int count, int depth) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || gift == nullptr) return;
  const CReplyFieldReader reader(gift, Shop::kGiftInfo);
  const SGiftKeys keys(reader);
  SCurrencyInfo granted;
  int64_t grantedExperience = 0;
  SMerchandiseDesc row;
  SWebSaveRoleInfo& role = mine->m_Role;
  // Adds in 64 bits and clamps, so a balance near the int32_t limit stops there instead of
  // wrapping negative.
  auto added = [](int32_t held, int32_t more) { return ClampToInt32(static_cast<int64_t>(held) + more); };
  const bool currency = keys.type == kGiftRecordCoins || keys.type == kGiftRecordPops ||
                        keys.type == kGiftRecordCredits || keys.type == kGiftRecordExperience;
  if (currency && keys.count < 1) reader.Refuse(Shop::kCnt, "an amount below 1");
  // A currency with a count below 1 goes to case -1, so a negative count can't take from the
  // balance. The outputs after the switch are still written.
  switch (currency && keys.count < 1 ? -1 : keys.type) {
    case -1:
      break;
    case kGiftRecordCoins:
      role.SetCoins(added(role.GetCoins(), keys.count));
      granted.m_Coins.Set(keys.count);
      break;
    case kGiftRecordPops:
      role.SetPop(added(role.GetPop(), keys.count));
      granted.m_Pop.Set(keys.count);
      break;
    case kGiftRecordCredits:
      role.SetCredits(added(role.GetCredits(), keys.count));
      granted.m_Credits.Set(keys.count);
      break;
    case kGiftRecordExperience:
      role.SetExp(role.GetExp() + keys.count);
      grantedExperience = keys.count;
      break;
    case Shop::kGiftMerchandise: {
      const cocos2d::CCArray* members = reader.Array(Shop::kSubGiftList);
      // Without members the record itself names the goods. With members the package's own goods
      // aren't given and `row` stays empty.
      if (members == nullptr || members->count() == 0) {
        ApplyGiftGoods(mine, keys, reader, &row);
      } else if (depth < 1) {
        // Starting from depth 1 a member runs at 0, so a member that is itself a package ends here
        // and gives nothing.
        HttpLog("FillSvrGiftInfoToLocalPlayerSave() cannot take more sub levels ! nMerchID = %d", keys.merchandiseId);
      } else {
        ForEachGiftMember(members, [&](unsigned int, cocos2d::CCDictionary* member) {
          if (member == nullptr) {
            HttpLog("FillSvrGiftInfoToLocalPlayerSave() invalid dict in sub_gift_info_list! nMerchID = %d",
                    keys.merchandiseId);
            return;
          }
          int memberExperience = 0;
          // The member changes the save itself; here its amounts are only gathered, so members of
          // 100 and 50 coins leave 150 in `granted`. The null outputs describe the outer record
          // alone.
          FillSvrGiftInfoToLocalPlayerSave(nullptr, nullptr, nullptr, nullptr, &granted, &memberExperience, member,
                                           count, depth - 1);
          grantedExperience += memberExperience;
        });
      }
      break;
    }
    default:
      HttpLog("FillSvrGiftInfoToLocalPlayerSave() invalid type=%d ! nMerchID = %d", keys.type, keys.merchandiseId);
      break;
  }
  if (rowOut != nullptr) *rowOut = row;
  if (giftId != nullptr) *giftId = keys.giftId;
  std::string text;
  if (desc != nullptr) {
    reader.Text(Shop::kGiftDesc, SSvrGiftInfo::kMaxTextBytes, &text);
    *desc = cocos2d::CCString::create(text);
  }
  if (sign != nullptr) {
    // Cleared so that a record without a sign doesn't hand out the description again.
    text.clear();
    reader.Text(Shop::kGiftSign, SSvrGiftInfo::kMaxTextBytes, &text);
    *sign = cocos2d::CCString::create(text);
  }
  if (totals != nullptr) {
    totals->m_Coins.Set(added(totals->m_Coins.Get(), granted.m_Coins.Get()));
    totals->m_Credits.Set(added(totals->m_Credits.Get(), granted.m_Credits.Get()));
    totals->m_Pop.Set(added(totals->m_Pop.Get(), granted.m_Pop.Get()));
  }
  if (experience != nullptr) *experience = ClampToInt32(*experience + grantedExperience);
}

int32_t FillSvrGiftInfo(SSvrGiftInfo* out, cocos2d::CCDictionary* gift, int count, int depth) {
  if (out == nullptr) return kGiftRecordNoRecord;
  // Reset before the checks, so a caller that gets kGiftRecordNoRecord isn't left with an earlier
  // record's values.
  out->ResetFields();
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || gift == nullptr) return kGiftRecordNoRecord;
  const CReplyFieldReader reader(gift, Shop::kGiftInfo);
  const SGiftKeys keys(reader);
  out->m_nGiftId = keys.giftId;
  out->m_nGiftType = keys.type;
  out->m_nCount = keys.count;
  out->m_nMerchandiseId = keys.merchandiseId;
  out->m_nUserItemId = keys.userItemId;
  out->m_nParentItemId = keys.parentItemId;
  reader.Text(Shop::kGiftDesc, SSvrGiftInfo::kMaxTextBytes, &out->m_Desc);
  reader.Text(Shop::kGiftSign, SSvrGiftInfo::kMaxTextBytes, &out->m_Sign);
  if (keys.type != Shop::kGiftMerchandise) return 0;
  const cocos2d::CCArray* members = reader.Array(Shop::kSubGiftList);
  if (members != nullptr && members->count() > 0) {
    if (depth < 1) {
      HttpLog("FillSvrGiftInfo() cannot take more sub levels ! MerchID = %d", keys.merchandiseId);
      return 1;
    }
    bool failed = false;
    ForEachGiftMember(members, [&](unsigned int index, cocos2d::CCDictionary* member) {
      if (member == nullptr) {
        HttpLog("FillSvrGiftInfo() invalid dict in sub_gift_info_list! MerchID = %d", keys.merchandiseId);
        failed = true;
        return;
      }
      SSvrGiftInfo fresh;
      const int32_t result = FillSvrGiftInfo(&fresh, member, count, depth - 1);
      // Results 0 and 1 keep the member, a negative one drops it. Both 1 and a negative make the
      // package return 1, but the remaining members are still read.
      if (result >= 0) {
        out->m_SubGifts.push_back(std::move(fresh));
      } else {
        HttpLog("FillSvrGiftInfo() failed to fill SubGiftInfo(%u),hr=%d! of MerchID = %d", index, result,
                keys.merchandiseId);
      }
      failed = failed || result != 0;
    });
    return failed ? 1 : 0;
  }
  SMerchandiseDesc row;
  // Goods missing from the tables are no failure: the copied keys stand and the expiry fields stay
  // as ResetFields left them.
  if (!ReadGiftRow(keys.merchandiseId, &row)) return 0;
  out->m_nExpiryTime = GiftExpiryOf(row);
  // Worked out from the part the save holds at this moment, so a call after that part's end has
  // moved on gives a later time.
  if (row.m_nType == kMerchGunPart) out->m_nPartExpiryTime = GiftPartExpiry(mine, row, keys);
  return 0;
}
