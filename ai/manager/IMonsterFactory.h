#pragma once
// How the AI manager makes monsters and reaches what only the monster actor
// does: the actor is held as a living object, and this seam is the one
// place that knows its class. Installed when the AI manager is made; not
// owned by it. Main thread only.
#include <cstdint>

#include "Actor/src/object/CRID.h"

class CLivingObj;
struct SSyncAIMonsterMoveStateMsg;
struct SMonsterInit;

class IMonsterFactory {
 public:
  virtual ~IMonsterFactory() = default;

  // A new monster built from the record under the runtime id (kNoCRID: a
  // fresh one), or null when it cannot be built; *status gets the build's
  // result either way. A monster that failed its build is released and
  // deleted here, never handed out. The AI manager deletes what it gets
  // (after Release) unless the dead-object list does.
  virtual CLivingObj* CreateMonster(const SMonsterInit& init, CRID crid, int32_t* status) = 0;

  // The frame of a mirror after the living-object steps (the living
  // object's own LogicFrame is the simulating device's).
  virtual void RemoteLogicFrame(CLivingObj* monster, float dt) = 0;
  // A mirror's received move state (503), queued for its follow step.
  virtual void OnMoveStateReceived(CLivingObj* monster, const SSyncAIMonsterMoveStateMsg& state) = 0;
  // A mirror's received action event (504): start (1) or stop (2) the
  // attack, melee or not, with the brain's mirrored attack set alike.
  virtual void OnActionEvent(CLivingObj* monster, int event, bool melee, int32_t target) = 0;
  // Bullet time stops the monster's weapon effects.
  virtual void StopWeaponEffects(CLivingObj* monster) = 0;
  // The brain's match state back to its start.
  virtual void ResetBrain(CLivingObj* monster) = 0;
};
