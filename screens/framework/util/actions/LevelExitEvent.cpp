/*
 * Clears the two floating message queues, then reports which level was left and in what kind of
 * game. The game mode picks the event name, and the level's competition mode decides where the
 * game mode alone does not.
 */
#include "screens/framework/util/actions/LevelExitEvent.h"

#include <string>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

// Returns string literals, so the result stays valid. Mode 101 ignores the level; an unlisted mode
// looks it up in the record tables.
const char* ExitEventOf(int gameMode, int levelId) {
  switch (gameMode) {
    case 101:
      return "state_sp_level_exit";
    case 201:
      return "state_duel_level_exit";
    case 202:
      return "state_atvs_level_exit";
    case 203:
      return "state_atco_level_exit";
    case 301:
    case 302:
      return "state_rtmp_level_exit";
    default:
      // A level without a competition mode is a training level.
      return GetLevelCompetitionMode(RecordTables(), levelId) == 0 ? "state_training_exit"
                                                                   : "state_offline_level_exit";
  }
}

}  // namespace

void LogLevelExitEvent() {
  // Both queues are emptied before the checks below, so this happens even when no event can be
  // sent.
  GetCentreMessageQueue().Clear();
  GetHintMessageQueue().Clear();
  CGameSystem* game = ActiveGameSystem();
  if (game == nullptr || game->GetBattleState() == nullptr) return;
  const CLevelDesign* level = GetLevelDesign();
  if (level == nullptr) return;
  const int levelId = level->GetLevelInfo().m_nLevelId;
  IGameReporting* reporting = g_GameNeighbours.reporting;
  if (reporting == nullptr) return;
  // The level id's text is a temporary that lives only until this call returns.
  reporting->LogAnalyticsEvent(ExitEventOf(game->GetGameMode(), levelId), std::to_string(levelId).c_str());
}
