/*
 * Adds one outcome value to the multiplayer settlement, derived from the win, tie and loss counts
 * of the record's fight-end statistics.
 */
#include "net/requests/fight/CGameHttp_MultiFightEnd.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_MultiFightEnd::FillEndFields(CWireWriter& fields, const SWebSavePlayerData& mine) {
  const SFightStat& stat = mine.m_FightEndStat;
  // The first count above zero decides, in the order win, tie, loss: 1 win and 1 loss goes out as
  // a win.
  const int32_t outcome = stat.m_nWins > 0     ? ApiNames::Fight::kOutcomeWin
                          : stat.m_nTies > 0   ? ApiNames::Fight::kOutcomeTie
                          : stat.m_nLosses > 0 ? ApiNames::Fight::kOutcomeLose
                                               : ApiNames::Fight::kOutcomeNone;
  fields.SetInt(ApiNames::Fight::kWinTieLose, outcome);
}
