/*
 * Prepares the offers from cached server entries: finds the classes whose lists are not ready,
 * joins the lists, and filters out entries that do not suit the player.
 */
#include "screens/rewards/notice/PrivilegeOffers.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "net/http/CMSvrInfoMng.h"

// This order is also the order in which missing classes are reported.
const int32_t kPrivilegeClasses[kPrivilegeClassCount] = {4, 5, 1, 3};

std::vector<SMSvrInfo> FilterPrivilegeEntries(const std::vector<SMSvrInfo>& entries, int32_t myLevel) {
  std::vector<SMSvrInfo> kept;
  for (const SMSvrInfo& entry : entries) {
    // Entries above my level are dropped, and so are those whose discount is exactly 100.
    if (entry.m_nLevel > myLevel || entry.m_nDiscount == 100) continue;
    // A negative price would come out above itself once discounted.
    int32_t listPrice = 0;
    // An entry with another pay type has no prices to check here, so it is kept.
    if (PrivilegePrices(entry, &listPrice, nullptr) && listPrice < 0) {
      GameLog("Warning: FilterPrivilegeEntries() rid=%d refused: price %d", entry.m_nMerchandiseId, listPrice);
      continue;
    }
    kept.push_back(entry);
  }
  return kept;
}

std::vector<int32_t> MissingPrivilegeClasses(const CMSvrInfoMng& cache) {
  std::vector<int32_t> missing;
  for (int32_t merchClass : kPrivilegeClasses) {
    if (!cache.IsReady(merchClass)) missing.push_back(merchClass);
  }
  return missing;
}

// Lists are appended in array order and duplicates stay; the array reference fixes the number of
// lists at compile time.
std::vector<SMSvrInfo> JoinPrivilegeLists(const std::vector<SMSvrInfo> (&lists)[kPrivilegeClassCount]) {
  std::vector<SMSvrInfo> joined;
  for (const std::vector<SMSvrInfo>& list : lists) joined.insert(joined.end(), list.begin(), list.end());
  return joined;
}

// Either output may be null. For a pay type other than coins or credits it returns false and
// leaves both outputs untouched.
bool PrivilegePrices(const SMSvrInfo& entry, int32_t* listPrice, int32_t* paidPrice) {
  int32_t list = 0;
  int32_t paid = 0;
  if (entry.m_nPayType == SMSvrInfo::kPayCoins) {
    list = entry.m_nGoldPrice;
    paid = entry.GetGoldPrice();
  } else if (entry.m_nPayType == SMSvrInfo::kPayCredits) {
    list = entry.m_nPointPrice;
    paid = entry.GetPointPrice();
  } else {
    return false;
  }
  if (listPrice != nullptr) *listPrice = list;
  if (paidPrice != nullptr) *paidPrice = paid;
  return true;
}
