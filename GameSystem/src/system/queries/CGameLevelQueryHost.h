#pragma once
// The level queries' view of the running game: the device's client type
// from the platform bridge, the installed level-data version of the
// resource root, the save files and my online record of the active game
// system, and the competition switches of "Game.xml".
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"

class CGameLevelQueryHost : public ILevelQueryHost {
 public:
  // -1 (every client type) without a platform bridge.
  int GetClientType() const override;
  int GetInstalledLevelDataVersion() const override;
  bool HasSaveFileSystem() const override;
  bool GetPlayerExperience(int64_t* experience) const override;
  bool IsMPCompetitionModeOpen(int competitionMode) const override;
  int32_t Random() const override;
};
