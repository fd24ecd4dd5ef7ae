#pragma once
// Online time and its gifts, in the asking player's record:
//   "server/heart"           "online_sec", whole beats of 30 s (else 5008),
//                            counted into today's online seconds as at most
//                            the time since the last credit (or the entry)
//                            plus one beat, and at most 300 s a report;
//   "player/get_online_gift" the next step of the online ladder after the
//                            one last taken today, once today's counted
//                            seconds reach its "gift_sec" (else 5007); the
//                            count starts again from 0 for the next step.
// The reply's "gift_info" names the step in "gift_sign".
#include <cstdint>

#include "server/records/CGiftGrant.h"

class CGameRules;
class CGiftSettings;
class CHandlerTable;
class CRecordClock;
class CServerClock;
class CServerLog;
struct SRequestContext;

class COnlineHandlers {
 public:
  COnlineHandlers(const CGiftSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                  const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

  // The seconds a report counts: whole beats of what was reported, of the
  // time since `last` plus one beat, and of the report cap.
  static int64_t Credited(int64_t reported, int64_t last, int64_t now);

 private:
  int Heart(SRequestContext& request);
  int OnlineGift(SRequestContext& request);

  const CGiftSettings& m_Settings;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
  CGiftGrant m_Grant;
};
