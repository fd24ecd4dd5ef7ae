#pragma once
// Reads back what the current GL context has drawn and saves it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CScreenshot {
 public:
  // The pixels of the bound framebuffer's area (0, 0, width, height) as
  // packed RGBA rows, bottom row first (GL order). False, logged, when there
  // is no context, the size is not valid or GL reports an error.
  static bool ReadFramebuffer(int width, int height, std::vector<uint8_t>* rgba);

  // ReadFramebuffer, then a PNG at `path` (top row first). The folder is
  // created when missing. Call it before swapping buffers.
  static bool Save(const std::string& path, int width, int height);
};

}  // namespace platform
