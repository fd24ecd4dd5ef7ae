#pragma once
// 205, server to client: the session list, n blocks of 100 bytes. Written
// from m_uCount blocks at m_pBlocks. Read into m_pBlocks when the reader
// points it at room for kMaxKept blocks: at most that many of the whole
// blocks the body holds are kept (m_uKept), however many n announces; the
// rest stays in the ring for the dispatcher to skip.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/SSessionBlock.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_ENUM_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 205;
  static constexpr uint32_t kBodySize = 2;  // the count; the blocks follow
  static constexpr uint32_t kMaxKept = 1024;

  _MSG_S2C_ENUM_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_ENUM_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize + uint32_t(m_uCount) * SSessionBlock::kSize, kBodySize);
    s.U16(m_uCount);
    if (s.IsWriting()) {
      s.Write(m_pBlocks, uint32_t(m_uCount) * SSessionBlock::kSize);
      m_uKept = m_uCount;
    } else if (s.IsReading()) {
      uint32_t kept = 0;
      if (!s.IsFailed() && m_pBlocks != nullptr) {
        const uint32_t whole = (m_uLength - kBodySize) / SSessionBlock::kSize;
        kept = m_uCount < whole ? m_uCount : whole;
        if (kept > kMaxKept) kept = kMaxKept;
      }
      m_uKept = static_cast<uint16_t>(kept);
      s.Read(m_pBlocks, kept * SSessionBlock::kSize);
      LogReceived(s);
    }
  }

  uint16_t m_uCount = 0;
  uint16_t m_uKept = 0;
  uint8_t* m_pBlocks = nullptr;
};
