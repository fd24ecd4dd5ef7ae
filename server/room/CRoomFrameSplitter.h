#pragma once
// One connection's input: bytes as they arrive, cut into frames. A length
// field outside the frame bounds makes the stream unusable; nothing after
// it is read.
#include <cstddef>
#include <cstdint>
#include <string>

class CRoomFrameSplitter {
 public:
  enum EResult { FRAME, NEED_MORE, BAD };

  void Append(const void* data, size_t size);
  // FRAME: `id`, and `body`/`size` pointing into the buffer until the next
  // call. BAD: `reason` says why.
  EResult Next(uint16_t& id, const uint8_t*& body, size_t& size, const char*& reason);
  // Bytes held that are not yet a whole frame (at most one frame's worth).
  size_t Held() const { return m_Buffer.size() - m_nAt; }

 private:
  std::string m_Buffer;
  size_t m_nAt = 0;
  bool m_bBad = false;
};
