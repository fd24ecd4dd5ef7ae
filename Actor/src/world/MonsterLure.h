#pragma once
// The pull of bombs and task objects on the monsters: every monster of the
// AI manager (of the evil camp only, when asked) gets the AI command {1, -1,
// the lure's runtime id} with flag 0, which makes the lure its target.
#include "Actor/src/object/CRID.h"

void LureMonsters(CRID lure, bool evilCampOnly);
