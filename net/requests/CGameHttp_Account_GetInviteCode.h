#pragma once
// "account/get_invite_code": the account's own invite code, the same on
// every call, kept until the next reply (GetInviteCode), with the
// merchandise ids of the gifts the inviting and the invited player receive
// (0 when the reply names none).
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_GetInviteCode : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_GetInviteCode* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_GetInviteCode>();
  }
  const std::string& GetInviteCode() const { return m_strInviteCode; }
  int32_t GetSenderResId() const { return m_nSenderResId; }
  int32_t GetUserResId() const { return m_nUserResId; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_GetInviteCode() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountGetInviteCode; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_strInviteCode;
  int32_t m_nSenderResId = 0;
  int32_t m_nUserResId = 0;
};
