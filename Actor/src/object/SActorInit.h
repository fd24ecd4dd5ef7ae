#pragma once
// The init record of actors; adds nothing to its root.
#include "Actor/src/object/SGameObjInit.h"

struct SActorInit : SGameObjInit {};
