#pragma once
// What the capsule machine and the lucky house share: a gift drawn by its
// weight with the server's one random source, merchandise put into the
// stored record as the shop puts it, credits taken, and the balances a
// draw answers with.
#include <cstdint>
#include <vector>

#include "server/rules/CEventSettings.h"

class CReply;
class CServerRandom;
class CTableMng;
struct json_object;

class CEventDraws {
 public:
  // The largest whole field a draw reads.
  static constexpr int64_t kMaxField = 2147483647;
  static constexpr int64_t kDaySeconds = 86400;

  // `gifts` is not empty.
  static const CEventSettings::SGift& Draw(const std::vector<CEventSettings::SGift>& gifts, CServerRandom& random);
  // count units of the merchandise into the record; false (nothing given)
  // when the merchandise has no row or is no kind a draw can give. The
  // user item id it landed on (-1 for kinds without one).
  static bool GiveMerchandise(const CTableMng& tables, json_object* record, int64_t now, int32_t merchandiseId,
                              int32_t count, int64_t* userItemId);
  // Kinds of merchandise a draw gives: props, which stack however often
  // they are drawn, and guns and armour, a new piece on each draw under the
  // reply row's "user_prop_id"; that row is all the client needs to hold
  // them as the record does (parts need a gun, licences, groups and
  // support units more than a row).
  static bool IsDrawable(int32_t type);
  // False (nothing taken) when the role holds less.
  static bool TakeCredits(json_object* role, int64_t credits);
  static void ReplyBalances(CReply& reply, json_object* role);
  // Whether the count is one a paid draw may have.
  static bool IsDrawCount(int64_t count);
};
