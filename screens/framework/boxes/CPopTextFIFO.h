#pragma once
// Floating texts one after another: the next record is shown on the first
// update after the previous one's duration has run out. Main thread only.
#include <deque>

#include "screens/framework/boxes/SPopTextInfo.h"

class CPopTextFIFO {
 public:
  virtual ~CPopTextFIFO() = default;

  // 0, or 0x80004005 for a duration below 0.0001 (the record is dropped).
  int32_t Push(const SPopTextInfo& record);
  void Update(float dt);
  void Clear();

  float GetWait() const { return m_fWait; }
  size_t GetCount() const { return m_Records.size(); }

 private:
  std::deque<SPopTextInfo> m_Records;
  float m_fWait = -1.0f;
};
