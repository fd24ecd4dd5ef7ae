#pragma once
// Message 3: the sender's player was placed anew. Its whole equipment
// record, f32 x, y, z, f32 facing, u8 current pack, i32 position in the
// pack. Equipment parts are looked up in m_pTables (the records' tables
// when null).
#include <cstdint>

#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

class CTableMng;

struct SSyncPlayerResetInfoMsg : SSyncMsgBase {
  SSyncPlayerResetInfoMsg() : SSyncMsgBase(3) {}

  SPlayerEquipInfo m_Equip;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  int32_t m_nPack = 0;
  int32_t m_nPosition = 0;
  const CTableMng* m_pTables = nullptr;

  bool Serialize(CSerializer& s) override {
    m_Equip.Serialize(s, m_pTables);
    for (float& c : m_vPosition) s.F32(c);
    s.F32(m_fYaw);
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    return !s.IsFailed();
  }
};
