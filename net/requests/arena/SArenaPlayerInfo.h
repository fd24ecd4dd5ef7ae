#pragma once
// A row of the hero ranking and the arena lists: the same profile as
// SUserRoleInfo, read the same way (FillUserRoleInfo), uid whole.
#include "net/requests/arena/SUserRoleInfo.h"

struct SArenaPlayerInfo : SUserRoleInfo {};
