/*
 * Holds the two passwords from the setters until FillAccountFields writes them into the request.
 * Nothing in the class clears them, so both have to be set before each send.
 */
#pragma once
// "account/change_password": the old password for a new one; the reply is
// its code.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_ChangePwd : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_ChangePwd* GetSharedInstance() { return SharedInstance<CGameHttp_Account_ChangePwd>(); }
  void SetOldPassword(const std::string& password) { m_strOldPassword = password; }
  void SetNewPassword(const std::string& password) { m_strNewPassword = password; }

 protected:
  // Lets CGameHttpBase reach the protected constructor; other code goes through GetSharedInstance.
  friend class CGameHttpBase;
  CGameHttp_Account_ChangePwd() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountChangePassword; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strOldPassword;
  std::string m_strNewPassword;
};
