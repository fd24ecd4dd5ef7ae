// The player equipment record and the battle statistics as peers send them
// (the messages that introduce a player and carry its report). A record
// that is taken writes out again to bytes that read back to the same
// record and write out the same; a cut one is refused and leaves nothing.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "tests/GameSystem/player/WireBytes.h"

namespace {

template <class TRecord>
std::vector<uint8_t> Write(TRecord& record) {
  bool fitted = false;
  std::vector<uint8_t> bytes = WriteRecord(record, &fitted);
  fuzz::FuzzCheck(fitted, "a record did not fit its message");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  SPlayerEquipInfo equip;
  if (ReadRecord(data, size, &equip)) {
    const std::vector<uint8_t> bytes = Write(equip);
    SPlayerEquipInfo again;
    fuzz::FuzzCheck(ReadRecord(bytes.data(), bytes.size(), &again), "a written record does not read");
    fuzz::FuzzCheck(again == equip, "a written record reads back otherwise");
    fuzz::FuzzCheck(Write(again) == bytes, "a record read back writes other bytes");
  } else {
    fuzz::FuzzCheck(equip == SPlayerEquipInfo(), "a cut record left entries behind");
  }
  SBattleStatistics stats;
  const bool taken = ReadRecord(data, size, &stats);
  fuzz::FuzzCheck(taken == (size >= SBattleStatistics::kWireSize), "statistics taken from a body of another size");
  if (taken) {
    fuzz::FuzzCheck(stats.m_nBestCombo >= 0 && stats.m_nBestCombo <= 255, "the combo byte was widened wrongly");
    fuzz::FuzzCheck(Write(stats) == std::vector<uint8_t>(data, data + SBattleStatistics::kWireSize),
                    "statistics do not write back to their bytes");
  }
  return 0;
}
