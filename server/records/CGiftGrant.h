#pragma once
// Gives a gift record's gift (0 coins, 1 pops, 2 merchandise, 3 experience,
// 4 credits) to a stored player record and writes the gift record the reply
// carries ("gift_info": type, count, merchandise id and, for merchandise,
// the new user item id), then the balances every reward reply carries.
#include <cstdint>

class CGameRules;
class CReply;
class CWireWriter;
struct json_object;

class CGiftGrant {
 public:
  explicit CGiftGrant(const CGameRules& rules) : m_Rules(rules) {}

  // `record` has a "role_info" object.
  CWireWriter Give(json_object* record, int32_t type, int32_t count, int32_t resId) const;
  // "user_gold", "user_point" and "user_pops" of the role.
  static void ReplyBalances(CReply& reply, json_object* role);

 private:
  const CGameRules& m_Rules;
};
