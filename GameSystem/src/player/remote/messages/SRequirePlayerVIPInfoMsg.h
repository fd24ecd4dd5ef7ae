#pragma once
// Message 207: i32 the net id of one team's VIP, the host's answer to 304.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SRequirePlayerVIPInfoMsg : SSyncMsgBase {
  SRequirePlayerVIPInfoMsg() : SSyncMsgBase(207) {}
  int32_t m_nVIPId = -1;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nVIPId);
    return !s.IsFailed();
  }
};
