#pragma once
// Message 112: i32 the net id of the VIP the host chose for its team.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncHostSelectVIPPlayerMsg : SSyncMsgBase {
  SSyncHostSelectVIPPlayerMsg() : SSyncMsgBase(112) {}
  int32_t m_nVIPId = -1;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nVIPId);
    return !s.IsFailed();
  }
};
