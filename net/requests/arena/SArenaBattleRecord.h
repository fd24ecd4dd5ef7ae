#pragma once
// One defence record of the arena lobby ("br_list"): how the fight ended
// for the defender (1 held, 2 lost, 3 draw; the reply's "result" 1 is a
// loss and 2 a draw, anything else held), when, the attacker's profile
// (from the same entry), the defender's rank after it and the coins taken.
#include <cstdint>

#include "net/requests/arena/SUserRoleInfo.h"

class CReplyFieldReader;

struct SArenaBattleRecord {
  enum EResult { kWon = 1, kLost = 2, kDraw = 3 };

  // Reads the entry into this record.
  void Fill(const CReplyFieldReader& entry);

  int32_t result = kWon;
  int32_t time = 0;
  SUserRoleInfo attacker;
  int32_t my_herorank_to = 0;
  int32_t coins_spoiled = 0;
};
