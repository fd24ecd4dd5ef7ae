#pragma once
// What the level queries need from the rest of the game: the client type,
// the installed level-data version, the save data and player record, the
// real-time competition switches and the random source. The game system
// implements it; tests use a double.
#include <cstdint>

class ILevelQueryHost {
 public:
  virtual ~ILevelQueryHost() = default;
  // 0 to 5 pick a per-client availability column; others count as offered.
  virtual int GetClientType() const = 0;
  // The number in the resource root's "version" file (ReadVersionFileInt).
  virtual int GetInstalledLevelDataVersion() const = 0;
  virtual bool HasSaveFileSystem() const = 0;
  // False when there is no player record.
  virtual bool GetPlayerExperience(int64_t* experience) const = 0;
  virtual bool IsMPCompetitionModeOpen(int competitionMode) const = 0;
  // 0 to 2^31 - 1, as the platform rand().
  virtual int32_t Random() const = 0;
};
