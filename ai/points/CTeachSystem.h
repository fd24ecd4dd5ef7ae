#pragma once
// What the player did on the training level, for its scripts to test (the
// picked weapon, a reload, an aimed target, monster kills, the end of a
// bullet time), and two switches the scripts and the player code read: the
// scripted placement that holds the automatic view levelling, and the
// training automatic fire. Lives with the battle (its tutorial slot) and
// answers the level scripts as their ITeachSystem. Main thread only.
#include <cstdint>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"

class CTeachSystem : public CSingleton<CTeachSystem>, public ITeachSystem, public IBattleSubsystem {
 public:
  static constexpr int32_t kAnyWeapon = -1;

  CTeachSystem() : CSingleton<CTeachSystem>(this) { Reset(); }

  void Reset();

  void SetPickedWeapon(int32_t id) { m_nPickedWeapon = id; }
  // kAnyWeapon: whether any weapon was picked up.
  bool HasPickedWeapon(int32_t id = kAnyWeapon) const;
  int32_t GetPickedWeapon() const { return m_nPickedWeapon; }
  void SetReloaded(int32_t value) { m_nReloaded = value; }
  int32_t GetReloaded() const { return m_nReloaded; }
  void SetAimedTargetKind(int32_t kind) { m_nAimedTargetKind = kind; }
  int32_t GetAimedTargetKind() const { return m_nAimedTargetKind; }
  void AddMonsterKills(int32_t n) { m_nMonsterKills += n; }
  int32_t GetMonsterKills() const { return m_nMonsterKills; }
  void SetBulletTimeEnded(int32_t value) { m_nBulletTimeEnded = value; }
  int32_t GetBulletTimeEnded() const { return m_nBulletTimeEnded; }
  void SetScriptedPlacement(int32_t value) { m_nScriptedPlacement = value; }
  int32_t GetScriptedPlacement() const { return m_nScriptedPlacement; }
  void SetTrainingAutoFire(int32_t value) { m_nTrainingAutoFire = value; }
  int32_t GetTrainingAutoFire() const { return m_nTrainingAutoFire; }

  // ITeachSystem, as the level conditions and actions ask it.
  int32_t GetStep() override { return m_nPickedWeapon; }
  bool IsActionDone() override { return m_nReloaded != 0; }
  bool IsAimedAtTarget() override { return m_nAimedTargetKind != 0; }
  int32_t GetKillCount() override { return m_nMonsterKills; }
  bool IsExtraFlagSet() override { return m_nBulletTimeEnded != 0; }
  void SetTurnFlag(int32_t value) override { m_nScriptedPlacement = value; }
  bool IsScriptedPlacement() override { return m_nScriptedPlacement != 0; }
  void SetAimAssistRequest(int32_t value) override { m_nTrainingAutoFire = value; }

  // IBattleSubsystem: reset when the battle starts; nothing to step or draw.
  int32_t Initialise() override {
    Reset();
    return 0;
  }
  void Update(float) override {}
  void DrawOverlay(float, int) override {}
  void Release() override {}

 private:
  int32_t m_nPickedWeapon = -1;
  int32_t m_nReloaded = 0;
  int32_t m_nAimedTargetKind = 0;
  int32_t m_nMonsterKills = 0;
  int32_t m_nBulletTimeEnded = 0;
  int32_t m_nScriptedPlacement = 0;
  int32_t m_nTrainingAutoFire = 1;
};
