/*
 * Posts the revive price from the server configuration and revives the local player when the
 * purchase succeeds. A refused request is only logged and returned as false.
 */
#include "net/requests/player/CGameHttp_BuyRevive.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"

bool CGameHttp_BuyRevive::Request() {
  if (CGameHttpRecordRequest::Request()) return true;
  HttpLog("CGameHttp_BuyRevive doesn't request");
  return false;
}

void CGameHttp_BuyRevive::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Player::kPayPoint, g_RecordServerConfig.m_nRevivePrice);
}

// With no local player, for instance once the battle is gone, the reply revives nobody.
void CGameHttp_BuyRevive::ApplyResponse(cocos2d::CCDictionary*) {
  // The credits follow from the reply's balance.
  if (CActorPlayer* local = CActorPlayer::GetLocalPlayer()) local->ReviveAtOnce();
}
