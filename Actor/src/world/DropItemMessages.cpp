/*
 * Packs, sends, parses and handles the network messages of dropped items. One set of writer
 * lambdas serves both the Send functions and the Write functions, so both produce the same bytes.
 * Each On function first checks the sender or this device's role, then parses the body with a Read
 * function, and only then acts on the CDropItemSystem singleton. The Read functions fill locals
 * and copy them out at the end, so a refused body leaves the caller's variables as they were.
 */
#include "Actor/src/world/DropItemMessages.h"

#include <cmath>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/CRID.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

constexpr uint32_t kIdBodySize = 4;
// 4 bytes of id, 1 of state and two 4-byte timers.
constexpr uint32_t kStateBodySize = 13;

// The record's wire size: with or without the gun record.
uint32_t RecordSize(const SActorDropItemInit& init) {
  // Must make the same choice as SActorDropItemInit::Serialize, which writes the gun only when it
  // is valid; otherwise the size given for the body would not match its bytes.
  return init.m_GunInit.IsValid() ? SActorDropItemInit::kStreamSizeWithGun : SActorDropItemInit::kStreamSizeWithoutGun;
}

bool IsRecordSize(uint32_t size) {
  // Without a gun a record takes 35 bytes, with one 35 + 48 = 83; no other length can be a record.
  return size == SActorDropItemInit::kStreamSizeWithoutGun || size == SActorDropItemInit::kStreamSizeWithGun;
}

// The bodies' writers.
auto IdWriter(int32_t crid) {
  return [crid](CSerializer& out) {
    // The serializer's calls serve reading and writing alike and take a variable they could
    // change, so the captured constant is copied first.
    int32_t id = crid;
    out.I32(id);
  };
}

auto StateWriter(int32_t crid, int32_t state, float stateTimer, float appearTimer) {
  return [=](CSerializer& out) {
    int32_t id = crid;
    int32_t value = state;
    float first = stateTimer;
    float second = appearTimer;
    out.I32(id);
    out.Byte(value);
    out.F32(first);
    out.F32(second);
  };
}

auto RecordWriter(const SActorDropItemInit* init) {
  // Only the pointer is captured: the record must outlive the writer. Serialize is not const,
  // hence the copy.
  return [init](CSerializer& out) {
    SActorDropItemInit copy = *init;
    copy.Serialize(out);
  };
}

auto InitWriter(int32_t crid, const SActorDropItemInit* init) {
  return [crid, init](CSerializer& out) {
    int32_t id = crid;
    out.I32(id);
    // The id comes first, then the same bytes RecordWriter makes alone, so the two forms cannot
    // drift apart.
    RecordWriter(init)(out);
  };
}

// The message to the target when a local player exists.
template <class Writer>
int SendFromPlayer(uint16_t id, int32_t target, const Writer& write) {
  // Without a local player nothing is sent and the caller gets 0.
  if (GetLocalPlayerObj() == nullptr) return 0;
  return SendGameMessage(id, target, write);
}

CDropItemSystem* Drops() { return CDropItemSystem::GetSingleton(); }

// Messages only the host sends: refused with a log line from anyone else.
bool AcceptFromHost(const char* name, int32_t senderNetId) {
  // Called before the body is parsed, so a message from anyone but the host has no effect beyond
  // the log line.
  if (IsFromRoomHost(senderNetId)) return true;
  GameLog("Error: %s from player %d refused: the sender is not the host", name, int{senderNetId});
  return false;
}

// Requests only the host answers.
bool AcceptOnHost(const char* name, int32_t senderNetId) {
  // The counterpart for requests: here the role of this device counts, and the sender may be any
  // player.
  if (IsDropHost()) return true;
  GameLog("Error: %s from player %d refused: this device is not the host", name, int{senderNetId});
  return false;
}

}  // namespace

bool IsDropHost() { return IsBattleHost(); }

std::vector<uint8_t> WriteDropItemInitBody(int32_t crid, const SActorDropItemInit& init) {
  // 39 bytes for an item without a gun, 87 with one.
  return WriteGameMessageBodyBytes(4 + RecordSize(init), InitWriter(crid, &init));
}

std::vector<uint8_t> WriteDropItemStateBody(int32_t crid, int32_t state, float stateTimer, float appearTimer) {
  return WriteGameMessageBodyBytes(kStateBodySize, StateWriter(crid, state, stateTimer, appearTimer));
}

std::vector<uint8_t> WriteDropItemIdBody(int32_t crid) {
  return WriteGameMessageBodyBytes(kIdBodySize, IdWriter(crid));
}

std::vector<uint8_t> WriteDropItemRecordBody(const SActorDropItemInit& init) {
  return WriteGameMessageBodyBytes(RecordSize(init), RecordWriter(&init));
}

int SendDropItemInit(int32_t crid, const SActorDropItemInit& init) {
  return SendFromPlayer(kMsgSyncHostDropItemInit, -1, InitWriter(crid, &init));
}

int SendDropItemState(int32_t crid, int32_t state, float stateTimer, float appearTimer) {
  return SendFromPlayer(kMsgSyncHostDropItemState, -1, StateWriter(crid, state, stateTimer, appearTimer));
}

int SendDestroyDropItem(int32_t crid) { return SendFromPlayer(kMsgSyncHostDestroyDropItem, -1, IdWriter(crid)); }

int SendPlayerPickupItem(int32_t target, int32_t crid) {
  return SendFromPlayer(kMsgRequirePlayerPickupItem, target, IdWriter(crid));
}

int SendHostPickupItem(int32_t crid) {
  IRoomServices* room = g_GameNeighbours.room;
  // The host's net id comes from the room, so without a room there is no one to ask and the result
  // is 0.
  return room != nullptr ? SendFromPlayer(kMsgRequireHostPickupItem, room->GetHostNetId(), IdWriter(crid)) : 0;
}

int SendHostDropItem(const SActorDropItemInit& init) {
  IRoomServices* room = g_GameNeighbours.room;
  return room != nullptr ? SendFromPlayer(kMsgRequireHostDropItem, room->GetHostNetId(), RecordWriter(&init)) : 0;
}

bool ReadDropItemInitBody(const uint8_t* body, uint32_t size, int32_t* crid, SActorDropItemInit* init) {
  // The test for less than 4 stands before the subtraction because size is unsigned and size - 4
  // would wrap round. A body of 39 bytes leaves 35, a record without a gun.
  if (crid == nullptr || init == nullptr || size < 4 || !IsRecordSize(size - 4)) return false;
  int32_t id = -1;
  SActorDropItemInit record;
  const bool read = ReadGameMessageBody(body, size, size, [&](CSerializer& in) {
    in.I32(id);
    record.Serialize(in);
  });
  // A record can be complete and still hold unusable values, such as an infinite position or a
  // negative drop id, so both tests are needed.
  if (!read || !record.IsValid()) return false;
  *crid = id;
  *init = record;
  return true;
}

bool ReadDropItemStateBody(const uint8_t* body, uint32_t size, int32_t* crid, int32_t* state, float* stateTimer,
                           float* appearTimer) {
  if (crid == nullptr || state == nullptr || stateTimer == nullptr || appearTimer == nullptr) return false;
  int32_t id = -1;
  int32_t value = 0;
  float first = 0.0f;
  float second = 0.0f;
  const bool read = ReadGameMessageBody(body, size, kStateBodySize, [&](CSerializer& in) {
    in.I32(id);
    in.Byte(value);
    in.F32(first);
    in.F32(second);
  });
  // A state past the last known one, or a timer that is infinite or not a number, is refused
  // before any output is written.
  if (!read || value > CActorDropItem::kStateAvailableAgain || !std::isfinite(first) || !std::isfinite(second)) {
    return false;
  }
  *crid = id;
  *state = value;
  *stateTimer = first;
  *appearTimer = second;
  return true;
}

bool ReadDropItemIdBody(const uint8_t* body, uint32_t size, int32_t* crid) {
  if (crid == nullptr) return false;
  int32_t id = -1;
  if (!ReadGameMessageBody(body, size, kIdBodySize, [&](CSerializer& in) { in.I32(id); })) return false;
  *crid = id;
  return true;
}

bool ReadDropItemRecordBody(const uint8_t* body, uint32_t size, SActorDropItemInit* init) {
  // No id precedes the record here, so the whole body must be 35 or 83 bytes.
  if (init == nullptr || !IsRecordSize(size)) return false;
  SActorDropItemInit record;
  if (!ReadGameMessageBody(body, size, size, [&](CSerializer& in) { record.Serialize(in); }) || !record.IsValid()) {
    return false;
  }
  *init = record;
  return true;
}

int OnSyncHostDropItemInit(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_HOST_SYNC_DROP_ITEM_INIT";
  if (!AcceptFromHost(kName, senderNetId)) return 0;
  int32_t crid = -1;
  SActorDropItemInit init;
  // The item is spawned under the host's own id, so that later state, destroy and pick-up messages
  // find it. The id must therefore lie in the host's range as well as the record being valid.
  if (!ReadDropItemInitBody(body, size, &crid, &init) || !IsHostAreaCRID(static_cast<CRID>(crid))) {
    GameLog("Error: %s from player %d refused: malformed or invalid record", kName, int{senderNetId});
    return 0;
  }
  CDropItemSystem* drops = Drops();
  return drops != nullptr ? drops->Spawn(init, static_cast<CRID>(crid)) : 0;
}

int OnSyncHostDropItemState(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_HOST_SYNC_DROP_ITEM_STATE";
  if (!AcceptFromHost(kName, senderNetId)) return 0;
  int32_t crid = -1;
  int32_t state = 0;
  float stateTimer = 0.0f;
  float appearTimer = 0.0f;
  if (!ReadDropItemStateBody(body, size, &crid, &state, &stateTimer, &appearTimer)) {
    GameLog("Error: %s from player %d refused: malformed or invalid record", kName, int{senderNetId});
    return 0;
  }
  CDropItemSystem* drops = Drops();
  // A well-formed state for an item this device does not have is ignored without a log line.
  if (drops == nullptr || !drops->Exists(static_cast<CRID>(crid))) return 0;
  drops->ApplyState(static_cast<CRID>(crid), state, stateTimer, appearTimer);
  return 1;
}

int OnSyncHostDestroyDropItem(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_HOST_SYNC_DESTROY_DROP_ITEM";
  if (!AcceptFromHost(kName, senderNetId)) return 0;
  int32_t crid = -1;
  if (!ReadDropItemIdBody(body, size, &crid)) {
    GameLog("Error: %s from player %d refused: malformed record", kName, int{senderNetId});
    return 0;
  }
  CDropItemSystem* drops = Drops();
  // As with a state message, an unknown item is no error and returns 0 quietly.
  if (drops == nullptr || !drops->Exists(static_cast<CRID>(crid))) return 0;
  drops->Destroy(static_cast<CRID>(crid));
  return 1;
}

int OnRequirePlayerPickupItem(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_REQUIRE_PLAYER_PICK_UP_ITEM";
  if (!AcceptFromHost(kName, senderNetId)) return 0;
  int32_t crid = -1;
  CDropItemSystem* drops = Drops();
  // The body is read first because Exists needs the id. Unlike the state and destroy messages, a
  // grant for an item that is missing here is logged.
  if (!ReadDropItemIdBody(body, size, &crid) || drops == nullptr || !drops->Exists(static_cast<CRID>(crid))) {
    GameLog("Error: %s from player %d refused: malformed record or no such item", kName, int{senderNetId});
    return 0;
  }
  drops->ConfirmPickUp(static_cast<CRID>(crid));
  return 1;
}

int OnRequireHostPickupItem(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_REQUIRE_HOST_PICK_UP_ITEM";
  if (!AcceptOnHost(kName, senderNetId)) return 0;
  int32_t crid = -1;
  if (!ReadDropItemIdBody(body, size, &crid)) {
    GameLog("Error: %s from player %d refused: malformed record", kName, int{senderNetId});
    return 0;
  }
  CDropItemSystem* drops = Drops();
  if (drops == nullptr) return 0;
  // The sender's id goes along so that the answer can be addressed to the one who asked. The 1
  // returned below means the request was passed on, not that the pick-up was granted.
  drops->AnswerPickUpRequest(senderNetId, static_cast<CRID>(crid));
  return 1;
}

int OnRequireHostDropItem(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  static const char kName[] = "TSMI_REQUIRE_HOST_DROP_ITEM";
  if (!AcceptOnHost(kName, senderNetId)) return 0;
  SActorDropItemInit asked;
  // The whole record has to be valid, though only its gun id and yaw are used below.
  if (!ReadDropItemRecordBody(body, size, &asked)) {
    GameLog("Error: %s from player %d refused: malformed or invalid record", kName, int{senderNetId});
    return 0;
  }
  // Players drop the guns they hold, and only as a gun falls from a hand:
  // the host makes the whole record from its own view of the sender and
  // its gun. Only the gun's id and the turn of the drop come from the peer.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CLivingObj* player = GetPlayerByID(senderNetId);
  SGunInit gun;
  // The order matters: the gun record, battle and player are tested before GetPlayerGun is called
  // with them. On success gun holds the host's own copy of the weapon.
  if (!asked.m_GunInit.IsValid() || battle == nullptr || player == nullptr ||
      !battle->GetPlayerGun(player, asked.m_GunInit.m_nGunId, &gun)) {
    GameLog("Error: %s from player %d refused: the player holds no gun %d", kName, int{senderNetId},
            int{asked.m_GunInit.m_nGunId});
    return 0;
  }
  // The drop row is looked up from the host's gun; the drop id the peer sent is not used.
  const int32_t dropId = FindWeaponDropId(ActiveGameSystem()->GetTableMng(), gun.m_nGunId);
  if (dropId < 0) {
    GameLog("Error: %s from player %d refused: gun %d has no dropped form", kName, int{senderNetId},
            int{gun.m_nGunId});
    return 0;
  }
  // Starts from defaults, so the item has no appear delay, no wave and no owner whatever the
  // request said.
  SActorDropItemInit init;
  init.m_nDropID = dropId;
  const float* at = player->GetPositionRef();
  init.m_vPos[0] = at[0];
  init.m_vPos[1] = at[1] + g_GameSettings.f_Default_PlayerDropItem_DeltaHeight;
  init.m_vPos[2] = at[2];
  // With 0 for respawns the seconds are a vanish time and are stored unchanged.
  init.SetVanishTime(0, g_GameSettings.f_Default_PlayerDropWeapon_KeepTime);
  // Already known to be finite, since ReadDropItemRecordBody checked the record.
  init.m_fYaw = asked.m_fYaw;
  init.m_GunInit = gun;
  CDropItemSystem* drops = Drops();
  // kNoCRID instead of a given id: this is a new item, not a copy of one announced by the host.
  // The result is that of Spawn, or 0 without a drop system.
  return drops != nullptr ? drops->Spawn(init, kNoCRID) : 0;
}
