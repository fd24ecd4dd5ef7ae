#pragma once
// The init record of actors that belong to a level design.
#include <cstdint>

#include "Actor/src/object/SActorInit.h"

class CGameDesign;

struct SActorBaseInit : SActorInit {
  // Stored for the design; the actor does not read it.
  int32_t m_nDesignId = 0;
  // What the script test "IsActorType" compares.
  int32_t m_nActorType = 0;
  CGameDesign* m_pGameDesign = nullptr;
};
