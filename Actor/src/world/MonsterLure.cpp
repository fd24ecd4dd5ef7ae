#include "Actor/src/world/MonsterLure.h"

#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/SAICommand.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

void LureMonsters(CRID lure, bool evilCampOnly) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr) return;
  // The list's room is kept for the next lure; a lure within a lure finds
  // it lent out and takes its own.
  static thread_local std::vector<CLivingObj*> kept;
  std::vector<CLivingObj*> monsters;
  monsters.swap(kept);
  monsters.clear();
  battle->GetMonsters(&monsters);
  const SAICommand command(SAICommand::kCodeTarget, -1, static_cast<int32_t>(lure));
  for (CLivingObj* monster : monsters) {
    if (monster != nullptr && (!evilCampOnly || monster->GetTeam() == kCampEvil)) monster->SendAICommand(command, 0);
  }
  kept.swap(monsters);
}
