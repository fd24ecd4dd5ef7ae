#pragma once
// One line of the battle's kill notices: who killed whom, how and with
// what, and how long it stays on screen.
#include <cstdint>

struct SKillNotice {
  // 0 a kill, 1 an assist.
  int32_t m_nKind = 0;
  int32_t m_nKillerId = -1;
  char m_szKillerTitle[32] = {};
  char m_szKillerNickname[32] = {};
  int32_t m_nKillerTeam = 0;
  int32_t m_nVictimId = -1;
  char m_szVictimTitle[32] = {};
  char m_szVictimNickname[32] = {};
  int32_t m_nVictimTeam = 0;
  int32_t m_bHeadShot = 0;
  int32_t m_bMelee = 0;
  int32_t m_nWeaponId = -1;
  int32_t m_nKillIcon = -1;
  // Seconds.
  float m_fDisplayTime = 0.0f;
};
