#pragma once
// The server's price list: an entry for every visible "Merchandise.txt" row
// of a class on sale, priced from the row (price, currency, rank, units per
// count, its own discount) and the class's settings. What the shop list
// sends is what a purchase is charged.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "server/handlers/shop/SShopSettings.h"

class CTableMng;

class CShopPrices {
 public:
  CShopPrices(const SShopSettings& settings, const CTableMng& tables) : m_Settings(settings), m_Tables(tables) {}

  // The entries of a class, in table order; none for a class not on sale.
  std::vector<SMSvrInfo> List(int32_t merchClass) const;
  // The entry of a merchandise on sale (its "pid" is its id); false when
  // it is not on sale. `row` (may be null) gets its table row.
  bool Find(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row = nullptr) const;
  // The row's list price as an entry (currency, rank, units) whether or not
  // it is on sale; false without a row.
  bool ListPrice(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row = nullptr) const;

 private:
  bool ReadRow(int32_t merchandiseId, SMerchandiseDesc* row) const;
  SMSvrInfo MakeEntry(const SMerchandiseDesc& row, const SShopSettings::SClass* merchClass) const;

  const SShopSettings& m_Settings;
  const CTableMng& m_Tables;
};
