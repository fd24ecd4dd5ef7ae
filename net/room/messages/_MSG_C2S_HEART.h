#pragma once
// 100, client to server. The heart-beat, once a second while connected.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_HEART : _MSG_BASE {
  static constexpr uint16_t kId = 100;
  static constexpr uint32_t kBodySize = 0;

  _MSG_C2S_HEART() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_HEART"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    LogSent(s);
  }
};
