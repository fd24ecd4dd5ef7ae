#pragma once
// The AI brain of a living object (monsters and bots) as the living object
// drives it. The brains themselves come with the AI; a living object owns
// its brain and releases it.
#include <cstdint>

class CLivingObj;
struct SAICommand;
struct SDamagePara;
struct SMonsterDesc;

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

  // What a body asks of its brain; the neutral answers of a brain without
  // these.
  // The monster row the brain was built from; null when none.
  virtual const SMonsterDesc* GetMonsterDesc() { return nullptr; }
  // The level and the defence of the hit part the body's damage uses.
  virtual int32_t GetLevel() { return 0; }
  virtual int32_t GetDefence(int32_t) { return 0; }
  // Locomotion: a move or turn runs, the run flag, the speed it moves at;
  // a mirrored body reports what its messages make it do.
  virtual bool IsMoving() { return false; }
  virtual bool IsTurning() { return false; }
  virtual bool GetRunFlag() { return false; }
  virtual float GetMoveSpeed() { return 0.0f; }
  virtual void SetMovingFlag(bool) {}
  virtual void SetTurningFlag(bool) {}
  // Holds or resumes walking and fighting (hit reactions, actions).
  virtual void SetPaused(bool) {}
  virtual bool IsPaused() { return false; }
  virtual bool IsAttacking() { return false; }
  // The attack the running device reported (start: 1, melee, target; end:
  // 0, 0, -1), which a mirrored brain keeps aiming.
  virtual void SetMirroredAttack(int32_t, int32_t, int32_t) {}

  // The locomotion a monster body animates by, as bits.
  enum : uint32_t { kMoving = 0x1, kTurning = 0x2, kRunning = 0x4, kPaused = 0x8 };
  virtual uint32_t GetLocomotion() {
    return (IsMoving() ? kMoving : 0u) | (IsTurning() ? kTurning : 0u) | (GetRunFlag() ? kRunning : 0u) |
           (IsPaused() ? kPaused : 0u);
  }
  // A mirror tells its brain what the followed states show (kMoving,
  // kTurning).
  virtual void SetMirroredLocomotion(uint32_t bits) {
    SetMovingFlag((bits & kMoving) != 0);
    SetTurningFlag((bits & kTurning) != 0);
  }
};
