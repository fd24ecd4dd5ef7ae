/*
 * Adds the defender's uid to the map id that a start sends.
 */
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_ArenaChallengeStart::FillStartFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Fight::kDefender, m_nDefender);
}
