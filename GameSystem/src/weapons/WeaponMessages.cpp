/*
 * Packs the local player's weapon actions and ammunition refills into sync messages and returns
 * the result of SendSyncMsg unchanged. SendWeaponAction goes through SendWeaponActionAt, so both
 * forms fill the message in one place.
 */
#include "GameSystem/src/weapons/WeaponMessages.h"

#include "GameSystem/src/player/remote/messages/SSyncPlayerFillBulletMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncWeaponActionMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

int SendWeaponAction(uint8_t action, uint32_t equipId) {
  // The cast lets an unset id of 0xFFFFFFFF travel as -1.
  return SendWeaponActionAt(action, static_cast<int32_t>(equipId), 255, -2);
}

int SendWeaponActionAt(uint8_t action, int32_t value, uint8_t pack, int32_t position) {
  SSyncWeaponActionMsg msg;
  msg.m_nAction = action;
  msg.m_nWeaponId = value;
  msg.m_nPack = pack;
  msg.m_nPosition = position;
  return SendSyncMsg(msg, -1);
}

int SendFillBullet(uint8_t pack, int32_t position, int32_t amount) {
  SSyncPlayerFillBulletMsg msg;
  msg.m_nPack = pack;
  msg.m_nPosition = position;
  msg.m_nAmount = amount;
  return SendSyncMsg(msg, -1);
}
