#pragma once
// One of the battle state's eighteen subsystems (damage queue, dead-object
// list, bullets, world objects, AI, players, waves, aim, rage, effects,
// drops, tutorial, hint texts, slow-motion camera, revive and interaction
// points) as the state drives it: made on entering a battle, initialised,
// stepped, drawn over the 3D world, released and deleted on leaving.
// Each is made by whoever builds it through IBattleWorld::CreateSubsystem;
// a slot nobody fills stays empty for the battle.
#include <cstdint>

class IBattleSubsystem {
 public:
  // Slots, in the order of the state's fields.
  enum ESlot {
    kDamageQueue,
    kDeadObjects,
    kBulletPool,
    kTaskObjects,
    kDynamicObjects,
    kTraps,
    kAIManager,
    kPlayerManager,
    kWaves,
    kAimSystem,
    kRageSystem,
    kWorldEffects,
    kDropItems,
    kTutorial,
    kHintTexts,
    kSlowCamera,
    kRevivePoints,
    kInteractPoints,
    kSlotCount
  };

  virtual ~IBattleSubsystem() = default;
  // A negative status, for the subsystems whose start can fail, leaves the
  // battle without them.
  virtual int32_t Initialise() = 0;
  virtual void Update(float dt) = 0;
  virtual void DrawOverlay(float frameTime, int arg) = 0;
  // Lets go of the battle's objects before deletion.
  virtual void Release() = 0;
};
