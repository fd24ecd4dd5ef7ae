#pragma once
// What the game system and the sound functions ask of the battle's players,
// AI, rules and physics world, which are not built yet: installed in
// g_GameNeighbours.battle once they are. Without them there is no bullet
// time, no training rules, no local player and no physics to step.
#include <cstdint>

namespace Engine {
class CCamera3D;
}
class CActorBase;

class IBattleNeighbours {
 public:
  virtual ~IBattleNeighbours() = default;

  // Kill-streak supports of every player.
  virtual void UpdateMilitarySupport(float dt) = 0;
  // Destroys every player's support manager and empties the map.
  virtual void ClearMilitarySupport() = 0;
  // Every player's support manager forgets its battle.
  virtual void ResetMilitarySupportBattles() = 0;

  // The rage system exists and bullet time runs.
  virtual bool IsBulletTimeOn() = 0;
  // The current competition rules are of type 0, the training rules.
  virtual bool IsTrainingRules() = 0;
  // The current rules' match state (3 is playing), 0 without rules.
  virtual int GetRulesState() = 0;

  // The local player's horizontal field of view in degrees; false without a
  // local player.
  virtual bool GetLocalPlayerFovX(float* degrees) = 0;
  // The camera of the current scene manager, or null.
  virtual Engine::CCamera3D* GetCurrentSceneCamera() = 0;

  // The local player's actor, or null.
  virtual CActorBase* GetLocalPlayer() = 0;
  // An enter test found the local player inside the trigger's box: the
  // match rules hear of it (the escape rules keep the area).
  virtual void OnPlayerInTriggerArea(int32_t triggerId) = 0;

  // Forgets every runtime object id.
  virtual void ClearRuntimeIds() = 0;
  // Waits for the physics step issued in the previous frame.
  virtual void WaitPhysicsResults() = 0;
  // Advances the physics world by the step: at most one fixed step a frame.
  virtual void AdvancePhysics(float step) = 0;
};
