#pragma once
// One "Trap.txt" row as FillTrapDesc reads it, in column order. The actor
// file name belongs to the table.
#include <cstdint>

struct STrapDesc {
  int32_t m_nId = -1;              // 0
  float m_fRadius = 0.0f;          // 2, world units (64 per metre)
  float m_fLifetime = 0.0f;        // 3, seconds
  float m_fDamagePerSecond = 0.0f; // 4
  const char* m_szActorFile = "";  // 5
  float m_fFalloff = 0.0f;         // 6
};
