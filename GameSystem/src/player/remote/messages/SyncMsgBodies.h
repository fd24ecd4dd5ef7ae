#pragma once
// The bodies of game-message records in both directions, through each
// record's one Serialize.
#include <cstdint>
#include <map>
#include <vector>

class CSerializer;
struct SSyncMsgBase;

// A map from net id to one byte as the host's broadcasts carry it (the
// deathmatch kills, the ranking): u8 count, then count entries {i32 net id,
// u8 value} in ascending net id, at most 255 written. Reading stops at the
// first entry the body does not hold whole, so a count never reads more
// than the body has; a repeated net id fails the read.
void SerializeNetIdBytes(CSerializer& s, std::map<int32_t, uint8_t>* entries);

// The record's body, as its Serialize writes it (empty when it does not
// fit in the largest game-message body).
std::vector<uint8_t> WriteSyncMsgBody(SSyncMsgBase& record);
// The same with the outcome apart: false when the record could not write
// it (an empty body is a valid one).
bool WriteSyncMsgBody(SSyncMsgBase& record, std::vector<uint8_t>* body);
// True when the body is exactly one record that its Serialize accepts; the
// record's fields may be partly written otherwise.
bool ReadSyncMsgBody(SSyncMsgBase& record, const uint8_t* body, uint32_t size);
// Sends the record's body under its id (target -1: every other player);
// 1 when handed to the room.
int SendSyncMsg(SSyncMsgBase& record, int32_t target);
