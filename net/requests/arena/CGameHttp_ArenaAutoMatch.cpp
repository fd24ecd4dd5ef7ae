/*
 * Sends the opponent count with the level-data version and replaces the kept opponents with the
 * reply's, so those of an earlier match do not linger.
 */
#include "net/requests/arena/CGameHttp_ArenaAutoMatch.h"

#include "net/requests/arena/ClientLevelVersion.h"
#include "net/requests/arena/ProfileLists.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_ArenaAutoMatch::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Arena::kNumOppo, m_nOpponentCount).SetInt(ApiNames::Arena::kClientLvl, ClientLevelVersion());
}

void CGameHttp_ArenaAutoMatch::ParseResponse(cocos2d::CCDictionary* reply) {
  ProfileLists::Read(reply, ApiNames::Arena::kOppoList, &m_vecOpponents);
}
