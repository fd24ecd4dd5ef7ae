#include "GameSystem/src/weapons/WeaponMessages.h"

#include "GameSystem/src/system/GameMessages.h"

int SendWeaponAction(uint8_t action, uint32_t equipId) {
  return SendGameMessage(kMsgSyncWeaponAction, -1, [&](CSerializer& out) {
    uint8_t code = action;
    int32_t value = static_cast<int32_t>(equipId);
    uint8_t pack = 255;
    int32_t position = -2;
    out.U8(code);
    out.I32(value);
    out.U8(pack);
    out.I32(position);
  });
}
