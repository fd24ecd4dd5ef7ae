#pragma once
// One entry of a table that hands a received game message's body to its
// handler by id; each handler checks its sender and takes exactly one whole
// body.
#include <cstddef>
#include <cstdint>

struct SBodyRoute {
  using Handler = int (*)(int32_t sender, const uint8_t* body, uint32_t size);

  uint16_t id;
  Handler handler;

  // The handler's answer for the id's entry; false when the table has none.
  template <size_t N>
  static bool Route(const SBodyRoute (&table)[N], int32_t sender, uint16_t id, const uint8_t* body, uint32_t size,
                    int* result) {
    for (const SBodyRoute& route : table) {
      if (route.id != id) continue;
      *result = route.handler(sender, body, size);
      return true;
    }
    return false;
  }
};
