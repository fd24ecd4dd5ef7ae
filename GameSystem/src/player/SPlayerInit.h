#pragma once
// The init record of a battle participant, filled from its player record
// by the battle state (CGameState::FillPlayerInit) and handed to the player
// manager. It lives on the stack of the operation that makes the player;
// the player copies what it needs.
#include <cstdint>

#include "Actor/src/actor/SActorBaseInit.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"

struct SPlayerInit : SActorBaseInit {
  // The living object's start.
  float m_fHP = 100.0f;
  float m_fMaxHP = 100.0f;
  // Above 0 replaces the object's own minimum.
  float m_fMinHP = -1.0f;
  // The device that drives the player; -1 the one that owns it.
  int32_t m_nSessionId = -1;
  float m_afStartPoint[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nStartPointW = 0;

  SPlayerEquipInfo m_Equip;
  float m_afRevivePosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fReviveFacing = 0.0f;
  int64_t m_nUid = 0;
  int32_t m_nBagId = -1;
  // 0 the primary gun, 1 the secondary; -2 before filling.
  int32_t m_nStartWeapon = -2;
};
