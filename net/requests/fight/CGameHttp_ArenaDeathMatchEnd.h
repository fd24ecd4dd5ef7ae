/*
 * Settles an arena death match with the base's fields alone; with the base's IsWon in force, only
 * rating 5 is sent as won.
 */
#pragma once
// "arena/tangled_fight_end": an arena death match ends.
#include "net/requests/fight/CGameHttpFightEnd.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ArenaDeathMatchEnd : public CGameHttpFightEnd {
 public:
  static CGameHttp_ArenaDeathMatchEnd* GetSharedInstance() { return SharedInstance<CGameHttp_ArenaDeathMatchEnd>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ArenaDeathMatchEnd() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaTangledFightEnd; }
  // The end must read the start of its own kind, since each kind's shared instance keeps its own
  // fight id.
  const CGameHttpFightStart& Start() const override { return *CGameHttp_ArenaDeathMatchStart::GetSharedInstance(); }
};
