#pragma once
// Message 15: the sender's player died by force; no body.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncPlayerForceDeadMsg : SSyncMsgBase {
  SSyncPlayerForceDeadMsg() : SSyncMsgBase(15) {}

  bool Serialize(CSerializer& s) override {
    (void)s;
    return !s.IsFailed();
  }
};
