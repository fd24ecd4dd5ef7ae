#pragma once
// The description of one gun, filled from its "GunData.txt" row by
// FillGunDesc in column order. Values the weapon code names are named here;
// the rest keep the column they come from in their name.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/weapons/SGunFireMode.h"
#include "GameSystem/src/tables/weapons/SGunPoint.h"
#include "GameSystem/src/tables/weapons/SGunSkill.h"
#include "GameSystem/src/tables/weapons/SGunValueBlock.h"

struct SGunDesc {
  static constexpr int kModelNameSize = 64;
  static constexpr int kMaxPoints = 4;
  static constexpr int kMaxSkills = 4;
  static constexpr int kFlagBytes = 4;

  SGunDesc();

  // Rounds per minute of the first fire mode: 60 / interval for a
  // single-shot mode with an interval above 0.0001 s, else its rate; 0 with
  // no fire mode.
  int32_t GetROF() const;

  // Flag n is bit n % 8 of byte n / 8; bits outside 0 to 31 are ignored.
  void SetFlag(int bit, bool on);
  bool GetFlag(int bit) const;

  // Identity block.
  int32_t m_nGunID = -1;                           // 0
  int32_t m_anIdentity[3] = {-1, -1, -1};          // 2, 3, 4
  int32_t m_nIconID = -1;                          // 5
  float m_fIdentityValue = 3.0f;                   // 7
  int32_t m_nGunType = 51;                         // 8: 0-49 secondary, 50-99 primary
  char m_szModelName[kModelNameSize] = "unknown";  // 6
  int32_t m_nClipCapacity = 30;                    // 9
  float m_fIdentityValue2 = 0.0f;                  // 10
  int32_t m_nBulletID = -1;                        // 11: the "Bullet.txt" row

  std::vector<SGunFireMode> m_FireModes;  // 12-27, 28-43, 44-59

  // Handling values, 60-72.
  float m_afCol60[6] = {};
  int32_t m_nCol66 = 0;
  float m_afCol67[2] = {};
  int32_t m_nCol69 = 0;
  float m_fCol70 = 0.0f;
  int32_t m_nReserveCapacity = 0;  // 71
  float m_fCol72 = 0.0f;

  std::vector<SGunPoint> m_Points;  // count 73, points 74-85

  uint8_t m_abyFlags[kFlagBytes] = {};
  // Entry 0: name hash of column 90 (-1 when empty).
  std::vector<int32_t> m_Ints;
  // Columns 91, 93, 95, each paired with an on/off flag (bits 3, 2, 1).
  int32_t m_anCol91[3] = {};
  int32_t m_nCol96 = 0;
  float m_afCol97[9] = {};
  SGunValueBlock m_aBlocks[4];  // 106, 116, 126, 136
  // Fifth block 146-150; column 150 is also kept in m_fCol150.
  int32_t m_nCol146 = 0;
  float m_afCol147[4] = {};
  float m_fCol150 = 0.0f;
  // Five groups of five floats, 151-175, kept in two parallel sets.
  float m_aafCol151[5][5] = {};
  float m_aafCol151Copy[5][5] = {};
  float m_afCol176[2] = {};
  // Six groups of four floats, 178-201; each fourth value also in the
  // companion set.
  float m_aafCol178[6][4] = {};
  float m_afCol178Companion[6] = {};
  int32_t m_nCol202 = 0;
  int32_t m_nDamagePVE = 33;  // 203: base of the damage upgrades
  int32_t m_nDamagePVP = 33;  // 204
  float m_afCol205[4] = {};
  int32_t m_anCol209[4] = {};
  int32_t m_nCol214 = 0;
  int32_t m_nNameHash215 = -1;
  float m_afCol217[3] = {};
  int32_t m_nCol220 = 0;
  float m_afCol221[2] = {};
  int32_t m_anCol223[9] = {};
  float m_afDistance232[2] = {};   // metres x 64
  float m_fCol234 = 0.0f;
  float m_fMoveSpeedFactor = 1.0f;  // 235: percentage p as p * 0.01 + 1
  int32_t m_nCol236 = 0;
  int32_t m_nCol236Copy = 0;
  std::vector<SGunSkill> m_Skills;  // count 237, skills 238-249
  int32_t m_nCol250 = 0;
};
