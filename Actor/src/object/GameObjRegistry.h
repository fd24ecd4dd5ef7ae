#pragma once
// The one runtime-id table of the process and the functions through which
// the game registers, finds and removes its world objects.
#include <cstdint>

#include "Actor/src/object/CCRIDTable.h"
#include "Actor/src/object/CRID.h"

class CGameObj;

extern CCRIDTable g_CRTable;

CCRIDTable* GetCRIDTable();
// Null for kNoCRID, an id outside every built range or a free id.
CGameObj* GameObj_GetPtr(CRID id);
// kGameObjFail for a null object; else AddObjWithSpecifiedID.
int32_t GameObj_AddWithID(CGameObj* object, CRID id);
// kNoCRID for a null object; else a generated id of the area, which the
// object takes.
CRID GameObj_AddGenID(CGameObj* object, int areaIndex);
// Takes a registered object out of the table; its id becomes kNoCRID
// whatever the table answered (it may have been rebuilt since).
void GameObj_Remove(CGameObj* object);
