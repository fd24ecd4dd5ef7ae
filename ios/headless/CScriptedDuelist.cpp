/*
 * Replaces the base fighter's monsters with opposing players as the candidates for its targeting.
 */
#include "ios/headless/CScriptedDuelist.h"

#include <algorithm>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"

void CScriptedDuelist::GetCandidates(CHeadlessBattle& battle, std::vector<CLivingObj*>* candidates) {
  // Cleared first, so without a fighter the list comes back empty.
  candidates->clear();
  const CActorPlayer* self = battle.Fighter();
  if (self == nullptr) return;
  battle.Battle().Neighbours().GetRemotePlayers(candidates);
  std::vector<CLivingObj*> bots;
  battle.Battle().Neighbours().GetAIPlayers(&bots);
  candidates->insert(candidates->end(), bots.begin(), bots.end());
  const int team = self->GetTeam();
  candidates->erase(std::remove_if(candidates->begin(), candidates->end(),
                                   [&](CLivingObj* player) {
                                     // Null is tested before GetTeam is called. Dead players stay
                                     // listed; PickTarget skips them.
                                     return player == nullptr || player == self || player->GetTeam() == team;
                                   }),
                    candidates->end());
}
