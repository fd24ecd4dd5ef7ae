#pragma once
// The init record of dynamic objects: the physics object's record, the
// camp and the lifetime. Stream form: the physics object's 36 bytes, u8
// camp (widened on reading), f32 lifetime (41 bytes).
#include <cstdint>

#include "Actor/src/world/SPhysObjInit.h"

struct SDynamicObjInit : SPhysObjInit {
  static constexpr uint32_t kStreamSize = SPhysObjInit::kStreamSize + 5;

  int32_t m_nCamp = 0;
  float m_fLifeTime = -2000.0f;

  void Serialize(CSerializer& serializer) override;
};
