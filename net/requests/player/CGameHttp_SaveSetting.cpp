/*
 * Sends the four agent settings as my record holds them at that moment. They are read while the
 * fields are filled, so changes must be in the record before the send.
 */
#include "net/requests/player/CGameHttp_SaveSetting.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"

// Without a record there are no settings to report, so the request is refused and logged.
bool CGameHttp_SaveSetting::CanSend() {
  if (MyRecord() != nullptr) return true;
  HttpLog("Warning: %s: no record", GetPath());
  return false;
}

void CGameHttp_SaveSetting::FillFields(CWireWriter& fields) {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const SWebSaveRoleInfo& role = mine->m_Role;
  fields.SetInt(ApiNames::Record::kAgentHost, role.m_nAgentHost)
      .SetInt(ApiNames::Record::kAgentAutoMatch, role.m_nAgentAutoMatch)
      .SetInt(ApiNames::Record::kAgentMode, role.m_nAgentMode)
      .SetInt(ApiNames::Record::kAgentMid, role.m_nAgentMapId);
}
