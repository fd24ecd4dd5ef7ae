#pragma once
// A picture file (PNG or JPEG) decoded to RGBA rows, top row first, for
// tests that read back what a program saved.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/CImageDecoder.h"

namespace test_images {

inline bool DecodePictureFile(const std::string& path, platform::CImageDecoder::SImage* image) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  return !bytes.empty() && platform::CImageDecoder::Decode(bytes.data(), bytes.size(), false, image, &error);
}

}  // namespace test_images
