/*
 * Turns raw pixel rows into complete PNG or JPEG files held in memory, and moves such byte vectors
 * to and from disk. The encoders take tightly packed rows, top row first, and return a vector that
 * owns its bytes. The functions share no state, so they can be called in any order.
 */
#pragma once
// Pictures made in memory for tests: PNG and JPEG bytes from pixel rows
// (libpng, libjpeg-turbo), and whole-file reads and writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>
#include <png.h>

namespace test_images {

using Bytes = std::vector<uint8_t>;

// Red, green, blue and white at alpha 128.
inline const uint8_t kQuad[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

inline Bytes EncodePng(int width, int height, uint32_t format, const uint8_t* pixels) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  // With no memory given, libpng only reports the size needed, which the second call then gets as
  // its capacity. A row stride of 0 means rows without padding.
  EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr), 0);
  Bytes out(size);
  EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr), 0);
  // The second call stores the count really written in size, so the vector is cut to it.
  out.resize(size);
  return out;
}

inline Bytes EncodeJpeg(int width, int height, int components, const uint8_t* pixels) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults are derived from in_color_space, so that must be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Writing a row advances next_scanline, which ends the loop. With width 2 and 3 components,
    // row 1 starts at byte 6.
    JSAMPROW row = const_cast<JSAMPROW>(pixels + info.next_scanline * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  // libjpeg allocated this buffer with malloc and destroying the compressor does not release it,
  // so it is freed after the copy.
  std::free(buffer);
  return out;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_images
