#pragma once
// "device/init": device registration at start-up, to the API base. The
// cover sets every field. A code-0 reply refills the account record's zone
// list and its invite values; its "client_down_url" (also sent with 2001,
// a client too old) is kept when it is an http or https address.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/requests/CFieldValues.h"

class CGameHttp_Device_Init : public CGameHttpBase {
 public:
  static CGameHttp_Device_Init* GetSharedInstance();

  void SetPlat(const std::string& value);
  void SetChannelId(const std::string& value);
  void SetBid(const std::string& value);
  void SetAppKey(const std::string& value);
  void SetDeviceUniqueId(const std::string& value);
  void SetDeviceMac(const std::string& value);
  void SetIdfa(const std::string& value);
  void SetDeviceType(const std::string& value);
  void SetDeviceVersion(const std::string& value);
  void SetDeviceRegion(const std::string& value);
  void SetDeviceLang(const std::string& value);
  void SetDeviceNotifyToken(const std::string& value);
  void SetGameVersion(const std::string& value);
  void SetGameLvl(int32_t value);
  void SetGameBuild(const std::string& value);
  void SetGameLang(const std::string& value);
  void SetAreaId(int32_t value);
  void SetResVersion(const std::string& value);

  // The last reply's client download address; "" when it had none (or one
  // that was refused).
  std::string GetClientDownUrl() const;
  void ClearCache() override;

 protected:
  const char* GetPath() const override;
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  CFieldValues m_Fields;
  std::string m_strClientDownUrl;
};
