#pragma once
// Message 101: the host's word to a player it has added; no body.
#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncHostAddPlayerAffirmMsg : SSyncMsgBase {
  SSyncHostAddPlayerAffirmMsg() : SSyncMsgBase(101) {}
  bool Serialize(CSerializer& s) override { return !s.IsFailed(); }
};
