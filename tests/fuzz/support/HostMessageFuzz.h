#pragma once
// Shared by the host broadcast and host request targets and their seeds:
// the ids in the order a first byte picks them, and the check of a record
// read through its one Serialize.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

namespace fuzz {

// New ids go at the end: the seeds name ids by their place.
constexpr uint16_t kHostSyncIds[] = {101, 103, 107, 108, 109, 112, 114, 115, 116,
                                     117, 102, 104, 105, 106, 110, 111, 113};
constexpr uint16_t kHostRequestIds[] = {201, 203, 204, 205, 206, 207, 208, 301, 302, 303, 304, 305, 202};

// A taken record is never longer than the body, and what it writes reads
// back to the same bytes.
template <class TRecord>
void CheckSyncRecord(const uint8_t* body, uint32_t size) {
  TRecord record;
  if (!ReadSyncMsgBody(record, body, size)) return;
  std::vector<uint8_t> written;
  FuzzCheck(WriteSyncMsgBody(record, &written), "a taken record cannot be written");
  FuzzCheck(written.size() <= size, "a record wrote more than its body held");
  TRecord again;
  std::vector<uint8_t> rewritten;
  FuzzCheck(ReadSyncMsgBody(again, written.data(), static_cast<uint32_t>(written.size())) &&
                WriteSyncMsgBody(again, &rewritten) && rewritten == written,
            "a written record does not read back alike");
}

}  // namespace fuzz
