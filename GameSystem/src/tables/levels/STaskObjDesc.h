#pragma once
// One "TaskObject.txt" row as FillTaskObjDesc reads it, in column order.
// The texts belong to the table.
#include <cstdint>

struct STaskObjDesc {
  static constexpr int kLuring = 0;
  static constexpr int kPassive = -1;

  int32_t m_nId = -1;                   // 0, the key
  int32_t m_eType = kPassive;           // 2: 0 luring, -1 passive
  float m_fHitPoints = 0.0f;            // 3
  const char* m_szActorFile = "";       // 4
  float m_fBodyHeight = 0.0f;           // 5, world units (64 per metre)
  float m_fLowHitPointRatio = 0.0f;     // 6
  const char* m_szAlarmSound = "";      // 7
  int32_t m_nAlarmSoundHash = -1;       // HashName of column 7; -1 without a sound
  float m_afValues[3] = {};             // 8 to 10
  int32_t m_anValues[3] = {};           // 11 to 13: the hit text id and the invulnerable flag among them
};
