/*
 * Gives a level record its starting values, and the constructor shares them with Reset.
 */
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"

SLevelInfoDesc::SLevelInfoDesc() { Reset(); }

// The members have no initialisers in the header, so a new plain field must be set here or it
// starts undefined. The client vector keeps its contents, so a reused record can still carry the
// previous level's.
void SLevelInfoDesc::Reset() {
  m_nLevelId = -1;
  m_nPlayerLimit = 1;
  m_eGameMode = 0;
  m_nWeaponRestriction = 0;
  m_szDesignFile = nullptr;
  m_nNameTextId = -1;
  m_nDescTextId = -1;
  m_nIconId = -1;
  m_nRequiredDataVersion = -1;
  m_nLevelGroupId = -1;
  m_nRequiredExp = 1;
  m_nGroupId = -1;
  m_nCompetitionMode = -1;
  m_eGameMode2 = 0;
  m_nTargetMonsterId = -1;
  m_nTargetCount = -1;
  m_nPickUpItemId = -1;
  m_nPickUpCount = -1;
  m_nEscapePointId = -1;
  m_nTargetWaveCount = -1;
  m_nDefendedObjectId = -1;
  m_nDefendedObjectLimit = 0;
  m_fTimeLimit = -1.0f;
  m_nColumn23 = 0;
  m_nColumn30 = 0;
  m_fArenaTimeLimit = -1.0f;
  for (auto& group : m_Pairs)
    for (SPair& pair : group) pair = {-1, 0};
  m_nColumn24 = 0;
  m_nColumn25 = 0;
  m_nReviveAllowance = 0;
  m_nParTime = 0;
  m_nComboTarget = 0;
  m_fHeadshotRatioTarget = 0.8f;
  m_nEntryAllowance = -1;
  m_fColumn52Length = 5.0f;
  m_fColumn51Length = -1.0f;
  m_fFloorHeight = 0.0f;
}
