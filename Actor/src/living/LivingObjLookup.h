#pragma once
// Living objects by runtime id. An id that is not registered gives null; an
// id that names an object which is not a living object gives null with the
// error line of the caller's name (network or type mix-ups).
#include "Actor/src/object/CRID.h"

class CLivingObj;

CLivingObj* LivingObj_GetPtr(CRID id);
// The same, logged under the name the damage code uses.
CLivingObj* GetLivingObj(CRID id);
// The error line: the object of the id is not a living object.
void LogNotLivingObj(const char* function, CRID id);
