#pragma once
// The random numbers a roll draws, as the C library's rand() gives them on
// this system: uniform in 0 to 2^31 - 1. Injected so that rolls can be
// replayed.
#include <cstdint>

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual int32_t Next() = 0;
};
