/*
 * Sends a support unit purchase to the game server once the local checks pass. One flag is shared
 * by the request, its reply callback and the pending query, so a second purchase is turned away
 * until the first is answered.
 */
#include "UI/src/scene/SupportUnitPurchase.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "screens/framework/bridge/CBuyer.h"

namespace {

bool g_bPending = false;

}  // namespace

bool IsSupportUnitPurchasePending() { return g_bPending; }

int32_t RequestBuySupportUnit(const SMSvrInfo& info, int32_t count) {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  if (g_bPending) {
    GameLog("CGameHttp_BuyUAV doesn't request\n");
    return CBuyer::kNotAvailable;
  }
  if (requests == nullptr || mine == nullptr || count < 1 || info.m_nMerchandiseId < 1) {
    return CBuyer::kNotAvailable;
  }
  if (mine->IsUAVVIPLimitReached(info.m_nMerchandiseId, count)) return CBuyer::kLimitReached;
  const int type = info.m_nPayType;
  if (type < SMSvrInfo::kPayCoins || type > SMSvrInfo::kPayCreditsAndPops) return CBuyer::kNotAvailable;
  const int32_t money = CBuyer::CheckCanAfford(type, count, info.GetGoldPrice(), info.GetPointPrice(),
                                               info.GetPopPrice(), nullptr, 0);
  if (money != CBuyer::kCanAfford) return money;
  // Set before the call, so that a reply arriving inside BuySupportUnit still has the last word.
  // Set afterwards, the flag would stay true and block every later purchase. The callback clears
  // it whatever result it is given.
  g_bPending = true;
  requests->BuySupportUnit(info, count, [](bool) { g_bPending = false; });
  return CBuyer::kSent;
}
