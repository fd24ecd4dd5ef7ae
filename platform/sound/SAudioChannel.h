#pragma once
// Handle of one play of a sound. A slot is reused by later plays, so the
// handle also carries the play's serial number: a handle whose play has
// ended never reaches the sound that plays on its slot afterwards.
#include <cstdint>

namespace platform {

struct SAudioChannel {
  static constexpr int kSlotBits = 12;

  uint64_t value = 0;  // 0: no channel

  static SAudioChannel Make(int slot, uint64_t serial) {
    return SAudioChannel{(serial << kSlotBits) | static_cast<uint64_t>(slot)};
  }
  bool IsNull() const { return value == 0; }
  int Slot() const { return static_cast<int>(value & ((1u << kSlotBits) - 1)); }
  uint64_t Serial() const { return value >> kSlotBits; }

  friend bool operator<(SAudioChannel a, SAudioChannel b) { return a.value < b.value; }
  friend bool operator==(SAudioChannel a, SAudioChannel b) { return a.value == b.value; }
  friend bool operator!=(SAudioChannel a, SAudioChannel b) { return a.value != b.value; }
};

}  // namespace platform
