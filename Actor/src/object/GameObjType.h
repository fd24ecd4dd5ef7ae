#pragma once
// The type ids by which the rest of the game tells world objects apart
// without knowing their classes (answered by CGameObj::GetType).
#include <cstdint>

enum EGameObjType : uint8_t {
  GAMEOBJ_TYPE_EFFECT_ENTITY = 1,
  GAMEOBJ_TYPE_PLAYER = 2,
  GAMEOBJ_TYPE_NET_PLAYER = 3,
  GAMEOBJ_TYPE_DYNAMIC = 30,
  GAMEOBJ_TYPE_BOMB = 31,
  GAMEOBJ_TYPE_MONSTER = 40,
  GAMEOBJ_TYPE_AI_PLAYER = 41,
  GAMEOBJ_TYPE_TASK = 50,
  GAMEOBJ_TYPE_TRAP = 51,
  GAMEOBJ_TYPE_OTHER = 255,
};

// Ids 40 to 49 are monster kinds.
inline bool IsMonsterType(uint8_t type) { return type >= 40 && type <= 49; }
// A player driven by a person: the local or a remote player.
inline bool IsPersonPlayerType(uint8_t type) { return (type & 0xFE) == 2; }
