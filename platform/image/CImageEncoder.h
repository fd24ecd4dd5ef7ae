#pragma once
// PNG and JPEG files written from 8-bit pixel rows, through libpng and
// libjpeg-turbo. Files are written under a temporary name and renamed, so a
// failed write leaves no partial file at the path.
#include <cstdint>
#include <string>

namespace platform {

class CImageEncoder {
 public:
  // `channels` is 3 (RGB) or 4 (RGBA, straight alpha); rows packed, top row
  // first unless `bottomUp` (rows as GL reads them back); the file always
  // stores the top row first. False with the reason in `error` when nothing
  // could be written.
  static bool WritePng(const std::string& path, int width, int height, int channels,
                       const uint8_t* pixels, std::string* error, bool bottomUp = false);

  // RGB rows, packed, top row first; `quality` 1 to 100.
  static bool WriteJpeg(const std::string& path, int width, int height, const uint8_t* rgb,
                        int quality, std::string* error);
};

}  // namespace platform
