/*
 * Fills one defence record from a reply entry, translating the sent result into the defender's
 * EResult.
 */
#include "net/requests/arena/SArenaBattleRecord.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

void SArenaBattleRecord::Fill(const CReplyFieldReader& entry) {
  namespace Arena = ApiNames::Arena;
  int32_t sent = 0;
  entry.Int32(Arena::kResult, &sent);
  // The codes differ: a sent 2 is stored as 3 (kDraw), a sent 0 as 1 (kWon).
  result = sent == 1 ? kLost : sent == 2 ? kDraw : kWon;
  entry.Int32(Arena::kTime, &time);
  FillUserRoleInfo(entry, &attacker);
  entry.Int32(Arena::kMyHeroRankTo, &my_herorank_to);
  entry.Int32(Arena::kCoinsSpoiled, &coins_spoiled);
}
