#pragma once
// Row reader of "TaskObject.txt". Status codes: TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/levels/STaskObjDesc.h"

class CTableMng;
class IDebugConsole;

constexpr const char* kTaskObjTableName = "TaskObject.txt";

// kTableInvalidArgument for id -1; kTableFail without the table or when no
// row has the id (nothing written). A kind other than 0 or -1 is stored as
// -1 and reported on the console. The body height is kept in world units.
int32_t FillTaskObjDesc(const CTableMng* tables, int id, STaskObjDesc* desc, IDebugConsole* console = nullptr);
