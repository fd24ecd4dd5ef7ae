#pragma once
// What the login and registration requests share: the device and channel
// they send, the account values their reply carries, and what building
// one does. Every one stops the online clock; the account logins and the
// registration also clear the server-entered flag. The partner and back
// logins write their values into g_AccountInfo; the front login and the
// registration only keep theirs for the panel that sent them.
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/requests/SLoginValues.h"

class CGameHttpLoginBase : public CGameHttpBase {
 public:
  void SetDeviceUniqueId(const std::string& id) { m_strDeviceUniqueId = id; }
  // Without one the build's channel is sent.
  void SetChannelId(const std::string& id) { m_strChannelId = id; }
  // The last reply's values (m_bValid false before one, or after a refusal).
  const SLoginValues& GetLoginValues() const { return m_Values; }

 protected:
  enum EKind { PARTNER_LOGIN, ACCOUNT_LOGIN, KEEPS_VALUES };
  explicit CGameHttpLoginBase(EKind kind) : m_eKind(kind) {}

  // The class's fields beside the device and channel.
  virtual void FillLoginFields(CWireWriter& fields) = 0;

 private:
  void FillFields(CWireWriter& fields) final;
  void ParseResponse(cocos2d::CCDictionary* reply) final;
  void ApplyResponse(cocos2d::CCDictionary* reply) final;

  EKind m_eKind;
  std::string m_strDeviceUniqueId;
  std::string m_strChannelId;
  SLoginValues m_Values;
};
