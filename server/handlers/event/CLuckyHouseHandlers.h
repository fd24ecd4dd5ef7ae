#pragma once
// The lucky house at a zone base, two houses ("gift_lvl" 0 junior, 1
// senior):
//   "event/lucky_house_info"     the period, the zone's jackpot pool, the
//                                house's gifts and top prizes, the junior
//                                free draws of today and whether a free
//                                senior draw and at what price a paid one;
//   "event/lucky_house_draw"     junior: one free draw while today's count
//                                lasts (else 5005); senior: one free draw
//                                once its interval has passed (else 5007;
//                                the count is not read), or 1, 10 or 50 paid
//                                draws (else 5008) for their credits (5002
//                                short), a share of which feeds the pool.
//                                A jackpot pays the pool in credits and
//                                resets it. Prizes go into the record; the
//                                reply has the info's members,
//                                "user_gift_list" and the new balances;
//   "event/lucky_house_history"  the house's latest winners of the zone
//                                (top prizes and jackpots), newest first.
#include <cstdint>
#include <vector>

#include "server/rules/CEventSettings.h"

class CGameRules;
class CHandlerTable;
class CLuckyHouseStore;
class CRecordClock;
class CReply;
class CServerClock;
class CServerLog;
class CServerRandom;
class CRecordSession;
class CWireWriter;
struct SRequestContext;
struct json_object;

class CLuckyHouseHandlers {
 public:
  CLuckyHouseHandlers(const CEventSettings& settings, const CGameRules& rules, CServerRandom& random,
                      const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

 private:
  // The player's state as the info shows it, today.
  struct SState {
    int64_t used = 0;
    int64_t last = 0;
    int64_t run = 0;
    int64_t seniorFreeLast = 0;
  };

  int Info(SRequestContext& request);
  int Draw(SRequestContext& request);
  int History(SRequestContext& request);

  // "gift_lvl": 0 or 1; false when it is anything else.
  static bool ReadHouse(const SRequestContext& request, int32_t* house);
  const std::vector<CEventSettings::SGift>& Gifts(int32_t house) const;
  SState StateOf(json_object* record, int64_t now) const;
  bool SeniorFree(const SState& state, int64_t now) const;
  // The members the info and the draw answer with.
  void ReplyHouse(CReply& reply, int32_t house, const SState& state, int64_t pool, int64_t now) const;
  // Gives the gift; false when it cannot be given. `pool` is paid out and
  // reset by a jackpot. The reply row goes to `row`.
  bool Give(CRecordSession& session, const CEventSettings::SGift& gift, int64_t* pool, CWireWriter& row) const;

  const CEventSettings& m_Settings;
  const CGameRules& m_Rules;
  CServerRandom& m_Random;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
