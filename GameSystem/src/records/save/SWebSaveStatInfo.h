#pragma once
// The battle statistics of a player record: the hero ranking and seven
// blocks of fight counts, then the overall maximum combo.
#include <cstdint>

// One block: kills, deaths, head shots, maximum combo, count, wins, ties,
// losses.
struct SFightStat {
  void Clear() { *this = SFightStat(); }
  // Sums the counts, keeps the larger maximum combo; null adds nothing.
  void Add(const SFightStat* other);

  int32_t m_nKills = 0;
  int32_t m_nDeaths = 0;
  int32_t m_nHeadshots = 0;
  int32_t m_nMaxCombo = 0;
  int32_t m_nCount = 0;
  int32_t m_nWins = 0;
  int32_t m_nTies = 0;
  int32_t m_nLosses = 0;
};

struct SWebSaveStatInfo {
  // The blocks, with the server keys that fill them: "stage_", "arena_"
  // (attack), "arena_defence", "tangled_", "multifight_", "multicoop_" and
  // one the server does not fill.
  enum EBlock { kStage, kArenaAttack, kArenaDefence, kTangled, kMultiFight, kMultiCoop, kUnused, kBlockCount };

  SWebSaveStatInfo() { Init(); }
  void Init();
  // Head shots of the stage, arena attack, tangled and both multiplayer
  // blocks.
  int32_t GetTotalHeadshots() const;
  // The largest of the overall maximum and the same blocks' maxima.
  int32_t GetBestMaxCombo() const;

  int32_t m_nZero = 0;
  int32_t m_nHeroRank = -1;  // "hero_rank"
  SFightStat m_aBlocks[kBlockCount];
  int32_t m_nMaxCombo = 0;  // "maxcombo"
};
