/*
 * Collects the registration values as the setters are called and writes them out together when the
 * request is sent. ParseResponse keeps the reply's download address under the request's lock,
 * which GetClientDownUrl and ClearCache take too. ApplyResponse moves the zone list and the invite
 * values into g_AccountInfo.
 */
#include "net/requests/CGameHttp_Device_Init.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"

namespace Boot = ApiNames::Bootstrap;

CGameHttp_Device_Init* CGameHttp_Device_Init::GetSharedInstance() { return SharedInstance<CGameHttp_Device_Init>(); }

// The setters put each value into m_Fields under its wire name at once; nothing is sent until
// FillFields runs.
void CGameHttp_Device_Init::SetPlat(const std::string& value) { m_Fields.Set(Boot::kPlat, value); }
void CGameHttp_Device_Init::SetChannelId(const std::string& value) { m_Fields.Set(Boot::kChannelId, value); }
void CGameHttp_Device_Init::SetBid(const std::string& value) { m_Fields.Set(Boot::kBid, value); }
void CGameHttp_Device_Init::SetAppKey(const std::string& value) { m_Fields.Set(Boot::kAppKey, value); }
void CGameHttp_Device_Init::SetDeviceUniqueId(const std::string& value) { m_Fields.Set(Boot::kDeviceUniqueId, value); }
void CGameHttp_Device_Init::SetDeviceMac(const std::string& value) { m_Fields.Set(Boot::kDeviceMac, value); }
void CGameHttp_Device_Init::SetIdfa(const std::string& value) { m_Fields.Set(Boot::kIdfa, value); }
void CGameHttp_Device_Init::SetDeviceType(const std::string& value) { m_Fields.Set(Boot::kDeviceType, value); }
void CGameHttp_Device_Init::SetDeviceVersion(const std::string& value) { m_Fields.Set(Boot::kDeviceVersion, value); }
void CGameHttp_Device_Init::SetDeviceRegion(const std::string& value) { m_Fields.Set(Boot::kDeviceRegion, value); }
void CGameHttp_Device_Init::SetDeviceLang(const std::string& value) { m_Fields.Set(Boot::kDeviceLang, value); }
void CGameHttp_Device_Init::SetDeviceNotifyToken(const std::string& value) {
  m_Fields.Set(Boot::kDeviceNotifyToken, value);
}
void CGameHttp_Device_Init::SetGameVersion(const std::string& value) { m_Fields.Set(Boot::kGameVersion, value); }
void CGameHttp_Device_Init::SetGameLvl(int32_t value) { m_Fields.SetInt(Boot::kGameLvl, value); }
void CGameHttp_Device_Init::SetGameBuild(const std::string& value) { m_Fields.Set(Boot::kGameBuild, value); }
void CGameHttp_Device_Init::SetGameLang(const std::string& value) { m_Fields.Set(Boot::kGameLang, value); }
void CGameHttp_Device_Init::SetAreaId(int32_t value) { m_Fields.SetInt(Boot::kAreaId, value); }
void CGameHttp_Device_Init::SetResVersion(const std::string& value) { m_Fields.Set(Boot::kResVersion, value); }

const char* CGameHttp_Device_Init::GetPath() const { return ApiNames::Path::kDeviceInit; }

void CGameHttp_Device_Init::FillFields(CWireWriter& fields) { m_Fields.WriteTo(fields); }

// Returns a copy made under the lock, so a later reply or ClearCache cannot change the string the
// caller holds.
std::string CGameHttp_Device_Init::GetClientDownUrl() const {
  Lock();
  std::string url = m_strClientDownUrl;
  Unlock();
  return url;
}

// Drops just the address from the reply; the values set for the request stay in m_Fields.
void CGameHttp_Device_Init::ClearCache() {
  Lock();
  m_strClientDownUrl.clear();
  Unlock();
}

void CGameHttp_Device_Init::ParseResponse(cocos2d::CCDictionary* reply) {
  // The cover opens it with the system.
  const std::string url =
      CReplyValues::HttpAddress(reply, Boot::kClientDownUrl, "the client download address of the device registration");
  // The address is read and checked before locking, so the lock covers the assignment alone.
  Lock();
  // Assigned without looking at the reply's code, since a refusal such as 2001 can carry the
  // address too.
  m_strClientDownUrl = url;
  Unlock();
}

void CGameHttp_Device_Init::ApplyResponse(cocos2d::CCDictionary* reply) {
  // Emptied first, so a reply without a zone list leaves no zones of an earlier one.
  g_AccountInfo.m_pZoneList->removeAllObjects();
  if (cocos2d::CCArray* zones = CReplyValues::Array(reply, Boot::kZoneList)) {
    for (unsigned int i = 0; i < zones->count(); ++i) {
      // Entries that are not dictionaries are skipped: a dictionary, a string and a dictionary
      // give two zones, in the reply's order.
      if (auto* zone = dynamic_cast<cocos2d::CCDictionary*>(zones->objectAtIndex(i))) {
        // The array retains the zone, which therefore outlives the reply.
        g_AccountInfo.m_pZoneList->addObject(zone);
      }
    }
  }
  g_AccountInfo.m_nInviteCodeOpen = CReplyValues::Int32(reply, Boot::kInviteCodeOpen);
  g_AccountInfo.m_nInviteRewardId = CReplyValues::Int32(reply, Boot::kInviteCodeUserResId);
}
