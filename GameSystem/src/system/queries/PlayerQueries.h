#pragma once
// Who is in the battle, which side each is on and where a hit is applied:
// free functions over the player manager, the AI manager and the rules
// (IBattleNeighbours), the runtime-id table and the room (IRoomServices).
// Each gives null, false, 0 or -1 when what it needs is absent.
//
// Camps (a living object's team): 0 evil, 1 red, 2 blue, 3 neutral.
// Relations: 0 none, 1 friendly, 2 hostile. Main thread only.
#include <cstdint>
#include <vector>

#include "Actor/src/object/CRID.h"

class CGameObj;
class CLivingObj;
struct SDamagePara;

enum ECamp { kCampEvil = 0, kCampRed = 1, kCampBlue = 2, kCampNeutral = 3 };
enum ERelation { kRelationNone = 0, kRelationFriendly = 1, kRelationHostile = 2 };

// The local player's living object; null without one.
CLivingObj* GetLocalPlayerObj();
CLivingObj* GetPlayerByID(int32_t netId);
CLivingObj* GetPlayerByUid(int64_t uid);
// The uid of the player's record; -1 without player or record.
int64_t GetPlayerUidByID(int32_t netId);
bool IsLocalPlayerID(CRID id);
// Types 2, 3 and 41; type 40.
bool IsPlayerObject(CGameObj* object);
bool IsMonsterObject(CGameObj* object);
// A monster of kind 0-3 (UAVs); of kind 103 (deployed unit).
bool IsUAVMonster(CLivingObj* object);
bool IsDeployedUnitMonster(CLivingObj* object);

// Each list is emptied first (but for the two that append); null entries
// are skipped.
void GetRemotePlayersAndLocal(std::vector<CLivingObj*>* list);
// Remote players, the local player, then the AI players: 1.
int GetAllPlayers(std::vector<CLivingObj*>* list);
// AI players, then monsters: 0 with both managers, else 1.
int GetAIPlayersAndMonsters(std::vector<CLivingObj*>* list);
void GetPlayersByRelation(std::vector<CLivingObj*>* list, int relation, int camp);
void GetAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp);
// Only those whose AI brain's state value is at most 3.
void GetActiveAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp);
// The active ones, then all of them (objects may appear twice).
void GetActiveThenAllAIObjectsByRelation(std::vector<CLivingObj*>* list, int relation, int camp);

// The relation of camp a to camp b; red on red is hostile under the
// death-match rules (type 100) and friendly otherwise.
int GetCampRelation(int a, int b);
// Side 1 (the local player's) and 2 (the other) as teams; any other side 3.
int GetTeamOfSide(int side);
// 3 outside death matches; 1 when the local player leads, else 2.
int GetDMLeaderRelation();
// 1 unless both are living team mates, when the room's friendly-fire
// switch decides.
int CanHurt(CRID attacker, CRID victim);
// Training rules with the tutorial's request, else the option record's
// switch; never while the local player aims through a sniper sight.
bool IsAimAssistActive();
// Kinds 1 and 2: a hostile player or monster (standing or walking ones
// first), else a random waypoint; kind 3 a random waypoint; out starts at 0.
void GetStrikeTargetPoint(float* out, int kind);
// One of up to count waypoints near the point (the nearest left out), drawn
// uniformly, becomes the point: 0 when count were found, 1 when fewer,
// 0x80004005 (point unchanged) without a design or any.
int32_t PickNearbyWaypoint(float* point, float radius, int count);

// May set the record's scale to -1 (no damage) when the two are friends and
// the room allows no friendly fire.
void ApplyFriendlyFire(CLivingObj* attacker, CLivingObj* victim, SDamagePara* record);
// Sets the routing flags: 0x8000 not applied here, with 0x40000 sent to the
// victim's device.
void SetDamageRouting(SDamagePara* record, CLivingObj* attacker, CLivingObj* victim);
