#pragma once
// The bottom layer of every AI brain: the monster row it was built from, the
// body it drives (not owned), the player whose device runs it, the lifetime
// after which the body kills itself and the mirror of an attack that the
// running device reported. The walker, the warrior and the robot add the
// behaviour; this layer answers the body's questions neutrally. Every
// device of a match holds a brain for every AI object, but only the
// controlling player's device runs it; the others mirror it. Main thread
// only.
#include <cstdint>

#include "Actor/src/living/IAIBrain.h"
#include "ai/monster/SMonsterDesc.h"

class CLivingObj;

class CAIBase : public IAIBrain {
 public:
  // Status codes.
  static constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
  static constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057u);
  // Below this a lifetime counts as none.
  static constexpr float kMinLifetime = 0.0001f;

  CAIBase() = default;
  ~CAIBase() override = default;
  CAIBase(const CAIBase&) = delete;
  CAIBase& operator=(const CAIBase&) = delete;

  // The row of the monster id (0x80070057 for an id of 0 or less or a null
  // body, the table's error with a console line when the row does not
  // read), then the body, the controlling player and the lifetime.
  virtual int32_t Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) override;
  // Forgets the body; the lifetime left becomes 0.
  virtual void Reset();
  // The lifetime: once it has run out the body kills itself.
  virtual void UpdateLife(float dt);
  // The host takes over the brains of a controlling player who left.
  virtual void UpdateRemote(float dt);
  virtual void DoCommand(const SAICommand&, int32_t) {}
  virtual bool IsBlaster() { return false; }
  virtual bool HasTasks() { return false; }
  virtual bool IsShooting() { return false; }
  virtual bool IsMeleeAttacking() { return false; }
  virtual bool IsCombatPaused() { return false; }
  virtual bool IsMovePaused() { return false; }
  virtual bool IsWalking() { return false; }
  virtual bool IsRunning() { return false; }
  virtual void OnDamaged(const SDamagePara&) {}
  virtual void OnOwnerDeath(const SDamagePara&) {}
  virtual int32_t GetAttackTargetId() { return -1; }
  virtual void EndMove(int) {}

  // The brain seam as the living object drives it.
  void Release() override { Reset(); }
  void Update(float) override {}
  void SecondStep(float dt) override { UpdateLife(dt); }
  void RemoteStep(float dt) override { UpdateRemote(dt); }
  void OnHit(const SDamagePara& record) override { OnDamaged(record); }
  void OnDeath(const SDamagePara& record) override { OnOwnerDeath(record); }
  void Command(const SAICommand& command, int32_t flag) override { DoCommand(command, flag); }
  // The attack target the action events carry.
  int32_t GetCurrentAction() override { return GetAttackTargetId(); }
  // 0 while the brain drives a body, 4 once detached.
  int32_t GetStateValue() override { return m_pBody != nullptr ? 0 : 4; }
  // The controlling player is not this device's session.
  bool IsRemote() override;
  uint32_t GetOwnerPSID() override { return static_cast<uint32_t>(m_nControllingPlayer); }
  const SMonsterDesc* GetMonsterDesc() override { return &m_Desc; }
  bool IsAttacking() override { return IsMeleeAttacking() || IsShooting(); }

  // Another row of the same monster type replaces the description (lists
  // included); what Build derived from the old one stays. 0x80004005
  // without a body, 0x80070057 for a negative id or another type, the
  // table's error with a console line when the row does not read.
  int32_t SwitchMonsterDesc(int32_t monsterId);
  // Attack start (1, melee, target) and end (0, 0, -1) from the running
  // device.
  void SetMirroredAttack(int32_t attacking, int32_t melee, int32_t target) override;

  CLivingObj* GetBody() const { return m_pBody; }
  const SMonsterDesc& GetDesc() const { return m_Desc; }
  float GetLifetimeLeft() const { return m_fLifetimeLeft; }
  int32_t GetControllingPlayer() const { return m_nControllingPlayer; }
  int32_t GetMirroredTarget() const { return m_nMirroredTarget; }
  int32_t IsMirroredAttacking() const { return m_bMirroredAttacking; }
  int32_t IsMirroredMelee() const { return m_bMirroredMelee; }

 protected:
  CLivingObj* m_pBody = nullptr;
  SMonsterDesc m_Desc;
  float m_fLifetimeLeft = -1.0f;
  int32_t m_nControllingPlayer = -1;
  int32_t m_nMirroredTarget = -1;
  int32_t m_bMirroredAttacking = 0;
  int32_t m_bMirroredMelee = 0;
};
