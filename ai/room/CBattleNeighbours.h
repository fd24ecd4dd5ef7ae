#pragma once
// What the game system asks of the battle, answered by the parts built so
// far: the player manager (the local fighter, its eye and field of view,
// players by uid, team and move state), the room logic's rules (type,
// state, level record, escape area, death-match leader), the level
// design's waypoints, the physics world's fixed step, the tutorial state,
// the AI manager's monsters, the waves, the kill-streak supports, the rage
// meter, the aim system, the brains and the fighters' weapons and items.
// The waypoint search near a point answers none: nothing in the game asks
// it. Installed in
// g_GameNeighbours.battle by the program. Main thread only.
#include "GameSystem/src/player/fighter/CPlayerControl.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"

class CActorPlayer;
class CAIActorPlayer;
struct SPlayerInit;
class CCompetitionRulesBase;
class CNetRoomManager;

class CBattleNeighbours : public IBattleNeighbours {
 public:
  // The room logic holding the rules; may be null (no rules).
  explicit CBattleNeighbours(CNetRoomManager* room) : m_pRoom(room) {}

  // Every player's kill-streak supports (CMilitarySupportSystem): stepped,
  // released, and detached from their records between battles (a player's
  // build binds its record again).
  void UpdateMilitarySupport(float dt) override;
  void ClearMilitarySupport() override;
  void ResetMilitarySupportBattles() override;
  void AddMilitarySupportPlayer(int64_t uid) override;

  // The battle's rage meter.
  bool IsBulletTimeOn() override;
  bool IsTrainingRules() override { return GetRulesType() == 0; }
  int GetRulesState() override;
  int32_t GetRulesRound() override;
  int32_t GetRulesMaxRounds() override;
  // The round's time, the kills counted by monster kind and the result
  // code, which the level scripts compare.
  float GetRulesTime() override;
  int32_t GetRulesTotalKills() override;
  int32_t GetRulesResult() override;

  bool GetLocalPlayerFovX(float* degrees) override;
  Engine::CCamera3D* GetCurrentSceneCamera() override;
  CActorBase* GetLocalPlayer() override;
  // The local fighter's pick-ups, fire button and placing; null without one.
  IPlayerControl* GetLocalPlayerControl() override;
  void OnPlayerInTriggerArea(int32_t triggerId) override;

  // The runtime-id table is cleared by the game system itself.
  void ClearRuntimeIds() override {}
  void WaitPhysicsResults() override;
  void AdvancePhysics(float step) override;

  int GetRulesType() override;
  const SLevelInfoDesc* GetRulesLevelInfo() override;
  CRID GetDMLeaderId() override;

  bool HasPlayerManager() override;
  // The player manager's remote and AI players (none without it).
  void GetRemotePlayers(std::vector<CLivingObj*>* players) override;
  void GetAIPlayers(std::vector<CLivingObj*>* players) override;
  // A bot built with its brain from the record, kept by the player manager
  // under the seat's net id; null without a manager, for a taken id, or
  // when the build fails.
  CAIActorPlayer* CreateAIPlayer(int32_t netId, const SPlayerInit& init);
  // The room's AI players go by the low word of their user id.
  bool MakeAIPlayer(const SPlayerInit& init) override;
  void RemoveRulesPlayer(int32_t netId) override;
  CLivingObj* GetPlayerByNetId(int32_t netId) override;
  CLivingObj* GetPlayerByUid(int64_t uid) override;
  int64_t GetPlayerUid(CLivingObj* player) override;
  int GetPlayerMoveState(CLivingObj* player) override;
  // The item type of the fighter's held weapon (52 and 53 the snipers).
  int GetPlayerWeaponType(CLivingObj* player) override;
  // A gun of the fighter's loadout as its build record gave it; never one
  // the asker describes.
  bool GetPlayerGun(CLivingObj* player, int32_t gunId, SGunInit* gun) override;
  // The local fighter back at a revive point of its team.
  void ReviveLocalPlayer() override;

  // The battle's AI manager, when there is one.
  bool HasAIManager() override;
  void GetMonsters(std::vector<CLivingObj*>* monsters) override;
  int32_t GetMonsterId(CLivingObj* monster) override;
  CLivingObj* GetMonsterOwner(CLivingObj* monster) override;
  // A new brain of the AI's own kind, built by the living object.
  IAIBrain* CreateRobot() override;
  // A released monster leaves the AI manager's registry.
  void ForgetBattleObject(CLivingObj* object) override;
  void NewMonsterAtWaypoint(const SDesignWaypoint& waypoint, int32_t monsterId) override;
  // The AI manager makes the unit; the caller retires the owner's older
  // units of its type through SuicideOwnedMonsters.
  CLivingObj* CreateOwnedMonster(int32_t compoundId, const float* position, float yaw, int32_t session, int32_t team,
                                 int32_t ownerPlayer) override;
  void SuicideOwnedMonsters(int32_t ownerPlayer, int type, CLivingObj* kept) override;
  // The debug console's monster or support unit at the level's waypoint
  // nearest the player; a unit of an owner retires the owner's older ones
  // of its type.
  void CreateMonsterNear(int32_t compoundId, CLivingObj* player, CLivingObj* owner) override;
  void UpdateMonsters(float dt) override;
  // The battle's wave system, when there is one.
  IWaveSystem* GetWaveSystem() override;
  void JumpWaves(int32_t count) override;

  // The tutorial state of the battle, null outside one; its training
  // auto-fire request turns the aim assist on.
  ITeachSystem* GetTeachSystem() override;
  bool IsTutorialAimAssistOn() override;
  // The battle's rage meter.
  void OnRageCombo() override;
  IRageSystem* GetRageSystem() override;
  void FillRage() override;
  // The player's support manager counts the combo's kills.
  bool NotifySupportCombo(CLivingObj* player, int combo, bool ended) override;
  // Only the debug console's commands start strikes unchecked; builds
  // without the console start none.
  void StartMilitarySupport(CLivingObj* player, int type) override;
  // The local player's support manager arms a scan.
  bool OnFriendlySatelliteScan() override;
  int GetLocalSatelliteScan() override;
  CBaseWeapon* GetMonsterWeapon(CLivingObj* monster) override;
  // The local, remote and AI players' own looping sounds and their actors'.
  void StopFighterSounds() override;
  bool GetLocalPlayerEye(float* eye, float* direction) override;
  // Monsters whose description asks for exact aim points get the dummy's
  // own place; an object of kind 40 that is no monster has none.
  bool GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* point) override;
  EAimPoints GetAimPointsOf(CLivingObj* target) override;
  void SetAimHitMark(float seconds, float value) override;
  // The fighter uses one of its battle items.
  bool ConsumePlayerItem(CLivingObj* player, int32_t itemId) override;
  bool PlayerHasPassiveSkill(CLivingObj* player, int skill) override;
  void UsePlayerPassiveSkill(CLivingObj* player, int skill, int amount) override;

  // None: nothing in the game searches waypoints near a point.
  const SDesignWaypoint* FindNearestWaypoint(const float*, float, const std::vector<const SDesignWaypoint*>&) override {
    return nullptr;
  }
  bool GetRandomWaypointPosition(float* position) override;
  // The battle's slow-motion kill camera (idle without one).
  bool IsSlowCameraIdle() override;
  void SetSlowCameraWaveSwitch(bool on, int32_t waveId) override;

 private:
  CCompetitionRulesBase* Rules() const;
  static CActorPlayer* Local();

  CNetRoomManager* m_pRoom;
  CPlayerControl m_PlayerControl;
};
