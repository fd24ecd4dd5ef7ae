#pragma once
// Writes a record through the serializer into bytes, reads bytes back into
// a record, and spells expected wire forms out field by field.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

// `fitted`, when given, tells whether the whole record went into the bytes.
template <class TRecord>
std::vector<uint8_t> WriteRecord(TRecord& record, bool* fitted = nullptr) {
  std::vector<uint8_t> storage(1 << 16);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  record.Serialize(writer);
  writer.EndWrite(false);
  if (fitted != nullptr) *fitted = !writer.IsFailed();
  std::vector<uint8_t> bytes(ring.GetCount());
  ring.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// False when the read fell short.
template <class TRecord>
bool ReadRecord(const uint8_t* data, size_t size, TRecord* record) {
  std::vector<uint8_t> storage(size + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  ring.Write(data, static_cast<uint32_t>(size));
  CSerializer reader;
  reader.BeginRead(&ring, false);
  record->Serialize(reader);
  reader.EndRead(false);
  return !reader.IsFailed();
}

template <class TRecord>
bool ReadRecord(const std::vector<uint8_t>& bytes, TRecord* record) {
  return ReadRecord(bytes.data(), bytes.size(), record);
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
