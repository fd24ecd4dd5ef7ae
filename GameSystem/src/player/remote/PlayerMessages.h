#pragma once
// The player messages (ids 1 to 16) a remote player reads, as its own
// device writes them (all little-endian):
//   1  weapon action: u8 action, i32 weapon id, u8 pack, i32 position
//   2  damage affirmation: the damage record, f32 health, u8 life state
//   3  reset: the equipment record, 3 x f32 position, f32 yaw, u8 pack,
//      i32 position
//   7  move state (SSyncPlayerStateMsg)
//   8  fill bullet: u8 pack, i32 position, i32 count
//   9  picked weapon: the gun record, u8 pack, i32 position
//   11 revive: i32 the revived player's id
//   12 satellite scan: u8 the caller's camp
//   13 scan hidden: u8 0 or 1
//   14 merchandise: i32 merchandise id, i32 count
//   15 forced death: no body
//   16 battle report: the statistics record
// Every body must be exactly one record with its values in range (packs
// 0..5, positions -1..1, health within 0..kMaxHealth, counts 0..kMaxCount,
// finite positions); a short, long or out-of-range body is refused whole.
#include <cstdint>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"
#include "GameSystem/src/system/functions/GameMessages.h"

class CTableMng;

enum EPlayerMessageId : uint16_t {
  kMsgPlayerWeaponAction = 1,
  kMsgPlayerDamageAffirm = 2,
  kMsgPlayerReset = 3,
  kMsgPlayerEnterGame = 6,
  kMsgPlayerState = 7,
  kMsgPlayerFillBullet = 8,
  kMsgPlayerPickedWeapon = 9,
  kMsgPlayerDeadBroadcast = 10,
  kMsgPlayerRevive = 11,
  kMsgPlayerSatelliteScan = 12,
  kMsgPlayerScanHidden = 13,
  kMsgPlayerAddMerchandise = 14,
  kMsgPlayerForceDead = 15,
  // 16 is the battle report (kMsgPlayerBattleReport).
};

struct SPlayerMessage {
  static constexpr float kMaxHealth = 100000.0f;
  static constexpr int32_t kMaxCount = 1000000;
  static constexpr float kMaxCoordinate = SSyncPlayerStateMsg::kMaxCoordinate;

  uint16_t m_uId = 0;
  // 1 and 8, 9, 3.
  int32_t m_nAction = 0;
  int32_t m_nValue = -1;
  int32_t m_nPack = 255;
  int32_t m_nPosition = -2;
  int32_t m_nCount = 0;
  // 2.
  SDamagePara m_Damage;
  float m_fHealth = 100.0f;
  int32_t m_nLifeState = 0;
  // 3.
  SPlayerEquipInfo m_Equip;
  float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  // 7.
  SSyncPlayerStateMsg m_State;
  // 9.
  SGunInit m_Gun;
  // 11: the player id; 12: the camp; 13: the visibility; 14: the
  // merchandise id.
  int32_t m_nArgument = -1;
  // 16.
  SBattleStatistics m_Statistics;
};

// Whether the id is one of the player messages a remote player takes (1 to
// 16 but 4, 5, 6 and 10).
bool IsRemotePlayerMessage(uint16_t id);
// False for another id or a body that is not exactly one valid record; out
// is written only on success. The state's speed is quantised over
// 0..2 x sprintSpeed; equipment and guns are looked up in the tables.
bool ReadPlayerMessage(uint16_t id, const uint8_t* body, uint32_t size, float sprintSpeed, const CTableMng* tables,
                       SPlayerMessage* out);

// Senders' bodies, for peers and tests alike.
std::vector<uint8_t> WritePlayerResetBody(const SPlayerEquipInfo& equip, const float* position, float yaw, int32_t pack,
                                          int32_t positionInPack, const CTableMng* tables);
std::vector<uint8_t> WritePickedWeaponBody(const SGunInit& gun, int32_t pack, int32_t position);
std::vector<uint8_t> WriteByteBody(int32_t value);
std::vector<uint8_t> WriteMerchandiseBody(int32_t merchandiseId, int32_t count);
// 13 {1 when the local player holds the anti-scan item}; 1 when sent.
int SendScanHidden(int32_t hidden);
