#pragma once
// Message 304: i32 requester's net id, i32 1 when it lacks the red VIP,
// i32 1 when it lacks the blue one. The host answers the header's sender,
// never the id the body names; a flag other than 0 or 1 is refused.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SRequireHostVIPInfoMsg : SSyncMsgBase {
  SRequireHostVIPInfoMsg() : SSyncMsgBase(304) {}
  int32_t m_nRequesterId = -1;
  int32_t m_bNeedRed = 0;
  int32_t m_bNeedBlue = 0;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nRequesterId);
    s.I32(m_bNeedRed);
    s.I32(m_bNeedBlue);
    const auto isFlag = [](int32_t value) { return value == 0 || value == 1; };
    return !s.IsFailed() && isFlag(m_bNeedRed) && isFlag(m_bNeedBlue);
  }
};
