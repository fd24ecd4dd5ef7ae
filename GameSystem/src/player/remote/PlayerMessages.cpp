#include "GameSystem/src/player/remote/PlayerMessages.h"

#include <cmath>
#include <memory>

#include "GameSystem/src/system/functions/GameMessages.h"

namespace {

constexpr int32_t kPackCount = 6;

bool IsPack(int32_t pack) { return pack >= 0 && pack < kPackCount; }
bool IsPosition(int32_t position) { return position >= -1 && position <= 1; }
bool IsCount(int32_t count) { return count >= 0 && count <= SPlayerMessage::kMaxCount; }
bool IsCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= SPlayerMessage::kMaxCoordinate; }

// A weapon action: the change (4) names a real slot, the others the held
// weapon (pack 255, position -2).
bool IsWeaponActionInRange(const SPlayerMessage& m) {
  if (m.m_nAction == 4) return IsPack(m.m_nPack) && IsPosition(m.m_nPosition);
  return m.m_nPack == 255 && m.m_nPosition == -2;
}

bool IsStatisticsInRange(const SBattleStatistics& s) {
  const int32_t counts[] = {s.m_nHeadshotKills, s.m_nKills, s.m_nBroadcastKills, s.m_nDeaths, s.m_nRevives,
                            s.m_nBestCombo};
  for (int32_t count : counts) {
    if (!IsCount(count)) return false;
  }
  return true;
}

bool ReadBody(uint16_t id, const uint8_t* body, uint32_t size, float sprintSpeed, const CTableMng* tables,
              SPlayerMessage* m) {
  switch (id) {
    case kMsgPlayerWeaponAction:
      return ReadGameMessageBody(body, size, 10, [&](CSerializer& in) {
        in.Byte(m->m_nAction);
        in.I32(m->m_nValue);
        in.Byte(m->m_nPack);
        in.I32(m->m_nPosition);
      }) && IsWeaponActionInRange(*m);
    case kMsgPlayerDamageAffirm:
      return ReadWholeGameMessageBody(body, size, [&](CSerializer& in) {
        m->m_Damage.Serialize(in);
        in.F32(m->m_fHealth);
        in.Byte(m->m_nLifeState);
      }) && m->m_Damage.IsValid() && std::isfinite(m->m_fHealth) && m->m_fHealth >= 0.0f &&
             m->m_fHealth <= SPlayerMessage::kMaxHealth && (m->m_nLifeState == 0 || m->m_nLifeState == 2);
    case kMsgPlayerReset:
      return ReadWholeGameMessageBody(body, size, [&](CSerializer& in) {
        m->m_Equip.Serialize(in, tables);
        for (float& c : m->m_vPosition) in.F32(c);
        in.F32(m->m_fYaw);
        in.Byte(m->m_nPack);
        in.I32(m->m_nPosition);
      }) && IsCoordinate(m->m_vPosition[0]) && IsCoordinate(m->m_vPosition[1]) && IsCoordinate(m->m_vPosition[2]) &&
             std::isfinite(m->m_fYaw) && std::fabs(m->m_fYaw) <= SSyncPlayerStateMsg::kMaxAngle &&
             IsPack(m->m_nPack) && IsPosition(m->m_nPosition);
    case kMsgPlayerState:
      return ReadPlayerStateBody(body, size, sprintSpeed, &m->m_State);
    case kMsgPlayerFillBullet:
      return ReadGameMessageBody(body, size, 9, [&](CSerializer& in) {
        in.Byte(m->m_nPack);
        in.I32(m->m_nPosition);
        in.I32(m->m_nCount);
      }) && IsPack(m->m_nPack) && IsPosition(m->m_nPosition) && IsCount(m->m_nCount);
    case kMsgPlayerPickedWeapon:
      return ReadGameMessageBody(body, size, SGunInit::kStreamSize + 5, [&](CSerializer& in) {
        m->m_Gun.Serialize(in);
        in.Byte(m->m_nPack);
        in.I32(m->m_nPosition);
      }) && IsPack(m->m_nPack) && (m->m_nPosition == 0 || m->m_nPosition == 1);
    case kMsgPlayerRevive:
      return ReadGameMessageBody(body, size, 4, [&](CSerializer& in) { in.I32(m->m_nArgument); });
    case kMsgPlayerSatelliteScan:
      return ReadGameMessageBody(body, size, 1, [&](CSerializer& in) { in.Byte(m->m_nArgument); }) &&
             m->m_nArgument >= 0 && m->m_nArgument <= 3;
    case kMsgPlayerScanHidden:
      return ReadGameMessageBody(body, size, 1, [&](CSerializer& in) { in.Byte(m->m_nArgument); }) &&
             (m->m_nArgument == 0 || m->m_nArgument == 1);
    case kMsgPlayerAddMerchandise:
      return ReadGameMessageBody(body, size, 8, [&](CSerializer& in) {
        in.I32(m->m_nArgument);
        in.I32(m->m_nCount);
      }) && IsCount(m->m_nCount);
    case kMsgPlayerForceDead:
      return size == 0;
    case kMsgPlayerBattleReport:
      return ReadGameMessageBody(body, size, SBattleStatistics::kWireSize,
                                 [&](CSerializer& in) { m->m_Statistics.Serialize(in); }) &&
             IsStatisticsInRange(m->m_Statistics);
    default:
      return false;
  }
}

}  // namespace

bool IsRemotePlayerMessage(uint16_t id) {
  return id >= kMsgPlayerWeaponAction && id <= kMsgPlayerBattleReport && id != 4 && id != 5 &&
         id != kMsgPlayerEnterGame && id != kMsgPlayerDeadBroadcast;
}

bool ReadPlayerMessage(uint16_t id, const uint8_t* body, uint32_t size, float sprintSpeed, const CTableMng* tables,
                       SPlayerMessage* out) {
  if (!IsRemotePlayerMessage(id)) return false;
  auto read = std::make_unique<SPlayerMessage>();
  read->m_uId = id;
  if (!ReadBody(id, body, size, sprintSpeed, tables, read.get())) return false;
  *out = *read;
  return true;
}

std::vector<uint8_t> WritePlayerResetBody(const SPlayerEquipInfo& equip, const float* position, float yaw, int32_t pack,
                                          int32_t positionInPack, const CTableMng* tables) {
  return WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) {
    SPlayerEquipInfo copy = equip;
    copy.Serialize(out, tables);
    for (int i = 0; i < 3; ++i) {
      float c = position[i];
      out.F32(c);
    }
    out.F32(yaw);
    out.Byte(pack);
    out.I32(positionInPack);
  });
}

std::vector<uint8_t> WritePickedWeaponBody(const SGunInit& gun, int32_t pack, int32_t position) {
  return WriteGameMessageBodyBytes(SGunInit::kStreamSize + 5, [&](CSerializer& out) {
    SGunInit copy = gun;
    copy.Serialize(out);
    out.Byte(pack);
    out.I32(position);
  });
}

std::vector<uint8_t> WriteByteBody(int32_t value) {
  return WriteGameMessageBodyBytes(1, [&](CSerializer& out) { out.Byte(value); });
}

std::vector<uint8_t> WriteMerchandiseBody(int32_t merchandiseId, int32_t count) {
  return WriteGameMessageBodyBytes(8, [&](CSerializer& out) {
    out.I32(merchandiseId);
    out.I32(count);
  });
}

int SendScanHidden(int32_t hidden) {
  return SendGameMessage(kMsgPlayerScanHidden, -1, [&](CSerializer& out) { out.Byte(hidden); });
}
