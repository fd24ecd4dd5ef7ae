#pragma once
// 205, server to client: the session list, n blocks of 100 bytes. Written
// from m_uCount blocks at m_pBlocks. Read into m_pBlocks when the reader
// points it at room for kMaxKept blocks: at most that many are kept
// (m_uKept) and the rest stay in the ring for the dispatcher to skip. A
// count whose blocks the body cannot hold fails the read.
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
    const uint32_t blocks = uint32_t(m_uCount) * SSessionBlock::kSize;
    if (s.IsWriting()) {
      s.Write(m_pBlocks, blocks);
      m_uKept = m_uCount;
    } else if (s.IsReading()) {
      if (m_uLength - kBodySize < blocks) s.Fail();
      m_uKept = s.IsFailed() || m_pBlocks == nullptr ? 0 : (m_uCount < kMaxKept ? m_uCount : kMaxKept);
      s.Read(m_pBlocks, m_uKept * SSessionBlock::kSize);
      LogReceived(s);
    }
  }

  uint16_t m_uCount = 0;
  uint16_t m_uKept = 0;
  uint8_t* m_pBlocks = nullptr;
};
