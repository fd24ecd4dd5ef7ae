/*
 * Keeps one entry list per merchandise class in a fixed array indexed by the class number.
 * SetClass replaces a slot as a whole, and the range is checked before indexing, so a bad class
 * number gives an empty answer or false instead of an access outside the array.
 */
#include "net/http/CMSvrInfoMng.h"

CMSvrInfoMng* CMSvrInfoMng::GetSharedInstance() {
  static CMSvrInfoMng cache;
  return &cache;
}

int CMSvrInfoMng::GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) const {
  if (info == nullptr || !InRange(merchClass)) return 0;
  for (const SMSvrInfo& entry : m_Classes[merchClass].entries) {
    if (entry.m_nMerchandiseId == merchandiseId) {
      *info = entry;
      return 1;
    }
  }
  return 0;
}

int CMSvrInfoMng::GetMerchList(int32_t merchClass, std::vector<SMSvrInfo>& out) const {
  if (!InRange(merchClass)) return 0;
  const std::vector<SMSvrInfo>& entries = m_Classes[merchClass].entries;
  // An output already holding 2 entries and a class of 3 give 5 entries and the result 3.
  out.insert(out.end(), entries.begin(), entries.end());
  return static_cast<int>(entries.size());
}

bool CMSvrInfoMng::IsReady(int32_t merchClass) const { return InRange(merchClass) && m_Classes[merchClass].ready; }

int64_t CMSvrInfoMng::GetRefreshTime(int32_t merchClass) const {
  return InRange(merchClass) ? m_Classes[merchClass].refreshTime : 0;
}

bool CMSvrInfoMng::SetClass(int32_t merchClass, std::vector<SMSvrInfo> entries, int64_t now) {
  if (!InRange(merchClass)) return false;
  SClass& target = m_Classes[merchClass];
  target.entries = std::move(entries);
  target.refreshTime = now;
  // Set even for an empty list, which tells an empty class from one not yet filled.
  target.ready = true;
  return true;
}

void CMSvrInfoMng::Clear() {
  for (SClass& merchClass : m_Classes) merchClass = SClass();
}
