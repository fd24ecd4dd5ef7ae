/*
 * Answers the record code's questions about a battle by looking up the room's rules and the local
 * fighter anew at each call, keeping only the room pointer between calls. A missing room, rules
 * object or fighter gives false or no action.
 */
#include "ai/room/CRoomRecordBattle.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "ai/manager/CAIManager.h"
#include "ai/room/CLocalFightEndPlayer.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"

namespace {

CActorPlayer* LocalFighter() {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetLocalPlayer() : nullptr;
}

}  // namespace

CCompetitionRulesBase* CRoomRecordBattle::Rules() const {
  return m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
}

bool CRoomRecordBattle::GetRules(SRulesView* view) {
  const CCompetitionRulesBase* rules = Rules();
  if (rules == nullptr || view == nullptr) return false;
  view->m_nType = rules->GetType();
  view->m_nState = rules->GetState();
  view->m_nLevelId = rules->GetLevelInfoDesc().m_nLevelId;
  view->m_nResult = rules->GetResultCode();
  view->m_nWinnerSide = rules->GetRoundResult();
  return true;
}

void CRoomRecordBattle::ApplyRulesResults(SWebSavePlayerData* record) {
  CCompetitionRulesBase* rules = Rules();
  CActorPlayer* fighter = LocalFighter();
  if (rules == nullptr || fighter == nullptr || record == nullptr) return;
  // One wrapper around the fighter serves both calls below and lives only until this method
  // returns.
  CLocalFightEndPlayer local(fighter);
  rules->FillFightStat(record, &local);
  rules->SettleFightEnd(record, &local);
}

// The leading :: selects the free function of the same name; without it the method would call
// itself without end. GetTeamOfSide relies on the same.
int CRoomRecordBattle::GetDMLeaderRelation() { return ::GetDMLeaderRelation(); }

int CRoomRecordBattle::GetTeamOfSide(int side) { return ::GetTeamOfSide(side); }

bool CRoomRecordBattle::HasLocalPlayer() { return LocalFighter() != nullptr; }

bool CRoomRecordBattle::HasAIManager() { return CAIManager::GetSingleton() != nullptr; }
