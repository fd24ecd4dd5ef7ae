/*
 * Settles a multiplayer fight under the fight id of the shared multiplayer start, adding a win,
 * tie or loss outcome to the base's fields.
 */
#pragma once
// "multi/fight_end": a real-time multiplayer fight ends, with its "win_tie_lose" (1 won, 2 tie, 3 lost, 0 none: co-operation).
#include "net/requests/fight/CGameHttpFightEnd.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_MultiFightEnd : public CGameHttpFightEnd {
 public:
  static CGameHttp_MultiFightEnd* GetSharedInstance() { return SharedInstance<CGameHttp_MultiFightEnd>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_MultiFightEnd() = default;
  const char* GetPath() const override { return ApiNames::Path::kMultiFightEnd; }
  const CGameHttpFightStart& Start() const override { return *CGameHttp_MultiFightStart::GetSharedInstance(); }
  // The outcome goes out beside the base's result flag, which follows the rating alone: a win
  // rated 4 is sent with result 0.
  void FillEndFields(CWireWriter& fields, const SWebSavePlayerData& mine) override;
};
