#pragma once
// The fights: each start ("stage/", "multi/", "arena/" fight_start and
// tangled_fight_start) opens a fight once the level exists, suits the path,
// is open to the player, has plays left today and the player has the
// stamina for it; its end closes it, bounded by the server: at least the
// least seconds and at most the level's time and a margin, the rating
// appraised from what is reported, coins, pop and experience at most what
// the level, the rating and the minutes fought give. The end counts the
// statistics, keeps the best grade, raises the level with the experience
// and, on a won arena challenge, swaps the hero ranks. "event/fight_gift"
// draws one card after a won campaign fight, its price taken here.
#include <cstdint>

#include "server/store/CFightStore.h"

class CGameRules;
class CHandlerTable;
class CRecordClock;
class CRecordSession;
class CReply;
class CServerClock;
class CServerConfig;
class CServerLog;
class CServerRandom;
struct SLevelInfoDesc;
struct SRequestContext;
struct json_object;

class CFightHandlers {
 public:
  CFightHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                 const CRecordClock& recordClock, const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

  // A path's fight kind.
  struct SKind {
    CFightStore::EMode mode;
    const char* startPath;
    const char* endPath;
  };

 private:
  int Start(SRequestContext& request, const SKind& kind);
  int End(SRequestContext& request, const SKind& kind);
  int Gift(SRequestContext& request);

  // The level of the id; false when the table lacks it.
  bool ReadLevel(int64_t mapId, SLevelInfoDesc& level) const;
  // Plays and stamina left for the level; 0 or the refusal.
  int CheckPlays(const CRecordSession& session, const SLevelInfoDesc& level, const char* path, int64_t uid) const;
  // The start's reply: fight id, formula ratios, the level's entry.
  void FillStartReply(CReply& reply, int64_t id, json_object* levelEntry) const;
  // The seconds a fight of the level may last at most.
  int64_t LongestFight(const SLevelInfoDesc& level) const;
  // `perMinute` over the seconds, rounded up.
  static int64_t ForSeconds(int64_t perMinute, int64_t seconds);
  static void SetBalances(CReply& reply, json_object* role);

  const CServerConfig& m_Config;
  const CGameRules& m_Rules;
  CServerRandom& m_Random;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
  // "map_day_fight_ratio" of the settings' "config_info".
  double m_fDayPlaysRatio = 1.0;
  // "exp_ratio" of the settings' "formula".
  double m_fExpRatio = 1.0;
};
