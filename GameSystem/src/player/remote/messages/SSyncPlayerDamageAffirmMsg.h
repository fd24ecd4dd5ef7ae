#pragma once
// Message 2: the victim confirms a hit it applied: the damage record, f32
// its hit points after the hit, u8 its life state (0 alive, 2 dead).
#include <cstdint>
#include "Actor/src/damage/SDamagePara.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerDamageAffirmMsg : SSyncMsgBase {
  SSyncPlayerDamageAffirmMsg() : SSyncMsgBase(2) {}
  SDamagePara m_Damage;
  float m_fHealth = 100.0f;
  int32_t m_nLifeState = 0;
  bool Serialize(CSerializer& s) override {
    m_Damage.Serialize(s);
    s.F32(m_fHealth);
    s.Byte(m_nLifeState);
    return !s.IsFailed();
  }
};
