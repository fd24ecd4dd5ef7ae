#pragma once
// The base of everything in a battle that has hit points and can die:
// players, monsters and bots, physics and dynamic objects, bombs, traps and
// task objects. It adds to the actor base hit points with limits, a team,
// an optional AI brain, the damage entry point, death with a burial delay,
// the hand-over of the dead body to the dead-object list and the rescue of
// objects that fell out of the level. Building registers it under a
// runtime id.
//
// A hit is never applied at once: TakeDamage hands it to the battle's
// damage queue, which gives it back through ApplyQueuedDamage once per
// frame. Damage, ApplyDamage and the formulas are in CLivingObjDamage.cpp.
// Main thread only.
#include <cstdint>
#include <memory>

#include "Actor/src/actor/CActorBase.h"
#include "Actor/src/living/IAIBrain.h"

namespace physx {
class PxController;
}
struct SAICommand;
struct SDamagePara;

class CLivingObj : public CActorBase {
 public:
  // Bits of the living flags.
  enum : uint8_t { kFlagDead = 0x2, kFlagTakesDamage = 0x4, kFlagTakesHealing = 0x8 };
  // Damage modes: 0 none, 2 hit-point damage.
  enum { kDamageModeNone = 0, kDamageModeHitPoints = 2 };

  CLivingObj();
  explicit CLivingObj(Engine::CSceneManager* manager, Engine::CSceneNode* parent = nullptr);
  ~CLivingObj() override;

  int IsLivingObj() override { return 1; }
  // Deletes the AI, then the actor base's release.
  void Release() override;

  // The class under which an attacker scales its damage against this one.
  virtual int GetTargetClass() { return 0; }
  // Monsters report their kind (103 a deployable unit); -1 here.
  virtual int GetMonsterType() { return -1; }
  // Players refuse while protected. The attacker may be null.
  virtual bool CanBeDamagedBy(CLivingObj*) { return true; }
  // Stops the channels of the actor's looping action sounds.
  virtual void StopActionSounds();
  // Hands the record and this object to the battle's damage queue when
  // damageable; the hit is ignored otherwise.
  virtual void AddDamage(const SDamagePara& record);
  virtual float GetDamageScaleFor(int) { return 1.0f; }
  virtual float GetDamageScaleOf(int) { return 1.0f; }
  // This object's position when the target lies within reach of it.
  virtual bool FindPointNear(float* out, int kind, const float* target, float reach);
  virtual bool FindPointIndexNear(float* out, int* index, const float* target, float reach);
  // The position raised by half the body height.
  virtual void GetCenter(float* out);
  virtual int GetLevel() { return 0; }
  virtual int GetDefence(int) { return 0; }
  // The AI hears of the death, then the object dies and is buried at once.
  virtual void OnDeath(const SDamagePara& record);
  virtual float GetDeathDelay(int) { return -1.0f; }
  // Told on the credited owner when its damage killed the victim.
  virtual void OnKill(const SDamagePara&, CLivingObj*) {}
  // 1 when the object survives or nothing was applied, 0 when it died or
  // is not damageable.
  virtual int ApplyDamage(const SDamagePara& record);
  virtual int Damage(const SDamagePara& record);
  virtual void OnBeHit(const SDamagePara&) {}
  virtual void SetTeam(int team) { m_nTeam = team; }
  // Clamped to [min HP, max HP].
  virtual void SetHP(float hp);
  virtual float GetHP() { return m_fHP; }
  virtual float GetMaxHP() { return m_fMaxHP; }
  virtual float GetMinHP() { return m_fMinHP; }
  virtual bool IsDamageable() { return GetDamageMode() != kDamageModeNone; }
  virtual int GetDamageMode() { return kDamageModeNone; }
  virtual float GetMeleeReach() { return GetHeight(); }
  virtual float GetMaxSkillRange();
  // The position, raised by the height times "f_AI_AimPos_HeightRatio".
  virtual void GetAimPoint(float* out);
  virtual float GetHeight() { return 64.0f; }
  virtual float GetRadius() { return 64.0f; }
  // Vertically within [position - below, position + height], horizontally
  // within radius + reach.
  virtual bool IsInCylinder(const float* point, float reach, float below);
  virtual bool IsInSphere(const float* point, float reach);
  // The ray from -> to against the physics boxes; *hit the name of the box
  // hit, all bits set when none.
  virtual bool RayTest(const float* from, const float* to, int mask, uint32_t* hit);
  // While alive and with an AI, to its command entry.
  virtual void SendAICommand(const SAICommand& command, int32_t flag);
  virtual void MoveBy(const float* offset);
  using CActor::SetPosition;
  virtual void SetStance(int) {}
  virtual int GetStance() { return 0; }
  virtual int GetAuxState() { return 0; }
  virtual bool IsAiming() { return false; }
  virtual void SetAiming(bool) {}
  virtual int GetAimState() { return 0; }
  virtual void SetLookYaw(float yaw) { SetYaw(yaw); }
  virtual void SetLookPitch(float pitch) { SetPitch(pitch); }
  virtual float GetLookYaw() { return GetYaw(); }
  virtual float GetLookPitch() { return GetPitch(); }
  virtual void GetLookOrigin(float* out);
  virtual float GetHitTolerance() { return 0.1f; }
  // For an object whose AI runs here: the AI action event (504), event 1
  // with the AI's current action, or event 2.
  virtual void ReportActionStart(bool flag);
  virtual void ReportActionEnd(bool flag);
  virtual void AdjustAimPoint(float* out, const float* in);
  virtual bool IsTargetable(int) { return true; }
  // Kill-streak supports and strikes of bots: none here.
  virtual int GetSupportCount(int) { return 0; }
  virtual bool HasSupport(int kind) { return GetSupportCount(kind) > 0; }
  virtual bool TrySupport(int kind) { return HasSupport(kind); }
  virtual int32_t UseSupport(int) { return static_cast<int32_t>(0x80004005u); }
  virtual int GetStrikeCount(int) { return 0; }
  virtual bool HasStrike(int kind) { return GetStrikeCount(kind) > 0; }
  virtual bool TryStrike(int kind) { return HasStrike(kind); }
  virtual int32_t UseStrike(int) { return static_cast<int32_t>(0x80004005u); }
  // For an object whose AI runs on another device: the burial countdown
  // when dead, else the AI's remote step.
  virtual void RemoteAIFrame(float dt);
  virtual void AnimateOnly(float dt) { CActorBase::Update(dt); }
  // Nothing when dead already; buried at once for a delay up to 0.0001 s.
  virtual void Die(float delay, int kind);
  // Registers the object (a seat-area id for monsters and bombs, which fail
  // without a seat), builds the actor base and takes the hit points.
  int32_t Build(const SGameObjInit* init) override;
  virtual int32_t Build(const SGameObjInit* init, CRID crid);
  // The actor base's step, the hit reaction, the AI's step.
  virtual void LogicFrame(float dt);
  virtual void MoveStep(float) {}
  // The burial countdown in unscaled time, or the AI's second step.
  virtual void UpdateLifeState(float dt);
  // The managers' step between the life state and the logic frame; a hook
  // for the kinds that need one.
  virtual void PostLifeStep(float) {}
  // Runs once, as the object dies.
  virtual void OnDie(float) {}
  virtual float GetBodyHeight() { return 96.0f; }
  virtual float GetTestPosHeight();
  virtual physx::PxController* GetController() { return nullptr; }

  // What an AI brain asks of the body it drives; monsters and bots answer,
  // the answers here are those of a body that does nothing of its own.
  // A controller move by the displacement over dt; here the position moves.
  virtual void Move(const float* displacement, float) { MoveBy(displacement); }
  virtual int GetSubLevel() { return 0; }
  // The weapon in hand: its scope zoom (below 0.0001 none) and gun type.
  virtual float GetWeaponZoom() { return 0.0f; }
  virtual int GetWeaponType() { return -1; }
  virtual void SetAimYaw(float yaw) { SetLookYaw(yaw); }
  virtual void SetAimPitch(float pitch) { SetLookPitch(pitch); }
  // The point shots leave from.
  virtual void GetMuzzlePoint(float* out) { GetAimPoint(out); }
  virtual float GetFireInterval() { return 0.0f; }
  // A pause of the body's own for the time (no attack position found).
  virtual void BeginAction(float) {}
  // The attack's animation and fire; the base tells the other devices.
  virtual void StartAttack(bool melee) { ReportActionStart(melee); }
  virtual void StopAttack(bool melee) { ReportActionEnd(melee); }
  // Where an attack from the stand point would start: the stand point
  // raised as the aim point is.
  virtual void UpdateAimPoint(float* out, const float* standPoint, bool) {
    const float* position = GetPositionRef();
    float aim[3];
    GetAimPoint(aim);
    for (int i = 0; i < 3; ++i) out[i] = standPoint[i] + aim[i] - position[i];
  }
  // Where the attack aims; null: nowhere.
  virtual void AimAt(const float*) {}
  virtual void OnStartMove() {}
  virtual void OnStartTurn() {}
  virtual void OnStopMove() {}
  virtual void OnStopTurn() {}
  virtual void OnRunChanged() {}
  virtual void OnPauseChanged() {}
  // Hit parts 0 body, 1 head, 2 and 3 legs: the position raised by 48 here.
  virtual void GetTargetPoint(float* out, int) {
    const float* position = GetPositionRef();
    out[0] = position[0];
    out[1] = position[1] + 48.0f;
    out[2] = position[2];
  }
  // Reach of melee search and of shots; negative: none.
  virtual float GetAttackRange() { return -1.0f; }
  virtual float GetWeaponRange() { return 0.0f; }
  virtual float GetHeadHeight() { return GetBodyHeight(); }
  virtual int32_t GetDamageSourceKind() const { return 0; }
  // The target kind the body prefers (monsters: their type); -1 none.
  virtual int GetTargetPreference() { return -1; }
  virtual bool CannotMove() { return false; }
  virtual bool CannotTurn() { return false; }

  // Every hit enters here.
  void TakeDamage(const SDamagePara& record);
  // The queue's once-per-frame application of a pending record.
  void ApplyQueuedDamage(const SDamagePara& record);
  // Hides a dead object and hands it to the dead-object list; a living one
  // only gets a console warning.
  void Bury();
  // Dies with the kind's delay; the AI's owner tells everyone (508).
  void Suicide(int kind);
  bool IsRemoteAI() const;
  // A new brain from the battle built with (a, this, b); a failing build
  // leaves none. 0x80004005 when no brain can be made.
  int32_t CreateAI(int32_t a, int32_t b);
  // Takes ownership; null removes the brain.
  void SetAI(IAIBrain* brain);
  IAIBrain* GetAI() const { return m_pAI.get(); }
  void SetBeHit(float scale);
  float GetBeHitSpeedScale() const;
  // Below the design's floor limit: up to "n_ModifyLivingObjPos_TestNum"
  // rays upwards find the ground; true with *position raised onto it.
  bool FixOutOfScene(float* position);
  // The dead-object list's final release: Release, the runtime id, and the
  // registry of the object's kind.
  void Unregister();

  // The maximum alone (SetHP clamps to it).
  void SetMaxHP(float hp) { m_fMaxHP = hp; }
  int GetTeam() const { return m_nTeam; }
  bool IsDead() const { return (m_byFlags & kFlagDead) != 0; }
  uint8_t GetLivingFlags() const { return m_byFlags; }
  void SetLivingFlags(uint8_t flags) { m_byFlags = flags; }
  int IsBuried() const { return m_bBuried; }
  float GetBuryDelay() const { return m_fBuryDelay; }
  // A dead object's burial countdown, in seconds (the kill camera holds the
  // body while it runs).
  void SetBuryDelay(float delay) { m_fBuryDelay = delay; }
  uint8_t GetDeathKind() const { return m_byDeathKind; }
  float GetBeHitScale() const { return m_fBeHitScale; }
  float GetBeHitTimer() const { return m_fBeHitTimer; }
  const float* GetStartPoint() const { return m_vStartPoint; }
  // Frames the object stays in the dead-object list once buried.
  uint8_t GetDeadCountdown() const { return m_byDeadCountdown; }
  void SetDeadCountdown(uint8_t frames) { m_byDeadCountdown = frames; }
  // The dead-object list's step: the countdown after a decrement.
  uint8_t CountDownDead() { return m_byDeadCountdown > 0 ? --m_byDeadCountdown : 0; }

 protected:
  // HP = value, without the clamps (a killing hit leaves exactly 0).
  void StoreHP(float hp) { m_fHP = hp; }

 private:
  void SendActionEvent(uint8_t event, bool flag, int32_t value);
  void CountDownBurial(float dt);

  int32_t m_nTeam = 0;
  float m_vStartPoint[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nStartPointW = 0;
  float m_fHP = 100.0f;
  float m_fMaxHP = 100.0f;
  float m_fMinHP = -1.0f;
  std::unique_ptr<IAIBrain> m_pAI;
  int32_t m_bBuried = 0;
  float m_fBuryDelay = -1.0f;
  uint8_t m_byFlags = kFlagTakesDamage | kFlagTakesHealing;
  uint8_t m_byDeathKind = 0;
  uint8_t m_byDeadCountdown = 0;
  float m_fBeHitScale = 1.0f;
  float m_fBeHitTimer = -1.0f;

 protected:
  // Kept for the derived classes' position checks; UpdateLifeState clears
  // the flag.
  float m_fPosCheckTimer;
  int32_t m_nPosCheckFlag = 0;
};
