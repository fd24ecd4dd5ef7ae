/*
 * Converts between RGBA pixel buffers in memory and PNG files with libpng's simplified API. Both
 * directions hold each side to 1..kMaxSide, log failures and return false. Write() goes through a
 * temporary file beside the target, and Read() touches the caller's outputs only after the whole
 * picture has decoded.
 */
#include "platform/CPngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/CPlatformLog.h"

namespace platform {

bool CPngFile::Write(const std::string& path, int width, int height, const uint8_t* rgba,
                     bool bottomUp) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rgba == nullptr) {
    CPlatformLog::Error("PNG %s: nothing to write (%dx%d)", path.c_str(), width, height);
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative stride makes libpng walk the rows from the last one up.
  png_int_32 stride = width * 4;
  // A width of 100 gives 400 bytes per row, or -400 when the rows run bottom-up.
  if (bottomUp) stride = -stride;

  const std::string temporary = path + ".tmp";
  if (png_image_write_to_file(&image, temporary.c_str(), 0, rgba, stride, nullptr) == 0) {
    CPlatformLog::Error("PNG %s: %s", path.c_str(), image.message);
    std::remove(temporary.c_str());
    return false;
  }
  // Both names share a folder, so the rename replaces an existing file in one step.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    CPlatformLog::Error("PNG %s: cannot rename the written file: %s", path.c_str(),
                        std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool CPngFile::Read(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    CPlatformLog::Error("PNG %s: %s", path.c_str(), image.message);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    CPlatformLog::Error("PNG %s: size %ux%u is out of range", path.c_str(), image.width,
                        image.height);
    // The begun read has allocated decoder state, which must be released when the read is not
    // finished.
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format set above; at the largest size it is 16384 * 16384 * 4
  // bytes = 1 GiB, which still fits 32 bits.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    CPlatformLog::Error("PNG %s: %s", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  rgba->swap(pixels);
  return true;
}

}  // namespace platform
