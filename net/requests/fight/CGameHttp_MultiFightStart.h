/*
 * Starts a multiplayer fight with the map id as its only field; the fight id that the base keeps
 * from the reply is what the matching end sends.
 */
#pragma once
// "multi/fight_start": a real-time multiplayer fight starts.
#include "net/requests/fight/CGameHttpFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_MultiFightStart : public CGameHttpFightStart {
 public:
  static CGameHttp_MultiFightStart* GetSharedInstance() { return SharedInstance<CGameHttp_MultiFightStart>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_MultiFightStart() = default;
  const char* GetPath() const override { return ApiNames::Path::kMultiFightStart; }
};
