#include "UI/src/scene/SupportUnitPurchase.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "screens/framework/bridge/CBuyer.h"

namespace {

bool g_bPending = false;

int64_t Total(int32_t price, int32_t count) { return static_cast<int64_t>(price) * count; }

// The first shortage by pay type: pops, then credits, then coins.
int32_t CheckMoney(const SWebSaveRoleInfo& role, const SMSvrInfo& info, int32_t count) {
  const int type = info.m_nPayType;
  const bool pops = type == SMSvrInfo::kPayPops || type == SMSvrInfo::kPayCoinsAndPops ||
                    type == SMSvrInfo::kPayCreditsAndPops;
  const bool credits = type == SMSvrInfo::kPayCredits || type == SMSvrInfo::kPayCreditsAndPops;
  const bool coins = type == SMSvrInfo::kPayCoins || type == SMSvrInfo::kPayCoinsAndPops;
  if (!pops && !credits && !coins) return CBuyer::kNotAvailable;
  if (pops && role.GetPop() < Total(info.GetPopPrice(), count)) return CBuyer::kPopsShort;
  if (credits && role.GetCredits() < Total(info.GetPointPrice(), count)) return CBuyer::kCreditsShort;
  if (coins && role.GetCoins() < Total(info.GetGoldPrice(), count)) return CBuyer::kCoinsShort;
  return CBuyer::kSent;
}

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
  const int32_t money = CheckMoney(mine->m_Role, info, count);
  if (money != CBuyer::kSent) return money;
  g_bPending = true;
  requests->BuySupportUnit(info, count, [](bool) { g_bPending = false; });
  return CBuyer::kSent;
}
