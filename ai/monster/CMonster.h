#pragma once
// Every AI-driven actor that is not a fighter: zombies and other monsters,
// bosses, turrets, the UAVs a player calls and the unit a player deploys.
// A living object on its own capsule controller that holds a gun; built
// from an SMonsterInit, its description (a "Monsters.txt" row) is held by
// its brain, which decides where to go and whom to attack and drives the
// body through SetPosition, Move, AimAt, StartAttack, StopAttack and the
// locomotion notices.
//
// A monster is simulated on one device, its AI owner; every other device
// holds a mirror that follows the owner's move states (503) and dies from
// its kill message (507). The AI manager steps each monster per frame:
// MoveStep; RemoteAIFrame on a mirror or UpdateLifeState here; the living
// object's post step; RemoteLogicFrame on a mirror or LogicFrame here.
//
// Build and the queries are in CMonster.cpp, movement, action states,
// aiming, hits, the health bar and mirroring in CMonsterMove.cpp and
// CMonsterSync.cpp, death in CMonsterDeath.cpp. Main thread only.
#include <cstdint>
#include <memory>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/weapons/IWeaponHolder.h"
#include "ai/monster/CAIMonsterMoveStateSyncManager.h"
#include "ai/monster/MonsterMessages.h"
#include "ai/monster/SMonsterDesc.h"

class CActor;
class CBaseWeapon;
class IMonsterSpawner;
namespace physx {
class PxCapsuleController;
}

// The overhead bar: the grey background, then the red share, as screen
// rectangles (left, top, right, bottom) in the HUD pass.
void DrawMonsterHealthBar(const float* background, const float* red);

class CMonster : public IWeaponHolder, public CLivingObj {
 public:
  // Monster types.
  enum { kTypeUBLV = 0, kTypeMinigun = 1, kTypeUCLV = 2, kTypeUCAV = 3, kTypeOrdinary = 100, kTypeBarShown = 101,
         kTypeDeployable = 103 };
  // Action states.
  enum { kActionAmbient = 0, kActionTimed = 1, kActionHit = 2 };

  CMonster();
  explicit CMonster(Engine::CSceneManager* manager, Engine::CSceneNode* parent = nullptr);
  // The owned actors go before the actor base.
  ~CMonster() override;

  // IWeaponHolder.
  int IsLocallyControlled() const override { return 0; }
  int HasUnlimitedClip() const override { return 0; }
  int HasUnlimitedReserve() const override { return 0; }
  int IsFireHeld() const override { return 0; }
  int32_t GetHolderId() const override;
  int GetStance() const override { return m_nStance; }
  int GetMoveState() const override;
  int GetAimState() const override { return 0; }
  int GetPreviousAimState() const override { return 0; }
  void OnWeaponIdle() override {}
  // A shot (1) plays the fire animation again; other ids are ignored.
  void PlayWeaponAnimation(int animation, float duration, int32_t muzzleIndex, int32_t flag) override;
  void SetAimState(int) override {}
  void OnWeaponEmpty() override;
  void OnWeaponShot() override;
  void OnWeaponReloaded() override {}
  int32_t GetDamageOverride() const override;
  int32_t GetAttackerLevel() const override;
  int32_t GetDamageSourceKind() const override;

  // The living object.
  uint8_t GetType() override { return GAMEOBJ_TYPE_MONSTER; }
  // 0, or a negative HRESULT-style status (0x80070057 for an init record of
  // another kind).
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  using CLivingObj::Build;
  void Release() override;
  void MoveStep(float dt) override;
  void LogicFrame(float dt) override;
  void UpdateLifeState(float dt) override;
  void RemoteAIFrame(float dt) override;
  int GetDefence(int part) override;
  int GetLevel() override;
  int GetDamageMode() override { return kDamageModeHitPoints; }
  int GetMonsterType() override;
  float GetHeight() override { return GetHeadHeight(); }
  float GetRadius() override;
  void SetStance(int stance) override;
  int GetStance() override { return m_nStance; }
  physx::PxController* GetController() override;
  void Die(float delay, int kind) override;
  void OnDeath(const SDamagePara& record) override;
  int Damage(const SDamagePara& record) override;
  void OnBeHit(const SDamagePara& record) override;
  float GetDeathDelay(int instant) override { return PlayDeathPose(instant); }
  // The attack scale against the target's class, the defence scale of this
  // monster.
  float GetDamageScaleFor(int targetClass) override { return GetAttackScale(targetClass); }
  float GetDamageScaleOf(int) override { return GetDefenceScale(); }
  void StopActionSounds() override;
  void SetPosition(const float* position) override;
  void SetYaw(float yaw) override;
  void SetPitch(float pitch) override;
  float GetYaw() override;
  float GetPitch() override;

  // The monster's own operations.
  float GetHeadHeight() override;
  // World position of the "Target_Body" (0), "Target_Head" (1),
  // "Target_Leg_L" (2) or "Target_Leg_R" (3) dummy; else the centre.
  void GetTargetPoint(float* out, int part) override;
  void Move(const float* displacement, float dt) override;
  float GetDefenceScale();
  float GetAttackScale(int targetKind);
  int GetSubLevel() const { return m_nSubLevel; }
  // Description id × 10 + sub-level.
  int32_t GetMonsterID();
  void StopWeaponEffects();
  void OnKillNotice(int, int) {}
  const float* GetMuzzlePoint() const { return m_vMuzzle; }
  float GetFireInterval() override;
  float GetAttackRange() override;
  float GetWeaponRange() override;
  void UpdateAimPoint(float* out, const float* from, bool armed) override;
  void StartAttack(bool melee) override;
  void StopAttack(bool melee) override;
  void AimAt(const float* target) override;
  void BeginAction(float time) override;
  void SetActionState(int state, float time);
  void OnStartMove() override;
  void OnStartTurn() override;
  void OnStopMove() override;
  void OnStopTurn() override;
  void OnRunChanged() override;
  void OnPauseChanged() override;
  // The overhead icons and health bar at the screen point of the head.
  void DrawOverhead();
  // The HP bar's rectangles for a screen of the size: background then the
  // red share (left, top, right, bottom); false while the bar is not shown.
  bool GetHealthBarRects(const float* screenPoint, float width, float height, float* background, float* red);
  void FollowMoveStates(float dt);
  void UpdateMoveSync();
  void SendMoveState(bool delta, int32_t time);
  void SendMoveState(bool delta);
  void RemoteLogicFrame(float dt);
  float GetStepTestHeight();
  float PlayDeathPose(int instant);
  void ReportDeathToHUD();
  void OnMoveStateReceived(const SSyncAIMonsterMoveStateMsg& msg);

  // The description held by the brain; null without one.
  const SMonsterDesc* GetMonsterDesc() const;
  CLivingObj* GetOwnerPlayer();
  int32_t BuildWeapon();
  int32_t BuildCapsule(int32_t monsterId);

  CBaseWeapon* GetWeapon() const { return m_pWeapon; }
  physx::PxCapsuleController* GetCapsuleController() const { return m_pController; }
  float GetStepOffset() const { return m_fStepOffset; }
  int GetActionState() const { return m_nActionState; }
  float GetActionTimer() const { return m_fActionTimer; }
  float GetHealthBarTimer() const { return m_fHealthBarTimer; }
  float GetWalkRate() const { return m_fWalkRate; }
  float GetRunRate() const { return m_fRunRate; }
  float GetTurretYaw() const { return m_fTurretYaw; }
  float GetTurretPitch() const { return m_fTurretPitch; }
  const float* GetAimPoint() const { return m_vAimPoint; }
  int32_t GetOwnerPlayerId() const { return m_nOwnerPlayerId; }
  CActor* GetTurret() const { return m_pTurret.get(); }
  IMonsterSpawner* GetSpawner() const { return m_pSpawner; }
  void SetSpawner(IMonsterSpawner* spawner) { m_pSpawner = spawner; }
  const SSyncAIMonsterMoveStateMsg& GetLastSentState() const { return m_LastSent; }
  CAIMonsterMoveStateSyncManager* GetMoveStateQueue() const { return m_pMoveStates.get(); }
  float GetYawSpeed() const { return m_fFollowYawSpeed; }

 private:
  void ReleaseController();
  void ReleaseWeaponAndLasers();
  void PlaceController(const float* foot);
  // The ground y under the point, searched down to `below`; `fallback`
  // without ground.
  float GroundUnder(const float* point, float below, float fallback);
  float ClampAltitude(float y) const;
  uint32_t Locomotion();
  uint32_t LocomotionAnimation();
  float LocomotionRate();
  void PlayLocomotion(bool restart);
  void StopLocomotion();
  void StopCurrentAnimation();
  void PlayIdle();
  void PlayAmbientSound();
  void UpdateLaser(bool remote);
  void TellSpawner();
  void Drop(const SDamagePara& record);
  // Index into the weighted list by a draw, or -1.
  template <class List>
  static int ChooseWeighted(const List& list);

  CBaseWeapon* m_pWeapon = nullptr;
  float m_vMuzzle[3] = {0.0f, 0.0f, 0.0f};
  float m_fWalkRate = 1.0f;
  float m_fRunRate = 1.0f;
  IMonsterSpawner* m_pSpawner = nullptr;
  int32_t m_nActionState = kActionAmbient;
  float m_fActionTimer = -1.0f;
  float m_fAmbientSoundTimer = -1.0f;
  int32_t m_nStance = 0;
  int32_t m_nSubLevel = 0;
  physx::PxCapsuleController* m_pController = nullptr;
  std::unique_ptr<CActor> m_pTurret;
  std::unique_ptr<CActor> m_pLaserLine;
  std::unique_ptr<CActor> m_pLaserEnd;
  float m_fTurretYaw = 0.0f;
  float m_fTurretPitch = 0.0f;
  float m_vAimPoint[3] = {0.0f, 0.0f, 0.0f};
  float m_fHealthBarTimer = -1.0f;
  std::unique_ptr<CAIMonsterMoveStateSyncManager> m_pMoveStates;
  int32_t m_nFollowTime = 0;
  float m_fFollowYawGoal = 0.0f;
  float m_fFollowYawSpeed = 0.0f;
  float m_vFollowLastSelf[3] = {0.0f, 0.0f, 0.0f};
  float m_vFollowLastState[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nSendBaseTime = -1;
  int32_t m_nLastFullTime = 0;
  int32_t m_nLastSendTime = 0;
  SSyncAIMonsterMoveStateMsg m_LastSent;
  int32_t m_nOwnerPlayerId = -1;
  float m_fStepOffset;
  // The locomotion animation playing (kNoName when none).
  uint32_t m_uLocomotionPlaying = SMonsterDesc::kNoName;
};
