#pragma once
// The base of the account panels' requests: the user id (64-bit, written
// "%lld") and login token a panel sets; without them the current account's
// go out, as with every request.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"

class CGameHttpAccountRequest : public CGameHttpBase {
 public:
  void SetUid(int64_t uid) {
    m_nUid = uid;
    m_bUidSet = true;
  }
  void SetLoginToken(const std::string& token) {
    m_strLoginToken = token;
    m_bLoginTokenSet = true;
  }
  // The current account's uid and token again, as before any setter.
  void UseCurrentAccount() {
    m_bUidSet = false;
    m_bLoginTokenSet = false;
  }

 protected:
  CGameHttpAccountRequest() = default;
  // The class's fields beside the uid and the token.
  virtual void FillAccountFields(CWireWriter& fields) { (void)fields; }

 private:
  void FillFields(CWireWriter& fields) final;

  int64_t m_nUid = 0;
  bool m_bUidSet = false;
  std::string m_strLoginToken;
  bool m_bLoginTokenSet = false;
};
