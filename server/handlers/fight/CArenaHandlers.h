#pragma once
// The arena paths at a zone base: the lobby (the player's hero rank, given
// on the first visit, the period's rewards, challenges left and their
// price, the opponents nearest above), matches, the top ranks, the rank
// gift of the last period (once), challenge and cooldown purchases (prices
// recomputed, VIP limits), and other players' public profiles and files.
#include <cstdint>

class CGameRules;
class CHandlerTable;
class CRecordClock;
class CServerClock;
class CServerConfig;
class CServerLog;
class CServerRandom;
struct SRequestContext;
struct json_object;

class CArenaHandlers {
 public:
  CArenaHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                 const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

 private:
  int Lobby(SRequestContext& request);
  int AutoMatch(SRequestContext& request);
  int HeroRank(SRequestContext& request);
  int RankGift(SRequestContext& request);
  int BuyFight(SRequestContext& request);
  int BuyUnfreeze(SRequestContext& request);
  int GetFile(SRequestContext& request);
  int GetBaseFile(SRequestContext& request);

  // The rewards period of a server time (periods start at local midnight).
  int64_t Period(int64_t now) const;
  // The first visit in a period keeps the rank the player carried into it.
  void CarryRankIntoPeriod(json_object* record, int64_t now) const;
  // Whether the carried rank's gift is there to take.
  bool CanTakeGift(json_object* record, int64_t now) const;
  static void ReplyBalances(SRequestContext& request, json_object* role);

  const CServerConfig& m_Config;
  const CGameRules& m_Rules;
  CServerRandom& m_Random;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
