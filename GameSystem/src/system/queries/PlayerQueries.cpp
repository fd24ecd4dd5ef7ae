/*
 * Finds the objects of a battle, sorts them by camp relation and decides what happens to a hit
 * between two of them. Most queries go through the battle interface in the shared neighbours
 * record, which is fetched anew on each call and may be null. List building rests on a few helpers
 * that append and then filter only the part they appended. GetCampRelation is the one place where
 * camps become friend or foe, and the lists, CanHurt and the friendly-fire rule build on it.
 * SetDamageRouting runs the friendly-fire rule before it picks the flags, because the scale left
 * in the record steers them.
 */
#include "GameSystem/src/system/queries/PlayerQueries.h"

#include <algorithm>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

constexpr int kDeathMatchRules = 100;
constexpr int kDeployedUnit = 103;
constexpr int kActiveBrainState = 3;
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr float kNoDamage = -1.0f;
// Scales below this count as no damage in the routing, which includes the -1 that
// ApplyFriendlyFire writes.
constexpr float kLeastScale = 0.001f;
// The two routing flags together, 0x40000 and 0x8000.
constexpr uint32_t kRouteMask = 0x48000u;

IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }

bool FriendlyFireOn() {
  IRoomServices* room = g_GameNeighbours.room;
  // No room counts as friendly fire off.
  return room != nullptr && room->IsFriendlyFireOn();
}

bool IsPlayerType(uint8_t type) {
  return type == GAMEOBJ_TYPE_PLAYER || type == GAMEOBJ_TYPE_NET_PLAYER || type == GAMEOBJ_TYPE_AI_PLAYER;
}

// A monster of UAV kind 0-3.
bool IsUAVKind(CLivingObj* object) {
  // The type is tested first, so the monster kind is asked only of monsters.
  if (object->GetType() != GAMEOBJ_TYPE_MONSTER) return false;
  const int kind = object->GetMonsterType();
  return kind >= 0 && kind <= 3;
}

CLivingObj* OwnerOf(CLivingObj* monster) { return Battle() != nullptr ? Battle()->GetMonsterOwner(monster) : nullptr; }

// Drops the null entries from `from` on, keeping the others' order.
void DropNulls(std::vector<CLivingObj*>* list, size_t from) {
  // Entries before from belong to the caller and are not looked at. The same holds for KeepFrom.
  list->erase(std::remove(list->begin() + static_cast<std::ptrdiff_t>(from), list->end(), nullptr), list->end());
}

// Keeps, from `from` on, the entries that keep accepts, in their order.
template <class Keep>
void KeepFrom(std::vector<CLivingObj*>* list, size_t from, Keep keep) {
  list->erase(std::remove_if(list->begin() + static_cast<std::ptrdiff_t>(from), list->end(),
                             [&](CLivingObj* object) { return !keep(object); }),
              list->end());
}

// Appends the AI players, then the monsters: 0 with both managers, else 1.
// The caller's list serves as it is, so a kept list never allocates.
int AppendAIPlayersAndMonsters(std::vector<CLivingObj*>* list) {
  IBattleNeighbours* battle = Battle();
  // Without a player manager nothing is appended, not even monsters that an AI manager could
  // supply.
  if (battle == nullptr || !battle->HasPlayerManager()) return 1;
  const size_t from = list->size();
  battle->GetAIPlayers(list);
  // A missing AI manager still leaves the AI players in the list; only the result 1 tells that the
  // monsters are absent.
  const bool monsters = battle->HasAIManager();
  if (monsters) battle->GetMonsters(list);
  DropNulls(list, from);
  return monsters ? 0 : 1;
}

// Appends those of the AI players and monsters with the relation from the
// camp, when active only those whose brain is active.
void AppendAIByRelation(std::vector<CLivingObj*>* list, int relation, int camp, bool activeOnly) {
  // Marks where this call's entries begin. GetActiveThenAllAIObjectsByRelation and
  // GetStrikeTargetPoint rely on earlier entries surviving the filter.
  const size_t from = list->size();
  AppendAIPlayersAndMonsters(list);
  KeepFrom(list, from, [&](CLivingObj* object) {
    // The given camp is the first argument because the relation is not symmetric.
    if (GetCampRelation(camp, object->GetTeam()) != relation) return false;
    // An object without an AI brain is dropped when only active ones are wanted.
    return !activeOnly || (object->GetAI() != nullptr && object->GetAI()->GetStateValue() <= kActiveBrainState);
  });
}

// An object counts as simulated elsewhere: remote players, monster-like
// objects whose AI runs on another device, and (for an attacker, or a
// victim that is no task object) any type but the local player.
bool IsRemoteSide(CLivingObj* object, bool victim) {
  const uint8_t type = object->GetType();
  if (type == GAMEOBJ_TYPE_PLAYER) return false;
  if (type == GAMEOBJ_TYPE_NET_PLAYER) return true;
  if (IsMonsterType(type)) return object->IsRemoteAI();
  // A task object therefore counts as simulated here when it is hit, but as remote when it is the
  // attacker.
  return !(victim && type == GAMEOBJ_TYPE_TASK);
}

}  // namespace

CLivingObj* GetLocalPlayerObj() {
  IBattleNeighbours* battle = Battle();
  // The cast also yields null when the battle has no local player, so a non-null result proves
  // that the battle interface exists. Other functions here depend on that.
  return battle != nullptr ? dynamic_cast<CLivingObj*>(battle->GetLocalPlayer()) : nullptr;
}

CLivingObj* GetPlayerByID(int32_t netId) {
  IBattleNeighbours* battle = Battle();
  return battle != nullptr && battle->HasPlayerManager() ? battle->GetPlayerByNetId(netId) : nullptr;
}

CLivingObj* GetPlayerByUid(int64_t uid) {
  IBattleNeighbours* battle = Battle();
  return battle != nullptr && battle->HasPlayerManager() ? battle->GetPlayerByUid(uid) : nullptr;
}

int64_t GetPlayerUidByID(int32_t netId) {
  CLivingObj* player = GetPlayerByID(netId);
  // A player can only have come from an existing battle interface, so Battle() is not tested
  // again.
  return player != nullptr ? Battle()->GetPlayerUid(player) : -1;
}

bool IsLocalPlayerID(CRID id) {
  CLivingObj* local = GetLocalPlayerObj();
  return local != nullptr && local->GetCRID() == id;
}

bool IsPlayerObject(CGameObj* object) { return object != nullptr && IsPlayerType(object->GetType()); }

bool IsMonsterObject(CGameObj* object) { return object != nullptr && object->GetType() == GAMEOBJ_TYPE_MONSTER; }

bool IsUAVMonster(CLivingObj* object) { return object != nullptr && IsUAVKind(object); }

bool IsDeployedUnitMonster(CLivingObj* object) {
  return object != nullptr && object->GetType() == GAMEOBJ_TYPE_MONSTER && object->GetMonsterType() == kDeployedUnit;
}

void GetRemotePlayersAndLocal(std::vector<CLivingObj*>* list) {
  // Emptied before the checks, so a missing battle leaves an empty list and not the previous
  // contents.
  list->clear();
  IBattleNeighbours* battle = Battle();
  if (battle == nullptr || !battle->HasPlayerManager()) return;
  battle->GetRemotePlayers(list);
  DropNulls(list, 0);
  // The local player goes in last, behind the remote ones.
  if (CLivingObj* local = GetLocalPlayerObj()) list->push_back(local);
}

int GetAllPlayers(std::vector<CLivingObj*>* list) {
  // This call empties the list; the AI players are then appended behind its result.
  GetRemotePlayersAndLocal(list);
  IBattleNeighbours* battle = Battle();
  if (battle == nullptr || !battle->HasPlayerManager()) return 1;
  const size_t from = list->size();
  battle->GetAIPlayers(list);
  DropNulls(list, from);
  return 1;
}

int GetAIPlayersAndMonsters(std::vector<CLivingObj*>* list) {
  list->clear();
  return AppendAIPlayersAndMonsters(list);
}

void GetPlayersByRelation(std::vector<CLivingObj*>* list, int relation, int camp) {
  // Starts from an emptied list, unlike the AI variants below, so a caller that combines them must
  // call this one first.
  GetAllPlayers(list);
  KeepFrom(list, 0, [&](CLivingObj* player) { return GetCampRelation(camp, player->GetTeam()) == relation; });
}

void GetAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp) {
  AppendAIByRelation(list, relation, camp, false);
}

void GetActiveAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp) {
  AppendAIByRelation(list, relation, camp, true);
}

void GetActiveThenAllAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp) {
  // Both calls append. With 2 active and 3 inactive matches the list grows by 7, the active ones
  // being in it twice and first.
  GetActiveAIObjectsByRelation(list, relation, camp);
  GetAIObjectsByRelation(list, relation, camp);
}

// Not symmetric: evil towards neutral is hostile, but neutral towards evil is none. Pass the camp
// whose view is wanted as a.
int GetCampRelation(int a, int b) {
  IBattleNeighbours* battle = Battle();
  // Without a battle the ordinary team rules hold, so red on red is friendly.
  const bool notDeathMatch = battle == nullptr || battle->GetRulesType() != kDeathMatchRules;
  if (a == kCampRed || a == kCampBlue) {
    if (b == kCampNeutral) return kRelationNone;
    if (b == a) return notDeathMatch ? kRelationFriendly : kRelationHostile;
    return kRelationHostile;
  }
  if (a == kCampEvil) return b == kCampEvil ? kRelationNone : kRelationHostile;
  return kRelationNone;
}

int GetTeamOfSide(int side) {
  CLivingObj* local = GetLocalPlayerObj();
  // Without a local player, or with one who is not red, side 1 is blue and side 2 red.
  const bool red = local != nullptr && local->GetTeam() == kCampRed;
  if (side == 1) return red ? kCampRed : kCampBlue;
  if (side == 2) return red ? kCampBlue : kCampRed;
  return kCampNeutral;
}

int GetDMLeaderRelation() {
  IBattleNeighbours* battle = Battle();
  if (battle == nullptr || battle->GetRulesType() != kDeathMatchRules) return 3;
  CLivingObj* local = GetLocalPlayerObj();
  // Without a local player the answer is 2, as if someone else led.
  return local != nullptr && battle->GetDMLeaderId() == local->GetCRID() ? 1 : 2;
}

int CanHurt(CRID attacker, CRID victim) {
  CLivingObj* target = LivingObj_GetPtr(victim);
  // An id that no longer resolves to a living object does not block the hit; the same goes for the
  // attacker below.
  if (target == nullptr) return 1;
  CLivingObj* source = LivingObj_GetPtr(attacker);
  if (source == nullptr) return 1;
  // Only the friendly relation asks the room. Evil on evil is none and so gives 1, as does red on
  // red in a death match, where it is hostile.
  if (GetCampRelation(source->GetTeam(), target->GetTeam()) == kRelationFriendly) return FriendlyFireOn() ? 1 : 0;
  return 1;
}

bool IsAimAssistActive() {
  IBattleNeighbours* battle = Battle();
  // Tested first, so the tutorial's request holds even while one of the weapon types below is
  // aimed.
  if (battle != nullptr && battle->GetRulesType() == 0 && battle->IsTutorialAimAssistOn()) return true;
  CLivingObj* local = GetLocalPlayerObj();
  if (local != nullptr && local->IsAiming()) {
    // battle needs no test here: a local player is only found through it.
    const int weapon = battle->GetPlayerWeaponType(local);
    if (weapon == 52 || weapon == 53) return false;
  }
  return g_GameOption.m_bAimAssist != 0;
}

void GetStrikeTargetPoint(float* out, int kind) {
  // Kinds other than 1, 2 and 3 leave this zero point as the result.
  out[0] = out[1] = out[2] = 0.0f;
  IBattleNeighbours* battle = Battle();
  if (kind == 3) {
    if (battle != nullptr) battle->GetRandomWaypointPosition(out);
    return;
  }
  if (kind != 1 && kind != 2) return;
  CLivingObj* local = GetLocalPlayerObj();
  const int camp = local != nullptr ? local->GetTeam() : kCampNeutral;
  std::vector<CLivingObj*> list;
  // The order matters: this call empties the list and the next appends to it.
  GetPlayersByRelation(&list, kRelationHostile, camp);
  GetAIObjectsByRelation(&list, kRelationHostile, camp);
  // Under death-match rules the local player is hostile to his own camp and so ends up in the
  // list; he must not be picked as his own target.
  const auto self = std::find(list.begin(), list.end(), local);
  if (local != nullptr && self != list.end()) list.erase(self);
  if (list.empty()) {
    if (battle != nullptr) battle->GetRandomWaypointPosition(out);
    return;
  }
  std::vector<CLivingObj*> preferred;
  for (CLivingObj* object : list) {
    // Only players can be preferred, those with move state 0 or 1. A filled list proves that
    // battle is not null.
    if (IsPlayerType(object->GetType()) && battle->GetPlayerMoveState(object) <= 1) preferred.push_back(object);
  }
  const std::vector<CLivingObj*>& from = preferred.empty() ? list : preferred;
  // from has at least one entry here, so the upper index is not negative.
  CLivingObj* chosen = from[static_cast<size_t>(PickUniformIndex(0, static_cast<int>(from.size()) - 1))];
  const float* position = chosen->GetPositionRef();
  for (int i = 0; i < 3; ++i) out[i] = position[i];
}

int32_t PickNearbyWaypoint(float* point, float radius, int count) {
  IBattleNeighbours* battle = Battle();
  if (GetLevelDesign() == nullptr || battle == nullptr) return kFail;
  std::vector<const SDesignWaypoint*> found;
  // One search more than count, because the first waypoint found is thrown away afterwards. Each
  // search is handed those already found. With count 3, four finds leave three and give 0, while
  // three finds leave two and give 1.
  for (int search = 0; search <= count; ++search) {
    const SDesignWaypoint* waypoint = battle->FindNearestWaypoint(point, radius, found);
    if (waypoint == nullptr) break;
    found.push_back(waypoint);
  }
  // A single find would leave nothing to draw from once the first is removed. point is written
  // only after this, so a failure leaves it as it was.
  if (found.size() <= 1) return kFail;
  found.erase(found.begin());
  const SDesignWaypoint* chosen = found[static_cast<size_t>(PickUniformIndex(0, static_cast<int>(found.size()) - 1))];
  for (int i = 0; i < 3; ++i) point[i] = chosen->m_Position[i];
  return static_cast<int>(found.size()) == count ? 0 : 1;
}

void ApplyFriendlyFire(CLivingObj* attacker, CLivingObj* victim, SDamagePara* record) {
  if (attacker == nullptr || victim == nullptr || record == nullptr) return;
  // The local player's hits on himself keep their scale, whatever the room's setting.
  if (attacker == victim && attacker == GetLocalPlayerObj()) return;
  const bool attackerPlayer = IsPlayerType(attacker->GetType());
  const bool victimPlayer = IsPlayerType(victim->GetType());
  const bool attackerUAV = IsUAVKind(attacker);
  const bool victimUAV = IsUAVKind(victim);
  // The tests below use "not hostile", so the relation none also counts as friendly: a red player
  // hitting a neutral one does no damage while friendly fire is off.
  const bool hostile = GetCampRelation(attacker->GetTeam(), victim->GetTeam()) == kRelationHostile;
  bool friendly = false;
  if (attackerPlayer && victimPlayer) friendly = !hostile;
  // A UAV and its owner are friends even where the rules make their camps hostile, as in a death
  // match.
  if (attackerPlayer && victimUAV) friendly = OwnerOf(victim) == attacker || !hostile;
  if (attackerUAV && victimPlayer) friendly = OwnerOf(attacker) == victim || !hostile;
  if (attackerUAV && victimUAV) {
    CLivingObj* a = OwnerOf(attacker);
    CLivingObj* b = OwnerOf(victim);
    // Owners are compared by runtime id, and two UAVs without owners are not friends on that
    // ground; the camp relation can still make them so.
    friendly = (a != nullptr && b != nullptr && a->GetCRID() == b->GetCRID()) || !hostile;
  }
  if (attackerUAV && IsDeployedUnitMonster(victim)) friendly = false;
  if (!IsDeployedUnitMonster(attacker) && friendly && !FriendlyFireOn()) record->m_fBeHitScale = kNoDamage;
}

void SetDamageRouting(SDamagePara* record, CLivingObj* attacker, CLivingObj* victim) {
  if (record == nullptr || attacker == nullptr || victim == nullptr) return;
  // A hit by a remote attacker skips the friendly-fire rule and leaves the scale as it was.
  if (IsRemoteSide(attacker, false)) {
    // The attacker's own device applies the hit.
    record->m_dwFlags = (record->m_dwFlags & ~kRouteMask) | SDamagePara::kFlagNotHere;
    return;
  }
  // Must come before the scale is read below, since it may set it to -1.
  ApplyFriendlyFire(attacker, victim, record);
  if (!IsRemoteSide(victim, true)) {
    record->m_dwFlags &= ~kRouteMask;
    // A victim simulated here normally gets neither flag; a hit without damage is marked as not
    // applied.
    if (record->m_fBeHitScale < kLeastScale) record->m_dwFlags |= SDamagePara::kFlagNotHere;
    return;
  }
  record->m_dwFlags |= SDamagePara::kFlagNotHere;
  // A remote victim's hit is sent on only if it does damage, for instance at scale 1. At -1 it is
  // neither applied here nor sent.
  if (record->m_fBeHitScale >= kLeastScale) {
    record->m_dwFlags |= SDamagePara::kFlagForward;
  } else {
    record->m_dwFlags &= ~SDamagePara::kFlagForward;
  }
}
