#include "platform/image/PictureSize.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

uint32_t Big32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint32_t Big16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

bool PngSize(const uint8_t* bytes, size_t length, uint32_t* width, uint32_t* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, chunk length, "IHDR", width, height.
  if (length < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return false;
  }
  *width = Big32(bytes + 16);
  *height = Big32(bytes + 20);
  return true;
}

bool IsFrameMarker(uint8_t marker) {
  // SOF0..SOF15 but for DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool JpegSize(const uint8_t* bytes, size_t length, uint32_t* width, uint32_t* height) {
  if (length < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= length) {
    if (bytes[at] != 0xFF) {  // stray bytes between segments, skipped as decoders do
      ++at;
      continue;
    }
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // 0x00 is a stuffed byte, not a marker: garbage the decoders skip.
    if (marker == 0x00 || marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame before the scan
    const size_t segment = Big16(bytes + at + 2);
    if (IsFrameMarker(marker)) {
      // Length, precision, height, width.
      if (segment < 7 || at + 9 > length) return false;
      *height = Big16(bytes + at + 5);
      *width = Big16(bytes + at + 7);
      return true;
    }
    // A length below its own two bytes skips nothing more, as decoders read it.
    at += 2 + std::max<size_t>(segment, 2);
  }
  return false;
}

}  // namespace

bool PeekPictureSize(const uint8_t* bytes, size_t length, uint32_t* width, uint32_t* height) {
  if (bytes == nullptr || width == nullptr || height == nullptr) return false;
  return PngSize(bytes, length, width, height) || JpegSize(bytes, length, width, height);
}

}  // namespace platform
