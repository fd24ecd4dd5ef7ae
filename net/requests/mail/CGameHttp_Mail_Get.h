#pragma once
// "mail/detail": the body of one of my mails ("mail_id" of the box
// "mail_channel"), which the server marks read; the box reads the kept body
// after the success event.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Mail_Get : public CGameHttpBase {
 public:
  static constexpr size_t kMaxBodyBytes = 4096;

  static CGameHttp_Mail_Get* GetSharedInstance() { return SharedInstance<CGameHttp_Mail_Get>(); }

  void SetMailChannel(const std::string& channel) { m_MailChannel = channel; }
  void SetMailId(int32_t id) { m_nMailId = id; }
  int32_t GetMailId() const { return m_nMailId; }
  // Of the last reply with code 0 or 1000 and above.
  std::string GetMailBody() const;
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Mail_Get() = default;
  const char* GetPath() const override { return ApiNames::Path::kMailDetail; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_MailChannel = ApiNames::Mail::kChannelSystem;
  int32_t m_nMailId = 0;
  std::string m_MailBody;
};
