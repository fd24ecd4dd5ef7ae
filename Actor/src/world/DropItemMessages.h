#pragma once
// The game messages of dropped items. The host announces: 104 an item (its
// runtime id and SActorDropItemInit), 105 an item's state (id, u8 state, f32
// state timer, f32 appear timer), 106 an item gone (id), 203 a pick-up
// granted to the one player who asked (id). Players ask the host: 301 to
// pick up an item (id), 302 to drop one (SActorDropItemInit).
//
// Receiving checks the body as outside data (exactly one whole, valid
// record) and the sender: 104, 105, 106 and 203 only from the host, 203 only
// for an item that exists; 301 and 302 only on the host, 302 only for a gun
// the asking player holds, whose record the host takes from that player's
// loadout as it knows it. Anything else is refused with a log line. Main
// thread only.
#include <cstdint>
#include <vector>

struct SActorDropItemInit;

// This device decides for the battle (no room: it is alone).
bool IsDropHost();

// 1 when handed to the room (a local player exists and the room is there).
int SendDropItemInit(int32_t crid, const SActorDropItemInit& init);
int SendDropItemState(int32_t crid, int32_t state, float stateTimer, float appearTimer);
int SendDestroyDropItem(int32_t crid);
int SendPlayerPickupItem(int32_t target, int32_t crid);
int SendHostPickupItem(int32_t crid);
int SendHostDropItem(const SActorDropItemInit& init);

// The bodies as they go out.
std::vector<uint8_t> WriteDropItemInitBody(int32_t crid, const SActorDropItemInit& init);
std::vector<uint8_t> WriteDropItemStateBody(int32_t crid, int32_t state, float stateTimer, float appearTimer);
std::vector<uint8_t> WriteDropItemIdBody(int32_t crid);
std::vector<uint8_t> WriteDropItemRecordBody(const SActorDropItemInit& init);

// True when the body holds exactly one whole, valid record.
bool ReadDropItemInitBody(const uint8_t* body, uint32_t size, int32_t* crid, SActorDropItemInit* init);
bool ReadDropItemStateBody(const uint8_t* body, uint32_t size, int32_t* crid, int32_t* state, float* stateTimer,
                           float* appearTimer);
bool ReadDropItemIdBody(const uint8_t* body, uint32_t size, int32_t* crid);
bool ReadDropItemRecordBody(const uint8_t* body, uint32_t size, SActorDropItemInit* init);

// The receivers: 1 when the message was acted on.
int OnSyncHostDropItemInit(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnSyncHostDropItemState(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnSyncHostDestroyDropItem(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnRequirePlayerPickupItem(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnRequireHostPickupItem(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnRequireHostDropItem(int32_t senderNetId, const uint8_t* body, uint32_t size);
