#pragma once
// "server/search_uid": the uid of the zone's player with exactly this
// nickname ("search_nickname"); a code-0 reply's "search_uid" is kept whole
// (0 when nobody has it), anything else leaves 0. Screens that share it
// (the friend panel, the chat) name themselves the owner of their send and
// act only on the replies of sends they own.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Server_SearchUid : public CGameHttpBase {
 public:
  static CGameHttp_Server_SearchUid* GetSharedInstance() { return SharedInstance<CGameHttp_Server_SearchUid>(); }

  void SetSearchNickname(const std::string& nickname) { m_Nickname = nickname; }
  const std::string& GetSearchNickname() const { return m_Nickname; }
  int64_t GetSearchUid() const;
  // The screen whose send this is; only compared, never used. Null none.
  void SetOwner(const void* owner) { m_pOwner = owner; }
  bool IsOwnedBy(const void* owner) const { return owner != nullptr && m_pOwner == owner; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Server_SearchUid() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerSearchUid; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_Nickname;
  int64_t m_nFoundUid = 0;
  const void* m_pOwner = nullptr;
};
