#pragma once
// "mail/confirm_req": my answer to an application in my "req" box (1
// agree, 2 refuse). Agreeing makes the relation on the server; a hire I
// pay for comes back as my new balances, which the base sets on my record.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Mail_UserReqConfirm : public CGameHttpBase {
 public:
  static CGameHttp_Mail_UserReqConfirm* GetSharedInstance() {
    return SharedInstance<CGameHttp_Mail_UserReqConfirm>();
  }

  void SetMailId(int32_t id) { m_nMailId = id; }
  void SetResult(int32_t result) { m_nResult = result; }
  int32_t GetMailId() const { return m_nMailId; }
  int32_t GetResult() const { return m_nResult; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Mail_UserReqConfirm() = default;
  const char* GetPath() const override { return ApiNames::Path::kMailConfirmReq; }
  void FillFields(CWireWriter& fields) override;

 private:
  int32_t m_nMailId = 0;
  int32_t m_nResult = ApiNames::Mail::kResultAgree;
};
