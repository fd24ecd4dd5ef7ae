/*
 * Carries bombs and blasts between the devices of a room. The senders and body writers run the
 * records' own Serialize, and the readers run the same code in the other direction, so the layouts
 * cannot drift apart. A receiver decodes, checks who the sender is, and then hands over to the
 * bomb manager or to the blast itself.
 */
#include "Actor/src/world/WorldMessages.h"

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/CRID.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/SBombObjInit.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// The runtime id goes in front of the record: 4 + 53 = 57 bytes. Fields added to the record must
// raise its kStreamSize too.
constexpr uint32_t kBombBodySize = 4 + SBombObjInit::kStreamSize;

// The id lies in the seat area of the sender's seat.
bool InSenderSeat(int32_t id, int32_t senderNetId) {
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room the seat becomes -1, which is passed on as the seat to test.
  const int seat = room != nullptr ? room->GetPlayerSeat(senderNetId) : -1;
  return IsSeatAreaCRID(static_cast<CRID>(id), seat);
}

// The id is the sender's player's.
bool IsSendersPlayer(int32_t id, int32_t senderNetId) {
  CLivingObj* player = GetPlayerByID(senderNetId);
  // The explicit -1 test keeps a record without an owner from matching a player whose own id is
  // still unset.
  return player != nullptr && id != -1 && static_cast<int32_t>(player->GetCRID()) == id;
}

}  // namespace

std::vector<uint8_t> WriteCreateBombBody(int32_t crid, const SBombObjInit& init) {
  return WriteGameMessageBodyBytes(kBombBodySize, [&](CSerializer& out) {
    int32_t id = crid;
    // Serialize serves both directions and is not const, so writing needs a modifiable copy of the
    // record.
    SBombObjInit copy = init;
    out.I32(id);
    copy.Serialize(out);
  });
}

std::vector<uint8_t> WriteBlastBody(const SBlastPara& blast) {
  return WriteGameMessageBodyBytes(SBlastPara::kStreamSize, [&](CSerializer& out) {
    SBlastPara copy = blast;
    copy.Serialize(out);
  });
}

int SendCreateBomb(int32_t crid, const SBombObjInit& init) {
  // Without a local player nothing is sent, and the result is 0.
  if (GetLocalPlayerObj() == nullptr) return 0;
  SBombObjInit copy = init;
  int32_t id = crid;
  return SendGameMessage(kMsgSyncCreateBomb, -1, [&](CSerializer& out) {
    out.I32(id);
    copy.Serialize(out);
  });
}

int SendBlast(const SBlastPara& blast) {
  if (GetLocalPlayerObj() == nullptr) return 0;
  SBlastPara copy = blast;
  return SendGameMessage(kMsgSyncBlast, -1, [&](CSerializer& out) { copy.Serialize(out); });
}

bool ReadCreateBombBody(const uint8_t* body, uint32_t size, int32_t* crid, SBombObjInit* init) {
  if (crid == nullptr || init == nullptr) return false;
  // Decoding goes into locals, so the caller's id and record stay untouched when the body is
  // refused.
  int32_t id = -1;
  SBombObjInit record;
  const bool read = ReadGameMessageBody(body, size, kBombBodySize, [&](CSerializer& in) {
    in.I32(id);
    record.Serialize(in);
  });
  if (!read || !record.IsValid()) return false;
  *crid = id;
  *init = record;
  return true;
}

bool ReadBlastBody(const uint8_t* body, uint32_t size, SBlastPara* blast) {
  if (blast == nullptr) return false;
  SBlastPara record;
  if (!ReadGameMessageBody(body, size, SBlastPara::kStreamSize, [&](CSerializer& in) { record.Serialize(in); }) ||
      !record.IsValid()) {
    return false;
  }
  *blast = record;
  return true;
}

int OnSyncCreateBomb(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  int32_t crid = -1;
  SBombObjInit init;
  if (!ReadCreateBombBody(body, size, &crid, &init)) {
    GameLog("Error: TSMI_CLIENT_HOST_SYNC_CREATE_BOMB_OBJECT from player %d refused: malformed or invalid record",
            int{senderNetId});
    return 0;
  }
  // Both must hold: an id from the sender's seat with someone else's thrower is refused, and so is
  // the reverse.
  if (!InSenderSeat(crid, senderNetId) || !IsSendersPlayer(init.m_nThrowerID, senderNetId)) {
    GameLog(
        "Error: TSMI_CLIENT_HOST_SYNC_CREATE_BOMB_OBJECT from player %d refused: bomb %d or thrower %d is not "
        "its own",
        int{senderNetId}, int{crid}, int{init.m_nThrowerID});
    return 0;
  }
  CDynamicObjManager* manager = CDynamicObjManager::GetSingleton();
  return manager != nullptr && manager->CreateBomb(&init, crid) != nullptr ? 1 : 0;
}

int OnSyncBlast(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SBlastPara blast;
  if (!ReadBlastBody(body, size, &blast)) {
    GameLog("Error: TSMI_CLIENT_HOST_SYNC_BLAST from player %d refused: malformed or invalid record", int{senderNetId});
    return 0;
  }
  const bool fromHost = IsFromRoomHost(senderNetId);
  // The owner need not be a player; an object whose id lies in the sender's seat area also counts.
  const bool fromOwner = IsSendersPlayer(blast.m_nOwnerID, senderNetId) || InSenderSeat(blast.m_nOwnerID, senderNetId);
  if (!fromHost && !fromOwner) {
    GameLog("Error: TSMI_CLIENT_HOST_SYNC_BLAST from player %d refused: neither the host nor the owner %d",
            int{senderNetId}, int{blast.m_nOwnerID});
    return 0;
  }
  blast.Explode(0);
  return 1;
}
