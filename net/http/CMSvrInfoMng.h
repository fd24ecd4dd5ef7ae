#pragma once
// The game server's merchandise cache: for each of the 13 merchandise
// classes (0 to 12) the entries of the last shop-list reply in reply order,
// the time they came and whether the class has been filled. Main thread
// only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"

class CMSvrInfoMng {
 public:
  static constexpr int32_t kClassCount = 13;

  static CMSvrInfoMng* GetSharedInstance();

  // 1 and a copy of the class's entry whose "rid" is the id; 0, the output
  // untouched, when absent or the class is out of range.
  int GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) const;
  // Appends the class's entries in stored order; the count appended.
  int GetMerchList(int32_t merchClass, std::vector<SMSvrInfo>& out) const;
  bool IsReady(int32_t merchClass) const;
  // The class's own list, which later fills and clears change in place;
  // null out of range.
  const std::vector<SMSvrInfo>* GetClassEntries(int32_t merchClass) const {
    return InRange(merchClass) ? &m_Classes[merchClass].entries : nullptr;
  }
  // Seconds since 1970 when the class was filled; 0 before.
  int64_t GetRefreshTime(int32_t merchClass) const;
  // Replaces the class's entries and marks it ready; false out of range.
  bool SetClass(int32_t merchClass, std::vector<SMSvrInfo> entries, int64_t now);
  // Every class empty and not ready.
  void Clear();

 private:
  struct SClass {
    std::vector<SMSvrInfo> entries;
    int64_t refreshTime = 0;
    bool ready = false;
  };
  static bool InRange(int32_t merchClass) { return merchClass >= 0 && merchClass < kClassCount; }

  SClass m_Classes[kClassCount];
};
