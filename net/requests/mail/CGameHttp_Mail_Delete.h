#pragma once
// "mail/delete": one of my mails of a box (its id as decimal text), or all
// of the box with the delete-all flag 1 (the server keeps unanswered
// applications). The reply carries only its code.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Mail_Delete : public CGameHttpBase {
 public:
  static CGameHttp_Mail_Delete* GetSharedInstance() { return SharedInstance<CGameHttp_Mail_Delete>(); }

  void SetMailChannel(const std::string& channel) { m_MailChannel = channel; }
  void SetMailId(const std::string& id) { m_MailId = id; }
  void SetDeleteAll(int32_t all) { m_nDeleteAll = all; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Mail_Delete() = default;
  const char* GetPath() const override { return ApiNames::Path::kMailDelete; }
  void FillFields(CWireWriter& fields) override;

 private:
  std::string m_MailChannel = ApiNames::Mail::kChannelSystem;
  std::string m_MailId = "0";
  int32_t m_nDeleteAll = 0;
};
