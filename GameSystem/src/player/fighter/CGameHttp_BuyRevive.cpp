/*
 * Sends the revive purchase and applies its reply to the player's record and fighter. Send raises
 * the pending flag and hands over a callback; OnReply lowers the flag, charges the price and then
 * revives.
 */
#include "GameSystem/src/player/fighter/CGameHttp_BuyRevive.h"

#include <algorithm>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

CGameHttp_BuyRevive& CGameHttp_BuyRevive::Shared() {
  static CGameHttp_BuyRevive request;
  return request;
}

bool CGameHttp_BuyRevive::Send() {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr || m_bPending) {
    GameLog("CGameHttp_BuyRevive doesn't request\n");
    return false;
  }
  // Raised before the call, so that a reply arriving inside it is not overwritten afterwards.
  m_bPending = true;
  // The callback keeps this pointer, so the object must outlive the request, as the static one
  // does.
  requests->BuyRevive([this](bool success) { OnReply(success); });
  return true;
}

void CGameHttp_BuyRevive::OnReply(bool success) {
  m_bPending = false;
  if (!success) return;
  CWebSaveSystem* store = GetWebSaveSystem();
  if (SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr) {
    const int32_t price = std::max(g_RecordServerConfig.m_nRevivePrice, 0);
    // With 30 credits and a price of 50 the result is 0; a negative price counts as 0 and adds
    // nothing.
    mine->m_Role.SetCredits(std::max(mine->m_Role.GetCredits() - price, 0));
  }
  if (CActorPlayer* local = CActorPlayer::GetLocalPlayer()) local->ReviveAtOnce();
}
