#pragma once
// What a player earns in one battle: kills, deaths, earnings with their
// bonuses and its place in the ranking. One per player; sent in the
// messages that introduce a player and carry its battle report, as a fixed
// 101-byte little-endian form.
#include <cstdint>

class CSerializer;

struct SBattleStatistics {
  static constexpr uint32_t kWireSize = 101;
  // Rules type whose score is the kill count.
  static constexpr int kDeathmatchRules = 100;

  SBattleStatistics() { Reset(); }
  void Reset();
  // Best combo only ever rises.
  void RaiseBestCombo(int32_t n) {
    if (n > m_nBestCombo) m_nBestCombo = n;
  }
  // Writes or reads by the serializer's direction. The best combo travels
  // as its low byte.
  void Serialize(CSerializer& serializer);
  int32_t GetScore(int rulesType) const;

  // The counting part of a player's earnings; the player decides whether
  // the battle earns at all and passes its factors (1.0 for none).
  // Coins of kinds 1 kill, 2 headshot, 3 combo, 5 picked up take the skill
  // and team bonuses, kind 4 (settlement) none; returns the coins credited.
  int32_t AddCoins(int32_t n, int kind, float skillFactor, float teamFactor);
  // Pop of kinds 1 to 3 is counted; returns n (0 when n < 1).
  int32_t AddPop(int32_t n, int kind);
  // base: the experience after the server's ratio; kind 1 time, 2 kills.
  // The aim and balance scales are 0 where the room does not grant them.
  int32_t AddExp(float base, int kind, float skillFactor, float teamFactor, float aimScale, float balanceScale);

  uint64_t m_uUserId;
  int32_t m_nObjectId;
  int32_t m_nPlacing;
  int32_t m_nHeadshotKills;
  int32_t m_nKills;
  int32_t m_nBroadcastKills;
  int32_t m_nDeaths;
  int32_t m_nRevives;
  // The 21 words sent in this order.
  int32_t m_nTimeExp;
  int32_t m_nKillExp;
  int32_t m_nExpSkillBonus;
  int32_t m_nExpBalanceBonus;
  int32_t m_nExpAimBonus;
  int32_t m_nExpSkillValue;
  int32_t m_nBalancePercent;
  int32_t m_nAimPercent;
  int32_t m_nRewardCoins;
  int32_t m_nPop;
  int32_t m_nCoins;
  int32_t m_nCoinSkillBonus;
  int32_t m_nCoinSkillValue;
  int32_t m_nExpTeamBonus;
  int32_t m_nExpTeamPercent;
  int32_t m_nCoinTeamBonus;
  int32_t m_nCoinTeamPercent;
  int32_t m_nReserved3;  // 1 after a reset
  // Rounds of a round-based versus battle: count, then the two scores.
  int32_t m_anRounds[3];
  int32_t m_nLevelId;
  int32_t m_nGrade;
  int32_t m_nBestCombo;
};
