/*
 * Carries a merchandise id and a count as two 32-bit values; Serialize reports stream failure, not
 * values out of range.
 */
#pragma once
// Message 14: i32 merchandise id, i32 count.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerAddMerchandiseMsg : SSyncMsgBase {
  SSyncPlayerAddMerchandiseMsg() : SSyncMsgBase(14) {}
  int32_t m_nMerchandiseId = -1;
  int32_t m_nCount = 0;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nMerchandiseId);
    s.I32(m_nCount);
    return !s.IsFailed();
  }
};
