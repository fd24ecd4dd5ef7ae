#pragma once
// Message 10: a kill or an assist, told by the victim's own device: u8
// kind, i32 killer, i32 victim, u8 head shot, u8 melee, i32 weapon, i32
// kill icon.
#include <cstdint>
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerDeadBroadcastMsg : SSyncMsgBase {
  SSyncPlayerDeadBroadcastMsg() : SSyncMsgBase(10) {}
  SPlayerKillReport m_Report;
  bool Serialize(CSerializer& s) override {
    SerializeDeadBroadcast(s, &m_Report);
    return !s.IsFailed();
  }
};
