#pragma once
// One hit: bullet, blow or blast. Built by whoever makes the hit, handed to
// the victim's TakeDamage and merged in the battle's damage queue; it also
// travels between devices inside game messages in a fixed stream form
// (Serialize): u8 tag 0, f32 amount, u32 flags, u8 hit part, u8 param,
// u8 source kind, i32 attacker, i32 owner, i32 weapon, 3 x f32 hit point,
// i32 attacker level, u8 damage class, [i32 extra id, u8 pierce armour only
// with flag 0x2], f32 hit-reaction scale: 45 bytes, 50 with flag 0x2. The
// force field is not streamed.
#include <cstdint>

#include "Actor/src/area/CMultiField.h"
#include "Actor/src/object/CRID.h"

class CSerializer;

struct SDamagePara {
  // Flag bits.
  enum : uint32_t {
    kFlagExtraFields = 0x2,   // the stream form carries the extra id and pierce flag
    kFlagBlast = 0x40,        // armour absorbs with the blast modifier
    kFlagNoReaction = 0x100,  // the victim's OnBeHit is skipped
    kFlagNotHere = 0x8000,    // not applied to the victim on this device
    kFlagForward = 0x40000,   // with kFlagNotHere: sent to the victim's device
  };
  // Hit parts: the index of the hit-part modifiers.
  enum { kHitTrunk = 0, kHitHead = 1, kHitArm = 2, kHitLeg = 3 };
  static constexpr uint32_t kStreamSize = 45;
  static constexpr uint32_t kStreamSizeExtra = 50;
  // What IsValid accepts of a record from a peer.
  static constexpr float kMaxAmount = 100000.0f;
  static constexpr float kMaxBeHitScale = 100.0f;

  SDamagePara() { Reset(); }

  // Every field back to its reset value; the flags become exactly 0x8000.
  void Reset();
  // The other hit, by the same attacker and owner, joins this one: flags
  // ORed, amounts added, its pushes appended, its hit point and weapon
  // taken, and the hit part with the larger modifier kept. A hit by
  // another attacker or owner changes nothing.
  SDamagePara& Merge(const SDamagePara& other);
  // Reading resets first; a stream cut short fails the serializer and
  // leaves the record reset.
  void Serialize(CSerializer& serializer);
  // A record from a peer can be applied: a finite amount within
  // ±kMaxAmount, a hit part 0..3, a finite hit point and a hit-reaction
  // scale within 0..kMaxBeHitScale.
  bool IsValid() const;
  // Attacker and owner (each may be none) lie in the seat area of the
  // sender (0..11) or in the host's area; a seat of -1 allows the host's
  // area only.
  bool AreIdsFromSeat(int senderSeat) const;

  float m_fDamage;
  uint32_t m_dwFlags;
  CMultiField m_ForceField;
  float m_vHitPos[3];
  int32_t m_nHitPart;
  int32_t m_AttackerCRID;
  int32_t m_OwnerCRID;
  int32_t m_nWeaponID;
  int32_t m_nSourceKind;
  int32_t m_nParam;
  int32_t m_nExtraID;
  int32_t m_nAttackerLevel;
  int32_t m_nDamageClass;
  int32_t m_bPierceArmor;
  float m_fBeHitScale;
};
