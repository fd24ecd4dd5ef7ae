#pragma once
// The init record of a thrown bomb: the dynamic object's record (the item
// id in its first field, the dummy-object row in its second, the fuse as
// its lifetime) and the thrower's part. Stream form (inside game message
// 102): the dynamic object's 41 bytes, i32 thrower id, i32 item id, i32
// attacker level (53 bytes); the damage scale is not carried, a record read
// keeps 1.0.
#include <cstdint>

#include "Actor/src/world/SDynamicObjInit.h"

struct SBombObjInit : SDynamicObjInit {
  static constexpr uint32_t kStreamSize = SDynamicObjInit::kStreamSize + 12;

  int32_t m_nThrowerID = -1;
  int32_t m_nEquipID = -1;
  int32_t m_nAttackerLevel = 0;
  float m_fDamageScale = 1.0f;

  void Serialize(CSerializer& serializer) override;
  // What a record from a peer must hold: a usable launch, a finite fuse and
  // attacker level, neither negative.
  bool IsValid() const;
};
