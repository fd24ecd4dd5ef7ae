#pragma once
// "server/game_info": the first request of a start, to the bootstrap
// address. The cover sets the game type; the request adds what it says of
// this client. A code-0 reply's "http_api_adr" becomes the account record's
// API base (http or https only).
#include <cstdint>

#include "net/http/CGameHttpBase.h"

class CGameHttp_Server_GameInfo : public CGameHttpBase {
 public:
  static CGameHttp_Server_GameInfo* GetSharedInstance();
  void SetGameType(int32_t type) { m_nGameType = type; }

 protected:
  const char* GetPath() const override;
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nGameType = 0;
};
