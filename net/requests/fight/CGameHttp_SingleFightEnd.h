#pragma once
// "stage/fight_end": a campaign fight ends; it is won at any rating (a lost level rates 0).
#include "net/requests/fight/CGameHttpFightEnd.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SingleFightEnd : public CGameHttpFightEnd {
 public:
  static CGameHttp_SingleFightEnd* GetSharedInstance() { return SharedInstance<CGameHttp_SingleFightEnd>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SingleFightEnd() = default;
  const char* GetPath() const override { return ApiNames::Path::kStageFightEnd; }
  const CGameHttpFightStart& Start() const override { return *CGameHttp_SingleFightStart::GetSharedInstance(); }
  bool IsWon(int32_t rating) const override { return rating > 0; }
};
