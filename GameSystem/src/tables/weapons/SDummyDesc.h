#pragma once
// A physics description ("DummyData.txt" row) of thrown and physics
// objects, filled by FillDummyDesc. Distances are stored x 64, angles in
// radians.
#include <cstdint>

struct SDummyDesc {
  static constexpr int kTextSize = 128;

  int32_t m_nDummyID = -1;                  // 0
  int32_t m_nStatic = 0;                    // 2: no body when set
  int32_t m_nShapeType = 0;                 // 3: 0 sphere, 1 capsule, 2 box
  float m_afSizes[3] = {};                  // 4-6
  float m_fDensity = 0.1f;                  // 7
  float m_fLaunchSpeedScale = 0.0f;         // 8
  float m_fPitchOffset = 0.0f;              // 9
  float m_fYawOffset = 0.0f;                // 10
  float m_afAngularVelocity[3] = {};        // 11-13, per second
  int32_t m_anCol14[3] = {};                // 14-16
  int32_t m_nDefaultMaterial = 1;           // 17
  float m_fDynamicFriction = 0.5f;          // 18
  float m_fStaticFriction = 0.5f;           // 19
  float m_fRestitution = 0.1f;              // 20
  int32_t m_nFrictionCombine = 0;           // 21: 0 to 3
  int32_t m_nRestitutionCombine = 0;        // 22: 0 to 3
  char m_szFileName[kTextSize] = "";        // 23: the actor file
  float m_fBlastRadius = 0.0f;              // 24
  float m_fFuseTime = 0.0f;                 // 25, seconds
  int32_t m_nBlastDamage = 0;               // 26
  float m_fFalloff = 0.0f;                  // 27
  char m_szCol28[kTextSize] = "";           // 28
  float m_fCol29 = 0.0f;                    // 29
  int32_t m_nTrapID = -1;                   // 30: -1 none
};
