/*
 * Adds the defender to an arena challenge's settlement and records how the send went in a state
 * that moves to sent, then to applied or failed.
 */
#include "net/requests/fight/CGameHttp_ArenaChallengeEnd.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_ArenaChallengeEnd::FillEndFields(CWireWriter& fields, const SWebSavePlayerData&) {
  // Read from the shared start, so the defender set there must stay unchanged until this is built.
  fields.SetInt(ApiNames::Fight::kDefender, CGameHttp_ArenaChallengeStart::GetSharedInstance()->GetDefender());
  // Built only when the send goes out.
  m_nState = kStateSent;
}

void CGameHttp_ArenaChallengeEnd::ApplyResponse(cocos2d::CCDictionary* reply) {
  CGameHttpFightEnd::ApplyResponse(reply);
  const CReplyFieldReader read(reply, GetPath());
  read.Int32(ApiNames::Fight::kHeroRank, &m_nHeroRank);
  read.Int32(ApiNames::Fight::kGotCoins, &m_nGotCoins);
  m_nState = kStateApplied;
}

void CGameHttp_ArenaChallengeEnd::OnDelivered() {
  // Rank and coins are not reset here: after a failure they still hold the values of an earlier
  // reply.
  if (GetCode() != ApiNames::kCodeOk) m_nState = kStateFailed;
  CGameHttpFightEnd::OnDelivered();
}
