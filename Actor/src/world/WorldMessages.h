#pragma once
// The two game messages by which a device's world objects reach the others:
// 102 (a bomb made here: its runtime id and SBombObjInit), sent to every
// other device, and 110 (a blast: its SBlastPara). Receiving checks the body
// as outside data: it must hold exactly one whole record of finite values,
// none negative where that makes no sense; a bomb's id must lie in the
// sender's seat area and its thrower be the sender's player; a blast must
// come from the host or from the device of its owner (the owner is the
// sender's player or lies in its seat area). Anything else is refused with a
// log line. Main thread only.
#include <cstdint>
#include <vector>

struct SBlastPara;
struct SBombObjInit;

// 1 when handed to the room (a local player exists and the room is there).
int SendCreateBomb(int32_t crid, const SBombObjInit& init);
int SendBlast(const SBlastPara& blast);

// The bodies as they go out.
std::vector<uint8_t> WriteCreateBombBody(int32_t crid, const SBombObjInit& init);
std::vector<uint8_t> WriteBlastBody(const SBlastPara& blast);

// True when the body holds exactly one whole, valid record.
bool ReadCreateBombBody(const uint8_t* body, uint32_t size, int32_t* crid, SBombObjInit* init);
bool ReadBlastBody(const uint8_t* body, uint32_t size, SBlastPara* blast);

// The receivers: 1 when the bomb was made (CDynamicObjManager::CreateBomb)
// or the blast set off (SBlastPara::Explode without a ground mark).
int OnSyncCreateBomb(int32_t senderNetId, const uint8_t* body, uint32_t size);
int OnSyncBlast(int32_t senderNetId, const uint8_t* body, uint32_t size);
