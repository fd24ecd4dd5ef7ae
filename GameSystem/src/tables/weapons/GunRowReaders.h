#pragma once
// Row readers of the gun tables ("GunData.txt", "GunModify.txt",
// "GunParts.txt"). They read through the table manager's key lookups, so an
// empty cell reads row 1's value. Status: kTableOk, kTableInvalidArgument
// or kTableFail (TableStatus.h).
#include <cstdint>

#include "GameSystem/src/tables/TableStatus.h"

class CTableMng;
class IDebugConsole;
struct SGunDesc;
struct SGunModifyDesc;
struct SGunPartsDesc;

constexpr int32_t kFirstGunID = 10000;
constexpr int32_t kLastGunID = 19999;

// Fills desc from the gun's row (its fire-mode, point and skill lists are
// rebuilt). kTableInvalidArgument for id -1; kTableFail without the table or
// when no row has the id (desc untouched). A skill count outside 0 to 4 is
// reported on the console and gives no skills.
int32_t FillGunDesc(const CTableMng* tables, int32_t gunId, SGunDesc* desc, IDebugConsole* console = nullptr);
// FillGunDesc for ids 10000 to 19999; kTableFail for any other id, with only
// the description's id set to it (id -1 leaves it untouched).
int32_t GetGunDescById(const CTableMng* tables, int32_t itemId, SGunDesc* desc, IDebugConsole* console = nullptr);
// kTableInvalidArgument for id -1; kTableFail without the table. A gun
// without a row of its own reads row 1, the defaults.
int32_t FillGunModifyDesc(const CTableMng* tables, int32_t gunId, SGunModifyDesc* desc);
// kTableInvalidArgument for id 0 or -1 and when no row has the id;
// kTableFail without the table. A part or slot kind out of range leaves
// the record's value.
int32_t FillGunPartsDesc(const CTableMng* tables, int32_t partId, SGunPartsDesc* desc);

// Single cells of the gun's row; the fallback for id -1 or without the table.
int32_t GetGunIconID(const CTableMng* tables, int32_t gunId);    // column 5, fallback 0
int32_t GetGunType(const CTableMng* tables, int32_t gunId);      // column 8, fallback -1
int32_t GetGunColumn2(const CTableMng* tables, int32_t gunId);   // fallback -1
int32_t GetGunColumn9(const CTableMng* tables, int32_t gunId);   // clip size, fallback 0
int32_t GetGunColumn71(const CTableMng* tables, int32_t gunId);  // reserve ammunition, fallback 0
