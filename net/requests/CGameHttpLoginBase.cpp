/*
 * Builds the shared part of a login request and keeps the account values of its reply. The kind
 * given at construction decides whether building clears the server-entered flag and whether the
 * values reach g_AccountInfo.
 */
#include "net/requests/CGameHttpLoginBase.h"

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/http/COnlineClock.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

void CGameHttpLoginBase::FillFields(CWireWriter& fields) {
  // A new login ends the last session's online time and, but for the
  // partner logins, its entry.
  COnlineClock::Stop();
  if (m_eKind != PARTNER_LOGIN) g_bServerEntered = 0;
  std::string channel = m_strChannelId;
  if (channel.empty() && g_GameNeighbours.platform != nullptr) channel = g_GameNeighbours.platform->GetChannelName();
  fields.Set(ApiNames::Account::kDeviceUniqueId, m_strDeviceUniqueId).Set(ApiNames::Account::kChannelId, channel);
  FillLoginFields(fields);
}

void CGameHttpLoginBase::ParseResponse(cocos2d::CCDictionary* reply) {
  // Cleared before the code is looked at, so a refused login does not keep an earlier reply's
  // values.
  m_Values.Clear();
  if (GetCode() == ApiNames::kCodeOk) m_Values.Read(reply);
}

void CGameHttpLoginBase::ApplyResponse(cocos2d::CCDictionary*) {
  if (m_eKind != KEEPS_VALUES) m_Values.ApplyTo(g_AccountInfo);
}
