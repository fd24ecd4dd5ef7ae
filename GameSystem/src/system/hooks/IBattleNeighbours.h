#pragma once
// What the game system and the sound functions ask of the battle's players,
// AI, rules and physics world (CBattleNeighbours), installed in
// g_GameNeighbours.battle by the program. Without them there is no bullet
// time, no training rules, no local player and no physics to step.
//
// The player manager, the AI manager and the rules answer the game-wide
// queries and the living objects: without them there are no players, no
// monsters and no rules (type -1).
#include <cstdint>
#include <vector>

#include "Actor/src/object/CRID.h"

namespace Engine {
class CCamera3D;
}
class CActorBase;
class CBaseWeapon;
class CLivingObj;
class IAIBrain;
class IPlayerControl;
class IRageSystem;
class ITeachSystem;
class IWaveSystem;
struct SDesignWaypoint;
struct SGunInit;
struct SPlayerInit;
struct SLevelInfoDesc;

class IBattleNeighbours {
 public:
  virtual ~IBattleNeighbours() = default;

  // Kill-streak supports of every player.
  virtual void UpdateMilitarySupport(float dt) = 0;
  // Destroys every player's support manager and empties the map.
  virtual void ClearMilitarySupport() = 0;
  // Every player's support manager forgets its battle.
  virtual void ResetMilitarySupportBattles() = 0;
  // A player of the user id was built: its support manager is made (or
  // bound to its record again).
  virtual void AddMilitarySupportPlayer(int64_t) {}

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

  // The current rules' type (0 training, 100 death match...), -1 without
  // rules; their level record, null without rules; the death match's
  // current leader, kNoCRID without death-match rules.
  virtual int GetRulesType() = 0;
  virtual const SLevelInfoDesc* GetRulesLevelInfo() = 0;
  virtual CRID GetDMLeaderId() = 0;

  // The player manager: false from HasPlayerManager when there is none.
  // Lists are appended to in net-id order, never with nulls.
  virtual bool HasPlayerManager() = 0;
  virtual void GetRemotePlayers(std::vector<CLivingObj*>* players) = 0;
  virtual void GetAIPlayers(std::vector<CLivingObj*>* players) = 0;
  // The local player first, then the remote, then the AI players.
  virtual CLivingObj* GetPlayerByNetId(int32_t netId) = 0;
  virtual CLivingObj* GetPlayerByUid(int64_t uid) = 0;
  // The uid of the player's record, -1 without one.
  virtual int64_t GetPlayerUid(CLivingObj* player) = 0;
  // The movement state (0 standing, 1 walking, 2 running, 3 sprinting).
  virtual int GetPlayerMoveState(CLivingObj* player) = 0;
  // The gun type of the weapon the player holds, -1 without one.
  virtual int GetPlayerWeaponType(CLivingObj* player) = 0;

  // The AI manager: its monsters, their table ids and owners.
  virtual bool HasAIManager() = 0;
  virtual void GetMonsters(std::vector<CLivingObj*>* monsters) = 0;
  virtual int32_t GetMonsterId(CLivingObj* monster) = 0;
  // The owning player of a UAV or deployed unit, else null.
  virtual CLivingObj* GetMonsterOwner(CLivingObj* monster) = 0;
  // A new robot brain, not yet built; null when none can be made.
  virtual IAIBrain* CreateRobot() = 0;
  // Erases an object that is finally released from the registry of its
  // kind (monsters, AI and remote players; task, dynamic and trap objects
  // leave their own managers); the object is not deleted.
  virtual void ForgetBattleObject(CLivingObj* object) = 0;

  // The tutorial asks for aim assistance.
  virtual bool IsTutorialAimAssistOn() = 0;
  // A combo counted: the rage system hears of it.
  virtual void OnRageCombo() = 0;
  // The player's kill-streak supports hear of a combo (ended: it closed);
  // true when one was granted.
  virtual bool NotifySupportCombo(CLivingObj* player, int combo, bool ended) = 0;
  // The local player's eye position and view direction (a unit vector);
  // false without a local player.
  virtual bool GetLocalPlayerEye(float* eye, float* direction) = 0;
  // The point of a target's "Target_..." dummy point (the key) that aim and
  // sight tests use; false when the target has none.
  virtual bool GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* point) = 0;
  // Where those points lie, the same for every key: none at all, on the
  // dummies themselves, or drawn from them toward the target's centre (as
  // CAimSystem::GetAimPointOnTarget draws them), so that the aim system can
  // work out many points of a target at once.
  enum EAimPoints { kAimPointsNone, kAimPointsExact, kAimPointsDrawn };
  virtual EAimPoints GetAimPointsOf(CLivingObj* target) = 0;
  // The aim system's hit mark: shown for the seconds, the crosshair's mark
  // taking the value (the damage modifier of the part hit).
  virtual void SetAimHitMark(float seconds, float value) = 0;
  // A throwing player's items and passive skills: one of the item used up
  // (false when the player has none), a skill's test and its use.
  virtual bool ConsumePlayerItem(CLivingObj* player, int32_t itemId) = 0;
  virtual bool PlayerHasPassiveSkill(CLivingObj* player, int skill) = 0;
  virtual void UsePlayerPassiveSkill(CLivingObj* player, int skill, int amount) = 0;

  // The level design's waypoint queries: the nearest path or spawn point
  // within the radius that is not excluded, and a random waypoint's
  // position (false without waypoints).
  virtual const SDesignWaypoint* FindNearestWaypoint(const float* point, float radius,
                                                     const std::vector<const SDesignWaypoint*>& excluded) = 0;
  virtual bool GetRandomWaypointPosition(float* position) = 0;

  // The local player's pick-ups; null without a local player.
  virtual IPlayerControl* GetLocalPlayerControl() { return nullptr; }
  // The player carries a gun of that id: its record from the player's
  // loadout as this device knows it. False without the player or the gun.
  virtual bool GetPlayerGun(CLivingObj*, int32_t, SGunInit*) { return false; }
  // The monster waves, the rage meter and the tutorial; each null while it
  // does not exist.
  virtual IWaveSystem* GetWaveSystem() { return nullptr; }
  virtual IRageSystem* GetRageSystem() { return nullptr; }
  virtual ITeachSystem* GetTeachSystem() { return nullptr; }
  // The current rules' time value, total kill count and the first value of
  // their result (1 won, 4 to 7 the other ends of a match); 0 without rules.
  virtual float GetRulesTime() { return 0.0f; }
  virtual int32_t GetRulesTotalKills() { return 0; }
  virtual int32_t GetRulesResult() { return 0; }
  // The current rules' round (from 1) and their number of rounds; 0
  // without rules.
  virtual int32_t GetRulesRound() { return 0; }
  virtual int32_t GetRulesMaxRounds() { return 0; }
  // The slow-motion kill camera is not running (true without it), and its
  // switch for a wave.
  virtual bool IsSlowCameraIdle() { return true; }
  virtual void SetSlowCameraWaveSwitch(bool, int32_t) {}
  // The AI manager makes a monster of the id at the waypoint with a random
  // facing (only on the host), then steps its monsters by the seconds.
  // Nothing without the manager.
  virtual void NewMonsterAtWaypoint(const SDesignWaypoint&, int32_t) {}
  virtual void UpdateMonsters(float) {}

  // The debug console's battle operations; a battle side that does not take
  // them leaves them undone.
  // The rage meter fills (offline and campaign modes only).
  virtual void FillRage() {}
  // The wave system skips waves (it refuses outside the survival mode).
  virtual void JumpWaves(int32_t) {}
  // A monster by the AI manager at the waypoint nearest the player; with
  // an owner (a support unit) the owner's earlier unit of its type retires.
  virtual void CreateMonsterNear(int32_t, CLivingObj*, CLivingObj*) {}
  // The player's military-support manager starts support 0..3.
  virtual void StartMilitarySupport(CLivingObj*, int) {}
  // A friendly camp's satellite scan arms the local player's own scan:
  // false without the local player's support manager.
  virtual bool OnFriendlySatelliteScan() { return false; }
  // A bot fighter with its brain, built from the record and handed to the
  // player manager; false when none could be made.
  virtual bool MakeAIPlayer(const SPlayerInit&) { return false; }
  // A player that left the room leaves the current rules' player list.
  virtual void RemoveRulesPlayer(int32_t) {}
  // The AI manager makes a monster of the compound id at the position and
  // yaw for its AI owner's session (-1: this device), team and owner id,
  // and every other monster of the owner of the type it names (a new
  // deployable unit retires the old ones) destroys itself. Null, and
  // nothing, without the manager.
  virtual CLivingObj* CreateOwnedMonster(int32_t, const float*, float, int32_t, int32_t, int32_t) { return nullptr; }
  virtual void SuicideOwnedMonsters(int32_t, int, CLivingObj*) {}
  // The local player revives.
  virtual void ReviveLocalPlayer() {}
  // The local player's support manager's satellite scan: 1 while it runs,
  // 0 when not, -1 without a manager.
  virtual int GetLocalSatelliteScan() { return -1; }
  // The monster's own weapon, or null.
  virtual CBaseWeapon* GetMonsterWeapon(CLivingObj*) { return nullptr; }
  // Every fighter's looping sounds stop (the game pauses); the battle's
  // next frames start the ones still wanted. A battle side without
  // fighters has none.
  virtual void StopFighterSounds() {}
};
