#pragma once
// Runtime object ids: the 32-bit number by which every object of a battle is
// known on every device. The value selects the id range (area) it lies in:
// the host's range, then one range of 50 ids per room seat.
#include <cstdint>

using CRID = uint32_t;

constexpr CRID kNoCRID = 0xFFFFFFFFu;

// Areas of the runtime-id table.
enum ECRIDArea {
  CRID_AREA_HOST = 1,
  CRID_AREA_CLIENT_SUB = 3,  // room seat 0; seat s uses area 3 + s
  CRID_AREA_COUNT = 15,
};

constexpr CRID kCRIDHostBase = 0x1000000u;
constexpr CRID kCRIDArea2Base = 0x2000000u;
constexpr CRID kCRIDSeatBase = 0x3000000u;
constexpr CRID kCRIDSeatStride = 0x10000u;
constexpr uint32_t kCRIDHostSize = 256;
constexpr uint32_t kCRIDHostStartIndex = 16;
constexpr uint32_t kCRIDSeatSize = 50;
constexpr int kCRIDSeatCount = 12;

// Whether the id lies in the host's ids; in the ids of the room seat (none
// for a seat out of range).
constexpr bool IsHostAreaCRID(CRID id) { return id >= kCRIDHostBase && id - kCRIDHostBase < kCRIDHostSize; }
constexpr bool IsSeatAreaCRID(CRID id, int seat) {
  return seat >= 0 && seat < kCRIDSeatCount && id >= kCRIDSeatBase + static_cast<CRID>(seat) * kCRIDSeatStride &&
         id - (kCRIDSeatBase + static_cast<CRID>(seat) * kCRIDSeatStride) < kCRIDSeatSize;
}
