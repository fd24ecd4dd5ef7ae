#pragma once
// The init record of a dropped item: its "Drop.txt" row, where it lies, when
// it appears (after a delay, or in its wave), whether it respawns after being
// taken or vanishes when nobody takes it, the dropped weapon's gun record,
// and for drops of killed monsters the owner that picks it up automatically.
//
// Wire form (inside game messages 104 and 302), little-endian: i32 drop id,
// 3 f32 position, f32 respawn or vanish time, u8 respawns, f32 appear delay,
// f32 yaw, i32 wave, u8 has weapon, the gun record's 48 bytes only when that
// byte is 1 (written when the gun record is valid), u8 wave-bound. The owner
// and its delay are not carried.
#include <cstdint>

#include "Actor/src/object/SActorInit.h"
#include "GameSystem/src/player/SGunInit.h"

class CLivingObj;
class CSerializer;

struct SActorDropItemInit : SActorInit {
  static constexpr uint32_t kStreamSizeWithoutGun = 35;
  static constexpr uint32_t kStreamSizeWithGun = kStreamSizeWithoutGun + SGunInit::kStreamSize;

  int32_t m_nDropID = -1;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  float m_fAppearDelay = 0.0f;
  int32_t m_nWave = -1;
  float m_fYaw = 0.0f;
  SGunInit m_GunInit;
  int32_t m_bWaveBound = 0;
  int32_t m_bReSpawn = 0;
  // The respawn delay when m_bReSpawn, else the vanish time (0.0001 or less:
  // never).
  float m_fReSpawnTime = -1.0f;
  CLivingObj* m_pOwner = nullptr;
  float m_fOwnerDelay = 0.0f;

  // Every field to its default.
  void Reset();
  // Respawns, and the seconds as the respawn delay or vanish time; a
  // respawning item given less than a second waits "f_Default_ReSpawnIntervale".
  void SetVanishTime(int respawns, float seconds);
  void SetOwner(CLivingObj* owner, float seconds);

  // The wire form in the serializer's direction; a read that fails (or
  // whose has-weapon byte is not 0 or 1, or promises a gun record that is
  // not valid) leaves the serializer failed.
  void Serialize(CSerializer& serializer);
  // What a record from a peer must hold: finite numbers, a drop id, no
  // negative delay, flags of 0 or 1.
  bool IsValid() const;
};
