/*
 * Sends the uids as one joined text and replaces the kept profiles with the reply's; the uid list
 * itself stays filled.
 */
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"

#include "net/requests/arena/ProfileLists.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_UserRoleInfo::FillFields(CWireWriter& fields) {
  fields.Set(ApiNames::Arena::kGetUids, ProfileLists::JoinUids(m_vecUids));
}

void CGameHttp_UserRoleInfo::ParseResponse(cocos2d::CCDictionary* reply) {
  ProfileLists::Read(reply, ApiNames::Arena::kFileList, &m_vecProfiles);
}
