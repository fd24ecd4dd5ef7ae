/*
 * Words a merchandise amount for display and works out the units behind it from the row's licence
 * value.
 */
#include "screens/framework/util/items/MerchandiseAmountText.h"

#include <algorithm>
#include <climits>

#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

// Merchandise lent by days (column 21).
constexpr int32_t kMerchandiseDaysKind = 2;

}  // namespace

std::string MerchandiseAmountText(const SMerchandiseDesc& row, int32_t units) {
  // A row without a name gives an empty one, so the amount still shows.
  const std::string name = row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string();
  if (row.m_nColumn21 == kMerchandiseDaysKind) return FormatUIText("GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", {name, units});
  return name + " x" + std::to_string(units);
}

int32_t MerchandiseUnits(const SMerchandiseDesc& row, int64_t count) {
  // Widened before multiplying: 100000 x 30000 is 3000000000, which 32 bits cannot hold and the
  // clamp turns into 2147483647.
  const int64_t units = static_cast<int64_t>(row.m_nLicenceValue) * count;
  return static_cast<int32_t>(std::clamp<int64_t>(units, INT32_MIN, INT32_MAX));
}
