#pragma once
// "account/rnd_nickname": a nickname no account holds, kept until the next
// reply (GetNickname); the server stores nothing until the profile is
// saved.
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_RndNickname : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_RndNickname* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_RndNickname>();
  }
  const std::string& GetNickname() const { return m_strNickname; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_RndNickname() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountRndNickname; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_strNickname;
};
