#pragma once
// "server/free_ps_list" (the common fields only): the room servers a new
// room can be made on; the reply's "ps_list" is kept until the next send,
// and the room flow drops each server it tried. Sent with a completion, so
// the room flow hears a refusal and an error code too.
#include <vector>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/requests/server/SFreeRoomServer.h"
#include "net/wire/ApiNames.h"

class CGameHttp_freePSList : public CGameHttpRecordRequest {
 public:
  static CGameHttp_freePSList* GetSharedInstance() { return SharedInstance<CGameHttp_freePSList>(); }

  std::vector<SFreeRoomServer> GetServers() const;
  // False past the end.
  bool RemoveServer(size_t index);
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_freePSList() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerFreePsList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::vector<SFreeRoomServer> m_vecServers;
};
