#pragma once
// The record one monster is built from; it travels in the create-monster
// message. Stream form, 53 bytes little-endian: f32 HP, f32 max HP, i32 AI
// owner session id, f32 x, y, z, f32 yaw (the living-object part), then i32
// monster id, u8 sub-level, f32 x, y, z and f32 yaw again, i32 owner player.
#include <cstdint>
#include <vector>

#include "Actor/src/living/SLivingObjInit.h"

struct SMonsterInit : SLivingObjInit {
  static constexpr uint32_t kStreamSize = 53;

  SMonsterInit();

  // The AI owner's session id lives in the living-object part.
  int32_t GetAIOwner() const { return m_nValue; }
  void SetAIOwner(int32_t psid) { m_nValue = psid; }

  // Both directions. Reading a sub-level above 9, or a second copy of the
  // position and yaw unlike the first, fails the serializer.
  void Serialize(CSerializer& serializer) override;
  // Finite values, a description id above 0 and a sub-level 0 to 9.
  bool IsValid() const;

  float m_fYaw = 0.0f;
  int32_t m_nMonsterId = -1;
  int32_t m_nSubLevel = 0;
  int32_t m_nOwnerPlayerId = -1;
};

// The stream form of init.
std::vector<uint8_t> WriteMonsterInit(const SMonsterInit& init);
// True when body holds exactly one whole, valid record; init is written
// only then.
bool ReadMonsterInit(const uint8_t* body, uint32_t size, SMonsterInit* init);
