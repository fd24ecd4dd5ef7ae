/*
 * Asks the bootstrap address which server to use: sends the game type with the shared client
 * fields, then stores the API base the reply names in the account record, where the requests that
 * follow find it.
 */
#include "net/requests/CGameHttp_Server_GameInfo.h"

#include "net/http/SAccountInfo.h"
#include "net/requests/CClientFields.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

namespace Boot = ApiNames::Bootstrap;

CGameHttp_Server_GameInfo* CGameHttp_Server_GameInfo::GetSharedInstance() {
  return SharedInstance<CGameHttp_Server_GameInfo>();
}

const char* CGameHttp_Server_GameInfo::GetPath() const { return ApiNames::Path::kServerGameInfo; }

void CGameHttp_Server_GameInfo::FillFields(CWireWriter& fields) {
  fields.SetInt(Boot::kGameType, m_nGameType);
  CClientFields::Write(fields, {Boot::kPlat, Boot::kChannelId, Boot::kAppKey, Boot::kGameVersion, Boot::kGameLvl,
                                Boot::kGameBuild, Boot::kResVersion});
}

void CGameHttp_Server_GameInfo::ApplyResponse(cocos2d::CCDictionary* reply) {
  // Every later request would go there with the login token.
  const std::string base = CReplyValues::HttpAddress(reply, ApiNames::kHttpApiAdr, "the API base of the game information");
  // An empty result leaves the present base alone, so a reply without a usable address does not
  // wipe one set earlier.
  if (!base.empty()) g_AccountInfo.m_strApiBaseUrl = base;
}
