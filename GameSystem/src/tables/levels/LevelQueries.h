#pragma once
// Which levels are open to this client and player, and the weapon rules of a
// level, built on "LevelTable.txt".
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"

class CTableBase;
class CTableMng;
class ILevelQueryHost;

// Level-entry answers of CheckLevelEntry.
constexpr int kLevelEntryOk = 0;
constexpr int kLevelEntryNoSaveData = -1;
constexpr int kLevelEntryNoLevelData = -2;
constexpr int kLevelEntryLowExperience = -4;

// The record's required level-data version is above 0 and installed.
bool IsLevelDataAvailable(const ILevelQueryHost& host, const SLevelInfoDesc& desc);
// Element index of the client availability; 0 outside it.
int32_t GetLevelClientValue(const SLevelInfoDesc& desc, int index);
int32_t GetLevelClientValueForMe(const ILevelQueryHost& host, const SLevelInfoDesc& desc);
// Column 54 + client type for client types 0 to 5; 1 for any other type.
int32_t IsLevelRowOfferedToClient(const CTableBase& table, int row, int clientType);
// kLevelEntryNoLevelData, kLevelEntryNoSaveData (also without a player
// record), kLevelEntryOk when skipCheck is set, kLevelEntryLowExperience, or
// kLevelEntryOk.
int CheckLevelEntry(const ILevelQueryHost& host, const SLevelInfoDesc& desc, int skipCheck);
void ResetLevelInfoDesc(SLevelInfoDesc* desc);

// Appends, in row order, the ids of the open levels (data installed, offered
// to this client) of the competition mode; -1 takes every mode.
void GetOpenLevels(const CTableMng* tables, const ILevelQueryHost& host, std::vector<int32_t>* ids,
                   int competitionMode);
// One open arena-challenge level chosen with the host's random source; -1
// when there is none.
int32_t GetRandomArenaChallengeLevel(const CTableMng* tables, const ILevelQueryHost& host);
// How many protectors a player of the level may take into an arena fight:
// 1 below level 10, one more every 10 levels, 5 from level 40.
int32_t GetMaxProtectorCount(int playerLevel);
// The player level that opens the next protector slot: 10, 20, 30, 40, then
// 50 on the same bands.
int32_t GetNextProtectorUnlockLevel(int playerLevel);
// The open real-time levels whose competition mode is switched on and
// equals the mode (any for -1), in table order.
std::vector<int> OpenRealTimeLevelIds(const CTableMng* tables, const ILevelQueryHost& host, int competitionMode);
// Appends "id;" to text for each of those levels.
void ListOpenRealTimeLevels(const CTableMng* tables, const ILevelQueryHost& host, int competitionMode,
                            std::string* text);

// Weapon restriction codes of a level (column 4).
bool IsMasterGunAllowed(int restriction);
bool IsSecondGunAllowed(int restriction);
bool GunMatchesRestriction(int gunClassCode, int gunKind, int restrictionType);
