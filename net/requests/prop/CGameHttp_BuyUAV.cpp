/*
 * Checks a purchase against the player's record, sends it and holds the caller's completion until
 * an outcome arrives. The three overridden outcomes let the base act first and then end in
 * Complete.
 */
#include "net/requests/prop/CGameHttp_BuyUAV.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"

int32_t CGameHttp_BuyUAV::RequestBuy(const SMSvrInfo& info, int32_t count, std::function<void(bool)> done) {
  auto refuse = [&done](int32_t result) {
    if (done) done(false);
    return result;
  };
  // A completion still held marks a purchase as undelivered even when nothing is in flight.
  if (m_Done || IsInFlight()) {
    HttpLog("CGameHttp_BuyUAV doesn't request\n");
    return refuse(CBuyer::kNotAvailable);
  }
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr || count < 1 || info.m_nMerchandiseId < 1) return refuse(CBuyer::kNotAvailable);
  if (mine->IsUAVVIPLimitReached(info.m_nMerchandiseId, count)) return refuse(CBuyer::kLimitReached);
  const int32_t money = CBuyer::CheckCanAfford(info.m_nPayType, count, info.GetGoldPrice(), info.GetPointPrice(),
                                               info.GetPopPrice(), nullptr, 0);
  if (money != CBuyer::kCanAfford) return refuse(money);
  SetPurchase(info, count, -1);
  SetSuccessNotification(kSuccessNotification);
  if (!Send()) return refuse(CBuyer::kNotAvailable);
  // Stored only after a successful send, so a failed one reports through refuse alone. The empty
  // lambda replaces a missing completion because m_Done must test true while the purchase is
  // pending.
  m_Done = done ? std::move(done) : [](bool) {};
  return CBuyer::kSent;
}

void CGameHttp_BuyUAV::Complete(bool success) {
  // Emptied before the call, so a second outcome finds nothing to run.
  std::function<void(bool)> done = std::move(m_Done);
  m_Done = nullptr;
  if (done) done(success);
}

void CGameHttp_BuyUAV::OnSuccess() {
  CGameHttp_prop_buy::OnSuccess();
  Complete(GetCode() == ApiNames::kCodeOk);
}

void CGameHttp_BuyUAV::OnFail() {
  CGameHttp_prop_buy::OnFail();
  Complete(false);
}

void CGameHttp_BuyUAV::ShowErrorMessage() {
  CGameHttp_prop_buy::ShowErrorMessage();
  Complete(false);
}
