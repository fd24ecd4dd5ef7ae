#pragma once
// Message 6: the sender's player entered the battle. Its equipment record,
// u64 uid (of its room record), u8 current pack, i32 position in the pack,
// f32 x, y, z of its start point, f32 start facing. Equipment parts are
// looked up in m_pTables (the records' tables when null).
#include <cstdint>

#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

class CTableMng;

struct SSyncPlayerEnterGameMsg : SSyncMsgBase {
  SSyncPlayerEnterGameMsg() : SSyncMsgBase(6) {}

  SPlayerEquipInfo m_Equip;
  uint64_t m_uUid = 0;
  int32_t m_nPack = 0;
  int32_t m_nPosition = 0;
  float m_vStartPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fStartFacing = 0.0f;
  const CTableMng* m_pTables = nullptr;

  bool Serialize(CSerializer& s) override {
    m_Equip.Serialize(s, m_pTables);
    s.U64(m_uUid);
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    for (float& c : m_vStartPosition) s.F32(c);
    s.F32(m_fStartFacing);
    return !s.IsFailed();
  }
};
