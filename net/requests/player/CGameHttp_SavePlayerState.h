#pragma once
// "player/save_state": my record's chosen kill text and sound and the bag in
// use ("specific_text_res_id", "specific_sound_res_id", "curr_bag_id").
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SavePlayerState : public CGameHttpRecordRequest {
 public:
  static CGameHttp_SavePlayerState* GetSharedInstance() { return SharedInstance<CGameHttp_SavePlayerState>(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SavePlayerState() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerSaveState; }
  bool CanSend() override;
  void FillFields(CWireWriter& fields) override;
};
