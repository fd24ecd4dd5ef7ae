#pragma once
// "account/use_invite_code": 201801 for an unknown or own code, 201803 when
// the account used one before; the rewards come with the next entry.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_UseInviteCode : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_UseInviteCode* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_UseInviteCode>();
  }
  void SetInviteCode(const std::string& code) { m_strInviteCode = code; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_UseInviteCode() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountUseInviteCode; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strInviteCode;
};
