#pragma once
// What a monster asks of the battle around it that lives elsewhere: the
// match rules' and the waves' kill counts, the tutorial, the rage meter,
// the killers' kill counters, the slow-motion kill camera, the HUD (death
// records, boss health, the radar, overhead icons), blood effects and the
// game clock. Installed with SetMonsterBattle by whoever builds the battle;
// without one a monster still lives, fights and dies, and tells nobody.
// Not owned. Main thread only.
#include <cstdint>

#include "Actor/src/object/CRID.h"

class CLivingObj;
class CMonster;
struct SDamagePara;

// What the HUD hears of a monster's death.
struct SMonsterDeathRecord {
  CRID m_Id = kNoCRID;
  int32_t m_nKind = 1;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_vViewerPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fViewerYaw = 0.0f;
  float m_fViewerPitch = 0.0f;
  // The local player's look direction, zero without a fighter.
  float m_vViewerDirection[3] = {0.0f, 0.0f, 0.0f};
};

class IMonsterBattle {
 public:
  virtual ~IMonsterBattle() = default;

  // A player killed the monster: the match rules and the wave system count
  // the compound monster id (only while rules exist).
  virtual void CountMonsterKill(int32_t monsterId) = 0;
  // The training rules' tutorial goes one step on.
  virtual void AdvanceTutorial() = 0;
  // The rage meter's share of a head-shot kill.
  virtual void AddHeadShotRage() = 0;
  // The killer's kill counter: victim code, where the hint shows, head shot,
  // the record and the victim.
  virtual void RecordKill(CLivingObj* killer, int32_t monsterId, const float* centre, bool headShot,
                          const SDamagePara& record, CRID victim) = 0;
  // The rules report their kill objective reached; the waves that this kill
  // ends the last wave.
  virtual bool IsKillObjectiveReached() = 0;
  virtual bool IsLastWaveKill() = 0;
  // The slow-motion camera: idle, and started on the monster (its duration
  // in seconds).
  virtual bool IsKillCameraIdle() = 0;
  virtual float StartKillCamera(CMonster* monster) = 0;
  // The local player's hit points are in the lowest band.
  virtual bool IsLocalPlayerInLowestBand() = 0;
  // The HUD's death record, the boss's health notice
  // ("GAME_EVENT_UI_BOSS_BLOOD_CHANGE" with the runtime id) and the radar's
  // fired mark.
  virtual void ReportDeathToHUD(const SMonsterDeathRecord& record) = 0;
  virtual void PostBossBloodChange(CRID id) = 0;
  virtual void MarkRadarFired(CRID id) = 0;
  // The HUD sprite sheet's frame (column, row) centred above the screen
  // point.
  virtual void DrawHudFrame(int column, int row, float x, float y) = 0;
  // A blood effect (name hash) at the world point.
  virtual void PlayEffectAt(uint32_t effect, const float* point) = 0;
  // The game clock in whole milliseconds.
  virtual int32_t GetClockMs() = 0;
};

void SetMonsterBattle(IMonsterBattle* battle);
IMonsterBattle* GetMonsterBattle();
