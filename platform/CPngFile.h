#pragma once
// PNG files of 8-bit RGBA pixels, through libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CPngFile {
 public:
  // Writes `width` x `height` RGBA pixels, rows packed. `bottomUp` says the
  // first row in memory is the bottom of the picture (as GL reads it back);
  // the file always stores the top row first. The file is written under a
  // temporary name and renamed, so a failed write leaves no partial file.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba,
                    bool bottomUp);

  // Reads any PNG into packed RGBA rows, top row first.
  static bool Read(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba);

  // Pictures larger than this on a side are refused.
  static constexpr int kMaxSide = 16384;
};

}  // namespace platform
