#pragma once
// The privilege tab's shop-list reply as the tab takes it: the JSON read by
// "prop/shop_list" for the classes 4, 5, 1 and 3 as the frame's dispatch
// does, into the merchandise cache, then the offer rows the tab builds from
// it at a few levels. Whatever the reply: no row at discount 100 or above
// my level, the rows in class order, and never a price paid above the list
// price.
#include <cstdint>
#include <string>
#include <vector>

#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/wire/CWireWriter.h"
#include "screens/rewards/notice/PrivilegeOffers.h"

// The shared request's reading, with the tab's classes marked as sent.
class CPrivilegeFuzzShopList : public CGameHttp_prop_shop_list {
 public:
  void AskForPrivileges() {
    ClearClasses();
    for (int32_t merchClass : kPrivilegeClasses) AddClass(merchClass);
    CWireWriter fields;
    FillFields(fields);
  }
};

inline int32_t PrivilegeFuzzClassRank(int32_t merchClass) {
  for (int32_t i = 0; i < kPrivilegeClassCount; ++i) {
    if (kPrivilegeClasses[i] == merchClass) return i;
  }
  return -1;
}

inline void FuzzExchangePrivilege(const std::string& replyText) {
  static CPrivilegeFuzzShopList* request = new CPrivilegeFuzzShopList();
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  cache->Clear();
  request->AskForPrivileges();
  if (!fuzz::DeliverReplyText(request, replyText)) return;
  for (int32_t level : {1, 30, 2147483647}) {
    std::vector<SMSvrInfo> lists[kPrivilegeClassCount];
    for (int32_t i = 0; i < kPrivilegeClassCount; ++i) {
      const std::vector<SMSvrInfo>* entries = cache->GetClassEntries(kPrivilegeClasses[i]);
      fuzz::FuzzCheck(entries != nullptr, "no list of a tab's class");
      lists[i] = FilterPrivilegeEntries(*entries, level);
    }
    int32_t lastRank = 0;
    for (const SMSvrInfo& row : JoinPrivilegeLists(lists)) {
      fuzz::FuzzCheck(row.m_nDiscount != 100, "an undiscounted row offered");
      fuzz::FuzzCheck(row.m_nLevel <= level, "a row above my level offered");
      const int32_t rank = PrivilegeFuzzClassRank(row.m_nClass);
      fuzz::FuzzCheck(rank >= lastRank, "rows out of class order");
      lastRank = rank;
      int32_t listPrice = 0;
      int32_t paidPrice = 0;
      if (PrivilegePrices(row, &listPrice, &paidPrice)) {
        fuzz::FuzzCheck(paidPrice <= listPrice, "a price paid above the list price");
      }
    }
  }
  cache->Clear();
}
