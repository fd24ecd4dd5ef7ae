#pragma once
// The AI brain of a living object (monsters and bots) as the living object
// drives it. The brains themselves come with the AI; a living object owns
// its brain and releases it.
#include <cstdint>

class CLivingObj;
struct SAICommand;
struct SMonsterDesc;
struct SDamagePara;

class IAIBrain {
 public:
  virtual ~IAIBrain() = default;
  // Builds the brain for its body; a negative status when it cannot.
  virtual int32_t Build(int32_t a, CLivingObj* owner, int32_t b) = 0;
  // Lets go of what the brain holds before it is deleted.
  virtual void Release() = 0;
  // The two per-frame steps of a brain on this device, and the step of a
  // brain that follows its owner device's messages.
  virtual void Update(float dt) = 0;
  virtual void SecondStep(float dt) = 0;
  virtual void RemoteStep(float dt) = 0;
  // The body was hit (the record as it came) or died.
  virtual void OnHit(const SDamagePara& record) = 0;
  virtual void OnDeath(const SDamagePara& record) = 0;
  // The command entry (AI commands of scripts, lures and the room) with its
  // flag.
  virtual void Command(const SAICommand& command, int32_t flag) = 0;
  virtual int32_t GetCurrentAction() = 0;
  // The brain's state value (3 and below: active).
  virtual int32_t GetStateValue() = 0;
  // The brain belongs to another device: its owner is not the local player.
  virtual bool IsRemote() = 0;
  // The room identity (session id) of the brain's owner.
  virtual uint32_t GetOwnerPSID() = 0;

  // What a monster body asks of its brain.
  // Bits of the locomotion state.
  enum : uint32_t { kMoving = 0x1, kTurning = 0x2, kRunning = 0x4, kPaused = 0x8 };
  // The description the brain was built with; null for a brain without one.
  virtual const SMonsterDesc* GetMonsterDesc() = 0;
  // The locomotion bits and the current move speed (units per second).
  virtual uint32_t GetLocomotion() = 0;
  virtual float GetMoveSpeed() = 0;
  // Action states of the body hold the brain (paused) and let it go.
  virtual void SetPaused(bool paused) = 0;
  // A mirror tells its brain what the followed states show (kMoving,
  // kTurning).
  virtual void SetMirroredLocomotion(uint32_t bits) = 0;
  // The brain is attacking or about to (a turret then keeps its aim).
  virtual bool IsAttacking() = 0;
};
