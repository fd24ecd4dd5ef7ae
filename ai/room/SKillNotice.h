#pragma once
// One line of the battle's kill notices: who killed whom ("title nickname"
// and team of each, as the player registry knows them), how and with what,
// and how long it stays on screen.
#include <cstddef>
#include <cstdint>

struct SKillNotice {
  static constexpr size_t kNameSize = 260;

  // The id, and when the player exists its "title nickname" (cut to whole
  // characters of at most kNameSize - 1 bytes), wide form and team.
  void SetKiller(int32_t netId);
  void SetVictim(int32_t netId);

  // 0 a kill, 1 an assist.
  int32_t m_nKind = 0;
  int32_t m_nKillerId = -1;
  char m_szKillerTitle[32] = {};
  char m_szKillerNickname[32] = {};
  char m_szKillerName[kNameSize] = {};
  char32_t m_wszKillerName[kNameSize] = {};
  // Neutral until a player is known.
  int32_t m_nKillerTeam = 3;
  int32_t m_nVictimId = -1;
  char m_szVictimTitle[32] = {};
  char m_szVictimNickname[32] = {};
  char m_szVictimName[kNameSize] = {};
  char32_t m_wszVictimName[kNameSize] = {};
  int32_t m_nVictimTeam = 3;
  // The death broadcast's extra fields.
  int32_t m_bHeadShot = 0;
  int32_t m_bMelee = 0;
  int32_t m_nWeaponId = -1;
  int32_t m_nKillIcon = -1;
  // Seconds.
  float m_fDisplayTime = 0.0f;
};
