#pragma once
// The tutorial's values that level scripts read and set. Built elsewhere:
// IBattleNeighbours::GetTeachSystem gives it, null outside a battle. Main
// thread only.
#include <cstdint>

class ITeachSystem {
 public:
  virtual ~ITeachSystem() = default;

  // The current step, -1 for none.
  virtual int32_t GetStep() = 0;
  // The player carried out the tutorial's weapon action.
  virtual bool IsActionDone() = 0;
  virtual bool IsAimedAtTarget() = 0;
  virtual int32_t GetKillCount() = 0;
  virtual bool IsExtraFlagSet() = 0;
  virtual void SetTurnFlag(int32_t value) = 0;
  // A level script has placed the player with a facing: the view keeps
  // its pitch until the player's turn towards a target is done.
  virtual bool IsScriptedPlacement() { return false; }
  // Read by the aim-assist switch of training levels.
  virtual void SetAimAssistRequest(int32_t value) = 0;
  // The tutorial fires for the player; on from its start until a step turns
  // it off.
  virtual bool IsForcingAutoFire() { return true; }
};
