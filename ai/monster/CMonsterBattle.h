#pragma once
// What monsters tell the battle, answered by the parts built so far: the
// room logic's rules and the wave system count the kills, the rules report
// their objective and the waves the kill that ends the last wave, the
// tutorial counts kills, the slow-motion camera's idle state comes from the
// battle neighbours, a boss's health is announced as
// "GAME_EVENT_UI_BOSS_BLOOD_CHANGE" (a cocos2d::CCInteger holding its
// runtime id), the clock is the game clock, the rage meter takes head-shot
// kills, the kill camera its target and the killing fighter's kill counter
// the kill, the HUD registry the death for the blood splashes. The
// hit-point bands, radar marks, overhead icons and effects are not built
// yet: their entries answer "none" and do nothing, each marked.
// Installed with SetMonsterBattle by the program. Main thread only.
#include "ai/monster/IMonsterBattle.h"

class CCompetitionRulesBase;
class CNetRoomManager;

// The game clock in whole milliseconds.
int32_t GetGameClockMs();

class CMonsterBattle : public IMonsterBattle {
 public:
  static constexpr const char* kBossBloodEvent = "GAME_EVENT_UI_BOSS_BLOOD_CHANGE";

  // The room logic holding the rules; may be null (no rules).
  explicit CMonsterBattle(CNetRoomManager* room) : m_pRoom(room) {}

  // The rules and the wave system count it.
  void CountMonsterKill(int32_t monsterId) override;
  void AdvanceTutorial() override;
  void AddHeadShotRage() override;
  // A fighter's kill counter records it; other killers keep no count.
  void RecordKill(CLivingObj* killer, int32_t monsterId, const float* centre, bool headShot, const SDamagePara& record,
                  CRID victim) override;
  bool IsKillObjectiveReached() override;
  bool IsLastWaveKill() override;
  bool IsKillCameraIdle() override;
  // The kill camera takes the monster as its target when it holds none;
  // the show's length (0 without a kill camera).
  float StartKillCamera(CMonster* monster) override;
  // The fighter's hit-point bands will answer.
  bool IsLocalPlayerInLowestBand() override { return false; }
  // The HUD registry keeps it as a blood-soak request.
  void ReportDeathToHUD(const SMonsterDeathRecord& record) override;
  // The HUD will take this.
  void PostBossBloodChange(CRID id) override;
  void MarkRadarFired(CRID) override {}
  // The HUD's hint atlas draws the icon.
  void DrawHudFrame(int column, int row, float x, float y) override;
  // The effect system will play them.
  void PlayEffectAt(uint32_t, const float*) override {}
  int32_t GetClockMs() override;

 private:
  CCompetitionRulesBase* Rules() const;

  CNetRoomManager* m_pRoom;
};
