#pragma once
// The small numbers kill quests compare: what a kill's victim was and what
// it was killed with.
#include <cstdint>

#include "Actor/src/object/CRID.h"

// Gun types: 1 → 6; 2, 3 → 1; 4 → 4; 50, 51, 56, 57 → 2; 52, 53 → 3;
// 54, 55 → 5; any other → 0.
int GetWeaponCategoryOfGunType(int gunType);
// The category of the gun's type in "GunData.txt".
int GetWeaponCategoryOfGun(int32_t gunId);
// 1 remote player, 2 AI player, 4 monster of kind 100 or 101, 5 to 8
// monsters of kinds 0 to 3; -1 for anything else or no living object.
int GetVictimKind(CRID id);
