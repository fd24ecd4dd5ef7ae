#include "GameSystem/src/weapons/WeaponMessages.h"

#include "GameSystem/src/system/functions/GameMessages.h"

int SendWeaponAction(uint8_t action, uint32_t equipId) {
  return SendWeaponActionAt(action, static_cast<int32_t>(equipId), 255, -2);
}

int SendWeaponActionAt(uint8_t action, int32_t value, uint8_t pack, int32_t position) {
  return SendGameMessage(kMsgSyncWeaponAction, -1, [&](CSerializer& out) {
    uint8_t code = action;
    out.U8(code);
    out.I32(value);
    out.U8(pack);
    out.I32(position);
  });
}

int SendFillBullet(uint8_t pack, int32_t position, int32_t amount) {
  return SendGameMessage(kMsgSyncPlayerFillBullet, -1, [&](CSerializer& out) {
    out.U8(pack);
    out.I32(position);
    out.I32(amount);
  });
}
