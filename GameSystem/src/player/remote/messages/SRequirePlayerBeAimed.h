#pragma once
// Message 205: i32 the net id of the player aiming at the receiver.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SRequirePlayerBeAimed : SSyncMsgBase {
  SRequirePlayerBeAimed() : SSyncMsgBase(205) {}
  int32_t m_nAimerId = -1;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nAimerId);
    return !s.IsFailed();
  }
};
