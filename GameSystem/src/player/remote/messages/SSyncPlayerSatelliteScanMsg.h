#pragma once
// Message 12: u8 the caller's team (3 neutral by default).
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerSatelliteScanMsg : SSyncMsgBase {
  SSyncPlayerSatelliteScanMsg() : SSyncMsgBase(12) {}
  int32_t m_nTeam = 3;
  bool Serialize(CSerializer& s) override {
    s.Byte(m_nTeam);
    return !s.IsFailed();
  }
};
