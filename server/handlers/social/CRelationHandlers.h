#pragma once
// The asking player's relations in the request's zone (types 1 friend,
// 2 enemy, 3 bodyguard, 4 hirer):
//   "relation/get_list" the list of one type, with what it shows of each;
//   "relation/add"      asks "target_uid" (an existing player, not the
//                       asker) for the relation: an enemy is made at once,
//                       the others wait for the target's answer to an
//                       application in his "req" box; no relation or
//                       application twice, no hire past the hirer's limit;
//   "relation/remove"   ends an entry of the asker's list and its other
//                       side.
#include <cstdint>

#include "server/handlers/player/CPlayerHandlerBase.h"

class CHandlerTable;

class CRelationHandlers : public CPlayerHandlerBase {
 public:
  using CPlayerHandlerBase::CPlayerHandlerBase;
  void AddTo(CHandlerTable& table);

 private:
  int GetList(SRequestContext& request);
  int Add(SRequestContext& request);
  int Remove(SRequestContext& request);
};
