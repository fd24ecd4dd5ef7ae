#pragma once
// Message 115: i32 interaction point id, i32 net id of the user to release.
// The receiver releases the point only while that player is its user.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SSyncHostNoUseInteractMsg : SSyncMsgBase {
  SSyncHostNoUseInteractMsg() : SSyncMsgBase(115) {}
  int32_t m_nPointId = -1;
  int32_t m_nUserId = -1;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nPointId);
    s.I32(m_nUserId);
    return !s.IsFailed();
  }
};
