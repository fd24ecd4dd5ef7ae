/*
 * Answers the level queries from the live game, asking the platform bridge, the active game system
 * and the online record store afresh on each call. It keeps no state of its own, so a bridge
 * installed later is seen by the next query.
 */
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"

#include <cstdlib>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"

int CGameLevelQueryHost::GetClientType() const {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  return platform != nullptr ? platform->GetClientType() : -1;
}

int CGameLevelQueryHost::GetInstalledLevelDataVersion() const {
  return ReadInstalledLevelDataVersion(ActiveGameSystem()->GetConfigPath());
}

bool CGameLevelQueryHost::HasSaveFileSystem() const { return ActiveGameSystem()->GetSaveFileSystem() != nullptr; }

bool CGameLevelQueryHost::GetPlayerExperience(int64_t* experience) const {
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // On false the caller's value is left untouched, so it must not be read as an experience of
  // zero.
  if (mine == nullptr || experience == nullptr) return false;
  *experience = mine->m_Role.GetExp();
  return true;
}

bool CGameLevelQueryHost::IsMPCompetitionModeOpen(int competitionMode) const {
  // The leading :: picks the free function; without it this method would call itself without end.
  return ::IsMPCompetitionModeOpen(competitionMode);
}

int32_t CGameLevelQueryHost::Random() const { return static_cast<int32_t>(std::rand()); }
