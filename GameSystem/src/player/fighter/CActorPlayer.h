#pragma once
// The fighter a person plays: a living object on a capsule controller that
// holds weapons. Built from an SPlayerInit into the first-person arms
// ("p_1st_player.actor", with the "Camera" and "Weapon" dummies the view and
// the held weapon hang on). It walks, runs, sprints, crouches and jumps
// (free jumps and interaction jumps along the level's interaction points),
// looks within the pitch limit and raises its sight.
//
// Each battle frame the player manager calls UpdateBody, UpdateLifeState,
// an empty step and Update, in that order. Inputs (touch stick, digital
// keys, game controller) call the operations directly; refused inputs
// return 0 and change nothing, accepted ones 1.
//
// Kill streaks and the third-person body are hooks here that do nothing
// yet. The aim assist's pull is CActorPlayerAim.cpp.
// Movement, stance and jumps are in CActorPlayerMove.cpp, the frame and
// the look in CActorPlayerUpdate.cpp, weapon slots, switching and firing
// in CActorPlayerWeapons.cpp, pick-ups in CActorPlayerPickUp.cpp, the
// combat step, stamina and the player's looping sounds in
// CActorPlayerCombat.cpp, the knife and the battle items in
// CActorPlayerItems.cpp, damage in CActorPlayerDamage.cpp, death in
// CActorPlayerDeath.cpp and revive in CActorPlayerRevive.cpp. Main thread
// only.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Actor/src/damage/CKillCounter.h"
#include "Actor/src/damage/IKillCounterOwner.h"
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/fighter/CPassiveSkills.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/player/remote/CPlayerStateStream.h"
#include "GameSystem/src/weapons/IWeaponHolder.h"

class CActorWeapon;
class CBaseEquip;
class CBaseWeapon;
class IBattleItemRecord;
class IGunShotLauncher;
namespace physx {
class PxCapsuleController;
}
class CActorDropItem;
struct SActorDropItemInit;
struct SPlayerInit;
struct SPlayerInteractPoint;

// What score lists and kill messages copy of a player. Texts are
// zero-terminated and cut to fit.
struct SPlayerInfo {
  uint64_t m_uUserId = 0;
  char m_szNickname[260] = {};
  char m_szTitle[260] = {};
  char m_szAvatarUrl[1024] = {};
  int32_t m_nLevel = 1;
  int32_t m_nObjectId = -1;
  int32_t m_nTeam = 0;

  void Reset() { *this = SPlayerInfo(); }
};

class CActorPlayer : public CLivingObj, public IWeaponHolder, public IKillCounterOwner {
 public:
  // Move states.
  enum { kMoveIdle = 0, kMoveWalk = 1, kMoveRun = 2, kMoveSprint = 3 };
  // Stances; prone exists only as a capsule height.
  enum { kStand = 0, kCrouch = 1, kProne = 2 };
  // Stance changes.
  enum { kChangeNone = 0, kChangeToCrouch = 1, kChangeToStand = 2 };
  // Jump types.
  enum { kJumpNone = 0, kJumpFree = 1, kJumpInteract = 2 };
  // Airborne states.
  enum { kOnGround = 0, kInAir = 1, kLandedHard = 2 };
  // Life states.
  enum { kAlive = 0, kDead = 2 };
  // The runtime ids of persons: this plus the room slot.
  static constexpr int32_t kPersonIdBase = 0x1000000;
  static constexpr const char* kActorFile = "p_1st_player.actor";

  CActorPlayer();
  ~CActorPlayer() override;

  // The battle's local player, or null (set by the player manager).
  static CActorPlayer* GetLocalPlayer();
  static void SetLocalPlayer(CActorPlayer* player);
  // The module's move-held flag: a digital or game-controller move is held.
  static bool IsMoveHeld();

  // --- the object (CActorPlayer.cpp) ---
  uint8_t GetType() override { return GAMEOBJ_TYPE_PLAYER; }
  int GetDamageMode() override { return kDamageModeHitPoints; }
  // 0, 0x80004005, or the failing step's code.
  int32_t Build(const SGameObjInit* init) override;
  int32_t Build(const SGameObjInit* init, CRID) override { return Build(init); }
  // The controller goes first (the scene would take it otherwise).
  void Release() override;
  int32_t CreateCapsuleController();
  physx::PxController* GetController() override;
  physx::PxCapsuleController* GetCapsuleController() const { return m_pPxCapsuleController; }
  // Whole capsule height of the stance, and the radius.
  float GetCapsuleHeight() const;
  float GetCapsuleRadius() const;
  float GetHeight() override { return GetCapsuleHeight(); }
  float GetRadius() override { return GetCapsuleRadius(); }
  // The reach of shots: the held weapon's range in world units, -1 with
  // none. A brain driving the player shoots only within it.
  float GetWeaponRange() override;
  // No AI or remote owner drives it.
  // A bot is never the local player, even while it is built before its
  // brain (the camera would follow it).
  bool IsLocalPlayer() const { return m_nOwnerSession < 0 && GetAI() == nullptr && !IsRemotePlayer() && !IsAIPlayer(); }
  // The mirror of another device's player, whatever its session id.
  virtual bool IsRemotePlayer() const { return false; }
  virtual bool IsAIPlayer() const { return false; }
  // The session (PSID) of the device driving it; -1 this one.
  int32_t GetOwnerSession() const { return m_nOwnerSession; }
  int32_t GetObjectId() const { return static_cast<int32_t>(GetCRID()); }
  // Copies the loadout and hands its skill table to the passive skills.
  void CopyEquipInfo(const SPlayerEquipInfo& record);
  // The passive skills the armour and guns of every bag carry, each type
  // once with the values of its carriers added up.
  void CollectEquipmentSkills();
  const std::vector<SPlayerItem>& GetEquipmentSkills() const { return m_EquipmentSkills; }
  const SPlayerEquipInfo& GetEquipInfo() const { return m_EquipInfo; }
  const SPlayerInfo& GetPlayerInfo() const { return m_Info; }
  const SBattleStatistics& GetStatistics() const { return m_Statistics; }
  SBattleStatistics& GetStatistics() { return m_Statistics; }
  // A new count (an endless battle's next wave), still under this
  // player's user and object ids.
  void ResetStatistics();
  // Battle coins of kinds 1 kill, 2 headshot, 3 combo, 4 settlement, 5
  // picked up, and battle pop: nothing in offline play; the local player
  // with a record also adds them to its pending coins or pop. The total
  // credited.
  int32_t AddBattleCoins(int32_t n, int kind) override;
  int32_t AddBattlePop(int32_t n, int kind);
  // The pop of a won match: the end-of-match skill's value, with the team
  // skill's of the fighter and its friends in real-time matches (kind 2).
  int32_t AddEndOfMatchPop();
  CPassiveSkills& GetPassiveSkills() { return m_PassiveSkills; }
  // 0 first person, 1 third person; other modes change nothing.
  void SetViewMode(int mode);
  int GetViewMode() const { return m_nViewMode; }
  int SetVIP(bool on);
  int IsVIP() const { return m_bVIP; }
  int GetLifeState() const { return m_nLifeState; }
  // Back to its starting state before a respawn: the room's team, full
  // health, standing still on a standing capsule, alive, no jump or sight.
  // Bots also take a new brain here.
  virtual void ResetForRespawn();
  // Puts the player at the position with the look angles (pitch from b,
  // yaw from a).
  void Teleport(const float* position, float a, float b);

  // --- movement, stance, sprint and jump (CActorPlayerMove.cpp) ---
  float GetMoveSpeedFor(int state, int stance);
  float GetSpeedFactor();
  int SetMoveInput(float dx, float dy);
  int MoveByAxes(float x, float y);
  void StopMoving(bool resetSpeed);
  int SetSprint(bool on, bool resetSpeed);
  void UpdateMoveSpeed(float dt);
  void UpdateStanceTransition(float dt);
  void BeginStanceChange(bool toCrouch);
  void SetStance(int stance) override;
  int GetStance() override { return m_nStance; }
  void ToggleStance();
  int Jump(int type);
  bool IsJumping() const { return m_nAirborne == kInAir; }
  bool IsFreeJumping() const { return m_nJumpType == kJumpFree && m_nAirborne == kInAir; }
  bool IsInteractJumping() const { return m_nJumpType == kJumpInteract && m_nAirborne == kInAir; }
  int TryInteract();
  int DoInteract(int32_t pointId);
  void UpdateInteractPoint();
  void EndJump(bool withImpact);
  void PlayLandingImpact();
  void ComputeVelocity(float dt, float* out);
  void PhysicsStep(float dt);
  void UpdateGroundState();
  bool CanControl();
  // The wave system's and the rules' locks on the local player, both set
  // with firing disabled or both cleared with firing enabled: locked,
  // CanControl and CanLook answer false and the view is not levelled.
  void SetControlLocks(bool locked);
  bool IsControlLocked() const { return m_bControlLocked != 0; }
  bool IsLookLocked() const { return m_bLookLocked != 0; }
  // 0 idle, 1 walk, 2 run, 3 sprint. (The weapon holder's const
  // GetMoveState answers the animation move state.)
  int GetMoveState() { return m_nMoveState; }
  int GetAnimMoveState() const { return m_nAnimMoveState; }
  float GetGravityY() const;
  float GetStateThresholdSpeed(int state, bool upward);
  void SetMoveState(int state);
  void SetAnimMoveState(int state);
  bool IsInAir() const { return m_bInAir != 0; }
  // Keeps the previous speed.
  void SetMoveSpeed(float speed);
  float GetMoveSpeed() const { return m_fSpeed; }
  float GetTargetSpeed() const { return m_fTargetSpeed; }
  int IsMoving() const { return m_bMoving; }
  const float* GetMoveDirection() const { return m_afMoveDirection; }
  // The move direction of a player moved from outside (remote players,
  // bots): the horizontal way between the points, zero when too short.
  void SetMoveDirectionBetween(const float* from, const float* to);
  int GetStanceChange() const { return m_nStanceChange; }
  int GetJumpType() const { return m_nJumpType; }
  int GetAirborne() const { return m_nAirborne; }
  int IsJumpPending() const { return m_bJumpPending; }
  float GetVerticalSpeed() const { return m_fVerticalSpeed; }
  float GetSavedStepOffset() const { return m_fSavedStepOffset; }
  // How far the view dummies sit below their place (stance and landing).
  float GetViewDrop() const { return m_fStanceDrop + m_fLandingDrop; }
  const SPlayerInteractPoint* GetInteractPoint() const { return m_pInteractPoint; }
  // Stamina of the sprint (the combat step drains it).
  void InitStamina();
  float GetStamina() const { return m_fStamina; }
  void SetStamina(float stamina) { m_fStamina = stamina; }
  float GetMaxStamina() const { return m_fMaxStamina; }
  bool IsExhausted() const { return m_bExhausted != 0; }

  // --- frame and look (CActorPlayerUpdate.cpp) ---
  void Update(float dt) override;
  // The actor stands this far above its capsule controller's foot.
  static constexpr float kFootLift = 2.56f;
  // Where the capsule controller stands the actor: its foot, brought back
  // into the scene, raised by the foot lift; false without a controller.
  bool GetControllerPlace(float* point);
  // Remote players replay their received states here.
  virtual void UpdateBody();
  void UpdateLifeState(float dt) override;
  // The living player's combat step (CActorPlayerCombat.cpp).
  virtual void UpdateCombat(float dt);
  // The dead-state step (CActorPlayerRevive.cpp).
  virtual void UpdateDead(float dt);
  int Look(float dx, float dy);
  bool CanLook();
  void Rotate(float dPitch, float dYaw);
  void SetLookAngles(float pitch, float yaw);
  void LookAt(const float* direction) override;
  void GetLookAngles(float* pitch, float* yaw) const;
  float GetLookYaw() override { return m_fYaw; }
  float GetLookPitch() override { return m_fPitch; }
  // The look direction: the "Weapon" dummy's forward axis.
  void GetViewDirection(float* out) const;
  // The marker over this fighter when the local player's passive skills
  // reveal it: an enemy in sight, or its killer under the revenge skill;
  // never while dead or behind the local player.
  void DrawEnemyMarker();
  bool IsAutoTurning() const { return m_bYawTurn != 0 || m_bPitchTurn != 0; }
  int SetAim(int on);
  // Raising the sight: refused (0) while sprinting, in the air, empty-
  // handed, while the sights are being lowered, during a weapon switch or
  // a reload.
  int StartAim();
  // An aim asked for while it cannot start: the combat step raises the
  // sight as soon as it can.
  void RequestAim() { m_bAimRequested = 1; }
  bool IsAimRequested() const { return m_bAimRequested != 0; }
  bool IsAiming() override { return m_nAiming != 0; }
  // The sights are being raised (the aim system's sight waits for the end)
  // or lowered: seconds left, -1 when not.
  float GetAimInTimer() const { return m_fAimInTimer; }
  float GetAimOutTimer() const { return m_fAimOutTimer; }
  // The held weapon's sight time when it zooms; -1 otherwise.
  float GetAimTime() const;
  // The zoom's horizontal field of view, degrees.
  float GetCurrentFov() const { return m_fFov; }
  // Picks the base animation by aim and move state.
  void UpdateBaseAction();
  void PlayBaseAction(const char* name, float speed);
  uint32_t GetBaseAction() const { return m_uBaseAction; }
  // The upper-body animation of a weapon's animation id (0 wind-up, 1 a
  // shot, 2 wind-down, 10-15 reloads and re-arming, 20 and 30 drawing),
  // fitted to the weapon's time for it; other ids play nothing.
  void PlayWeaponAction(int kind, float duration);
  // Stops the last upper-body animation and plays this one on the model and
  // the weapon model it holds, lasting `duration` seconds (its own length
  // when that is not above 0); "l_fire" is "l_fire_silence" with a silencer.
  void PlayUpperAction(const char* name, float duration);
  uint32_t GetUpperAction() const { return m_uUpperAction; }
  // The program's head bob back to its start; its last offsets (metres).
  static void ResetHeadBob();
  static void GetHeadBob(float* x, float* y);

  // --- weapons (CActorPlayerWeapons.cpp) ---
  // Packs 0..5, positions 0 primary, 1 secondary, -1 none; a picked
  // weapon at pack * 2 + position overrides the pack's own.
  static constexpr int kPackCount = 6;
  static constexpr int kPickedSlots = 12;
  // Where the fighters' guns send their shots; null (the default) is the
  // running battle's bullet pool.
  static void SetShotLauncher(IGunShotLauncher* launcher);
  static IGunShotLauncher* GetShotLauncher();
  // 1, or the first failing build's status (the guns built so far stay).
  int32_t RebuildWeapons();
  void ReleaseWeapons();
  // The loadout's guns rebuilt, the first usable one of the pack in hand.
  void ArmFromLoadout();
  // The local player's guns, armour and bags read again from his player
  // record, with their skills and the record's bag as the pack; false
  // without a record.
  bool ReloadLoadout();
  // 1 built or left empty (id -1); 0x80070057 for a bad index or id.
  int32_t BuildWeaponAt(int index);
  CBaseWeapon* GetWeapon(int pack, int position);
  CBaseWeapon* GetCurrentWeapon() const { return m_pCurrentWeapon; }
  int GetPack() const { return m_nPack; }
  int GetPosition() const { return m_nPosition; }
  int GetPendingPack() const { return m_nPendingPack; }
  int GetPendingPosition() const { return m_nPendingPosition; }
  float GetSwitchTimer() const { return m_fSwitchTimer; }
  // 1 taken, 0 refused.
  int SetPack(int pack);
  // 0, or 0x80070057 for a pack above 5 or a position not -1..1.
  int32_t SwitchWeapon(int pack, int position);
  // Runs when the switch timer has run out; 1.
  int32_t FinishSwitch();
  void SelectPosition(int position);
  // 1 (also when refused).
  int ToggleWeapon(bool toSecondary);
  int32_t StartFire();
  int32_t StopFire();
  // A tap on the look area: fires for kTapFireSeconds, then stops by
  // itself unless fire is started or stopped meanwhile.
  int32_t TapFire();
  float GetTapFireLeft() const { return m_fTapFireLeft; }
  static constexpr float kTapFireSeconds = 0.2f;
  int32_t Reload();
  void SetFireEnabled(bool on);
  bool IsFireEnabled() const { return m_bFireEnabled != 0; }
  // The weapon's status, or 0x80070057 for a missing record, a slot
  // outside 0..11 or id -1.
  int32_t BuildPickedWeapon(int pack, int position, const SGunInit* init);
  CBaseWeapon* FindGunByEquipId(uint32_t id);
  // 0, 1, or -2 when the pack holds no weapon of that id.
  int PositionOfWeapon(int pack, uint32_t id);
  bool HoldsEquipId(uint32_t id);
  // Any owned or picked piece of equipment of the kind (CBaseEquip::GetKind).
  bool CarriesEquipOfKind(int kind) const;
  void SetInfiniteAmmo(bool on);
  int CountPickedWeapons();
  // The held gun's muzzle in the world; the "Camera" dummy's place with
  // an empty hand. Guns fire along the look direction (GetViewDirection).
  void GetMuzzlePosition(float* out);
  // What the HUD shows of the held weapon; not valid for a gun shown
  // greyed.
  struct SHudWeapon {
    int32_t m_nEquipId = -1;
    int32_t m_nClip = 0;
    int32_t m_nReserve = 0;
    int32_t m_nClipCapacity = 0;
    int32_t m_bValid = 0;
  };
  const SHudWeapon& GetHudWeapon() const { return m_Hud; }
  // Position 0 for classes 50..99, 1 for 0..49, -1 for any other.
  static int PositionForGunClass(int32_t gunClass);
  // The local fighter's first-person model made anew for the held weapon
  // (the knife's with none): 1, or the model's failing load status (the
  // fighter then shows none). Others have no model: 1.
  int32_t BuildWeaponModels();
  CActorWeapon* GetActorWeapon() const { return m_pActorWeapon; }

  // --- pick-ups (CActorPlayerPickUp.cpp) ---
  // What a dropped item offers: its drop kind (-1 none, 0 coins, 1
  // ammunition for the held gun, 2 battle item, 8 weapon, 9 ammunition for
  // any weapon), its count and, for a weapon, its gun (the equipment id
  // taken from the gun id when the record has none).
  struct SPickUpDrop {
    void SetGun(const SGunInit& gun);
    int32_t m_nKind = -1;
    int32_t m_nCount = 0;
    bool m_bHasGun = false;
    SGunInit m_Gun;
  };
  static SPickUpDrop DescribeDrop(const CActorDropItem& item);
  // Whether the weapon takes an ammunition drop of that kind.
  static bool AcceptsAmmoDrop(const CBaseWeapon& weapon, int32_t kind);
  bool CanPickUp(const SPickUpDrop& drop);
  // IPlayerControl's pick-up kinds; 0 for null.
  int GetPickUpKind(const SPickUpDrop* drop);
  // 1 taken, 0 not.
  int PickUp(const SPickUpDrop& drop);
  int PickUpWeapon(const SPickUpDrop& drop);
  int PickUpAmmoForHeldWeapon(const SPickUpDrop& drop);
  // Adds a share of the drop to every weapon of the pack that takes it;
  // the number of weapons that did.
  int PickUpAmmo(const SPickUpDrop& drop);
  int32_t GetBattleCoins() const { return m_nBattleCoins; }

  // --- combat step, stamina and sounds (CActorPlayerCombat.cpp) ---
  void UpdateTimers(float dt);
  void UpdatePunch(float dt);
  void UpdateViewLevelling(float dt);
  void ResetViewLevelling();
  bool IsViewLevelling() const { return m_bLevelling != 0; }
  void UpdateStamina(float dt);
  // The HUD's stamina bar shows.
  bool IsStaminaShown() const;
  void UpdateTimeExperience(float dt);
  float GetTimeExperience() const { return m_fTimeExperience; }
  // The alarm of passive skill 12: started by a be-aimed notice.
  void StartSkillAlarm();
  void UpdateSkillAlarm(float dt);
  // Every f_PlayerBeAimerInterval (one countdown for the whole program) the
  // device of the remote player under the crosshair hears that this player
  // aims at him (205).
  void UpdateBeAimed(float dt);
  void UpdateBreathingSound();
  // Called by the life-state step.
  void UpdateStepSounds();
  // Every looping sound of the player stops.
  void StopLoopSounds();
  // The "Weapon" dummy's forward axis, normalised.
  void GetWeaponPointDirection(float* out);
  // Turns the view toward the angles at the speed (radians per second);
  // a yaw or pitch of NaN leaves that axis alone.
  void StartTurnTo(float pitch, float yaw, float speed);
  // Turns by the differences (each wrapped into (-pi, pi]; off axes stay)
  // at "f_PlayerAutoTurnSpeed"; refused while the player cannot look or a
  // turn runs.
  void StartAutoTurn(float yawDelta, int yawOn, float pitchDelta, int pitchOn);
  // --- the network's messages to and from this player (CActorPlayerNet.cpp) ---
  // A message to the local player alone: 201 damage, 203 pick-up granted,
  // 204 kill sign, 205 being aimed at, 206 revive point, 207 VIP, 208
  // interaction granted. The grants and the VIP only from the host. 1 when
  // applied; 0 when refused, not this device's own player or another id.
  int OnHostRequest(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  // The local player applied a hit: its hit points, life state and the
  // record to all (2). 1 when sent.
  int SendDamageAffirm(const SDamagePara& record);
  // A scan of a team not friendly to this player: whether it hides (the
  // anti-scan item, kind 25) to all (13), one use of the item taken when it
  // does. 1 when sent.
  int SendScanHidden();
  // The gun a kill sign of this player shows: none for a kill without a
  // weapon, else the gun of that equipment id it carries, else the one in
  // its hand; -1 for none.
  int32_t GetKillSignGun(int32_t weaponId, bool noWeapon);
  // --- the move-state stream (CActorPlayerNet.cpp) ---
  // The local player's state to every other player: a delta when asked for
  // and it fits, else full; a negative time is the game clock. 1 when sent.
  int SendState(bool delta, int32_t timeMs = -1);
  // The local player placed anew tells the others (message 3: equipment,
  // place, facing, weapon), and its next three states go out whole; 1 when
  // handed to the room.
  int SendReset();
  // The frame's decision whether a state is due, at the game clock or the
  // given milliseconds; local players only.
  void UpdateStateSync();
  void UpdateStateSync(int32_t nowMs);
  // After this player's reset the next states are full.
  void RestartStateStream() { m_StateStream.RestartChain(); }
  const CPlayerStateStream& GetStateStream() const { return m_StateStream; }
  // The state as it goes out: absolute values, the aiming and the posture
  // action (a stance change, else a free or interaction jump in the air).
  SSyncPlayerStateMsg MakeNetState() const;
  // Merchandise the local player received (14, to all): nothing for id -1
  // or a count of 0 or less. 1 when sent.
  int SendAddMerchandise(int32_t merchandiseId, int32_t count);
  // The time left of the last be-aimed warning (seconds).
  float GetBeAimedTime() const { return m_fSkillAlarm; }
  // --- aim assist (CActorPlayerAim.cpp) ---
  // The frame's pull toward the aim system's assist point, by its mode.
  void UpdateAimAssist(float dt);
  // Counts a tap's burst down and ends it.
  void UpdateTapFire(float dt);
  // Turns the look toward the direction by dt x factor degrees: 1 when it
  // arrived there this step.
  int TurnWeaponToward(float dt, float factor, const float* direction);
  int TurnCameraToward(float dt, float factor, const float* direction);
  // Set when the sight went down with a target under the crosshair: the
  // next raise keeps the lock instead of acquiring afresh.
  int HasAimAssistTarget() const { return m_bAimAssistTarget; }

  // --- knife and battle items (CActorPlayerItems.cpp) ---
  // An entry of the HUD's item list.
  struct SBattleItem {
    int32_t m_nItemId = -1;
    int32_t m_nCount = 0;
    float m_fCooldown = -1.0f;
    int32_t m_bJustReady = 0;
  };
  // A battle item picked up in the battle.
  struct SPickedBattleItem {
    int32_t m_nItemId = -1;
    int32_t m_nCount = 0;
  };
  // 1 struck, 0 refused (with "ui_error.ogg").
  int StartKnife();
  bool CanKnife();
  void FindKnifeTargets(std::vector<CLivingObj*>* out);
  void KnifeAttack();
  float GetKnifeStrikeTimer() const { return m_fKnifeStrikeTimer; }
  float GetKnifeCooldown() const { return m_fKnifeCooldown; }
  // The owned-minus-used counts of the player record's battle items; none
  // without one (not owned).
  void SetBattleItemRecord(IBattleItemRecord* record) { m_pItemRecord = record; }
  // 1 once the count test passed, else 0.
  int UseBattleItem(int index);
  int UseSelectedBattleItem() { return UseBattleItem(m_nSelectedItem); }
  // 1 for an index inside the list.
  int SelectBattleItem(int index);
  void SelectNextBattleItem(bool wrap);
  void SelectPreviousBattleItem(bool wrap);
  bool GetSelectedBattleItem(SBattleItem* out) const;
  int GetSelectedBattleItemIndex() const { return m_nSelectedItem; }
  int AddPickedBattleItem(int32_t itemId, int32_t count);
  int32_t GetBattleItemCount(int32_t itemId) const;
  int ConsumeBattleItem(int32_t itemId);
  void RefreshBattleItems();
  const std::vector<SBattleItem>& GetBattleItems() const { return m_BattleItems; }
  // Seconds left, -1 idle.
  float GetBattleItemCooldown(int32_t itemId) const;
  float GetThrowTimer() const { return m_fThrowTimer; }
  int32_t GetThrowingItem() const { return m_nThrowItem; }

  // --- damage and hit reactions (CActorPlayerDamage.cpp) ---
  // The damage queue's entry for a player: the hit goes to TakeDamage
  // (the AI, when there is one, hears of it first).
  int Damage(const SDamagePara& record) override;
  bool CanBeDamagedBy(CLivingObj* attacker) override;
  int GetLevel() override;
  int GetDefence(int hitPart) override;
  // One merged hit, scaled, absorbed by armour and applied; the result of
  // OnHit, 0 when refused. (Hides the base's queue entry: other code hands
  // hits in through CLivingObj::TakeDamage.)
  int TakeDamage(const SDamagePara& record);
  // Above 0 when the hit was applied and the player lives.
  virtual int32_t OnHit(const SDamagePara& record);
  bool CanTakeHitPointDamage(const SDamagePara& record);
  // The passive defence skills (18 melee and 19 other) scale the amount.
  void ApplyPassiveDefence(SDamagePara* record);
  // 0 at or below "f_Damage_threshold_k1" of the maximum, 1 at or below
  // "f_Damage_threshold_k2", else 2.
  int GetDamageThresholdLevel();
  void UpdateHeartbeat();
  void RegenerateHitPoints(float dt);
  void AddAttacker(CRID id);
  const std::vector<CRID>& GetAttackers() const { return m_Attackers; }
  // The armour entries of the current pack (its helmet, vest and shoes ids
  // in the carried-item list), null when it wears no such piece: their
  // first count is the armour points left, the second the full points,
  // their second value the move-speed bonus in per cent.
  SCarriedItem* GetHelmetItem() { return GetArmourItem(m_nPack, kArmourHelmet); }
  SCarriedItem* GetVestItem() { return GetArmourItem(m_nPack, kArmourVest); }
  SCarriedItem* GetShoesItem() { return GetArmourItem(m_nPack, kArmourShoes); }
  // Armour points of the pack's piece 0 helmet, 1 body, 2 legs; 0 without
  // the piece, whose points cannot be set.
  int32_t GetArmourDurability(int pack, int piece);
  void SetArmourDurability(int pack, int piece, int32_t durability);
  float GetReviveProtection() const { return m_fReviveProtection; }
  void SetReviveProtection(float seconds) { m_fReviveProtection = seconds; }
  void SetHitImmunity(float seconds) { m_fHitImmunity = seconds; }
  float GetRegenerationDelay() const { return m_fRegenDelay; }

  // --- kill accounting (CActorPlayerCombat.cpp) ---
  // Every player owns one; its owner is set once the build succeeds.
  CKillCounter& GetKillCounter() { return m_KillCounter; }
  // Experience of kinds 1 time in battle, 2 kills: nothing in offline
  // play; the server's ratio and the skill bonus apply, the team's in
  // real-time modes and the room's aim-assist and balance settings in
  // versus modes; the local player with a record adds it to its pending
  // experience and tells the room of a new level (408). The total credited.
  float AddBattleExp(float exp, int kind) override;
  // 1 + 0.01 x the skill's value of this player and of its friends among
  // the battle's players in real-time modes; 1 in other modes.
  float TeamSkillFactor(int32_t skill);
  // The skill's value of every other fighter friendly to this one.
  std::vector<int32_t> FriendSkillValues(int32_t skill);
  // 408 {PSID, level, object id} to all; 1 when handed to the room.
  int SendRoomLevel(int32_t level);
  // A death broadcast named this player the killer of the victim.
  void OnRemoteKill(CRID victim);
  CLivingObj* GetLivingObj() override { return this; }
  bool IsLocalPlayer() override { return static_cast<const CActorPlayer*>(this)->IsLocalPlayer(); }
  void AddKillStat() override { m_Statistics.m_nKills += 1; }
  void AddCreditedKillStat() override { m_Statistics.m_nBroadcastKills += 1; }
  void AddHeadshotStat() override { m_Statistics.m_nHeadshotKills += 1; }
  void RaiseBestCombo(int combo) override { m_Statistics.RaiseBestCombo(combo); }
  void SerializeStatistics(CSerializer& serializer) override;
  bool HasPassiveSkill(int skill) override { return m_PassiveSkills.HasSkill(skill); }
  bool HasPlayerRecord() override;
  std::string GetTitle() override { return m_Info.m_szTitle; }
  std::string GetNickname() override { return m_Info.m_szNickname; }
  // No special equipment state yet.
  int GetSpecialEquipItemType(int32_t) override { return -2; }

  // --- death and kill reporting (CActorPlayerDeath.cpp) ---
  void OnDeath(const SDamagePara& record) override;
  void Die(float delay, int kind) override;
  void ForceDead();
  void UpdateTeamKillCountdown(float dt);
  void SetTeamKillCountdown(float seconds) { m_fTeamKillCountdown = seconds; }
  float GetTeamKillCountdown() const { return m_fTeamKillCountdown; }
  void AdaptArenaDifficulty();
  // The remote body's death animation for a percentage p of
  // "n_3rdPlayerStayDeadAnimProbability" and a draw r of 0..99.
  static const char* ChooseDeathAnimation(bool headShot, int32_t p, int32_t r);
  // Passive skill 23: a grenade thrown at a living target, one charge used.
  void LaunchRevengeProjectile(CRID targetId);
  void AddRevengeTarget(CRID id);
  void RemoveRevengeTarget(CRID id);
  bool IsRevengeTarget(CRID id) const;
  const float* GetDeathCameraDirection() const { return m_afDeathCameraDirection; }

  // --- revive (CActorPlayerRevive.cpp) ---
  void Revive(bool counted);
  // Revived at a point the battle chose for its team (1), or where it
  // stands when there is none (0).
  int RespawnAndRevive(bool counted);
  int RespawnAtRoomPointAndRevive(bool counted);
  void RespawnAtPointAndRevive(const float* position, float facing, bool counted);
  void ResetAndRevive(bool counted);
  void StartReviveCountdown();
  // A bought revive: a dead player comes back at its next dead step, with
  // no death camera left and 0.01 s of count-down. Nothing while alive.
  void ReviveAtOnce();
  // The death camera and revive countdown armed for the next death.
  void ArmLifeTimers();
  float GetDeathCameraTimer() const { return m_fDeathCameraTimer; }
  float GetReviveCountdown() const { return m_fReviveCountdown; }
  float GetRevivePointWait() const { return m_fRevivePointWait; }
  // The battle report's revive button: the local player, reset, revives.
  static void ResetAndReviveLocalPlayer();
  // The host's answer (206) to the local player's revive-point request:
  // only from the host, only while the player waits for it; the point is
  // found by its id (else one of this device's choice). 1 when revived.
  static int OnRevivePointAnswer(int32_t senderNetId, const uint8_t* body, uint32_t size,
                                 const std::function<bool(int32_t id, float* position, float* facing)>& findPoint);
  // The timers of the life-state step: hit immunity and revive protection.
  void UpdateLifeTimers(float dt);
  // The dying camera of the online modes looks at the body and draws back
  // and up while the death camera runs.
  void MoveDeathCamera(float dt);
  // A named point of the third-person body; false without the body (none
  // is built yet) or the point.
  virtual bool GetBodyPoint(uint32_t name, float* out);

  // --- the third-person body standing for the actor ---
  // Remote players and bots are seen, aimed at and hit as their body: the
  // dummies it has, its bounds and its physics boxes answer for the actor
  // (the actor's own dummies answer the rest). None for the local player.
  virtual CActor* GetThirdPersonBody() const { return nullptr; }
  SDummyPoint* GetDummyPoint(uint32_t name) override;
  int GetDummyWorldPosition(uint32_t name, float* out) override;
  int GetDummyWorldOrientation(uint32_t name, float* out) override;
  int GetDummyDirection(float* out, uint32_t name) override;
  const Engine::SBoundingBox* GetNodeBounds() override;
  const Table<SPhyBox>& GetPhyBoxes() const override;
  SPhyBox* GetPhyBox(uint32_t name) override;
  uint32_t RayTestPhyBoxes(const float* origin, const float* direction, float* distance, float* point, float* normal,
                           SPhyBox** box, int mask) override;

  // --- IWeaponHolder ---
  int IsLocallyControlled() const override { return IsLocalPlayer() ? 1 : 0; }
  int HasUnlimitedClip() const override { return 0; }
  int HasUnlimitedReserve() const override { return 0; }
  int IsFireHeld() const override { return m_bFiring; }
  int32_t GetHolderId() const override { return GetObjectId(); }
  int GetStance() const override { return m_nStance; }
  int GetMoveState() const override { return m_nAnimMoveState; }
  int GetAimState() const override { return m_nAiming; }
  int GetAimState() override { return m_nAiming; }
  int GetPreviousAimState() const override { return m_nPrevAiming; }
  void OnWeaponIdle() override { UpdateBaseAction(); }
  void PlayWeaponAnimation(int id, float duration, int32_t, int32_t) override { PlayWeaponAction(id, duration); }
  void SetAimState(int state) override { SetAim(state); }
  void OnWeaponEmpty() override;
  void OnWeaponShot() override { StoreAmmo(); }
  void OnWeaponReloaded() override { StoreAmmo(); }
  float GetPunchPitch() const override { return m_fRecoilPitch; }
  void AddPunchYaw(float v) override { m_fRecoilYaw += v; }
  float GetPunchYaw() const override { return m_fRecoilYaw; }
  void AddPunchPitch(float v) override { m_fRecoilPitch += v; }
  int32_t GetAttackerLevel() const override { return m_Info.m_nLevel; }
  // The passive skills that strengthen guns: damage (14), reload speed
  // (20), ammunition capacity (4), pellets (16) and blast (17).
  float GetDamageScale() const override;
  float GetReloadTimeFactor() const override;
  float GetAmmoCapacityFactor() const override;
  float GetPelletFactor() const override;
  float GetBlastFactor() const override;

 private:
  // The remote player replays what the owner's device decided, on the
  // same state.
  friend class CNetActorPlayer;

  // The three armour pieces of a pack.
  enum { kArmourHelmet = 0, kArmourVest = 1, kArmourShoes = 2 };
  SCarriedItem* GetArmourItem(int pack, int piece);
  // A new life starts in whole armour.
  void RestoreArmourPoints();

  // The held weapon's clip and reserve into its pack row, and back.
  void StoreAmmo();
  void StoreAmmo(int pack, int position, const CBaseWeapon* weapon);
  void LoadAmmo(int pack, int position, CBaseWeapon* weapon);
  void RefreshHudCache();
  // The held gun at the "Weapon" dummy, along the look, into the launcher.
  void AimHeldWeapon();
  // The combat step's weapon parts: the held weapon's time scale under
  // bullet time and its frame; the local switch timer.
  void UpdateHeldWeapon(float dt);
  void UpdateSwitchTimer(float dt);
  void UpdateTurnTo(float dt);
  // A looping sound kept by handle: started once, moved with the player.
  void KeepLoopSound(uint64_t* handle, const char* name, bool on, bool positioned);
  void UpdateBattleItemCooldowns(float dt);
  void SpawnThrownItem();
  // A unit of the monster row by the AI manager at the player's feet; one
  // item used when it stands.
  void DeployUnit(int32_t itemId, int32_t monsterId);
  // A target for a knife strike of this player.
  bool IsKnifeTarget(CLivingObj* candidate);
  // A view dummy's world place; the fighter's own without it.
  void GetViewOrigin(uint32_t dummy, float* out);
  // The position a gun would take, by its class.
  static int PositionForGun(const SGunInit& gun);
  bool IsGunRecordUsable(int pack, int position);
  bool IsPickedAt(int pack, int position) const;
  // The record of the pack's own gun there lets the fighter use it.
  bool IsOwnGunUsable(int pack, int position);

  // The drop a replaced gun leaves at the fighter's feet; false when the
  // gun has no dropped form.
  bool PrepareWeaponDrop(const CBaseWeapon* weapon, SActorDropItemInit* out);
  // The host spawns the drop at once; any other device asks the host.
  void HandOverDrop(const SActorDropItemInit& drop);

  // The controller's centre for a foot position.
  void PlaceController(const float* foot);
  // Both view dummies follow the look angles.
  void OrientViewDummies();
  // The dummies' per-frame offsets: back to none.
  void ResetViewOffsets();
  void ApplyViewOffsets();
  // The look's rotation of a local vector into the world.
  void RotateByLook(const float* local, float* out) const;
  // The view dummies' places as the actor file sets them.
  void KeepViewBase();
  // The field of view steps toward its target while the zoom runs.
  void UpdateZoom();
  void UpdateHeadBob(float dt);
  void SetBobFor(uint32_t action);
  void SetMoveDirectionFromLocal(float x, float z);
  // The be-hit slow-down while it runs, else 1.
  float HitSlowFactor() const;
  void UpdateLandingDip(float dt);
  void UpdateInteractJump(float dt);
  void ChangeMoveState(int state);

  // The death's quest steps, notices and kill hint, the killer's card or
  // kill signature, and the kill credit.
  void ReportDeath(const SDamagePara& record, CRID killerId, int32_t weaponId, bool melee);
  void PresentDeath(bool headShot);
  void DropWeaponOnDeath();
  // The third-person death camera of the modes other than offline and
  // campaign; the first-person death of those two.
  void EnterDeathView();
  // The kill hint and the battle notices carry other players' names.
  void PostNameNotice(int noticeId, const SPlayerInfo& about);

  // Damage, death and revive.
  float m_fReviveProtection = -1.0f;
  float m_fHitImmunity = -1.0f;
  float m_fRegenDelay = -1.0f;
  std::vector<CRID> m_Attackers;
  std::vector<CRID> m_RevengeTargets;
  uint64_t m_uHeartbeatSound = 0;
  float m_fTeamKillCountdown = -1.0f;
  float m_afDeathCameraDirection[3] = {0.0f, 0.0f, 1.0f};
  float m_fDeathCameraTimer = -1.0f;
  float m_fReviveCountdown = -1.0f;
  float m_fRevivePointWait = -1.0f;
  int32_t m_nLastArenaIQ = -1;

  // Auto-turn.
  float m_fTurnSpeed = 0.0f;
  int32_t m_bYawTurn = 0;
  int32_t m_bPitchTurn = 0;
  // View.
  float m_fPitch = 0.0f;
  float m_fYaw = 0.0f;
  // Jump.
  float m_fSavedStepOffset = 0.0f;
  int32_t m_nJumpType = kJumpNone;
  int32_t m_bJumpPending = 0;
  float m_fLandingWait = -1.0f;
  float m_fLandingRise = -1.0f;
  float m_fLandingDrop = 0.0f;
  int32_t m_nAirborne = kOnGround;
  float m_fInteractElapsed = -1.0f;
  float m_fInteractTotal = -1.0f;
  float m_fVerticalSpeed = 0.0f;
  int32_t m_bInAir = 0;
  int32_t m_bInAirLastFrame = 0;
  const SPlayerInteractPoint* m_pInteractPoint = nullptr;
  // Velocity of an interaction jump.
  float m_afInteractVelocity[3] = {0.0f, 0.0f, 0.0f};
  // Sprint.
  float m_fStamina;
  float m_fMaxStamina;
  int32_t m_bExhausted = 0;
  // Combat step.
  float m_fTargetPitch = 0.0f;
  float m_fTargetYaw = 0.0f;
  int32_t m_bLevelling = 0;
  float m_fLevelIdle = 0.0f;
  float m_fSkillAlarm = 0.0f;
  float m_fTimeExperience = 0.0f;
  float m_afPunchVelocity[3] = {0.0f, 0.0f, 0.0f};
  uint64_t m_uBreathSound = 0;
  uint64_t m_uAlarmSound = 0;
  uint64_t m_uRunSound = 0;
  uint64_t m_uSprintSound = 0;
  // Knife and battle items.
  float m_fKnifeStrikeTimer = -1.0f;
  float m_fKnifeCooldown = -1.0f;
  // The knife's search lists, kept from frame to frame.
  std::vector<CLivingObj*> m_KnifeCandidates;
  std::vector<CLivingObj*> m_KnifeTargets;
  float m_fThrowTimer = -1.0f;
  int32_t m_nThrowItem = -1;
  std::vector<SBattleItem> m_BattleItems;
  std::map<int32_t, float> m_ItemCooldowns;
  int32_t m_nSelectedItem = 0;
  std::vector<SPickedBattleItem> m_PickedItems;
  IBattleItemRecord* m_pItemRecord = nullptr;
  // Move.
  int32_t m_bMoving = 0;
  float m_fTargetSpeed = 0.0f;
  float m_fSpeed = 0.0f;
  float m_fPrevSpeed = 0.0f;
  int32_t m_nStance = kStand;
  int32_t m_nPrevStance = kStand;
  int32_t m_nStanceChange = kChangeNone;
  float m_fStanceTimer = -1.0f;
  float m_fStanceDrop = 0.0f;
  int32_t m_bShrink = 0;
  int32_t m_bGrow = 0;
  int32_t m_nAnimMoveState = 0;
  int32_t m_nPrevAnimMoveState = 0;
  int32_t m_nMoveState = kMoveIdle;
  int32_t m_nPrevMoveState = kMoveIdle;
  int32_t m_nAiming = 0;
  int32_t m_bAimRequested = 0;
  int32_t m_nPrevAiming = 0;
  // Seconds left of raising and of lowering the sights; -1 idle.
  float m_fAimInTimer = -1.0f;
  float m_fAimOutTimer = -1.0f;
  // Actions.
  uint32_t m_uBaseAction = 0xFFFFFFFFu;
  uint32_t m_uUpperAction = 0xFFFFFFFFu;
  float m_fRecoilPitch = 0.0f;
  float m_fRecoilYaw = 0.0f;
  float m_fDirectMoveLimit = 32.0f;
  float m_afMoveDirection[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_bLookActive = 0;
  int32_t m_bAimAssistTarget = 0;
  int32_t m_bConstructed = 0;
  // Equipment and skills.
  SPlayerEquipInfo m_EquipInfo;
  CPassiveSkills m_PassiveSkills;
  std::vector<SPlayerItem> m_EquipmentSkills;
  int32_t m_bFiring = 0;
  // Seconds of a tap's burst still to fire; 0 when none runs.
  float m_fTapFireLeft = 0.0f;
  int32_t m_nLifeState = kAlive;
  // Camera.
  int32_t m_bZoom = 0;
  float m_fFov;
  float m_fTargetFov;
  float m_fZoomStep = 0.0f;
  float m_aafViewBase[2][3] = {};
  int32_t m_nViewMode = 0;
  SPlayerInfo m_Info;
  SBattleStatistics m_Statistics;
  CKillCounter m_KillCounter{nullptr};
  int32_t m_bVIP = 0;
  CPlayerStateStream m_StateStream;
  // The session of the device driving it; -1 this one.
  int32_t m_nOwnerSession = -1;
  int64_t m_nUid = 0;
  physx::PxCapsuleController* m_pPxCapsuleController = nullptr;
  // The bag rows as the loadout gave them.
  std::map<uint8_t, SPlayerBag> m_LoadoutBags;
  // Weapons: one per gun record (null for id -1), and the picked ones.
  std::vector<CBaseEquip*> m_Weapons;
  std::vector<CBaseEquip*> m_PickedWeapons;
  CBaseWeapon* m_pCurrentWeapon = nullptr;
  int32_t m_nPack = 0;
  int32_t m_nPosition = -1;
  int32_t m_nLastPosition = 0;
  int32_t m_nPendingPack = -1;
  int32_t m_nPendingPosition = -2;
  float m_fSwitchTimer = 0.0f;
  int32_t m_bFireEnabled = 1;
  int32_t m_bControlLocked = 0;
  int32_t m_bLookLocked = 0;
  SHudWeapon m_Hud;
  int32_t m_nBattleCoins = 0;
  // Owned; only the local fighter has one.
  CActorWeapon* m_pActorWeapon = nullptr;
};
