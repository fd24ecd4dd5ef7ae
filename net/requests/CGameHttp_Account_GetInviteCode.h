#pragma once
// "account/get_invite_code": the account's own invite code, the same on
// every call, kept until the next reply (GetInviteCode).
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_GetInviteCode : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_GetInviteCode* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_GetInviteCode>();
  }
  const std::string& GetInviteCode() const { return m_strInviteCode; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_GetInviteCode() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountGetInviteCode; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_strInviteCode;
};
