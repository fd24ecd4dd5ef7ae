// The player equipment record and the battle statistics as peers send them
// (the messages that introduce a player and carry its report). A record
// that is taken writes out again to bytes that read back to the same
// record and write out the same; a cut one is refused and leaves nothing.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

template <class TRecord>
bool Read(const uint8_t* data, size_t size, TRecord* record) {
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
std::vector<uint8_t> Write(TRecord& record) {
  std::vector<uint8_t> storage(1 << 16);
  CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  record.Serialize(writer);
  writer.EndWrite(false);
  fuzz::FuzzCheck(!writer.IsFailed(), "a record did not fit its message");
  std::vector<uint8_t> bytes(ring.GetCount());
  ring.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  SPlayerEquipInfo equip;
  if (Read(data, size, &equip)) {
    const std::vector<uint8_t> bytes = Write(equip);
    SPlayerEquipInfo again;
    fuzz::FuzzCheck(Read(bytes.data(), bytes.size(), &again), "a written record does not read");
    fuzz::FuzzCheck(again == equip, "a written record reads back otherwise");
    fuzz::FuzzCheck(Write(again) == bytes, "a record read back writes other bytes");
  } else {
    fuzz::FuzzCheck(equip == SPlayerEquipInfo(), "a cut record left entries behind");
  }
  SBattleStatistics stats;
  const bool taken = Read(data, size, &stats);
  fuzz::FuzzCheck(taken == (size >= SBattleStatistics::kWireSize), "statistics taken from a body of another size");
  if (taken) {
    fuzz::FuzzCheck(stats.m_nBestCombo >= 0 && stats.m_nBestCombo <= 255, "the combo byte was widened wrongly");
    fuzz::FuzzCheck(Write(stats) == std::vector<uint8_t>(data, data + SBattleStatistics::kWireSize),
                    "statistics do not write back to their bytes");
  }
  return 0;
}
