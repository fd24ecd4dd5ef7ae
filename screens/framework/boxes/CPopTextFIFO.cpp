/*
 * Push only queues; Update counts m_fWait down by the elapsed time and shows at most one record
 * per call.
 */
#include "screens/framework/boxes/CPopTextFIFO.h"

#include "screens/framework/boxes/CGameUI_PopText.h"

int32_t CPopTextFIFO::Push(const SPopTextInfo& record) {
  if (record.duration < 0.0001f) return static_cast<int32_t>(0x80004005u);
  m_Records.push_back(record);
  return 0;
}

void CPopTextFIFO::Update(float dt) {
  if (m_fWait > 0.0f) {
    m_fWait -= dt;
    return;
  }
  if (m_Records.empty()) {
    m_fWait = 0.0f;
    return;
  }
  // A copy, because pop_front destroys the element before it is shown and its duration read.
  const SPopTextInfo record = m_Records.front();
  m_Records.pop_front();
  CGameUI_PopText::ShowRecord(record);
  m_fWait = record.duration;
}

void CPopTextFIFO::Clear() {
  m_Records.clear();
  m_fWait = -1.0f;
}
