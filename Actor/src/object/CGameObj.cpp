/*
 * The table does not own objects, so destruction must empty the slot or its pointer would dangle.
 */
#include "Actor/src/object/CGameObj.h"

#include "Actor/src/object/GameObjRegistry.h"

int32_t CGameObj::Build(const SGameObjInit*) { return 0; }

CGameObj::~CGameObj() {
  if (GetCRID() != kNoCRID) GameObj_Remove(this);
}
