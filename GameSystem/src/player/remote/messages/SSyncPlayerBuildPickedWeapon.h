#pragma once
// Message 9: a picked-up gun built into a weapon slot. The gun's init
// record, u8 pack, i32 position in the pack.
#include <cstdint>
#include "GameSystem/src/player/SGunInit.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerBuildPickedWeapon : SSyncMsgBase {
  SSyncPlayerBuildPickedWeapon() : SSyncMsgBase(9) {}
  SGunInit m_Gun;
  int32_t m_nPack = 0;
  int32_t m_nPosition = 0;
  bool Serialize(CSerializer& s) override {
    m_Gun.Serialize(s);
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    return !s.IsFailed();
  }
};
