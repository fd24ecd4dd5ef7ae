#pragma once
// The capsule machine at a zone base:
//   "event/capsule_toy_info"  what the machine holds ("top_gift_list", in
//                             the settings' order), the player's last free
//                             draw, the seconds between free draws and the
//                             price of one draw;
//   "event/capsule_toy_draw"  a free draw (one, whatever the count says)
//                             once now - last free >= interval - 1 (else
//                             5007), or 1, 10 or 50 paid draws (else 5008)
//                             for their credits (5002 short); the prizes go
//                             into the record and answer as
//                             "draw_gift_list" with the new balances.
#include <cstdint>

class CEventSettings;
class CGameRules;
class CHandlerTable;
class CRecordClock;
class CServerClock;
class CServerLog;
class CServerRandom;
class CReply;
struct SRequestContext;
struct json_object;

class CCapsuleHandlers {
 public:
  CCapsuleHandlers(const CEventSettings& settings, const CGameRules& rules, CServerRandom& random,
                   const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

 private:
  int Info(SRequestContext& request);
  int Draw(SRequestContext& request);
  // The machine's members of both replies.
  void ReplyMachine(CReply& reply, json_object* role) const;

  const CEventSettings& m_Settings;
  const CGameRules& m_Rules;
  CServerRandom& m_Random;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
