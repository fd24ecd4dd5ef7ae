#pragma once
// Which server prices the privilege tab offers: discounted rows of the
// classes 4, 5, 1 and 3, in that order, that my level already allows.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"

class CMSvrInfoMng;

constexpr int32_t kPrivilegeClassCount = 4;
// The merchandise classes of the tab, in display order.
extern const int32_t kPrivilegeClasses[kPrivilegeClassCount];

// The class's entries, in server order, whose level is at most mine and
// whose discount is not 100 (no discount: not a privilege); a coin or
// credit row with a negative price is refused.
std::vector<SMSvrInfo> FilterPrivilegeEntries(const std::vector<SMSvrInfo>& entries, int32_t myLevel);
// The tab's classes the cache has not filled yet, in display order.
std::vector<int32_t> MissingPrivilegeClasses(const CMSvrInfoMng& cache);
// The per-class lists joined in display order.
std::vector<SMSvrInfo> JoinPrivilegeLists(const std::vector<SMSvrInfo> (&lists)[kPrivilegeClassCount]);
// The list price and the price paid of a row by its pay type (1 coins,
// 2 credits); false for other pay types, which are not offered for sale.
bool PrivilegePrices(const SMSvrInfo& entry, int32_t* listPrice, int32_t* paidPrice);
