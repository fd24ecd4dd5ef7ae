/*
 * Keeps one player's battle counters: awards go in through the Add methods, the ranking score is
 * computed from them, and the report is moved through a serializer. The Add methods split an award
 * into its base and bonus counters and return the sum credited, so the caller needs no second
 * calculation. Serialize uses one field list for both directions, so its order is the wire format.
 */
#include "GameSystem/src/player/SBattleStatistics.h"

#include "net/CSerializer.h"

void SBattleStatistics::Reset() {
  m_uUserId = 0;
  m_nObjectId = -1;
  m_nPlacing = 0;
  m_nHeadshotKills = 0;
  m_nKills = 0;
  m_nBroadcastKills = 0;
  m_nDeaths = 0;
  m_nRevives = 0;
  m_nTimeExp = 0;
  m_nKillExp = 0;
  m_nExpSkillBonus = 0;
  m_nExpBalanceBonus = 0;
  m_nExpAimBonus = 0;
  m_nExpSkillValue = 0;
  m_nBalancePercent = 0;
  m_nAimPercent = 0;
  m_nRewardCoins = 0;
  m_nPop = 0;
  m_nCoins = 0;
  m_nCoinSkillBonus = 0;
  m_nCoinSkillValue = 0;
  m_nExpTeamBonus = 0;
  m_nExpTeamPercent = 0;
  m_nCoinTeamBonus = 0;
  m_nCoinTeamPercent = 0;
  m_nReserved3 = 1;
  for (int32_t& word : m_anRounds) word = 0;
  m_nLevelId = 0;
  m_nGrade = 0;
  m_nBestCombo = 0;
}

// The size adds up to kWireSize: four plain words (16 bytes), one byte for the best combo and 21
// words (84 bytes) make 101. A field added here changes that constant and the form both devices
// must agree on.
void SBattleStatistics::Serialize(CSerializer& s) {
  s.I32(m_nPlacing);
  s.Byte(m_nBestCombo);
  s.I32(m_nHeadshotKills);
  s.I32(m_nKills);
  s.I32(m_nDeaths);
  int32_t* const words[] = {&m_nTimeExp,        &m_nKillExp,       &m_nExpSkillBonus,  &m_nExpBalanceBonus,
                            &m_nExpAimBonus,    &m_nExpSkillValue, &m_nBalancePercent, &m_nAimPercent,
                            &m_nRewardCoins,    &m_nPop,           &m_nCoins,          &m_nCoinSkillBonus,
                            &m_nCoinSkillValue, &m_nExpTeamBonus,  &m_nExpTeamPercent,      &m_nCoinTeamBonus,
                            &m_nCoinTeamPercent,      &m_nReserved3,     &m_anRounds[0],   &m_anRounds[1],
                            &m_anRounds[2]};
  static_assert(sizeof(words) / sizeof(words[0]) == 21, "the report's 21 words");
  for (int32_t* word : words) s.I32(*word);
}

int32_t SBattleStatistics::GetScore(int rulesType) const {
  if (rulesType == kDeathmatchRules) return m_nKills;
  return m_nRewardCoins + m_nCoins + m_nCoinSkillBonus + m_nCoinSkillValue;
}

// Each bonus is cut toward zero on its own before it is added. With n 10, skill factor 1.5 and
// team factor 1.25 the bonuses are 5 and 2 (from 2.5), so 17 is returned. A kind outside 1 to 5
// returns n but is counted nowhere.
int32_t SBattleStatistics::AddCoins(int32_t n, int kind, float skillFactor, float teamFactor) {
  if (n < 1) return 0;
  if (kind == 4) {
    m_nRewardCoins += n;
    return n;
  }
  if (kind != 1 && kind != 2 && kind != 3 && kind != 5) return n;
  m_nCoins += n;
  const int32_t bonus = static_cast<int32_t>(n * (skillFactor - 1.0f));
  const int32_t team = static_cast<int32_t>(n * (teamFactor - 1.0f));
  m_nCoinSkillBonus += bonus;
  m_nCoinTeamBonus += team;
  return n + bonus + team;
}

int32_t SBattleStatistics::AddPop(int32_t n, int kind) {
  if (n < 1) return 0;
  if (kind >= 1 && kind <= 3) m_nPop += n;
  return n;
}

// The time and kill counters round to nearest while the returned total cuts down: base 10.6 adds
// 11 to the counter but starts the total at 10. Bonuses are counted for any kind.
int32_t SBattleStatistics::AddExp(float base, int kind, float skillFactor, float teamFactor, float aimScale,
                                  float balanceScale) {
  if (base <= 0.001f) return 0;
  if (kind == 2) m_nKillExp += static_cast<int32_t>(base + 0.5f);
  if (kind == 1) m_nTimeExp += static_cast<int32_t>(base + 0.5f);
  const int32_t bonus = static_cast<int32_t>(base * (skillFactor - 1.0f));
  m_nExpSkillBonus += bonus;
  int32_t total = static_cast<int32_t>(base) + bonus;
  const int32_t team = static_cast<int32_t>(base * (teamFactor - 1.0f));
  m_nExpTeamBonus += team;
  total += team;
  const int32_t aim = static_cast<int32_t>(base * aimScale);
  m_nExpAimBonus += aim;
  const int32_t balance = static_cast<int32_t>(base * balanceScale);
  m_nExpBalanceBonus += balance;
  return total + aim + balance;
}
