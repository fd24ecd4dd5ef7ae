#pragma once
// The brain a living object creates for itself (monsters, turrets, UAVs,
// deployable units and bot players): the warrior with the command entry,
// pausing, the scripts run when tasks end and the values it takes from the
// monster row when built. Commands (kind, a, b, c, d): 0 clear tasks,
// 1 attack b with script a, 2 march to (b, c, d) as floats with script a,
// 3 run flag a, 4 stance a, 5 auto-target a, 6 retaliate a, 7 aiming a;
// other kinds are ignored. Main thread only.
#include <cstdint>

#include "ai/brain/CWarrior.h"

class CRobot : public CWarrior {
 public:
  CRobot() = default;
  ~CRobot() override = default;

  // The warrior, then speeds, turn rate, defence, retaliate chance (0..100),
  // target mode, accuracy (0..100), sight and melee record from the row.
  int32_t Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) override;
  void Reset() override;
  // A local command (fromNetwork 0) acts only on a brain this device runs, a
  // network command (1) only on a brain another device runs.
  void DoCommand(const SAICommand& command, int32_t fromNetwork) override;
  // Both pauses, and the body hears of it.
  void SetPaused(bool on) override;
  bool IsPaused() override { return IsMovePaused() && IsCombatPaused(); }
  // The warrior's ending, then the task's script of the current level
  // design for the body when the result is 0 or more.
  void OnTaskDone(int result, const SAITask& task) override;
  int32_t GetLevel() override { return m_Desc.m_nLevel; }
};
