#pragma once
// The game messages of a fighter's damage, death and revive: the damage
// confirmation (2), the kill and assist notices (10), the revive (11), the
// forced death (15, no body), the kill-signature request to the victim's
// device (204), and the revive point a real-time client asks of the host
// (303) with the host's answer (206). The host answers a 303 to the
// header's sender: the player id its body names is never trusted as the
// target. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

class CSerializer;
struct SDamagePara;
struct SPlayerKillReport;

enum EPlayerLifeMessageId : uint16_t {
  kMsgSyncPlayerDamageAffirm = 2,
  kMsgSyncPlayerDeadBroadcast = 10,
  kMsgSyncPlayerRevive = 11,
  kMsgSyncPlayerForceDead = 15,
  kMsgRequirePlayerShowKillSign = 204,
  kMsgRequirePlayerBeAimed = 205,
  kMsgRequirePlayerRevivePoint = 206,
  kMsgRequireHostRevivePoint = 303,
};

// Each 1 when handed to the room.
// The record, the hit points after the hit and the life state (u8: 2 dead,
// else 0), to all.
int SendDamageAffirm(const SDamagePara& record, float hitPoints, bool forcedDead);
// u8 kind, killer, victim, u8 head shot, u8 melee, weapon, icon; to all.
int SendDeadBroadcast(const SPlayerKillReport& report);
// The body of a 10 in either direction.
void SerializeDeadBroadcast(CSerializer& s, SPlayerKillReport* report);
constexpr uint32_t kDeadBroadcastSize = 19;
// A received 10: exactly one record, kind and flags 0 or 1, a victim id;
// report is written only on success.
bool ReadDeadBroadcast(const uint8_t* body, uint32_t size, SPlayerKillReport* report);
int SendPlayerRevive(int32_t playerId);
int SendForceDead();
// Killer id, the two kill-signature values, weapon id, i32 melee flag.
int SendShowKillSign(int32_t target, int32_t killerId, int32_t sign1, int32_t sign2, int32_t weaponId, bool melee);
// The local player's id, to the host.
int SendRevivePointRequest(int32_t host, int32_t playerId);
// The aiming player's id, to the device of the player aimed at.
int SendBeAimed(int32_t target, int32_t aimerId);
// A received 205: the body must be exactly one id and the sender a player
// of the room; the local player's alarm starts. 1 when taken.
int OnRequirePlayerBeAimed(int32_t senderNetId, const uint8_t* body, uint32_t size);

// The host's side of 303: the body must be exactly one id; the requester is
// the sender's player, whose team `reserve` gets a point for (its id, -1
// none). The answer 206 {point id} goes to the sender. 1 when answered.
int OnRequireHostRevivePoint(int32_t senderNetId, const uint8_t* body, uint32_t size,
                             const std::function<int32_t(int32_t team)>& reserve);
// The body of a 206: its point id; false unless exactly one id.
bool ReadRevivePointAnswer(const uint8_t* body, uint32_t size, int32_t* pointId);
// The one-id body of a 303 (player id) or a 206 (point id).
std::vector<uint8_t> WriteRevivePointBody(int32_t id);
