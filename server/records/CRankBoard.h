#pragma once
// The rankings of one zone, worked out from the players' records: the arena
// by hero rank (the settings' bots among them), the player level, the best
// combo, multiplayer kills and multiplayer scores (3 a win, 2 a tie, 1 a
// loss) and single-player scores (the sum of the best grades of the
// campaign levels). A "day" or "week" list holds the players whose record
// changed since the local day or week (from Monday) began, with their
// totals; the arena and level lists have no period. Places are by value
// (hero ranks rising, the others falling, ties by uid); a player with no
// value (unranked, or 0) has no place. Read inside the caller's transaction.
#include <cstdint>
#include <string>
#include <vector>

class CArenaSettings;
class CDatabase;
struct json_object;

class CRankBoard {
 public:
  enum EType { kArena, kMaxCombos, kUserLvl, kMultiKills, kMultiScores, kSingleScores };
  enum ECycle { kDay, kWeek, kAll };

  struct SPlace {
    int64_t uid = 0;
    int64_t value = 0;
  };

  // The type or cycle a name stands for; false for any other name.
  static bool TypeOf(const std::string& name, EType* type);
  static bool CycleOf(const std::string& name, ECycle* cycle);
  // A record's value in a list of its statistics (0: none).
  static int64_t StatValue(EType type, json_object* record);

  CRankBoard(CDatabase& db, int zoneId, const CArenaSettings& arena, int32_t utcOffsetSeconds)
      : m_Db(db), m_nZone(zoneId), m_Arena(arena), m_nUtcOffset(utcOffsetSeconds) {}

  // Every placed player in place order.
  std::vector<SPlace> Places(EType type, ECycle cycle, int64_t now);
  // The first server second of the cycle that `now` falls in (0 for all).
  int64_t CycleStart(ECycle cycle, int64_t now) const;

 private:
  std::vector<SPlace> ArenaPlaces();
  std::vector<SPlace> LevelPlaces();
  std::vector<SPlace> StatPlaces(EType type, int64_t since);

  CDatabase& m_Db;
  int m_nZone;
  const CArenaSettings& m_Arena;
  int32_t m_nUtcOffset;
};
