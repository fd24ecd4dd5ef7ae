#pragma once
// The init record of a task object placed by a level script: its
// "TaskObject.txt" row, position and yaw (radians as a whole number; below
// 1 a random yaw).
#include <cstdint>

#include "Actor/src/living/SLivingObjInit.h"

struct STaskObjInit : SLivingObjInit {
  int32_t m_nTaskObjID = -1;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nYaw = 0;
};
