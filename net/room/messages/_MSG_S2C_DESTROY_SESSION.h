#pragma once
// 204, server to client. The client is no longer in a session.
// Received without a "Socket.log" line.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_DESTROY_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 204;
  static constexpr uint32_t kBodySize = 0;

  _MSG_S2C_DESTROY_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_DESTROY_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
  }
};
