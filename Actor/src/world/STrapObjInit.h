#pragma once
// The init record of a trap: who is credited with its damage, what planted
// it, its row in "Trap.txt", where and for which camp.
#include <cstdint>

#include "Actor/src/living/SLivingObjInit.h"

struct STrapObjInit : SLivingObjInit {
  int32_t m_nOwnerID = -1;
  int32_t m_nEquipID = -1;
  int32_t m_nAttackerLevel = 0;
  int32_t m_nTrapID = -1;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nCamp = 0;
};
