#pragma once
// The player paths that spend or grant: a fight's fatigue, a stamina
// purchase, the day's sharing reward, a used prop and a revive. Every price,
// cost and reward is the server's own: a client's figure that differs is
// refused (5004), a short balance or a used-up allowance too (5002, 5005).
#include <cstdint>

#include "server/handlers/player/CPlayerHandlerBase.h"

class CHandlerTable;

class CPlayerPurchaseHandlers : public CPlayerHandlerBase {
 public:
  using CPlayerHandlerBase::CPlayerHandlerBase;
  void AddTo(CHandlerTable& table);

 private:
  int UseFatigue(SRequestContext& request);
  int FillPower(SRequestContext& request);
  int ShareGift(SRequestContext& request);
  int UseConsumable(SRequestContext& request);
  int BuyRelive(SRequestContext& request);
};
