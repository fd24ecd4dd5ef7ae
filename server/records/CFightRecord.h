#pragma once
// What a fight changes in a stored player record: the level's entry of
// "level_list" (plays today "cnt", best grade "lvl"), the statistics block
// of the fight's kind in "stat_info" and the arena hero ranks.
#include <cstdint>

struct json_object;

class CFightRecord {
 public:
  // The statistics blocks a fight counts in.
  enum EBlock { kStage, kArenaAttack, kArenaDefence, kTangled, kMultiFight, kMultiCoop };
  // What one fight counts.
  struct SCounts {
    int64_t kills = 0;
    int64_t deaths = 0;
    int64_t headshots = 0;
    int64_t maxCombo = 0;
    // 0 none, else ApiNames::Fight::kOutcomeWin, kOutcomeTie, kOutcomeLose.
    int32_t outcome = 0;
  };

  // The level's entry; made (grade 0, no plays) when `create` and missing,
  // else null when missing.
  static json_object* LevelEntry(json_object* record, int64_t mapId, bool create);
  // The record's "stat_info", made when missing.
  static json_object* Stats(json_object* record);
  // One fight more in the block: counts added, the larger combo kept (the
  // overall one too), the outcome counted where the block keeps outcomes.
  static void Count(json_object* record, EBlock block, const SCounts& counts);
  // -1 unranked.
  static int64_t HeroRank(json_object* record);
  static void SetHeroRank(json_object* record, int64_t rank);
  // The challenger beat the defender: the two ranks change places when the
  // defender's is the better one (ranked, and smaller or the challenger's
  // unranked). True when they did.
  static bool SwapHeroRanksOnWin(json_object* challenger, json_object* defender);
};
