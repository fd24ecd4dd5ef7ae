/*
 * Looks up battle texts by id, choosing the tables and language from whatever is running.
 */
#include "UI/src/scene/BattleTexts.h"

#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "screens/framework/util/kit/CUITexts.h"

const CTableMng* GetBattleTables() {
  // The battle's own tables win; the active game system's are the fallback, and null is returned
  // when neither exists.
  if (g_PlayerNeighbours.battle != nullptr) {
    if (const CTableMng* tables = g_PlayerNeighbours.battle->GetTables()) return tables;
  }
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetTableMng() : nullptr;
}

void GetBattleText(char* buffer, size_t size, int32_t id) {
  CGameSystem* system = ActiveGameSystem();
  CUITexts(GetBattleTables(), system != nullptr ? system->GetLanguageCode() : nullptr).GetUIText(buffer, size, id, 0);
}

std::string GetBattleUIText(int32_t id) {
  // Zero-filled, so the string is empty if nothing is written.
  char text[CUITexts::kBufferSize] = {};
  GetBattleText(text, sizeof text, id);
  return text;
}
