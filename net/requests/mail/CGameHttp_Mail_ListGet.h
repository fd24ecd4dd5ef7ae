#pragma once
// "mail/list": one box of my mail ("sys", "user" or "req") in my zone. The
// reply's rows ("mail_list") are kept whole for the box, which reads them
// after the success event; on code 0 the unread counts of "mail_unread"
// become my record's.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCArray.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Mail_ListGet : public CGameHttpBase {
 public:
  static CGameHttp_Mail_ListGet* GetSharedInstance() { return SharedInstance<CGameHttp_Mail_ListGet>(); }

  void SetMailChannel(const std::string& channel) { m_MailChannel = channel; }
  const std::string& GetMailChannel() const { return m_MailChannel; }
  // The rows of the last reply with a list (null before one), each a
  // dictionary of texts: "mail_id", "mail_type", "sender_nickname",
  // "sender_name", "sender_uid", "subject", "read", "result", "send_time".
  cocos2d::CCArray* GetMailList() const { return m_pMailList; }
  void ClearCache() override;
  ~CGameHttp_Mail_ListGet() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Mail_ListGet() = default;
  const char* GetPath() const override { return ApiNames::Path::kMailList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_MailChannel = ApiNames::Mail::kChannelSystem;
  cocos2d::CCArray* m_pMailList = nullptr;
};
