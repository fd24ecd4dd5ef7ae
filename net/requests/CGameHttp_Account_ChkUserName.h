/*
 * Carries the name from SetUserName into the request's fields. The class keeps no result of its
 * own: there is no ParseResponse here, and the sender learns the answer from the reply's code.
 */
#pragma once
// "account/chk_username": whether a user name is free; the reply is its code.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_ChkUserName : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_ChkUserName* GetSharedInstance() { return SharedInstance<CGameHttp_Account_ChkUserName>(); }
  void SetUserName(const std::string& name) { m_strUserName = name; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Account_ChkUserName() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountChkUsername; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strUserName;
};
