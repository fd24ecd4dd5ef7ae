#pragma once
// A fight end: the fight id of its start and my record's settlement of the
// fight ("map_id", "result", "rating", the fight-stat block, "revives",
// "fight_sec" and the pending "got_gold", "got_pop", "got_exp"), built when
// it is sent, before the record commits them. The server bounds what it
// takes; a code-0 reply's role experience and level, statistics and level
// entry replace mine (its balances too, through the base), so the server's
// settlement wins over the local commit. Any other code applies nothing.
#include <cstdint>

#include "net/requests/fight/CGameHttpFightRequest.h"

class CGameHttpFightStart;

class CGameHttpFightEnd : public CGameHttpFightRequest {
 public:
  // The rating of a won fight outside the campaign.
  static constexpr int32_t kWonRating = 5;

 protected:
  // The start whose fight this ends.
  virtual const CGameHttpFightStart& Start() const = 0;
  // A campaign fight is won at any rating; the others at the best.
  virtual bool IsWon(int32_t rating) const { return rating == kWonRating; }
  // What a kind sends beside the settlement.
  virtual void FillEndFields(CWireWriter& fields, const SWebSavePlayerData& mine) {
    (void)fields;
    (void)mine;
  }
  // My record and a fight the server started.
  bool CanSend() override;
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
};
