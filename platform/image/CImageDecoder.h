#pragma once
// Compressed pictures (PNG, JPEG) decoded from memory into 8-bit RGBA rows,
// through libpng and libjpeg-turbo.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CImageDecoder {
 public:
  enum class EFormat { kUnknown, kPng, kJpeg, kTiff };

  // A decoded picture: packed rows, top row first, bytes red, green, blue,
  // alpha. `hasAlpha` says the file carried transparency (an alpha channel or
  // a transparent colour key); pictures without it get alpha 255.
  struct SImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool premultiplied = false;
    std::vector<uint8_t> rgba;
  };

  // The format named by the first bytes; kUnknown when none matches.
  static EFormat DetectFormat(const uint8_t* bytes, size_t length);

  // Decodes PNG or JPEG bytes into `image`. With `premultiply`, the colour of
  // a picture with alpha is multiplied by its alpha, rounded to the nearest
  // value (c * a / 255 + 0.5, so white at alpha 128 becomes 128). On failure
  // returns false, leaves `image` untouched and says why in `error`. TIFF is
  // recognised but not decoded.
  static bool Decode(const uint8_t* bytes, size_t length, bool premultiply, SImage* image,
                     std::string* error);

  // Multiplies colour by alpha in place over `pixelCount` RGBA pixels.
  static void Premultiply(uint8_t* rgba, size_t pixelCount);

  // Pictures larger than this on a side are refused.
  static constexpr int kMaxSide = 16384;
};

}  // namespace platform
