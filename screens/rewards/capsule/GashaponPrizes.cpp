/*
 * Turns a prize's resource id and count into what the machine shows: a caption, a picture and the
 * featured guns. Text, icon and gun check each start from a fresh merchandise row lookup, and a
 * failed lookup yields a fallback instead of an error. Nothing is kept between calls.
 */
#include "screens/rewards/capsule/GashaponPrizes.h"

#include <algorithm>
#include <climits>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

constexpr int32_t kGashaponGunType = 1;

bool FillGashaponRow(int32_t resId, SMerchandiseDesc* row) {
  return FillMerchandiseDesc(RecordTables(), resId, row) == kTableOk;
}

}  // namespace

std::string GashaponPrizeText(int32_t resId, int32_t cnt) {
  SMerchandiseDesc row;
  if (!FillGashaponRow(resId, &row)) {
    return GetUITextByKey("GAME_UI_GASHAPON_UNKNOWN_PRIZE") + " x" + std::to_string(cnt);
  }
  // The count is first converted to merchandise units, because the row decides how much one count
  // is worth.
  return MerchandiseAmountText(row, MerchandiseUnits(row, cnt));
}

std::string GashaponPrizeIconName(int32_t resId) {
  SMerchandiseDesc row;
  return FillGashaponRow(resId, &row) ? GetItemIconPicture(row.m_nIconId) : std::string();
}

SGashaponPicture GashaponPrizePicture(int32_t resId) {
  SGashaponPicture picture;
  const std::string icon = GashaponPrizeIconName(resId);
  // Without an icon name the defaults stay: the quest card in the frame folder, with named false.
  if (icon.empty()) return picture;
  picture.named = true;
  picture.file = CheckImageFile("icon", icon.c_str());
  // A returned name that differs from the icon's is a substitute, so it is looked for in the frame
  // folder; named stays true.
  picture.folder = picture.file == icon ? "icon" : "frame";
  return picture;
}

SGashaponPrizeLook GashaponPrizeLookOf(int32_t resId, int32_t cnt) {
  SGashaponPrizeLook look;
  SMerchandiseDesc row;
  look.hasRow = FillGashaponRow(resId, &row);
  look.picture = GashaponPrizePicture(resId);
  look.text = GashaponPrizeText(resId, cnt);
  return look;
}

bool IsGashaponGun(int32_t resId) {
  SMerchandiseDesc row;
  return FillGashaponRow(resId, &row) && row.m_nType == kGashaponGunType;
}

std::vector<SGashaponGift> ReadGashaponGifts(const cocos2d::CCArray* list, const char* name) {
  std::vector<SGashaponGift> gifts;
  CReplyFieldReader::ForEachEntry(list, name, kGashaponMaxGifts, [&gifts](const CReplyFieldReader& entry) {
    SGashaponGift gift;
    // An entry without a readable id is dropped, while an unreadable count does not drop it.
    if (!entry.Int32(ApiNames::Event::kResId, &gift.nResId)) return;
    entry.Int32(ApiNames::Event::kCnt, &gift.cnt);
    gifts.push_back(gift);
  });
  return gifts;
}

std::vector<SGashaponGift> PickGashaponFeatured(const std::vector<SGashaponGift>& all) {
  std::vector<SGashaponGift> featured;
  // Walking backwards puts the last gun first: guns at indexes 1, 4, 6 and 9 give 9, 6, 4. Fewer
  // guns give a shorter list.
  for (auto gift = all.rbegin(); gift != all.rend() && featured.size() < kGashaponFeaturedCount; ++gift) {
    if (IsGashaponGun(gift->nResId)) featured.push_back(*gift);
  }
  return featured;
}
