#pragma once
// The level-data version the arena requests send ("client_lvl"): the
// shell's, 1 without one.
#include <cstdint>

#include "net/http/CGameHttpConfig.h"
#include "net/http/IGameClientInfo.h"

inline int32_t ClientLevelVersion() {
  IGameClientInfo* info = CGameHttpConfig::Shared().GetClientInfo();
  return info != nullptr ? info->GetLevelDataVersion() : 1;
}
