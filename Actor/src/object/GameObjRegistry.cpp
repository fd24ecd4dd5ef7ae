/*
 * Wraps the single global table in free functions, so callers need not handle the table itself. A
 * null object is turned away here without the log line the table would write.
 */
#include "Actor/src/object/GameObjRegistry.h"

#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjStatus.h"

CCRIDTable g_CRTable;

CCRIDTable* GetCRIDTable() { return &g_CRTable; }

CGameObj* GameObj_GetPtr(CRID id) { return g_CRTable.GetObj(id); }

int32_t GameObj_AddWithID(CGameObj* object, CRID id) {
  if (object == nullptr) return kGameObjFail;
  return g_CRTable.AddObjWithSpecifiedID(object, id);
}

CRID GameObj_AddGenID(CGameObj* object, int areaIndex) {
  if (object == nullptr) return kNoCRID;
  const CRID id = g_CRTable.AddObjGenID(object, areaIndex);
  if (id != kNoCRID) object->SetCRID(id);
  return id;
}

void GameObj_Remove(CGameObj* object) {
  if (object == nullptr || object->GetCRID() == kNoCRID) return;
  // The result is ignored because after a rebuild the slot may be empty or hold another object,
  // which RemoveAt leaves alone.
  g_CRTable.RemoveObj(object->GetCRID(), object);
  object->SetCRID(kNoCRID);
}
