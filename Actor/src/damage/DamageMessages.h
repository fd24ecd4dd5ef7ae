#pragma once
// The two game messages that carry a hit to the device that simulates its
// victim: 201 (a damage record, to the victim player's device) and 505 (a
// damage record and the victim's runtime id, to the device that owns the
// victim's AI). Receiving checks the body like any outside data: the whole
// record must be there, valid (SDamagePara::IsValid), and its attacker and
// owner must lie in the sender's seat area or the host's; anything else is
// refused with a log line.
#include <cstdint>
#include <vector>

struct SDamagePara;

// A copy of the record to the target (the victim's runtime id for 201, the
// AI owner's player id for 505). 1 when handed to the room.
int SendPlayerDamageRequest(const SDamagePara& record, int32_t target);
int SendAIDamageRequest(const SDamagePara& record, int32_t victim, int32_t target);

// The body of a 201 (no victim) or 505 as it goes out.
std::vector<uint8_t> WriteDamageRequestBody(const SDamagePara& record, const int32_t* victim);

// The body's record (and for 505 the victim id): true when the body holds
// exactly a whole, valid record. Nothing is trusted beyond that.
bool ReadPlayerDamageRequest(const uint8_t* body, uint32_t size, SDamagePara* record);
bool ReadAIDamageRequest(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* victim);

// The receivers: the record, checked, loses its routing flags and goes to
// the victim (201: the local player; 505: a living object whose AI runs on
// this device) through TakeDamage and the queue's Commit. 1 when applied.
int OnRequirePlayerDamage(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnRequireAIDamage(int32_t senderNetId, const uint8_t* body, uint32_t size);
