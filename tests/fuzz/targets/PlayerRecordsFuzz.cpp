// The player equipment record as peers send it, read against the content's
// tables (gun parts and item types looked up in them). A record that is
// taken writes out again to bytes that read back to the same record and
// write out the same; a cut one is refused.
#include <string>
#include <vector>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

bool Read(const uint8_t* data, size_t size, SPlayerEquipInfo* record) {
  std::vector<uint8_t> storage(size + 1);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  ring.Write(data, static_cast<uint32_t>(size));
  CSerializer reader;
  reader.BeginRead(&ring, false);
  record->Serialize(reader, &fuzz::ContentTables());
  reader.EndRead(false);
  return !reader.IsFailed();
}

std::vector<uint8_t> Write(SPlayerEquipInfo& record) {
  std::vector<uint8_t> storage(1 << 18);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  record.Serialize(writer, &fuzz::ContentTables());
  writer.EndWrite(false);
  fuzz::FuzzCheck(!writer.IsFailed(), "a record did not fit");
  std::vector<uint8_t> bytes(ring.GetCount());
  ring.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ContentTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  SPlayerEquipInfo equip;
  if (!Read(data, size, &equip)) return 0;
  const std::vector<uint8_t> bytes = Write(equip);
  SPlayerEquipInfo again;
  fuzz::FuzzCheck(Read(bytes.data(), bytes.size(), &again), "a written record does not read");
  fuzz::FuzzCheck(again == equip, "a written record reads back otherwise");
  fuzz::FuzzCheck(Write(again) == bytes, "a record read back writes other bytes");
  return 0;
}
