#pragma once
// "player/save_setting": the matchmaking agent's settings of my record
// ("agent_host", "agent_auto_match", "agent_mode", "agent_mid"); sent after
// every battle.
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SaveSetting : public CGameHttpRecordRequest {
 public:
  static CGameHttp_SaveSetting* GetSharedInstance() { return SharedInstance<CGameHttp_SaveSetting>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SaveSetting() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerSaveSetting; }
  bool CanSend() override;
  void FillFields(CWireWriter& fields) override;
};
