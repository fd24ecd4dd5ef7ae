#pragma once
// Message 13: u8 1 when the sender holds the anti-scan item, else 0.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerSatelliteScanHiddenMsg : SSyncMsgBase {
  SSyncPlayerSatelliteScanHiddenMsg() : SSyncMsgBase(13) {}
  int32_t m_nHidden = 0;
  bool Serialize(CSerializer& s) override {
    s.Byte(m_nHidden);
    return !s.IsFailed();
  }
};
