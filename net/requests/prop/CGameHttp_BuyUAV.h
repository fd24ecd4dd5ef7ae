#pragma once
// "prop/buy" of support units. RequestBuy checks what my record says
// first (one purchase at a time, the holding limit, the money by pay type:
// pops, then credits, then coins) and sends; the server decides again. Its
// reply is applied as any purchase's, then "GAME_EVENT_UI_BUY_UAV_SUCCESS"
// is posted, or the completion given to it runs: once, with success only
// for a code-0 reply.
#include <functional>

#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "screens/framework/bridge/CBuyer.h"

class CGameHttp_BuyUAV : public CGameHttp_prop_buy {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_UI_BUY_UAV_SUCCESS";
  static CGameHttp_BuyUAV* GetSharedInstance() { return SharedInstance<CGameHttp_BuyUAV>(); }
  // The buyer's results: kNotAvailable while a purchase is in flight or
  // undelivered, without my record, an entry or a count of at least 1;
  // else the first check that fails (kLimitReached, kPopsShort,
  // kCreditsShort, kCoinsShort), or kSent. `done` (may be empty) runs once the reply is
  // delivered; a refused call runs it at once with failure.
  int32_t RequestBuy(const SMSvrInfo& info, int32_t count, std::function<void(bool success)> done = {});

 protected:
  friend class CGameHttpBase;
  CGameHttp_BuyUAV() = default;
  void OnSuccess() override;
  void OnFail() override;
  void ShowErrorMessage() override;

 private:
  void Complete(bool success);

  std::function<void(bool)> m_Done;
};
