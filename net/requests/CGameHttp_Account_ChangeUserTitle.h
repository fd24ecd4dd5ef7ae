/*
 * Holds the new title from SetUserTitle until FillAccountFields writes it into the request.
 * Callers share one instance, so a title stays set until the next SetUserTitle.
 */
#pragma once
// "account/change_user_title": the reply is its code; the panel stores the
// title itself.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_ChangeUserTitle : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_ChangeUserTitle* GetSharedInstance() {
    return SharedInstance<CGameHttp_Account_ChangeUserTitle>();
  }
  void SetUserTitle(const std::string& title) { m_strUserTitle = title; }

 protected:
  // The constructor is protected, so the base needs this to build the instance.
  friend class CGameHttpBase;
  CGameHttp_Account_ChangeUserTitle() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountChangeUserTitle; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strUserTitle;
};
