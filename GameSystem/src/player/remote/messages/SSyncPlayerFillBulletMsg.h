#pragma once
// Message 8: ammunition picked up into a weapon. u8 current pack, i32 the
// position that took it, i32 the amount.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerFillBulletMsg : SSyncMsgBase {
  SSyncPlayerFillBulletMsg() : SSyncMsgBase(8) {}
  int32_t m_nPack = 0;
  int32_t m_nPosition = 0;
  int32_t m_nAmount = 0;
  bool Serialize(CSerializer& s) override {
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    s.I32(m_nAmount);
    return !s.IsFailed();
  }
};
