#pragma once
// The rating of a campaign level that was met, 1 to 5: the base score less
// the formula's penalties for revives, time, combo and head shots beyond the
// level's allowances. The battle's rules rate the local player with it; the
// game server bounds a reported rating with it.
#include <cstdint>

struct SFormulaConstants;
struct SLevelInfoDesc;

// What a run of the level did.
struct SLevelRun {
  int32_t revives = 0;
  int32_t seconds = 0;  // whole seconds
  int32_t bestCombo = 0;
  int32_t kills = 0;
  int32_t headshots = 0;
};

int32_t AppraiseMetLevel(const SLevelInfoDesc& level, const SFormulaConstants& c, const SLevelRun& run);
