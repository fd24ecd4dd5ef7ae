/*
 * Frames the session list request, which has no fields, so the head is the whole message.
 */
#pragma once
// 105, client to server. Asks for the session list.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_ENUM_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 105;
  // Without a body the length field is 2, the id alone.
  static constexpr uint32_t kBodySize = 0;

  _MSG_C2S_ENUM_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_ENUM_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    LogSent(s);
  }
};
