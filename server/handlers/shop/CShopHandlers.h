#pragma once
// The shop's paths at a zone base: the price list, purchases (goods and
// support units), deliver-now, fitting gun parts, the promotion and gift
// codes. Every price, count and limit is the server's: a purchase is
// charged the price list's discounted price, refused when short (5001
// coins, 5002 credits, 5003 pops), when the merchandise is not on sale or
// the thing named is not owned (5006), when a count is outside 1 to 99 or
// an argument is malformed (5008), when a level, VIP or holding limit
// stands in the way (5005), and when a unique good is held already or
// nothing waits to be done (5007); a price the client sends that differs
// from the server's is refused with 5004. A gift code is taken once per
// account (5007 after), unknown ones are 5006 and one past its use limit
// 5005. Replies carry the new balances.
#include <cstdint>

#include "server/handlers/shop/SShopSettings.h"

class CGameRules;
class CHandlerTable;
class CRecordClock;
class CServerClock;
class CServerLog;
class CShopGoods;
class CWireWriter;
struct SRequestContext;
struct json_object;
struct SMSvrInfo;

class CShopHandlers {
 public:
  CShopHandlers(const SShopSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

 private:
  int ShopList(SRequestContext& request);
  int Buy(SRequestContext& request);
  int BuyDeliver(SRequestContext& request);
  int EquipPart(SRequestContext& request);
  int PromoteDeal(SRequestContext& request);
  int GroupExchange(SRequestContext& request);

  // Takes count units of the entry's discounted prices from the role; the
  // shortage's code when a balance is short (nothing taken then).
  static int Pay(json_object* role, const SMSvrInfo& entry, int64_t count);
  // Sets the role's balances on the reply.
  static void ReplyBalances(SRequestContext& request, json_object* role);

  const SShopSettings& m_Settings;
  const CGameRules& m_Rules;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
