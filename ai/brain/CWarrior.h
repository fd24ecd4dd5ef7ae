#pragma once
// The combat layer of a brain above the walker: it looks for hostile
// objects, keeps a list of tasks (attack an object, march to a point), finds
// a place to attack from, runs melee attacks and shots with their timing,
// returns fire, strafes and crouches while shooting, and blows a blasting
// monster up. Idle -> a target is seen -> reaction delay -> attack task ->
// attack position -> attacks -> the task ends (target dead, time out) ->
// idle; return fire and commands put tasks in front. Objects are held by
// runtime id and looked up when used, so a target that is gone is simply
// absent. Random draws come from the engine's random source. Main thread
// only.
#include <cfloat>
#include <cstdint>
#include <deque>
#include <vector>

#include "ai/brain/CWalker.h"
#include "ai/brain/SAITask.h"

class CWarrior : public CWalker {
 public:
  // Combat flags.
  enum : uint32_t {
    kFlagPositionChosen = 0x02,
    kFlagRetaliate = 0x04,
    kFlagAutoTarget = 0x08,
    kFlagShooting = 0x20,
    kFlagMelee = 0x40,
    kFlagCombatPaused = 0x80,
  };
  // Collision mask of sight lines.
  static constexpr uint32_t kSightMask = 0x1400;
  // Type code of bot players; the weapon types of sniper rifles.
  static constexpr int kBotType = 41;

  CWarrior() = default;
  ~CWarrior() override = default;

  // The walker, then auto-target and retaliate, the sub-level's scales, the
  // timers and the home point.
  int32_t Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) override;
  void Reset() override;
  void UpdateLife(float dt) override;
  void UpdateRemote(float dt) override;
  // A bot body calls one kill-streak strike (types 3 down to 0), else one
  // UAV: the type called (UAVs as 4 + type), -1 none.
  static int UseBotSupports(CLivingObj* body);
  bool IsBlaster() override { return m_pMelee != nullptr && m_pMelee->m_nKind == 1; }
  bool HasTasks() override { return !m_Tasks.empty(); }
  bool IsShooting() override { return HasCombat(kFlagShooting); }
  bool IsMeleeAttacking() override { return HasCombat(kFlagMelee); }
  bool IsCombatPaused() override { return HasCombat(kFlagCombatPaused); }
  // Return fire.
  void OnDamaged(const SDamagePara& record) override;
  // A blaster explodes.
  void OnOwnerDeath(const SDamagePara& record) override;
  int32_t GetDefence(int32_t hitPart) override;
  int32_t GetAttackTargetId() override { return m_nAttackTarget; }
  // Stops the attack, cancels the move order, removes the front task.
  virtual void OnTaskDone(int result, const SAITask& task);
  virtual bool FindAttackPosition(CLivingObj* target, float* outPosition, float* outYaw);

  // 0, or 0x80004005 for a refused attack task or an unknown kind.
  int32_t AddTask(const SAITask& task, bool atFront);
  // Every task ends with -1, then the list is empty.
  void ClearTasks();
  int RemoveMoveTasks();
  int32_t AddAttackTask(int32_t target, bool atFront, int32_t script, bool interruptible, bool timed, float time);
  // 0 auto-target and retaliate, 1 retaliate only, 2 neither.
  void SetTargetMode(int mode);
  void SetMeleeRecord(const SMonsterDesc::SMelee* record);
  void SetCombatPaused(bool on) { SetCombat(kFlagCombatPaused, on); }
  void SetAutoTarget(bool on) { SetCombat(kFlagAutoTarget, on); }
  void SetRetaliate(bool on) { SetCombat(kFlagRetaliate, on); }
  CLivingObj* FindTarget();
  CLivingObj* ChooseTarget(std::vector<CLivingObj*>* candidates);
  bool CanAttackFrom(const float* point, float yaw, CLivingObj* target, bool* outMelee, bool* outOnlyFacing);
  void TryAttack(CLivingObj* target, bool* outOnlyFacing);
  void StartAttack(CLivingObj* target, bool melee);
  void StopAttack();
  void UpdateAim(CLivingObj* target, bool melee);
  void UpdateAttack(float dt);
  void MeleeHit(CLivingObj* target);
  void Explode();
  void ProcessTasks();
  bool IsTargetNearRemembered(CLivingObj* target);

  static CLivingObj* NearestToPoint(const std::vector<CLivingObj*>& objects, const float* point);
  static float RandomDuration(bool longer);
  static float RandomStrafeDuration(bool longer);
  static void RandomPointAround(float* out, const float* centre, float size);
  // The percentage roll: the chance c succeeds when c ≥ r (never for c ≤ 0,
  // always for c ≥ 100).
  static bool RollChance(int chance);

  // Values CRobot takes from the description.
  void SetSight(const SMonsterDesc::SSight& sight) { m_Sight = sight; }
  void SetDefenceValue(float value) { m_fDefenceValue = value; }
  void SetRetaliateChance(int chance) { m_nRetaliateChance = chance; }
  void SetAccuracy(int accuracy) { m_nAccuracy = accuracy; }

  uint32_t GetCombatFlags() const { return m_uCombatFlags; }
  const std::deque<SAITask>& GetTasks() const { return m_Tasks; }
  const float* GetAimDirection() const { return m_vAimDirection; }
  const float* GetAttackOrigin() const { return m_vAttackOrigin; }
  float GetAttackScale() const { return m_fAttackScale; }
  float GetDefenceScale() const { return m_fDefenceScale; }
  int GetTargetMode() const { return m_nTargetMode; }
  int GetAccuracy() const { return m_nAccuracy; }
  int GetRetaliateChance() const { return m_nRetaliateChance; }
  const SMonsterDesc::SSight& GetSight() const { return m_Sight; }
  const SMonsterDesc::SMelee* GetMeleeRecord() const { return m_pMelee; }
  int32_t GetPendingTarget() const { return m_nPendingTarget; }
  float GetAttackTimeLeft() const { return m_fAttackTimeLeft; }

 protected:
  bool HasCombat(uint32_t flag) const { return (m_uCombatFlags & flag) != 0; }
  void SetCombat(uint32_t flag, bool on) { m_uCombatFlags = on ? (m_uCombatFlags | flag) : (m_uCombatFlags & ~flag); }
  bool IsArmed() const { return m_Desc.m_nWeaponEquipId > 0; }
  bool Accepts(const SAITask& task);
  int PriorityOf(CLivingObj* target) const;
  void ExecuteMoveTask(const SAITask& task);
  void ExecuteAttackTask(const SAITask& task);
  void Stroll();
  void UpdateTargeting(float dt);

  SMonsterDesc::SSight m_Sight;
  float m_fDefenceScale = 0.0f;
  float m_fAttackScale = 1.0f;
  float m_fDefenceValue = 0.0f;
  uint32_t m_uCombatFlags = 0;
  std::deque<SAITask> m_Tasks;
  int32_t m_nRetaliateChance = 50;
  int32_t m_nTargetMode = 0;
  int32_t m_nAccuracy = 100;
  const SMonsterDesc::SMelee* m_pMelee = nullptr;
  float m_vAttackOrigin[3] = {0.0f, 0.0f, 0.0f};
  float m_vAimDirection[3] = {0.0f, 0.0f, 1.0f};
  int32_t m_nAttackTarget = -1;
  float m_vRememberedTarget[3] = {0.0f, 0.0f, 0.0f};
  float m_vHome[3] = {0.0f, 0.0f, 0.0f};
  float m_fStrafeTimer = -1.0f;
  float m_fCrouchTimer = -1.0f;
  float m_fAttackTimeLeft = -1.0f;
  float m_fHitDelay = FLT_MAX;
  float m_fTaskCheckTimer = -1.0f;
  float m_fReactionDelay = -1.0f;
  // Seen but not yet attacked; -1 none.
  int32_t m_nPendingTarget = -1;

 private:
  // The target search's lists, kept so that searches do not allocate.
  std::vector<CLivingObj*> m_Found;
  std::vector<CLivingObj*> m_Objects;
  std::vector<CLivingObj*> m_Candidates;
  std::vector<CLivingObj*> m_Preferred;
  std::vector<CLivingObj*> m_Others;
};
