#pragma once
// One explosion at a point: its radius, damage and falloff, its effect and
// sound, who caused it and whom it spares. Bombs, traps, projectiles,
// monsters and air strikes build one and call Explode; the blast game
// message (110) carries it to the other devices.
//
// Wire form (Serialize, both directions), 51 bytes little-endian: i32 camp,
// f32 position x, y, z, f32 radius, i32 damage, f32 falloff, i32 owner id,
// i32 weapon id, i16 source kind (sign-extended), u8 effect type
// (zero-extended: -1 arrives as 255, which is no effect), i32 attacker
// level, i32 excluded id, i32 play-sound flag. The force and the damage
// class are not carried: a record read keeps 100.0 and 0.
#include <cstdint>

class CSerializer;
struct SDamagePara;
class CLivingObj;

struct SBlastPara {
  static constexpr uint32_t kStreamSize = 51;
  // Source kind of bombs' and traps' blasts.
  static constexpr int32_t kSourceBlast = 4;

  SBlastPara() = default;

  // Radius, damage and falloff of a throwable item's dummy-object row (item
  // kinds 0 to 2); anything else, or a row that does not read, leaves the
  // record as it is (a line on the console for an item that is not a
  // throwable).
  void InitFromeEquipID(int32_t itemId);
  // The same three of a dummy-object row.
  void InitFromDummyID(int32_t dummyId);
  // Radius, falloff and the damage per second (truncated) of a trap row.
  void InitFromTrapID(int32_t trapId);
  void Serialize(CSerializer& serializer);
  // What a record from a peer must hold: finite values, and radius, damage
  // (up to the damage record's limit), falloff, source kind and attacker
  // level not negative.
  bool IsValid() const;
  // The blast: its effect at the point, the ground mark below it when asked,
  // its sound, and a damage record to every living target (not dead, not
  // the excluded one) that reaches into the radius and the camp rules let
  // it hurt: m_nDamage x m_fFalloff ^ (d / r) at distance d, 0 beyond r
  // (the record with its push still goes). 0.
  int Explode(int groundMark) const;
  // Whether the blast may hurt the target (friendly fire, own throwables,
  // kind-3 items, strikes on friends).
  bool MayHurt(CLivingObj* target) const;

  float m_fRadius = 5.0f;
  int32_t m_nDamage = 100;
  float m_fFalloff = 0.3f;
  float m_fForce = 100.0f;
  int32_t m_nEffectType = -1;
  int32_t m_nCamp = 3;
  float m_vPos[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nOwnerID = -1;
  int32_t m_nWeaponID = -1;
  int32_t m_nSourceKind = kSourceBlast;
  int32_t m_nExcludeID = -1;
  int32_t m_nAttackerLevel = 100;
  int32_t m_nDamageClass = 0;
  int32_t m_bPlaySound = 1;
};
