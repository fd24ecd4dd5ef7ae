#pragma once
// Writes a record through the serializer into bytes, reads bytes back into
// a record, and spells expected wire forms out field by field.
#include <cstdint>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

template <class TRecord>
std::vector<uint8_t> WriteRecord(TRecord& record) {
  std::vector<uint8_t> storage(1 << 16);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  record.Serialize(writer);
  writer.EndWrite(false);
  std::vector<uint8_t> bytes(ring.GetCount());
  ring.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// False when the read fell short.
template <class TRecord>
bool ReadRecord(const std::vector<uint8_t>& bytes, TRecord* record) {
  std::vector<uint8_t> storage(bytes.size() + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  ring.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  CSerializer reader;
  reader.BeginRead(&ring, false);
  record->Serialize(reader);
  reader.EndRead(false);
  return !reader.IsFailed();
}

class CWireBytes {
 public:
  CWireBytes& U8(uint8_t v) {
    m_Bytes.push_back(v);
    return *this;
  }
  CWireBytes& I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};
