/*
 * Leaves the body's layout to SSessionBlock::Serialize, adding just the head before it and the log
 * after it.
 */
#pragma once
// 302, server to client. The whole session block.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"
#include "net/room/messages/SSessionBlock.h"

struct _MSG_S2C_SESSION_INFO : _MSG_BASE {
  static constexpr uint16_t kId = 302;
  // Must equal the bytes m_Session.Serialize passes, as nothing else is in the body.
  static constexpr uint32_t kBodySize = 100;

  _MSG_S2C_SESSION_INFO() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_SESSION_INFO"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    m_Session.Serialize(s);
    LogReceived(s);
  }

  SSessionBlock m_Session;
};
