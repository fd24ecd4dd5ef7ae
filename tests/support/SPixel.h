#pragma once
// One RGBA pixel read back from GL, comparable and printable in assertions.
#include <cstdint>
#include <ostream>

struct SPixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const SPixel& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  bool operator!=(const SPixel& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const SPixel& pixel) {
  return out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
             << int(pixel.a) << ")";
}
