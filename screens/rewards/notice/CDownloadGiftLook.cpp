/*
 * Turns a download gift, from the server's configuration or from a claim reply, into one
 * SDownloadGiftLook that a screen can draw. OfConfig first translates the configured type into a
 * record type, while OfGiftRecord reads the type from the reply; both end in OfRecord, which fills
 * the look. The look starts as not shown, and OfRecord sets shown last, so a gift that cannot be
 * resolved comes back in its default state.
 */
#include "screens/rewards/notice/CDownloadGiftLook.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

// Gift record types.
constexpr int32_t kDownLookCoins = 0;
constexpr int32_t kDownLookPops = 1;
constexpr int32_t kDownLookItem = 2;
constexpr int32_t kDownLookCredits = 4;

// Ties together the two numberings of one currency. They do not run in the same order, so a type
// must be looked up here and never computed.
struct SDownLookCurrency {
  int32_t recordType;
  int32_t configType;
  const char* picture;
  const char* label;
};
const SDownLookCurrency kDownLookCurrencies[3] = {
    {kDownLookCoins, 101, "GameUI_icon_coins_packet_5.png", "GAME_UI_GLOBAL_LAB_COINS"},
    {kDownLookCredits, 102, "GameUI_icon_coins_gold_1.png", "GAME_UI_GLOBAL_LAB_CREDIS"},
    {kDownLookPops, 103, "GameUI_icon_pop.png", "GAME_UI_GLOBAL_LAB_POP"}};
constexpr int32_t kDownLookConfigItem = 201;

}  // namespace

// For example 102 gives 4, 103 gives 1 and 201 gives 2. An unlisted type gives -1, which OfRecord
// matches with nothing, so OfConfig then returns a look that is not shown.
int32_t CDownloadGiftLook::RecordTypeOfConfig(int32_t configType) {
  if (configType == kDownLookConfigItem) return kDownLookItem;
  for (const SDownLookCurrency& currency : kDownLookCurrencies) {
    if (currency.configType == configType) return currency.recordType;
  }
  return -1;
}

SDownloadGiftLook CDownloadGiftLook::OfConfig(int32_t configType, int32_t count, int32_t merchandiseId) {
  return OfRecord(RecordTypeOfConfig(configType), count, merchandiseId, false);
}

SDownloadGiftLook CDownloadGiftLook::OfGiftRecord(const cocos2d::CCDictionary* giftInfo) {
  namespace Shop = ApiNames::Shop;
  if (giftInfo == nullptr) {
    GameLog("Error! CUpdatePackageLayer::GetGiftCallback() the reply has no %s", Shop::kGiftInfo);
    return SDownloadGiftLook();
  }
  const CReplyFieldReader gift(giftInfo, Shop::kGiftInfo);
  int32_t type = -1;
  int32_t count = 0;
  int32_t merchandiseId = -1;
  // The type is the one field that is required, as the look cannot be chosen without it.
  if (!gift.Int32(Shop::kGiftType, &type)) {
    GameLog("Error! CUpdatePackageLayer::GetGiftCallback() %s has no %s", Shop::kGiftInfo, Shop::kGiftType);
    return SDownloadGiftLook();
  }
  // These results are not checked: a field the read leaves alone keeps its start value, a count of
  // 0 or an id of -1.
  gift.Int32(Shop::kCnt, &count);
  gift.Int32(Shop::kResId, &merchandiseId);
  return OfRecord(type, count, merchandiseId, true);
}

SDownloadGiftLook CDownloadGiftLook::OfRecord(int32_t recordType, int32_t count, int32_t merchandiseId,
                                              bool claimed) {
  SDownloadGiftLook look;
  if (recordType == kDownLookItem) {
    SMerchandiseDesc row;
    const int32_t found = FillMerchandiseDesc(RecordTables(), merchandiseId, &row);
    if (found != kTableOk) {
      if (claimed) {
        GameLog("Error! CUpdatePackageLayer::GetGiftCallback  FillMerchandiseDesc() failed, hr=%d", found);
      } else {
        GameLog("Warning: CUpdatePackageLayer::initPackage()  FillMerchandiseDesc() failed, hr=%d", found);
      }
      // Nothing in the look has been set yet, so the caller gets shown false and box kind 255.
      return look;
    }
    look.picture = GetItemIconPicture(row.m_nIconId);
    // The amount comes from the row's licence value; the count passed in is used only for
    // currencies.
    look.text = MerchandiseAmountText(row, row.m_nLicenceValue);
    look.coloured = true;
    look.colour = GetItemQualityColor(row.m_nQuality);
    look.fit = GetItemImageSize(look.picture.c_str());
    look.boxKind = kDownLookItem;
    look.shown = true;
    return look;
  }
  for (const SDownLookCurrency& currency : kDownLookCurrencies) {
    if (currency.recordType != recordType) continue;
    look.picture = currency.picture;
    // A negative count is raised to 0, so -5 reads " x0".
    look.text = GetUITextByKey(currency.label) + " x" + std::to_string(std::max(count, 0));
    look.fit = cocos2d::CCSize(80, 80);
    look.boxKind = recordType;
    look.shown = true;
    return look;
  }
  // Reached for a record type that is neither the item nor in the table, such as 3 or -1.
  return look;
}
