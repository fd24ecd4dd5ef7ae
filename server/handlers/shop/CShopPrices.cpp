/*
 * Turns merchandise table rows and the shop settings into priced entries. List builds a class's
 * entries, Find prices one row for a sale, and ListPrice prices one row without asking whether it
 * is sold. All three read through ReadRow and build through MakeEntry, which layers its sources:
 * the row first, then the class, then the merchandise's own settings. No state is kept between
 * calls.
 */
#include "server/handlers/shop/CShopPrices.h"

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"

namespace {

// "Merchandise.txt" column 3: what the price column is paid in.
enum ECurrency { kCurrencyCoins = 0, kCurrencyCredits = 1, kCurrencyPops = 2 };

}  // namespace

bool CShopPrices::ReadRow(int32_t merchandiseId, SMerchandiseDesc* row) const {
  // The id is compared again after the fill, so a row that carries another id counts as missing.
  return merchandiseId > 0 && FillMerchandiseDesc(&m_Tables, merchandiseId, row) == kTableOk &&
         row->m_nMerchandiseId == merchandiseId;
}

// Without a class the entry comes from the row alone: the merchandise's own settings are looked up
// only inside the class branch, so ListPrice ignores them.
SMSvrInfo CShopPrices::MakeEntry(const SMerchandiseDesc& row, const SShopSettings::SClass* merchClass) const {
  SMSvrInfo entry;
  entry.m_nServerId = row.m_nMerchandiseId;
  entry.m_nMerchandiseId = row.m_nMerchandiseId;
  entry.m_nClass = merchClass != nullptr ? merchClass->merchClass : row.m_nType;
  // A negative table price becomes 0, so no entry can carry a negative charge.
  const int32_t price = row.m_nColumn2 < 0 ? 0 : row.m_nColumn2;
  switch (row.m_nColumn3) {
    case kCurrencyCredits:
      entry.m_nPointPrice = price;
      entry.m_nPayType = SMSvrInfo::kPayCredits;
      break;
    case kCurrencyPops:
      entry.m_nPopPrice = price;
      entry.m_nPayType = SMSvrInfo::kPayPops;
      break;
    default:
      entry.m_nGoldPrice = price;
      entry.m_nPayType = SMSvrInfo::kPayCoins;
      break;
  }
  entry.m_nLevel = row.m_nRankRequired < 1 ? 1 : row.m_nRankRequired;
  entry.m_nUnits = row.m_nLicenceValue < 1 ? 1 : row.m_nLicenceValue;
  // The row's own discount (column 8, 1 to 99) goes before its class's.
  const int32_t own = row.m_nColumn8;
  // With a row discount of 80 and a class discount of 90 the entry gets 80; a row value of 0 or
  // 100 falls through to 90, and without a class to 100.
  entry.m_nDiscount = own >= 1 && own < 100 ? own : merchClass != nullptr ? merchClass->discount : 100;
  if (merchClass != nullptr) {
    entry.m_nDeliverTime = merchClass->deliverSeconds;
    entry.m_bNew = merchClass->isNew != 0;
    entry.m_bHot = merchClass->isHot != 0;
    // The merchandise's own settings go before its row's and its class's.
    if (const SShopSettings::SItem* item = m_Settings.FindItem(row.m_nMerchandiseId)) {
      if (item->isFree == 1) {
        // All three prices are cleared because the row's currency may have filled any one of them.
        // The early return skips the item's discount, flags and pops price.
        entry.m_nGoldPrice = entry.m_nPointPrice = entry.m_nPopPrice = 0;
        entry.m_nPayType = SShopSettings::kPayFree;
        return entry;
      }
      if (item->discount >= 1) entry.m_nDiscount = item->discount;
      if (item->isNew >= 0) entry.m_bNew = item->isNew != 0;
      if (item->isHot >= 0) entry.m_bHot = item->isHot != 0;
      if (item->cos >= 1) entry.m_nCos = item->cos;
      if (item->pop >= 0) {
        entry.m_nPopPrice = item->pop;
        // A coins row at 500 with 3 pops asks for both, while a pops row has its price replaced by
        // the 3.
        entry.m_nPayType = entry.m_nPayType == SMSvrInfo::kPayCredits ? SMSvrInfo::kPayCreditsAndPops
                           : entry.m_nPayType == SMSvrInfo::kPayCoins ? SMSvrInfo::kPayCoinsAndPops
                                                                      : SMSvrInfo::kPayPops;
      }
    }
  }
  return entry;
}

std::vector<SMSvrInfo> CShopPrices::List(int32_t merchClass) const {
  std::vector<SMSvrInfo> entries;
  const SShopSettings::SClass* settings = m_Settings.FindClass(merchClass);
  if (settings == nullptr) return entries;
  std::vector<int32_t> ids;
  CollectMerchandiseIdsOfType(&m_Tables, &ids, merchClass);
  for (int32_t id : ids) {
    SMerchandiseDesc row;
    // A row that another class lists is left out here, so it appears under that class only.
    const SShopSettings::SClass* listing = m_Settings.FindListingClass(id);
    if ((listing == nullptr || listing == settings) && ReadRow(id, &row)) entries.push_back(MakeEntry(row, settings));
  }
  // Listed as given, hidden rows too: the client leaves those out, and
  // Find does not sell them.
  for (int32_t id : settings->rids) {
    SMerchandiseDesc row;
    // Rows of the class's own type came from the first loop, so skipping them here avoids listing
    // them twice.
    if (ReadRow(id, &row) && row.m_nType != merchClass) {
      entries.push_back(MakeEntry(row, settings));
    }
  }
  return entries;
}

bool CShopPrices::Find(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row) const {
  SMerchandiseDesc read;
  // Hidden rows (column 10 not 0) are not sold.
  if (!ReadRow(merchandiseId, &read) || read.m_nColumn10 != 0) return false;
  // Free entries are held by choosing them, never bought.
  if (m_Settings.IsFree(merchandiseId)) return false;
  // The listing class goes before the row's own type, as in List, so both price a moved row with
  // the same class settings.
  const SShopSettings::SClass* settings = m_Settings.FindListingClass(merchandiseId);
  if (settings == nullptr) settings = m_Settings.FindClass(read.m_nType);
  if (settings == nullptr) return false;
  if (entry != nullptr) *entry = MakeEntry(read, settings);
  if (row != nullptr) *row = read;
  return true;
}

bool CShopPrices::ListPrice(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row) const {
  SMerchandiseDesc read;
  if (!ReadRow(merchandiseId, &read)) return false;
  if (entry != nullptr) *entry = MakeEntry(read, nullptr);
  if (row != nullptr) *row = read;
  return true;
}
