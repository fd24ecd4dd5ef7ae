#pragma once
// The init record of physics objects: where the body starts and how it is
// launched. Stream form (one Serialize for both directions; the living
// object's values are not part of it): i32 item id, i32 description id,
// f32 position x, y, z, f32 direction x, y, z, f32 speed (36 bytes).
// Derived records append theirs.
#include <cstdint>

#include "Actor/src/living/SLivingObjInit.h"

struct SPhysObjInit : SLivingObjInit {
  static constexpr uint32_t kStreamSize = 36;

  // Not read by the physics object; a bomb's item id travels in it.
  int32_t m_nItemID = 0;
  // The "DummyData.txt" row of the body; 0 means no body.
  int32_t m_nDummyID = 0;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  float m_vDir[3] = {0.0f, 0.0f, 1.0f};
  float m_fSpeed = 0.0f;

  void Serialize(CSerializer& serializer) override;
  // Position, direction and speed are finite, the speed not negative (what
  // a record from a peer must hold).
  bool HasUsableLaunch() const;
};
