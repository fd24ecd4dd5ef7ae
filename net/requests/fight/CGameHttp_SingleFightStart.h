#pragma once
// "stage/fight_start": a campaign fight starts; its fight id is also the one the fight gift names.
#include "net/requests/fight/CGameHttpFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SingleFightStart : public CGameHttpFightStart {
 public:
  static CGameHttp_SingleFightStart* GetSharedInstance() { return SharedInstance<CGameHttp_SingleFightStart>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SingleFightStart() = default;
  const char* GetPath() const override { return ApiNames::Path::kStageFightStart; }
};
