#pragma once
// Row reader and queries of "Merchandise.txt". Status codes: TableStatus.h.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"

class CTableMng;
class IDebugConsole;

constexpr const char* kMerchandiseTableName = "Merchandise.txt";
constexpr int kMerchandiseTypeGun = 1;
constexpr int kMerchandiseTypeLicence = 9;

// kTableInvalidArgument for id 0 or -1; kTableFail when the table is not
// loaded, or, reported on the console, when the id has no row.
int32_t FillMerchandiseDesc(const CTableMng* tables, int merchandiseId, SMerchandiseDesc* desc,
                            IDebugConsole* console = nullptr);
// Appends every merchandise whose required rank (column 9) is rankValue,
// skipping hidden ones (column 10 below 0) and kind 6 (column 17) on request.
// kTableInvalidArgument without the table, kTableFail when nothing was
// appended, else the last fill's status.
int32_t ListMerchandiseByRank(const CTableMng* tables, std::vector<SMerchandiseDesc>* list, int rankValue,
                              bool skipHidden, bool skipKind6, IDebugConsole* console = nullptr);
// Column 5; -1 for id -1 or a missing table.
int32_t GetMerchandiseItemID(const CTableMng* tables, int merchandiseId);
// Column 15; 0 for id -1 or a missing table.
float GetMerchandiseColumn15(const CTableMng* tables, int merchandiseId);
// Item ids of the visible guns whose required rank is at most the limit (the
// "nPreloadWeaponRankLimit" setting).
void CollectPreloadGunItemIds(const CTableMng* tables, std::vector<int32_t>* itemIds, int preloadRankLimit);
// Ids of the visible merchandise of a type; returns how many.
int CollectMerchandiseIdsOfType(const CTableMng* tables, std::vector<int32_t>* ids, int type);
// Column 4; -1 for id -1 or a missing table.
int32_t GetMerchandiseType(const CTableMng* tables, int merchandiseId);
// Columns 2 and 3 on success; the fill's status.
int32_t GetMerchandiseColumns2And3(const CTableMng* tables, int32_t* first, int32_t* second, int merchandiseId,
                                   IDebugConsole* console = nullptr);
// The monster's "Monsters.txt" column 4 and the merchandise's licence value;
// the outputs start as -1 and 1.
int32_t GetLicenceMonsterValue(const CTableMng* tables, int32_t* monsterValue, int32_t* licenceValue, int merchandiseId,
                               IDebugConsole* console = nullptr);
// The same for a filled record; kTableInvalidArgument when it is no licence.
int32_t GetLicenceMonsterValueOf(const CTableMng* tables, int32_t* monsterValue, int32_t* licenceValue,
                                 const SMerchandiseDesc& desc);
// The first other merchandise of the same item; -1 when none.
int32_t FindOtherMerchandiseOfItem(const CTableMng* tables, int merchandiseId, IDebugConsole* console = nullptr);
// The first type-0 merchandise whose column 13 is the value; -1 when none.
int32_t FindMerchandiseByColumn13(const CTableMng* tables, int value);
// Column 22, the quality grade; 0 for id -1 or a missing table.
int32_t GetMerchandiseQuality(const CTableMng* tables, int merchandiseId);
