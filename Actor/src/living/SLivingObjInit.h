#pragma once
// The init record of living objects. Its stream form (one Serialize for
// both directions): f32 HP, f32 max HP, i32 the value after min HP, f32
// start x, y, z and the start point's fourth value (4 bytes); the min HP is
// not streamed. Records of monsters append their own fields.
#include <cstdint>

#include "Actor/src/actor/SActorBaseInit.h"

class CSerializer;

struct SLivingObjInit : SActorBaseInit {
  float m_fHP = 100.0f;
  float m_fMaxHP = 100.0f;
  float m_fMinHP = -1.0f;
  // Streamed, not used by the build.
  int32_t m_nValue = -1;
  float m_vStartPoint[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nStartPointW = 0;

  virtual void Serialize(CSerializer& serializer);
};
