/*
 * Decodes player messages into one common SPlayerMessage and builds the bodies of several of them.
 * ReadPlayerMessage first filters the id, then ReadBody picks the matching record, deserialises
 * it, copies its fields and tests the ranges that apply to that kind. The caller's message is
 * written only when all of this succeeds. Which fields hold meaning depends on m_uId, since
 * different kinds reuse the same pack, position, count and argument fields. The writers fill the
 * same records but do no range checks of their own.
 */
#include "GameSystem/src/player/remote/PlayerMessages.h"

#include <cmath>
#include <memory>

#include "GameSystem/src/player/remote/messages/SSyncPlayerAddMerchandiseMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerBattleReportMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerBuildPickedWeapon.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerDamageAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerFillBulletMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerForceDeadMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerResetInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerReviveMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerSatelliteScanHiddenMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerSatelliteScanMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncWeaponActionMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameMessages.h"

namespace {

// Pack indices run from 0 to 5; IsPack guards the slots named by incoming messages.
constexpr int32_t kPackCount = 6;

bool IsPack(int32_t pack) { return pack >= 0 && pack < kPackCount; }
// Here -1 passes along with 0 and 1. A picked weapon needs a narrower test, made in its own case.
bool IsPosition(int32_t position) { return position >= -1 && position <= 1; }
bool IsCount(int32_t count) { return count >= 0 && count <= SPlayerMessage::kMaxCount; }
// Infinity and NaN are refused before the size is compared, so later position arithmetic starts
// from finite numbers.
bool IsCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= SPlayerMessage::kMaxCoordinate; }

// A weapon action: the change (4) names a real slot, the others the held
// weapon (pack 255, position -2).
bool IsWeaponActionInRange(const SPlayerMessage& m) {
  // For a change, pack 5 with position 1 passes and pack 6 does not. For other actions the pair
  // must be exactly 255 and -2, so a message cannot name a slot that its action does not use.
  if (m.m_nAction == 4) return IsPack(m.m_nPack) && IsPosition(m.m_nPosition);
  return m.m_nPack == 255 && m.m_nPosition == -2;
}

bool IsStatisticsInRange(const SBattleStatistics& s) {
  // The counters share one bound, so they are gathered in an array; a counter left out of it would
  // go unchecked.
  const int32_t counts[] = {s.m_nHeadshotKills, s.m_nKills, s.m_nBroadcastKills, s.m_nDeaths, s.m_nRevives,
                            s.m_nBestCombo};
  for (int32_t count : counts) {
    if (!IsCount(count)) return false;
  }
  return true;
}

// The record of the id read from exactly the body.
template <class Msg>
bool Read(Msg* msg, const uint8_t* body, uint32_t size) {
  return ReadSyncMsgBody(*msg, body, size);
}

// Fields are copied before they are tested, so m may be partly filled when this returns false.
// ReadPlayerMessage therefore hands in a scratch message and discards it on failure.
bool ReadBody(uint16_t id, const uint8_t* body, uint32_t size, float sprintSpeed, const CTableMng* tables,
              SPlayerMessage* m) {
  switch (id) {
    case kMsgPlayerWeaponAction: {
      SSyncWeaponActionMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_nAction = msg.m_nAction;
      m->m_nValue = msg.m_nWeaponId;
      m->m_nPack = msg.m_nPack;
      m->m_nPosition = msg.m_nPosition;
      return IsWeaponActionInRange(*m);
    }
    case kMsgPlayerDamageAffirm: {
      SSyncPlayerDamageAffirmMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_Damage = msg.m_Damage;
      m->m_fHealth = msg.m_fHealth;
      m->m_nLifeState = msg.m_nLifeState;
      // Health must be finite and within 0 to kMaxHealth, and the life state must be 0 or 2, the
      // two values SendDamageAffirm produces. A state of 1 is refused.
      return m->m_Damage.IsValid() && std::isfinite(m->m_fHealth) && m->m_fHealth >= 0.0f &&
             m->m_fHealth <= SPlayerMessage::kMaxHealth && (m->m_nLifeState == 0 || m->m_nLifeState == 2);
    }
    case kMsgPlayerReset: {
      SSyncPlayerResetInfoMsg msg;
      // The tables have to be in place before the read, because the record carries them into its
      // own deserialisation.
      msg.m_pTables = tables;
      if (!Read(&msg, body, size)) return false;
      m->m_Equip = msg.m_Equip;
      for (int i = 0; i < 3; ++i) m->m_vPosition[i] = msg.m_vPosition[i];
      m->m_fYaw = msg.m_fYaw;
      m->m_nPack = msg.m_nPack;
      m->m_nPosition = msg.m_nPosition;
      // The yaw limit is the same kMaxAngle that the move-state record defines. The pack and
      // position must name a slot under the common rules, where -1 is a valid position.
      return IsCoordinate(m->m_vPosition[0]) && IsCoordinate(m->m_vPosition[1]) && IsCoordinate(m->m_vPosition[2]) &&
             std::isfinite(m->m_fYaw) && std::fabs(m->m_fYaw) <= SSyncPlayerStateMsg::kMaxAngle &&
             IsPack(m->m_nPack) && IsPosition(m->m_nPosition);
    }
    case kMsgPlayerState:
      // Move states have their own reader, which takes the sprint speed as well; its verdict is
      // returned unchanged.
      return ReadPlayerStateBody(body, size, sprintSpeed, &m->m_State);
    case kMsgPlayerFillBullet: {
      SSyncPlayerFillBulletMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_nPack = msg.m_nPack;
      m->m_nPosition = msg.m_nPosition;
      m->m_nCount = msg.m_nAmount;
      return IsPack(m->m_nPack) && IsPosition(m->m_nPosition) && IsCount(m->m_nCount);
    }
    case kMsgPlayerPickedWeapon: {
      SSyncPlayerBuildPickedWeapon msg;
      if (!Read(&msg, body, size)) return false;
      m->m_Gun = msg.m_Gun;
      m->m_nPack = msg.m_nPack;
      m->m_nPosition = msg.m_nPosition;
      // A gun that was picked up must go into position 0 or 1, so the -1 allowed by IsPosition is
      // refused here.
      return IsPack(m->m_nPack) && (m->m_nPosition == 0 || m->m_nPosition == 1);
    }
    case kMsgPlayerRevive: {
      SSyncPlayerReviveMsg msg;
      if (!Read(&msg, body, size)) return false;
      // The player id is passed on without a range test, so whoever uses m_nArgument has to handle
      // an id that matches no player.
      m->m_nArgument = msg.m_nPlayerId;
      return true;
    }
    case kMsgPlayerSatelliteScan: {
      SSyncPlayerSatelliteScanMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_nArgument = msg.m_nTeam;
      // The team arrives in the shared m_nArgument field and must be from 0 to 3.
      return m->m_nArgument >= 0 && m->m_nArgument <= 3;
    }
    case kMsgPlayerScanHidden: {
      SSyncPlayerSatelliteScanHiddenMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_nArgument = msg.m_nHidden;
      return m->m_nArgument == 0 || m->m_nArgument == 1;
    }
    case kMsgPlayerAddMerchandise: {
      SSyncPlayerAddMerchandiseMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_nArgument = msg.m_nMerchandiseId;
      m->m_nCount = msg.m_nCount;
      // Only the count is bounded; the merchandise id goes through as received and still has to be
      // looked up by its user.
      return IsCount(m->m_nCount);
    }
    case kMsgPlayerForceDead: {
      SSyncPlayerForceDeadMsg msg;
      // This kind fills no fields: a successful read is the whole result, and m_uId tells the
      // caller what happened.
      return Read(&msg, body, size);
    }
    case kMsgPlayerBattleReport: {
      SSyncPlayerBattleReportMsg msg;
      if (!Read(&msg, body, size)) return false;
      m->m_Statistics = msg.m_Statistics;
      return IsStatisticsInRange(m->m_Statistics);
    }
    // An id that passes the filter but has no case above ends here, so a new message needs both a
    // place in IsRemotePlayerMessage and a case in this switch.
    default:
      return false;
  }
}

}  // namespace

// Accepts the ids between the first and last kind, both included, less four exceptions.
// ReadPlayerMessage asks this before it touches the body.
bool IsRemotePlayerMessage(uint16_t id) {
  return id >= kMsgPlayerWeaponAction && id <= kMsgPlayerBattleReport && id != 4 && id != 5 &&
         id != kMsgPlayerEnterGame && id != kMsgPlayerDeadBroadcast;
}

bool ReadPlayerMessage(uint16_t id, const uint8_t* body, uint32_t size, float sprintSpeed, const CTableMng* tables,
                       SPlayerMessage* out) {
  if (!IsRemotePlayerMessage(id)) return false;
  // The scratch message is owned by the pointer and freed on either return. Copying it to out only
  // after ReadBody succeeds keeps the caller's previous contents intact on failure.
  auto read = std::make_unique<SPlayerMessage>();
  read->m_uId = id;
  if (!ReadBody(id, body, size, sprintSpeed, tables, read.get())) return false;
  *out = *read;
  return true;
}

// The position must point to three floats. The tables belong to the record's serialisation, not to
// its checked fields, and should match those the reader passes to ReadPlayerMessage.
std::vector<uint8_t> WritePlayerResetBody(const SPlayerEquipInfo& equip, const float* position, float yaw, int32_t pack,
                                          int32_t positionInPack, const CTableMng* tables) {
  SSyncPlayerResetInfoMsg msg;
  msg.m_Equip = equip;
  for (int i = 0; i < 3; ++i) msg.m_vPosition[i] = position[i];
  msg.m_fYaw = yaw;
  msg.m_nPack = pack;
  msg.m_nPosition = positionInPack;
  msg.m_pTables = tables;
  return WriteSyncMsgBody(msg);
}

// The position has to be 0 or 1 and the pack 0 to 5, or ReadPlayerMessage refuses the body on the
// other side.
std::vector<uint8_t> WritePickedWeaponBody(const SGunInit& gun, int32_t pack, int32_t position) {
  SSyncPlayerBuildPickedWeapon msg;
  msg.m_Gun = gun;
  msg.m_nPack = pack;
  msg.m_nPosition = position;
  return WriteSyncMsgBody(msg);
}

// The body is a single byte, so a value outside 0 to 255 cannot arrive unchanged.
std::vector<uint8_t> WriteByteBody(int32_t value) {
  return WriteGameMessageBodyBytes(1, [&](CSerializer& out) { out.Byte(value); });
}

// A negative count or one above kMaxCount is still written here, but ReadPlayerMessage rejects it
// on arrival.
std::vector<uint8_t> WriteMerchandiseBody(int32_t merchandiseId, int32_t count) {
  SSyncPlayerAddMerchandiseMsg msg;
  msg.m_nMerchandiseId = merchandiseId;
  msg.m_nCount = count;
  return WriteSyncMsgBody(msg);
}

// Goes to the other players through target -1. Pass 0 or 1, since the reader accepts no other
// value.
int SendScanHidden(int32_t hidden) {
  SSyncPlayerSatelliteScanHiddenMsg msg;
  msg.m_nHidden = hidden;
  return SendSyncMsg(msg, -1);
}
