#pragma once
// The init record of a battle participant, filled from its player record
// by the battle state (CGameState::FillPlayerInit) and handed to the player
// manager. It lives on the stack of the operation that makes the player;
// the player copies what it needs.
#include <cstdint>

#include "Actor/src/living/SLivingObjInit.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"

struct SPlayerInit : SLivingObjInit {
  // The device that drives the player; -1 the one that owns it.
  int32_t m_nSessionId = -1;

  SPlayerEquipInfo m_Equip;
  float m_afRevivePosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fReviveFacing = 0.0f;
  int64_t m_nUid = 0;
  int32_t m_nBagId = -1;
  // 0 the primary gun, 1 the secondary; -2 before filling.
  int32_t m_nStartWeapon = -2;
};
