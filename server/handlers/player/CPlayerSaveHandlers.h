#pragma once
// The player paths that save what the player chose: a bag, the chosen kill
// text, sound and bag, the matchmaking agent, support units used, notices
// seen, the guide's step and the own brokerage price. Each checks what is
// named is owned and in range, and changes nothing when it refuses.
#include "server/handlers/player/CPlayerHandlerBase.h"

class CHandlerTable;

class CPlayerSaveHandlers : public CPlayerHandlerBase {
 public:
  // Entries one list request may carry.
  static constexpr size_t kMaxListEntries = 64;

  using CPlayerHandlerBase::CPlayerHandlerBase;
  void AddTo(CHandlerTable& table);

 private:
  int SaveBag(SRequestContext& request);
  int SaveState(SRequestContext& request);
  int SaveSetting(SRequestContext& request);
  int SaveUnits(SRequestContext& request);
  int ConfirmNotices(SRequestContext& request);
  int UpdateGuide(SRequestContext& request);
  int ChangeBrokeragePrice(SRequestContext& request);
};
