#pragma once
// The fights players started: a start opens one (closing any the player
// left open, whose ends can no longer come), its end closes it with its
// outcome, and a won campaign fight's gift is drawn once. Read and written
// inside the caller's transaction.
#include <cstdint>

class CDatabase;

class CFightStore {
 public:
  // The fight kinds, by their start paths.
  enum EMode { kModeStage = 1, kModeMulti = 2, kModeArenaChallenge = 3, kModeArenaDeathMatch = 4 };

  struct SFight {
    int64_t id = 0;
    int64_t uid = 0;
    int zoneId = 0;
    int mode = 0;
    int32_t mapId = 0;
    int64_t defender = 0;
    int64_t started = 0;
    bool won = false;
    bool giftDrawn = false;
    bool closed = false;
  };

  explicit CFightStore(CDatabase& db) : m_Db(db) {}

  // The new fight's id (from 1).
  int64_t Open(int64_t uid, int zoneId, int mode, int32_t mapId, int64_t defender, int64_t now);
  // The player's fight of that id in the zone; false when there is none.
  bool Find(int64_t id, int64_t uid, int zoneId, SFight& fight);
  void Close(int64_t id, bool won);
  void MarkGiftDrawn(int64_t id);

 private:
  CDatabase& m_Db;
};
