/*
 * Starts an arena death match with the map id as its only field; the base keeps the reply's fight
 * id, which the matching end reads through the shared instance.
 */
#pragma once
// "arena/tangled_fight_start": an arena death match starts.
#include "net/requests/fight/CGameHttpFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ArenaDeathMatchStart : public CGameHttpFightStart {
 public:
  static CGameHttp_ArenaDeathMatchStart* GetSharedInstance() { return SharedInstance<CGameHttp_ArenaDeathMatchStart>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ArenaDeathMatchStart() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaTangledFightStart; }
};
