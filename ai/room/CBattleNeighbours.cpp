/*
 * Gives the rest of the game access to the running battle: its rules, fighters, monsters, waves,
 * support strikes, rage and cameras. Most requests look up the system concerned at the moment of
 * the call and fall back to null, false or a neutral number when it is absent. The military
 * support system is the exception: it is fetched by GetInstance and used directly. Fighters and
 * monsters pass through as plain living objects, and a cast back to the concrete type decides
 * whether a request applies to them.
 */
#include "ai/room/CBattleNeighbours.h"

#include <memory>
#include <new>
#include <vector>

#include "Actor/src/object/GameObjType.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "ai/brain/CRobot.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/points/CRageSystem.h"
#include "ai/points/CTeachSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "ai/waves/CWaveSystem.h"

// Null without a room manager and also while the room has no rules, so each caller checks the
// result. Ask again on each use instead of keeping the pointer.
CCompetitionRulesBase* CBattleNeighbours::Rules() const {
  return m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
}

CActorPlayer* CBattleNeighbours::Local() {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetLocalPlayer() : nullptr;
}

int CBattleNeighbours::GetRulesState() {
  CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetState() : 0;
}

int32_t CBattleNeighbours::GetRulesRound() {
  CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetRound() : 0;
}

int32_t CBattleNeighbours::GetRulesMaxRounds() {
  CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetMaxRounds() : 0;
}

float CBattleNeighbours::GetRulesTime() {
  const CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetRoundTime() : 0.0f;
}

int32_t CBattleNeighbours::GetRulesTotalKills() {
  const CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetTotalKills() : 0;
}

int32_t CBattleNeighbours::GetRulesResult() {
  const CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetResultCode() : 0;
}

// The fallback is -1, unlike the 0 of the getters above, so that missing rules are not read as
// type 0.
int CBattleNeighbours::GetRulesType() {
  CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? rules->GetType() : -1;
}

// The pointer leads to the description the rules hold, so it must not be kept longer than those
// rules.
const SLevelInfoDesc* CBattleNeighbours::GetRulesLevelInfo() {
  CCompetitionRulesBase* rules = Rules();
  return rules != nullptr ? &rules->GetLevelInfoDesc() : nullptr;
}

// Only rules of type kModeDM are asked for a leader. A negative leader is turned into kNoCRID
// before the cast, so it never becomes an id that looks real.
CRID CBattleNeighbours::GetDMLeaderId() {
  CCompetitionRulesBase* rules = Rules();
  if (rules == nullptr || rules->GetType() != kModeDM) return kNoCRID;
  const int32_t leader = rules->GetDMLeader();
  return leader >= 0 ? static_cast<CRID>(leader) : kNoCRID;
}

void CBattleNeighbours::OnPlayerInTriggerArea(int32_t triggerId) {
  if (CCompetitionRulesBase* rules = Rules()) rules->SetEscapePoint(triggerId);
}

// On false the output is left untouched, so the caller must test the answer before reading it.
bool CBattleNeighbours::GetLocalPlayerFovX(float* degrees) {
  CActorPlayer* local = Local();
  if (local == nullptr) return false;
  *degrees = local->GetCurrentFov();
  return true;
}

Engine::CCamera3D* CBattleNeighbours::GetCurrentSceneCamera() {
  Engine::CSceneManager* scene = GetCurrentSceneManager();
  return scene != nullptr ? scene->GetCamera() : nullptr;
}

CActorBase* CBattleNeighbours::GetLocalPlayer() { return Local(); }

// There is a single wrapper, bound again on each call, so a pointer handed out earlier follows the
// newest local fighter. Binding happens for null too, which keeps the wrapper from holding on to a
// fighter that is gone.
IPlayerControl* CBattleNeighbours::GetLocalPlayerControl() {
  CActorPlayer* local = Local();
  m_PlayerControl.Bind(local);
  return local != nullptr ? &m_PlayerControl : nullptr;
}

// PhysX wants the results of a running step fetched before the next one is started, so a caller
// has to keep this and AdvancePhysics in that order.
void CBattleNeighbours::WaitPhysicsResults() { FetchPxResults(); }

void CBattleNeighbours::AdvancePhysics(float step) { StepPxScene(step); }

bool CBattleNeighbours::HasPlayerManager() { return CPlayerManager::GetSingleton() != nullptr; }

CLivingObj* CBattleNeighbours::GetPlayerByNetId(int32_t netId) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetPlayerByNetId(netId) : nullptr;
}

void CBattleNeighbours::GetRemotePlayers(std::vector<CLivingObj*>* out) {
  if (CPlayerManager* players = CPlayerManager::GetSingleton()) players->GetRemotePlayers(out);
}

void CBattleNeighbours::GetAIPlayers(std::vector<CLivingObj*>* out) {
  if (CPlayerManager* players = CPlayerManager::GetSingleton()) players->GetAIPlayers(out);
}

// Builds a bot and hands it to the player manager, which owns it from then on. Returns null
// without a manager, when a bot already has this net id, when the build fails or when the manager
// does not take it.
CAIActorPlayer* CBattleNeighbours::CreateAIPlayer(int32_t netId, const SPlayerInit& init) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr || players->GetAIPlayer(netId) != nullptr) return nullptr;
  auto bot = std::make_unique<CAIActorPlayer>();
  // The move below empties bot, so the plain pointer is kept for the return value. It is returned
  // only if the manager accepted the bot.
  CAIActorPlayer* made = bot.get();
  // The bot is registered only after a successful build, so a failure leaves no half-built fighter
  // in the manager. Release runs before the unique_ptr destroys the object.
  if (bot->Build(&init) < 0) {
    bot->Release();
    return nullptr;
  }
  return players->AddAIPlayer(netId, std::move(bot)) != nullptr ? made : nullptr;
}

CLivingObj* CBattleNeighbours::GetPlayerByUid(int64_t uid) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetPlayerByUid(uid) : nullptr;
}

int64_t CBattleNeighbours::GetPlayerUid(CLivingObj* player) {
  auto* fighter = dynamic_cast<CActorPlayer*>(player);
  return fighter != nullptr ? static_cast<int64_t>(fighter->GetPlayerInfo().m_uUserId) : -1;
}

int CBattleNeighbours::GetPlayerMoveState(CLivingObj* player) {
  auto* fighter = dynamic_cast<CActorPlayer*>(player);
  return fighter != nullptr ? fighter->GetMoveState() : 0;
}

// The fighter, the weapon in hand and its description can each be missing, and all three cases
// answer -1.
int CBattleNeighbours::GetPlayerWeaponType(CLivingObj* player) {
  auto* fighter = dynamic_cast<CActorPlayer*>(player);
  const CBaseWeapon* weapon = fighter != nullptr ? fighter->GetCurrentWeapon() : nullptr;
  const SBaseEquipDesc* desc = weapon != nullptr ? weapon->GetDesc() : nullptr;
  return desc != nullptr ? desc->m_nItemType : -1;
}

// Looks through the guns the fighter carries. gun may be null when only the presence matters;
// otherwise it receives a copy, which later changes to the fighter's gun do not reach. Negative
// ids are refused up front, so a carried entry with a negative id cannot match.
bool CBattleNeighbours::GetPlayerGun(CLivingObj* player, int32_t gunId, SGunInit* gun) {
  const auto* fighter = dynamic_cast<CActorPlayer*>(player);
  if (fighter == nullptr || gunId < 0) return false;
  for (const SGunInit& carried : fighter->GetEquipInfo().m_Guns) {
    if (carried.m_nGunId != gunId) continue;
    if (gun != nullptr) *gun = carried;
    return true;
  }
  return false;
}

void CBattleNeighbours::ReviveLocalPlayer() {
  // A new round is no revive of the fighter's: it is not counted.
  if (CActorPlayer* local = Local()) local->RespawnAtRoomPointAndRevive(false);
}

// The eye is the world position of the fighter's Camera dummy. direction is written only once that
// lookup has answered 1, so on false it still holds what the caller put there.
bool CBattleNeighbours::GetLocalPlayerEye(float* eye, float* direction) {
  CActorPlayer* local = Local();
  if (local == nullptr || local->GetDummyWorldPosition(Engine::HashName("Camera"), eye) != 1) return false;
  local->GetViewDirection(direction);
  return true;
}

bool CBattleNeighbours::ConsumePlayerItem(CLivingObj* player, int32_t itemId) {
  auto* fighter = dynamic_cast<CActorPlayer*>(player);
  return fighter != nullptr && fighter->ConsumeBattleItem(itemId) != 0;
}

void CBattleNeighbours::UsePlayerPassiveSkill(CLivingObj* player, int skill, int amount) {
  if (auto* fighter = dynamic_cast<CActorPlayer*>(player)) fighter->GetPassiveSkills().Consume(skill, amount);
}

bool CBattleNeighbours::PlayerHasPassiveSkill(CLivingObj* player, int skill) {
  auto* fighter = dynamic_cast<CActorPlayer*>(player);
  return fighter != nullptr && fighter->GetPassiveSkills().HasSkill(skill);
}

bool CBattleNeighbours::GetRandomWaypointPosition(float* position) {
  CLevelDesign* design = GetLevelDesign();
  return design != nullptr && design->GetRandomWaypointPosition(position);
}

ITeachSystem* CBattleNeighbours::GetTeachSystem() { return CTeachSystem::GetSingleton(); }

// Off without a teach system. With one it is on from the start, because CTeachSystem::Reset sets
// the switch to 1.
bool CBattleNeighbours::IsTutorialAimAssistOn() {
  const CTeachSystem* teach = CTeachSystem::GetSingleton();
  return teach != nullptr && teach->GetTrainingAutoFire() != 0;
}

bool CBattleNeighbours::HasAIManager() { return CAIManager::GetSingleton() != nullptr; }

void CBattleNeighbours::GetMonsters(std::vector<CLivingObj*>* monsters) {
  if (CAIManager* manager = CAIManager::GetSingleton()) manager->GetMonsters(monsters);
}

int32_t CBattleNeighbours::GetMonsterId(CLivingObj* monster) {
  CAIManager* manager = CAIManager::GetSingleton();
  return manager != nullptr ? manager->GetMonsterId(monster) : -1;
}

// Goes in two steps: the AI manager names the owner, then the player manager finds the fighter
// with that number. A negative owner means there is none and skips the second step.
CLivingObj* CBattleNeighbours::GetMonsterOwner(CLivingObj* monster) {
  CAIManager* manager = CAIManager::GetSingleton();
  const int32_t owner = manager != nullptr ? manager->GetOwnerPlayer(monster) : -1;
  return owner >= 0 ? GetPlayerByNetId(owner) : nullptr;
}

void CBattleNeighbours::ForgetBattleObject(CLivingObj* object) {
  if (CAIManager* manager = CAIManager::GetSingleton()) manager->RemoveMonster(object);
}

// The monster is made with team 0 and owner -1, the same values CreateMonsterNear passes when it
// has no owner.
void CBattleNeighbours::NewMonsterAtWaypoint(const SDesignWaypoint& waypoint, int32_t monsterId) {
  if (CAIManager* manager = CAIManager::GetSingleton())
    manager->CreateMonsterAtWaypoint(&waypoint, monsterId, false, 0, -1);
}

CLivingObj* CBattleNeighbours::CreateOwnedMonster(int32_t compoundId, const float* position, float yaw,
                                                  int32_t session, int32_t team, int32_t ownerPlayer) {
  CAIManager* manager = CAIManager::GetSingleton();
  if (manager == nullptr) return nullptr;
  // Session -1 stands for the local session, so the monster is then run under this player's own
  // session id; any other value, such as 7, is passed on as it is.
  const uint32_t aiOwner = session == -1 ? GetLocalPSID() : static_cast<uint32_t>(session);
  return manager->CreateMonster(position, yaw, compoundId, aiOwner, team, ownerPlayer);
}

void CBattleNeighbours::SuicideOwnedMonsters(int32_t ownerPlayer, int type, CLivingObj* kept) {
  CAIManager* manager = CAIManager::GetSingleton();
  if (manager == nullptr) return;
  // Without a monster to keep, the spared id is -1.
  const int32_t spare = kept != nullptr ? static_cast<int32_t>(kept->GetCRID()) : -1;
  manager->SuicideOwnedMonsters(type, ownerPlayer, spare, false);
}

// Makes a monster at the waypoint nearest to the player and lets it replace the owner's earlier
// ones of the same type. Nothing happens without a player or when no waypoint is found.
void CBattleNeighbours::CreateMonsterNear(int32_t compoundId, CLivingObj* player, CLivingObj* owner) {
  CAIManager* manager = CAIManager::GetSingleton();
  CLevelDesign* design = GetLevelDesign();
  if (manager == nullptr || design == nullptr || player == nullptr) return;
  const SDesignWaypoint* waypoint = design->FindNearestWaypoint(player->GetPositionRef(), 0.0f, nullptr, false);
  if (waypoint == nullptr) return;
  const int32_t ownerId = owner != nullptr ? static_cast<int32_t>(owner->GetCRID()) : -1;
  CLivingObj* made =
      manager->CreateMonsterAtWaypoint(waypoint, compoundId, false, owner != nullptr ? owner->GetTeam() : 0, ownerId);
  // The earlier monsters are told to die only once the new one exists, so a failed creation leaves
  // the owner what he had. The new one's id is passed as the spared one, or it would die with
  // them.
  if (made != nullptr && owner != nullptr) {
    manager->SuicideOwnedMonsters(made->GetMonsterType(), ownerId, static_cast<int32_t>(made->GetCRID()), false);
  }
}

void CBattleNeighbours::UpdateMonsters(float dt) {
  if (CAIManager* manager = CAIManager::GetSingleton()) manager->Update(dt, false);
}

// May be null, as may the teach and rage systems handed out the same way, so callers have to
// check.
IWaveSystem* CBattleNeighbours::GetWaveSystem() { return CWaveSystem::GetSingleton(); }

void CBattleNeighbours::JumpWaves(int32_t count) {
  if (CWaveSystem* waves = CWaveSystem::GetSingleton()) waves->SkipWaves(count);
}

// Nothing here keeps the robot, so it belongs to the caller. When memory runs out the result is
// null and no exception is thrown.
IAIBrain* CBattleNeighbours::CreateRobot() { return new (std::nothrow) CRobot(); }

void CBattleNeighbours::UpdateMilitarySupport(float dt) { CMilitarySupportSystem::GetInstance()->UpdateAll(dt); }

void CBattleNeighbours::ClearMilitarySupport() { CMilitarySupportSystem::GetInstance()->ReleaseAll(); }

void CBattleNeighbours::ResetMilitarySupportBattles() { CMilitarySupportSystem::GetInstance()->DetachAll(); }

void CBattleNeighbours::AddMilitarySupportPlayer(int64_t uid) { CMilitarySupportSystem::GetInstance()->AddPlayer(uid); }

// The support manager is found by the player's uid, which is -1 for an object that is no fighter.
// False when no manager is found.
bool CBattleNeighbours::NotifySupportCombo(CLivingObj* player, int combo, bool ended) {
  CMilitarySupportMng* mng = CMilitarySupportSystem::GetInstance()->GetMng(GetPlayerUid(player));
  return mng != nullptr && mng->UpdateComboCounts(combo, ended);
}

// The net id is the low 31 bits of the uid, which keeps it from being negative: uid 0x80000005
// gives 5. Uids that agree in those bits share a net id, and CreateAIPlayer then refuses the
// second bot.
bool CBattleNeighbours::MakeAIPlayer(const SPlayerInit& init) {
  return CreateAIPlayer(static_cast<int32_t>(init.m_nUid & 0x7FFFFFFF), init) != nullptr;
}

void CBattleNeighbours::RemoveRulesPlayer(int32_t netId) {
  if (CCompetitionRulesBase* rules = Rules()) rules->RemovePlayerScore(netId);
}

bool CBattleNeighbours::OnFriendlySatelliteScan() { return CMilitarySupportSystem::GetInstance()->OnFriendlyScan(); }

// Three answers: -1 when the local player has no support manager, 0 when no scan is active, 1
// while one is.
int CBattleNeighbours::GetLocalSatelliteScan() {
  CMilitarySupportMng* mng = CMilitarySupportSystem::GetInstance()->GetLocalPlayerMng();
  if (mng == nullptr) return -1;
  return mng->IsScanActive() ? 1 : 0;
}

void CBattleNeighbours::StopFighterSounds() {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return;
  // One list collects the local, remote and AI fighters in turn, which relies on both manager
  // calls adding to it and not clearing it first.
  std::vector<CActorPlayer*> fighters;
  if (CActorPlayer* local = players->GetLocalPlayer()) fighters.push_back(local);
  players->GetRemotePlayers(&fighters);
  players->GetAIPlayers(&fighters);
  for (CActorPlayer* fighter : fighters) {
    fighter->StopLoopSounds();
    fighter->StopLoopingSounds();
  }
}

CBaseWeapon* CBattleNeighbours::GetMonsterWeapon(CLivingObj* monster) {
  CMonster* kept = dynamic_cast<CMonster*>(monster);
  return kept != nullptr ? kept->GetWeapon() : nullptr;
}

// Starts a strike only in builds with the debug console; in others the call does nothing, and the
// void casts keep the compiler from warning about unused parameters.
void CBattleNeighbours::StartMilitarySupport(CLivingObj* player, int type) {
#ifdef ZORVO_DEBUG_CONSOLE
  if (CMilitarySupportMng* mng = CMilitarySupportSystem::GetInstance()->GetMng(GetPlayerUid(player))) {
    mng->StartStrike(type);
  }
#else
  (void)player;
  (void)type;
#endif
}

// A target without aim points is turned away before the aim system is asked. Otherwise the rule
// only decides whether exact points are requested.
bool CBattleNeighbours::GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* point) {
  const EAimPoints rule = GetAimPointsOf(target);
  return rule != kAimPointsNone && CAimSystem::GetAimPointOnTarget(target, key, point, rule == kAimPointsExact);
}

// Anything that is not a monster gets drawn points. A monster gets exact ones only when its
// description has m_nExactAimPoints at 1; with another value or no description it gets drawn ones.
// An object of the monster type that is not a CMonster gets none.
IBattleNeighbours::EAimPoints CBattleNeighbours::GetAimPointsOf(CLivingObj* target) {
  if (target == nullptr) return kAimPointsNone;
  if (target->GetType() != GAMEOBJ_TYPE_MONSTER) return kAimPointsDrawn;
  auto* monster = dynamic_cast<CMonster*>(target);
  if (monster == nullptr) return kAimPointsNone;
  const bool exact = monster->GetMonsterDesc() != nullptr && monster->GetMonsterDesc()->m_nExactAimPoints == 1;
  return exact ? kAimPointsExact : kAimPointsDrawn;
}

void CBattleNeighbours::SetAimHitMark(float seconds, float value) {
  if (CAimSystem* aim = CAimSystem::GetSingleton()) aim->SetHitMark(seconds, value);
}

// The reverse of the show's running state, which CBattleCompetitionHost::IsKillCameraRunning turns
// round again.
bool CBattleNeighbours::IsSlowCameraIdle() { return !CSlowCameraSystem::IsShowRunning(); }

void CBattleNeighbours::SetSlowCameraWaveSwitch(bool on, int32_t waveId) {
  if (CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton()) show->SetSwitch(on, waveId);
}

// Without a rage system bullet time counts as off.
bool CBattleNeighbours::IsBulletTimeOn() {
  const CRageSystem* rage = CRageSystem::GetSingleton();
  return rage != nullptr && rage->IsBulletTimeOn();
}

void CBattleNeighbours::OnRageCombo() {
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->OnCombo();
}

IRageSystem* CBattleNeighbours::GetRageSystem() { return CRageSystem::GetSingleton(); }

void CBattleNeighbours::FillRage() {
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->FillRage(false);
}
