#pragma once
// What the item-shop tabs' tests ask of a tab: its listed merchandise and
// the arguments that open it by class name.
#include <cstdint>
#include <vector>

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/stores/CItemShopScene.h"

namespace store_test {

// The merchandise ids of the listed rows, in list order.
inline std::vector<int32_t> ListedIds(CItemShopScene* shop) {
  std::vector<int32_t> ids;
  for (const SMerchandiseDesc& row : shop->GetRows()) ids.push_back(row.m_nMerchandiseId);
  return ids;
}
// The menus' context (-1) and the merchandise to select.
inline SScreenArgs ShopArgs(int32_t wanted) {
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = wanted;
  return args;
}

}  // namespace store_test
