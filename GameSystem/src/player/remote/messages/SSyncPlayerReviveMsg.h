#pragma once
// Message 11: i32 the net id of the revived player.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerReviveMsg : SSyncMsgBase {
  SSyncPlayerReviveMsg() : SSyncMsgBase(11) {}
  int32_t m_nPlayerId = -1;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nPlayerId);
    return !s.IsFailed();
  }
};
