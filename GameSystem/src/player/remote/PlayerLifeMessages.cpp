/*
 * Sends and decodes the messages around a fighter's damage, death and revival. Single-id messages
 * go through SendId and ReadId, the kill notice has one serializer for both directions, and the
 * rest use message records. The two request handlers find the player behind a message from the
 * sender's net id through the battle neighbour, not from the id in the body. A revive request then
 * reserves a point for that player's team and returns its id to the sender.
 */
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerBeAimed.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerDamageAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// The id is the whole body, so ReadId on the other side expects 4 bytes.
int SendId(uint16_t message, int32_t target, int32_t id) {
  return SendGameMessage(message, target, [&](CSerializer& out) { out.I32(id); });
}

bool ReadId(const uint8_t* body, uint32_t size, int32_t* id) {
  return ReadGameMessageBody(body, size, 4, [&](CSerializer& in) { in.I32(*id); });
}

}  // namespace

int SendDamageAffirm(const SDamagePara& record, float hitPoints, bool forcedDead) {
  SSyncPlayerDamageAffirmMsg msg;
  msg.m_Damage = record;
  msg.m_fHealth = hitPoints;
  // The receivers read the life state: 0 alive, 2 dead.
  msg.m_nLifeState = forcedDead ? 2 : 0;
  return SendSyncMsg(msg, -1);
}

int SendDeadBroadcast(const SPlayerKillReport& report) {
  return SendGameMessage(kMsgSyncPlayerDeadBroadcast, -1, [&](CSerializer& out) {
    // The serializer takes a mutable record because it also reads, so it works on a copy. The
    // flags are reduced to 0 or 1, say 5 to 1, because ReadDeadBroadcast refuses other values.
    SPlayerKillReport copy = report;
    copy.m_bHeadShot = copy.m_bHeadShot != 0 ? 1 : 0;
    copy.m_bMelee = copy.m_bMelee != 0 ? 1 : 0;
    SerializeDeadBroadcast(out, &copy);
  });
}

// The order of these calls is the wire layout: three single bytes and four 32-bit values, 3 + 16 =
// 19 bytes. A change here must be matched in kDeadBroadcastSize and shifts the layout for sender
// and receiver alike.
void SerializeDeadBroadcast(CSerializer& s, SPlayerKillReport* report) {
  s.Byte(report->m_nKind);
  s.I32(report->m_nKillerId);
  s.I32(report->m_nVictimId);
  s.Byte(report->m_bHeadShot);
  s.Byte(report->m_bMelee);
  s.I32(report->m_nWeaponId);
  s.I32(report->m_nKillIcon);
}

bool ReadDeadBroadcast(const uint8_t* body, uint32_t size, SPlayerKillReport* report) {
  SPlayerKillReport read;
  const auto isFlag = [](int32_t value) { return value == 0 || value == 1; };
  // Decoding goes into a local record, so a body that fails halfway or holds a bad value leaves
  // the caller's report as it was. A negative victim is refused, while the killer id is not
  // checked.
  if (!ReadGameMessageBody(body, size, kDeadBroadcastSize, [&](CSerializer& in) { SerializeDeadBroadcast(in, &read); }) ||
      !isFlag(read.m_nKind) || !isFlag(read.m_bHeadShot) || !isFlag(read.m_bMelee) || read.m_nVictimId < 0) {
    return false;
  }
  *report = read;
  return true;
}

int SendPlayerRevive(int32_t playerId) { return SendId(kMsgSyncPlayerRevive, -1, playerId); }

int SendForceDead() {
  // The message id says it all, so the writer adds nothing to the body.
  return SendGameMessage(kMsgSyncPlayerForceDead, -1, [](CSerializer&) {});
}

int SendShowKillSign(int32_t target, int32_t killerId, int32_t sign1, int32_t sign2, int32_t weaponId, bool melee) {
  SRequirePlayerShowKillSignMsg msg;
  msg.m_nPlayerId = killerId;
  msg.m_nSign1 = sign1;
  msg.m_nSign2 = sign2;
  msg.m_nWeaponId = weaponId;
  // The melee flag travels in the record's m_bNoWeapon field, as 1 or 0; the weapon id is sent in
  // either case.
  msg.m_bNoWeapon = melee ? 1 : 0;
  return SendSyncMsg(msg, target);
}

int SendRevivePointRequest(int32_t host, int32_t playerId) {
  return SendId(kMsgRequireHostRevivePoint, host, playerId);
}

int SendBeAimed(int32_t target, int32_t aimerId) {
  SRequirePlayerBeAimed msg;
  msg.m_nAimerId = aimerId;
  return SendSyncMsg(msg, target);
}

int OnRequirePlayerBeAimed(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SRequirePlayerBeAimed msg;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The body has to decode and the sender has to resolve to a player before the alarm may start.
  // The aimer id in the body is read but plays no part in the decision.
  if (!ReadSyncMsgBody(msg, body, size) || battle == nullptr || battle->GetPlayerByNetId(senderNetId) == nullptr) {
    GameLog("Error: be-aimed notice of %u bytes from player %d refused", unsigned{size}, int{senderNetId});
    return 0;
  }
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  // With no local fighter there is nothing to alarm; that is no fault of the message, so nothing
  // is logged.
  if (local == nullptr) return 0;
  local->StartSkillAlarm();
  return 1;
}

int OnRequireHostRevivePoint(int32_t senderNetId, const uint8_t* body, uint32_t size,
                             const std::function<int32_t(int32_t team)>& reserve) {
  int32_t named = -1;
  if (!ReadId(body, size, &named)) {
    GameLog("Error: revive point request from player %d refused: a body of %u bytes", int{senderNetId},
            unsigned{size});
    return 0;
  }
  // Without a battle the requester stays null and takes the same path as an unknown sender. Both
  // refusals come before reserve is called, so a rejected request takes up no point.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CLivingObj* requester = battle != nullptr ? battle->GetPlayerByNetId(senderNetId) : nullptr;
  if (requester == nullptr) {
    GameLog("Error: revive point request from unknown player %d refused", int{senderNetId});
    return 0;
  }
  // A differing id is only logged, because team and reply address come from the sender in any
  // case.
  if (named != static_cast<int32_t>(requester->GetCRID())) {
    GameLog("Warning: revive point request from player %d names object %d; answered to the sender",
            int{senderNetId}, int{named});
  }
  // An empty reserve function counts as having no point. The -1 is still sent, so the requester
  // gets an answer instead of waiting for one.
  const int32_t point = reserve ? reserve(requester->GetTeam()) : -1;
  return SendId(kMsgRequirePlayerRevivePoint, senderNetId, point);
}

bool ReadRevivePointAnswer(const uint8_t* body, uint32_t size, int32_t* pointId) {
  return ReadId(body, size, pointId);
}

// Both messages carry one 32-bit id, so one writer serves them, and its output is what ReadId
// accepts.
std::vector<uint8_t> WriteRevivePointBody(int32_t id) {
  return WriteGameMessageBodyBytes(4, [&](CSerializer& out) { out.I32(id); });
}
