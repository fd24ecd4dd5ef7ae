#pragma once
// One monster kind as "Monsters.txt" describes it (FillMonsterDesc). Lengths
// are world units (metres × 64), angles radians, animation, effect and dummy
// names their name hashes (kNoName when none). Defaults are those of a kind
// whose row has not been read.
#include <cstdint>
#include <string>
#include <vector>

struct SMonsterDesc {
  static constexpr uint32_t kNoName = 0xFFFFFFFFu;
  // Below this a speed or a turn rate counts as none.
  static constexpr float kMinRate = 0.001f;

  struct SWeightedName {
    uint32_t m_uName;
    int32_t m_nWeight;
  };
  struct SAmbientSound {
    std::string m_strName;
    float m_fInterval;
    int32_t m_nWeight;
  };
  struct SSight {
    int32_t m_nMode = 0;
    float m_fNearDistance = 64.0f;
    float m_fFarDistance = 4096.0f;
    float m_fViewAngle = 1.5707964f;
  };
  struct SMelee {
    float m_fRange = 115.2f;
    float m_fRangeSq = 13271.04f;
    float m_fHalfAngle = 0.7853982f;
    float m_fTopHeight = 1.5f;
    float m_fBottomHeight = 1.0f;
    float m_fHitDelay = 0.2f;
    float m_fAttackTime = 2.0f;
    int32_t m_nDamage = 28;
    int32_t m_nValue = 100;
    // 1: the monster attacks by blowing itself up.
    int32_t m_nKind = 0;
    std::vector<SWeightedName> m_Animations;
  };

  SMonsterDesc() = default;

  // The monster moves (run speed) and turns (turn rate) at all.
  bool CanMove() const { return m_fRunSpeed >= kMinRate; }
  bool CanTurn() const { return m_fTurnRate >= kMinRate; }

  int32_t m_nId = -1;
  std::string m_strActorFile;
  int32_t m_nValueA = 2;
  // 0 to 3 UAV kinds, 100 ordinary, 101 health bar always shown, 103 unit.
  int32_t m_nMonsterType = 100;
  float m_fHP = 100.0f;
  // 0 ground, 1 flying.
  int32_t m_nMovementKind = 0;
  float m_fWalkSpeed = 128.0f;
  float m_fRunSpeed = 192.0f;
  float m_fTurnRate = 6.2831855f;
  float m_fValueF = 0.0f;
  std::string m_strTurretActorFile;
  int32_t m_nRetaliateChance = 30;
  int32_t m_nAccuracy = 100;
  int32_t m_nValueE = 1;
  float m_fReactionDelay[2] = {0.0f, 0.5f};
  int32_t m_nHeadShotChance = 50;
  int32_t m_nStrafeSwitch = 1;
  int32_t m_nCrouchSwitch = 0;
  float m_fStrollRadiusSq = -1.0f;
  float m_fLifetime = -1.0f;
  int32_t m_nInstantVanish = 0;
  SSight m_Sight;
  int32_t m_nValueB = 0;
  SMelee m_Melee;
  int32_t m_nWeaponEquipId = -1;
  int32_t m_nWeaponDamage = 0;
  uint32_t m_uFireAnimation = kNoName;
  int32_t m_nLevel = 1;
  int32_t m_nDefence = 0;
  int32_t m_nDropSwitch = 1;
  // Columns 84 and 85: the string-table id of the monster's name and its
  // icon id, which the boss bar shows.
  int32_t m_nValueG = 0;
  int32_t m_nValueH = 0;
  int32_t GetNameTextId() const { return m_nValueG; }
  int32_t GetIconId() const { return m_nValueH; }
  // 0 auto-target and retaliate, 1 retaliate only, 2 passive.
  int32_t m_nTargetMode = 0;
  int32_t m_nValueC = 1;
  uint32_t m_uHitAnimation1 = kNoName;
  uint32_t m_uHitAnimation2 = kNoName;
  std::vector<SWeightedName> m_DeathAnimations;
  uint32_t m_uHeadShotDeathAnimation = kNoName;
  std::vector<SWeightedName> m_IdleAnimations;
  uint32_t m_uWalkAnimation = kNoName;
  float m_fWalkAnimationDistance = 64.0f;
  uint32_t m_uRunAnimation = kNoName;
  float m_fRunAnimationDistance = 64.0f;
  std::string m_strSpawnSound;
  std::vector<SAmbientSound> m_AmbientSounds;
  int32_t m_nKillScore = 2;
  float m_fHitReactionTime = 1.0f;
  uint32_t m_uHeadBloodEffect = kNoName;
  uint32_t m_uBodyBloodEffect = kNoName;
  int32_t m_nExactAimPoints = 0;
  float m_fCapsuleRadius = 12.8f;
  float m_fCapsuleHeight = 96.0f;
};
