#include "UI/src/widgets/BattleScoreQueries.h"

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"

CCompetitionRulesBase* GetBattleScoreRules() {
  // The room logic installed for the battle holds the rules; another
  // room service has none to offer.
  auto* room = dynamic_cast<CNetRoomManager*>(g_GameNeighbours.room);
  return room != nullptr ? room->GetCompetitionRules() : nullptr;
}
