/*
 * Writes pixel rows to PNG through libpng's simplified API and to JPEG through libjpeg's scanline
 * API. Both writers check their arguments first, write to the path with ".tmp" added, and rename
 * that file over the target only once everything has succeeded. A failed write removes the
 * temporary file, so a picture already at the path stays as it was. As in the decoder, the JPEG
 * work that may be left by longjmp sits in its own function, and the caller owns the file and the
 * compressor.
 */
#include "platform/image/CImageEncoder.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/image/CImageDecoder.h"
#include "platform/image/SJpegError.h"

namespace platform {

namespace {

// Sharing the decoder's limit keeps written pictures within what it accepts, and keeps a row's
// byte count small enough for an int: at most 16384 * 4 = 65536.
bool CheckSize(int width, int height, const void* pixels, std::string* error) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > CImageDecoder::kMaxSide ||
      height > CImageDecoder::kMaxSide) {
    *error = "nothing to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  return true;
}

// Moves the finished temporary file over the path.
bool Commit(const std::string& temporary, const std::string& path, std::string* error) {
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = "cannot rename the written file to " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Holds no object with a destructor, so the jump back from SJpegError::OnError skips
// nothing.
bool RunJpeg(jpeg_compress_struct* info, SJpegError* error, FILE* file, int width, int height,
             const uint8_t* rgb, int quality) {
  // Set before the first libjpeg call, so that an error in any of them returns here and the caller
  // can still close and remove the file.
  if (setjmp(error->jump) != 0) return false;
  jpeg_create_compress(info);
  jpeg_stdio_dest(info, file);
  info->image_width = static_cast<JDIMENSION>(width);
  info->image_height = static_cast<JDIMENSION>(height);
  info->input_components = 3;
  info->in_color_space = JCS_RGB;
  // Picks its settings from in_color_space, so the input description must be filled in before it,
  // and the quality set after it.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  // jpeg_write_scanlines advances next_scanline; row 2 of a 100 pixel wide picture starts at byte
  // 2 * 3 * 100 = 600.
  while (info->next_scanline < info->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info->next_scanline) * 3 *
                                                  static_cast<size_t>(width));
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

}  // namespace

bool CImageEncoder::WritePng(const std::string& path, int width, int height, int channels,
                             const uint8_t* pixels, std::string* error, bool bottomUp) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (!CheckSize(width, height, pixels, error)) return false;
  if (channels != 3 && channels != 4) {
    *error = "PNG rows must have 3 or 4 channels";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // A negative stride makes libpng walk the rows from the last one up.
  png_int_32 stride = width * channels;
  // The pixel pointer still names the start of the buffer: for 100 RGBA pixels a row the stride
  // goes from 400 to -400 and libpng finds the last row itself.
  if (bottomUp) stride = -stride;
  const std::string temporary = path + ".tmp";
  if (png_image_write_to_file(&image, temporary.c_str(), 0, pixels, stride, nullptr) == 0) {
    *error = "PNG " + path + ": " + image.message;
    std::remove(temporary.c_str());
    return false;
  }
  return Commit(temporary, path, error);
}

bool CImageEncoder::WriteJpeg(const std::string& path, int width, int height, const uint8_t* rgb,
                              int quality, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (!CheckSize(width, height, rgb, error)) return false;
  if (quality < 1) quality = 1;
  if (quality > 100) quality = 100;
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    *error = "JPEG " + path + ": cannot create the file: " + std::strerror(errno);
    return false;
  }
  jpeg_compress_struct info;
  SJpegError jpegError;
  // Zeroed so that jpeg_destroy_compress has nothing to release if creating the compressor fails.
  std::memset(&info, 0, sizeof(info));
  std::memset(&jpegError, 0, sizeof(jpegError));
  info.err = jpeg_std_error(&jpegError.manager);
  jpegError.manager.error_exit = SJpegError::OnError;
  const bool encoded = RunJpeg(&info, &jpegError, file, width, height, rgb, quality);
  jpeg_destroy_compress(&info);
  // A full disk shows only when the buffered bytes are flushed.
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  // Kept apart from the flush test so that the file is closed even when encoding or flushing
  // failed, and before it is renamed or removed.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    *error = "JPEG " + path + ": " +
             (encoded ? std::string("write failed: ") + std::strerror(errno)
                      : std::string(jpegError.message));
    std::remove(temporary.c_str());
    return false;
  }
  return Commit(temporary, path, error);
}

}  // namespace platform
