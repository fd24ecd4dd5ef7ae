/*
 * Carries damage records between devices and puts received ones into the local damage path.
 * Sending writes a copy of the record, followed by the victim id for an AI victim. Receiving runs
 * in a fixed order: ReadBody parses and validates, FromSender checks the ids against the sender's
 * seat, the victim is found, and Apply hands the record over. A refusal at any step returns 0
 * before the victim is touched.
 */
#include "Actor/src/damage/DamageMessages.h"

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

constexpr uint32_t kRoutingFlags = SDamagePara::kFlagNotHere | SDamagePara::kFlagForward;

// The record, then the victim id when asked for, filling the body exactly.
bool ReadBody(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* victim) {
  // The size is checked against the local buffer before anything is copied into it. On a false
  // return the record may already be overwritten, so callers must drop it; the victim id is
  // written only on success.
  if (body == nullptr || record == nullptr || size > kMaxGameMessageBody) return false;
  uint8_t storage[kMaxGameMessageBody];
  CCacheBuffer ring(sizeof storage, storage);
  if (size > 0 && ring.Write(body, size) != static_cast<int32_t>(size)) return false;
  CSerializer in;
  in.BeginRead(&ring, false);
  record->Serialize(in);
  int32_t id = -1;
  if (victim != nullptr) in.I32(id);
  in.EndRead(false);
  // A short body shows as a failed serializer, a long one as bytes left in the ring. A record
  // without the extra fields therefore needs exactly 45 bytes, or 49 with a victim id; with them
  // 50 or 54.
  if (in.IsFailed() || ring.GetCount() != 0 || !record->IsValid()) return false;
  if (victim != nullptr) *victim = id;
  return true;
}

// The sender's seat, and whether the record's ids are its to name.
bool FromSender(const SDamagePara& record, int32_t senderNetId, const char* message) {
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room the seat is -1, which leaves only ids of the host's area or none acceptable.
  const int seat = room != nullptr ? room->GetPlayerSeat(senderNetId) : -1;
  if (record.AreIdsFromSeat(seat)) return true;
  GameLog("Error: %s from player %d refused: attacker %d and owner %d lie outside its seat", message, int{senderNetId},
          int{record.m_AttackerCRID}, int{record.m_OwnerCRID});
  return false;
}

void Apply(CLivingObj* victim, SDamagePara* record) {
  // The routing flags served the trip and must go: kFlagNotHere would keep the hit from being
  // applied on this device, the very one meant to apply it.
  record->m_dwFlags &= ~kRoutingFlags;
  victim->TakeDamage(*record);
  // Closes the current record at once, so a later local hit by the same attacker and owner starts
  // a new one and does not merge into this. The damage itself lands when the queue next runs
  // ApplyAll.
  if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
}

}  // namespace

std::vector<uint8_t> WriteDamageRequestBody(const SDamagePara& record, const int32_t* victim) {
  // Room for the longest record, 50 bytes, plus 4 for the victim id; the returned vector holds
  // only what was written.
  uint8_t storage[SDamagePara::kStreamSizeExtra + 4];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  SDamagePara copy = record;
  copy.Serialize(out);
  int32_t id = victim != nullptr ? *victim : -1;
  if (victim != nullptr) out.I32(id);
  out.EndWrite(false);
  return std::vector<uint8_t>(storage, storage + ring.GetCount());
}

int SendPlayerDamageRequest(const SDamagePara& record, int32_t target) {
  // Serialize serves both directions and so is not const; the copy keeps the caller's record
  // untouched. The lambda refers to these locals, so it is valid only during the call.
  SDamagePara copy = record;
  return SendGameMessage(kMsgRequirePlayerDamage, target, [&](CSerializer& out) { copy.Serialize(out); });
}

int SendAIDamageRequest(const SDamagePara& record, int32_t victim, int32_t target) {
  SDamagePara copy = record;
  int32_t id = victim;
  return SendGameMessage(kMsgRequireAIDamage, target, [&](CSerializer& out) {
    copy.Serialize(out);
    out.I32(id);
  });
}

bool ReadPlayerDamageRequest(const uint8_t* body, uint32_t size, SDamagePara* record) {
  return ReadBody(body, size, record, nullptr);
}

bool ReadAIDamageRequest(const uint8_t* body, uint32_t size, SDamagePara* record, int32_t* victim) {
  return victim != nullptr && ReadBody(body, size, record, victim);
}

int OnRequirePlayerDamage(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SDamagePara record;
  if (!ReadPlayerDamageRequest(body, size, &record)) {
    GameLog("Error: TSMI_REQUIRE_PLAYER_DAMAGE from player %d refused: malformed or invalid record", int{senderNetId});
    return 0;
  }
  if (!FromSender(record, senderNetId, "TSMI_REQUIRE_PLAYER_DAMAGE")) return 0;
  // This message names no victim: whoever receives it applies the hit to its own local player.
  // Without one the request is dropped without a log line.
  CLivingObj* victim = GetLocalPlayerObj();
  if (victim == nullptr) return 0;
  Apply(victim, &record);
  return 1;
}

int OnRequireAIDamage(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SDamagePara record;
  int32_t id = -1;
  if (!ReadAIDamageRequest(body, size, &record, &id)) {
    GameLog("Error: TSMI_REQUIRE_AI_DAMAGE from player %d refused: malformed or invalid record", int{senderNetId});
    return 0;
  }
  if (!FromSender(record, senderNetId, "TSMI_REQUIRE_AI_DAMAGE")) return 0;
  CLivingObj* victim = LivingObj_GetPtr(static_cast<CRID>(id));
  // Only the device that owns the victim's AI applies the hit.
  if (victim == nullptr || victim->IsRemoteAI()) return 0;
  Apply(victim, &record);
  GameLog("主体AI收到同步伤害");
  return 1;
}
