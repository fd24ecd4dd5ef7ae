#pragma once
// "mail/send": a mail to another player, named by nickname and, when the
// caller knows it, by uid (64-bit). The server refuses a nickname that is
// not the uid's, long subjects and bodies, and more than ten a minute.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Mail_SendMessage : public CGameHttpBase {
 public:
  static CGameHttp_Mail_SendMessage* GetSharedInstance() { return SharedInstance<CGameHttp_Mail_SendMessage>(); }

  void SetDestUid(int64_t uid) { m_nDestUid = uid; }
  void SetDestNickname(const std::string& nickname) { m_DestNickname = nickname; }
  void SetSubject(const std::string& subject) { m_Subject = subject; }
  void SetBody(const std::string& body) { m_Body = body; }
  int64_t GetDestUid() const { return m_nDestUid; }
  const std::string& GetDestNickname() const { return m_DestNickname; }
  const std::string& GetSubject() const { return m_Subject; }
  const std::string& GetBody() const { return m_Body; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Mail_SendMessage() = default;
  const char* GetPath() const override { return ApiNames::Path::kMailSend; }
  void FillFields(CWireWriter& fields) override;

 private:
  int64_t m_nDestUid = 0;
  std::string m_DestNickname;
  std::string m_Subject;
  std::string m_Body;
};
