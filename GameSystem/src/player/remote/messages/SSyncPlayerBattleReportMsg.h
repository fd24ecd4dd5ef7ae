/*
 * Wraps one statistics record as a message; the record handles its own fields, and Serialize then
 * reports whether the serializer failed.
 */
#pragma once
// Message 16: the sender's battle statistics record.
#include <cstdint>
#include "GameSystem/src/player/SBattleStatistics.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerBattleReportMsg : SSyncMsgBase {
  SSyncPlayerBattleReportMsg() : SSyncMsgBase(16) {}
  SBattleStatistics m_Statistics;
  bool Serialize(CSerializer& s) override {
    m_Statistics.Serialize(s);
    return !s.IsFailed();
  }
};
