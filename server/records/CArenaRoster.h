#pragma once
// The arena's players of one zone: the accounts with a record there and the
// settings' bots, by hero rank, and what others may see of each: the public
// profile (the account's nickname, title and portrait and the record's
// arena and fight counts) and the public file (the fighter's equipment,
// never balances, counters, mail, relations or anything of the account
// beyond its nickname, title and portrait). Read inside the caller's
// transaction.
#include <cstdint>
#include <string>
#include <vector>

#include "net/wire/CWireReader.h"

class CArenaSettings;
class CDatabase;
class CWireWriter;
struct json_object;

class CArenaRoster {
 public:
  // Matches are drawn from at most this many accounts nearest in level.
  static constexpr int64_t kMatchPool = 50;

  struct SRanked {
    int64_t uid = 0;
    int64_t heroRank = -1;
  };

  CArenaRoster(CDatabase& db, int zoneId, const CArenaSettings& arena, const std::string& newPlayerJson,
               int32_t brokeragePrice);

  // One past the worst rank held by an account or a bot.
  int64_t NextFreeRank();
  // Up to `count` ranked players but `uid`: those nearest above `rank`
  // first, then those nearest below; in rank order.
  std::vector<SRanked> Opponents(int64_t uid, int64_t rank, int64_t count);
  // The best `count` ranks, in rank order.
  std::vector<SRanked> Top(int64_t count);
  // Players but `uid` to draw matches from: the accounts nearest in level
  // and every bot.
  std::vector<int64_t> MatchPool(int64_t uid, int64_t level);

  // A bot, or an account with a record in the zone.
  bool Exists(int64_t uid);
  // The public profile of `uid`, the relation flags as `asker`'s record
  // (may be null) holds them; false when there is no such player.
  bool Profile(int64_t uid, json_object* askerRecord, CWireWriter& profile);
  // The public file of `uid`; null when there is no such player.
  CWireReader::JsonPtr File(int64_t uid, int64_t now);

 private:
  // The stored record of an account, with the account's public names.
  CWireReader::JsonPtr StoredRecord(int64_t uid);
  // A bot's record: the new player's with the bot's identity.
  CWireReader::JsonPtr BotRecord(int64_t uid, int64_t now);
  // The ranked accounts `sql` lists (binding zone, uid, rank, count) and
  // the bots `fits` keeps, nearest first (descending or rising ranks),
  // `count` of them.
  std::vector<SRanked> Pick(const char* sql, int64_t uid, int64_t rank, int64_t count,
                            bool (*fits)(int64_t botRank, int64_t rank), bool descending);

  CDatabase& m_Db;
  int m_nZone;
  const CArenaSettings& m_Arena;
  const std::string& m_NewPlayerJson;
  int32_t m_nBrokeragePrice;
};
