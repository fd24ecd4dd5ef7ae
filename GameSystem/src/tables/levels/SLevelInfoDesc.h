#pragma once
// One "LevelTable.txt" row as FillLevelInfoDesc reads it, in its fill order.
#include <cstdint>
#include <vector>

struct SLevelInfoDesc {
  static constexpr int kMaxPlayers = 12;
  static constexpr int kClientTypeCount = 6;

  // Column pairs 32 to 49: three groups of three (value, amount) pairs.
  struct SPair {
    int32_t m_nFirst;
    int32_t m_nSecond;
  };

  // Every field at its default; the client vector empty.
  SLevelInfoDesc();
  // Every field but the client vector back to its default.
  void Reset();

  int32_t m_nLevelId;
  // At most kMaxPlayers; a real-time room takes it as its player limit.
  int32_t m_nPlayerLimit;
  int32_t m_eGameMode;
  // See IsMasterGunAllowed and IsSecondGunAllowed.
  int32_t m_nWeaponRestriction;
  // Points into the table.
  const char* m_szDesignFile;
  int32_t m_nNameTextId;
  int32_t m_nDescTextId;
  int32_t m_nIconId;
  // Entry needs an installed level-data version at least this (and above 0).
  int32_t m_nRequiredDataVersion;
  // A "LevelGroup.txt" row.
  int32_t m_nLevelGroupId;
  int32_t m_nRequiredExp;
  int32_t m_nGroupId;
  int32_t m_nCompetitionMode;
  int32_t m_eGameMode2;
  int32_t m_nTargetMonsterId;
  int32_t m_nTargetCount;
  int32_t m_nPickUpItemId;
  int32_t m_nPickUpCount;
  int32_t m_nEscapePointId;
  int32_t m_nTargetWaveCount;
  int32_t m_nDefendedObjectId;
  int32_t m_nDefendedObjectLimit;
  float m_fTimeLimit;
  int32_t m_nColumn23;
  int32_t m_nColumn30;
  // Used instead of m_fTimeLimit in the arena modes 201 to 203.
  float m_fArenaTimeLimit;
  SPair m_Pairs[3][3];
  int32_t m_nColumn24;
  int32_t m_nColumn25;
  int32_t m_nReviveAllowance;
  // Seconds.
  int32_t m_nParTime;
  int32_t m_nComboTarget;
  float m_fHeadshotRatioTarget;
  // Above 0: daily entries allowed (times the server's ratio); else no limit.
  int32_t m_nEntryAllowance;
  // Lengths in world units (metres times 64).
  float m_fColumn52Length;
  float m_fColumn51Length;
  float m_fFloorHeight;
  // Columns 54 to 59: offered to client types 0 to 5.
  std::vector<int32_t> m_ClientAvailability;
};
