#pragma once
// Message 1: the sender's own weapon acted. u8 action (0 start fire, 1 start
// fire of the second kind, 2 stop fire, 3 reload, 4 change weapon, 5 knife
// slash, 6 throw), i32 weapon id (-1 for 4 to 6), u8 pack (4 only, else
// 255), i32 position in the pack (4 only, else -2).
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncWeaponActionMsg : SSyncMsgBase {
  SSyncWeaponActionMsg() : SSyncMsgBase(1) {}
  int32_t m_nAction = 0;
  int32_t m_nWeaponId = -1;
  int32_t m_nPack = 255;
  int32_t m_nPosition = -2;
  bool Serialize(CSerializer& s) override {
    s.Byte(m_nAction);
    s.I32(m_nWeaponId);
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    return !s.IsFailed();
  }
};
