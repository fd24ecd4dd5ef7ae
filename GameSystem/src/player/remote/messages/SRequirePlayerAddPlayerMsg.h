#pragma once
// Message 202: a participant's answer to a newcomer's 6, describing its own
// player. Equipment record, battle statistics record, u64 uid, u8 current
// pack, i32 position in the pack, u8 1 when it is its team's VIP.
// Equipment parts are looked up in m_pTables (the records' tables when
// null).
#include <cstdint>

#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

class CTableMng;

struct SRequirePlayerAddPlayerMsg : SSyncMsgBase {
  SRequirePlayerAddPlayerMsg() : SSyncMsgBase(202) {}

  SPlayerEquipInfo m_Equip;
  SBattleStatistics m_Statistics;
  uint64_t m_uUid = 0;
  int32_t m_nPack = 0;
  int32_t m_nPosition = 0;
  int32_t m_bVIP = 0;
  const CTableMng* m_pTables = nullptr;

  bool Serialize(CSerializer& s) override {
    m_Equip.Serialize(s, m_pTables);
    m_Statistics.Serialize(s);
    s.U64(m_uUid);
    s.Byte(m_nPack);
    s.I32(m_nPosition);
    s.Byte(m_bVIP);
    return !s.IsFailed();
  }
};
