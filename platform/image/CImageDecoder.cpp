/*
 * Turns PNG or JPEG bytes into packed RGBA by sniffing the first bytes and handing them to libpng
 * or libjpeg. Both paths check the size from the header before allocating pixels, fill a local
 * vector, and swap it into the result only after the last row has decoded. Decode in turn works on
 * a local picture and moves it to the caller at the very end, after any premultiplying. Fatal
 * libjpeg errors come back by longjmp, so that path is split into a plain inner function and an
 * outer one that owns the objects and cleans up.
 */
#include "platform/image/CImageDecoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/image/SJpegError.h"

namespace platform {

namespace {

// Takes long long so that unsigned 32-bit sizes from the libraries keep their value: a width of
// 4294967295 is refused as too large instead of turning into -1.
bool SideInRange(long long side) { return side > 0 && side <= CImageDecoder::kMaxSide; }

std::string SizeError(long long width, long long height) {
  return "picture size " + std::to_string(width) + "x" + std::to_string(height) +
         " is out of range (1 to " + std::to_string(CImageDecoder::kMaxSide) + " per side)";
}

bool DecodePng(const uint8_t* bytes, size_t length, CImageDecoder::SImage* out,
               std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes, length) == 0) {
    *error = std::string("PNG: ") + image.message;
    return false;
  }
  // Must precede the allocation: the limit caps the buffer at 16384 x 16384 x 4 bytes, 1 GiB,
  // which still fits the 32-bit arithmetic of PNG_IMAGE_SIZE.
  if (!SideInRange(image.width) || !SideInRange(image.height)) {
    *error = "PNG: " + SizeError(image.width, image.height);
    png_image_free(&image);
    return false;
  }
  // Read before the next line replaces the file's own format with RGBA; afterwards the flag would
  // be set for every picture.
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(PNG_IMAGE_SIZE(image));
  } catch (const std::bad_alloc&) {
    *error = "PNG: out of memory for " + SizeError(image.width, image.height);
    png_image_free(&image);
    return false;
  }
  // Reading runs to the end of the image data, so a cut-off file fails here.
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    *error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->hasAlpha = hasAlpha;
  out->rgba.swap(pixels);
  return true;
}

// Replaces libjpeg's default message hook, where level -1 is a warning and 0 or above is trace
// text. Other warnings are dropped and decoding carries on.
void OnJpegMessage(j_common_ptr info, int level) {
  // A file that ends early is only a warning to libjpeg, which then pads the
  // picture with grey; we refuse it instead.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) SJpegError::OnError(info);
}

// Lives in the caller, so it survives the jump out of RunJpeg. When RunJpeg fails with both flags
// false, the reason is in SJpegError::message instead.
struct SJpegResult {
  int width;
  int height;
  bool sizeRefused;
  bool outOfMemory;
};

// Holds no object with a destructor, so the jump back from SJpegError::OnError skips
// nothing. `pixels` lives in the caller.
bool RunJpeg(jpeg_decompress_struct* info, SJpegError* error, const uint8_t* bytes, size_t length,
             std::vector<uint8_t>* pixels, SJpegResult* result) {
  // Returns 0 when the jump point is set and 1 when OnError jumps back. It has to come before the
  // first libjpeg call, since any of them may raise an error.
  if (setjmp(error->jump) != 0) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, bytes, static_cast<unsigned long>(length));
  jpeg_read_header(info, TRUE);
  // Stored before the check so that the caller's message can name the refused size.
  result->width = static_cast<int>(info->image_width);
  result->height = static_cast<int>(info->image_height);
  if (!SideInRange(info->image_width) || !SideInRange(info->image_height)) {
    result->sizeRefused = true;
    return false;
  }
  // libjpeg does not convert CMYK or YCCK to RGB, so those are read as CMYK and converted below.
  // Either choice gives four bytes per pixel, so one buffer layout serves both.
  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  if (info->output_width != info->image_width || info->output_height != info->image_height ||
      info->output_components != 4) {
    result->sizeRefused = true;
    return false;
  }
  const size_t stride = static_cast<size_t>(info->output_width) * 4;
  try {
    pixels->resize(stride * info->output_height);
  } catch (const std::bad_alloc&) {
    result->outOfMemory = true;
    return false;
  }
  // jpeg_read_scanlines advances output_scanline itself, which both moves the row pointer and ends
  // the loop.
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = pixels->data() + stride * info->output_scanline;
    jpeg_read_scanlines(info, &row, 1);
  }
  if (cmyk) {
    // Adobe writes CMYK inverted (0 is full ink); others write it plainly.
    const bool inverted = info->saw_Adobe_marker != 0;
    // Converts in place, with v and k as the light left by the colour ink and by black. Inverted
    // bytes 200 and 128 give (200 * 128 + 127) / 255 = 100; the plain bytes 55 and 127 mean the
    // same ink and give the same result.
    for (size_t i = 0; i < pixels->size(); i += 4) {
      uint8_t* p = pixels->data() + i;
      const unsigned k = inverted ? p[3] : 255u - p[3];
      for (int c = 0; c < 3; ++c) {
        const unsigned v = inverted ? p[c] : 255u - p[c];
        p[c] = static_cast<uint8_t>((v * k + 127) / 255);
      }
      p[3] = 255;
    }
  }
  // Reads on to the end marker, so a file cut off after its last row still raises the early-end
  // warning and is refused.
  jpeg_finish_decompress(info);
  return true;
}

bool DecodeJpeg(const uint8_t* bytes, size_t length, CImageDecoder::SImage* out,
                std::string* error) {
  jpeg_decompress_struct info;
  SJpegError jpegError;
  // Zeroed so that jpeg_destroy_decompress finds no memory manager to release if creating the
  // decompressor is what failed.
  std::memset(&info, 0, sizeof(info));
  std::memset(&jpegError, 0, sizeof(jpegError));
  // jpeg_std_error fills in the whole manager, so our two callbacks must be set after it.
  info.err = jpeg_std_error(&jpegError.manager);
  jpegError.manager.error_exit = SJpegError::OnError;
  jpegError.manager.emit_message = OnJpegMessage;

  std::vector<uint8_t> pixels;
  SJpegResult result = {0, 0, false, false};
  const bool ok = RunJpeg(&info, &jpegError, bytes, length, &pixels, &result);
  jpeg_destroy_decompress(&info);
  if (!ok) {
    if (result.sizeRefused) {
      *error = "JPEG: " + SizeError(result.width, result.height);
    } else if (result.outOfMemory) {
      *error = "JPEG: out of memory for " + SizeError(result.width, result.height);
    } else {
      *error = std::string("JPEG: ") + jpegError.message;
    }
    return false;
  }
  out->width = result.width;
  out->height = result.height;
  out->hasAlpha = false;
  out->rgba.swap(pixels);
  return true;
}

}  // namespace

CImageDecoder::EFormat CImageDecoder::DetectFormat(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr) return EFormat::kUnknown;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (length >= 8 && std::memcmp(bytes, kPng, 8) == 0) return EFormat::kPng;
  if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return EFormat::kJpeg;
  }
  // TIFF holds the number 42 in the byte order its first two letters announce: low byte first
  // after II, high byte first after MM.
  if (length >= 4 && ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
                      (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42))) {
    return EFormat::kTiff;
  }
  return EFormat::kUnknown;
}

bool CImageDecoder::Decode(const uint8_t* bytes, size_t length, bool premultiply, SImage* image,
                           std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (image == nullptr || bytes == nullptr || length == 0) {
    *error = "no picture bytes";
    return false;
  }
  SImage decoded;
  bool ok = false;
  switch (DetectFormat(bytes, length)) {
    case EFormat::kPng:
      ok = DecodePng(bytes, length, &decoded, error);
      break;
    case EFormat::kJpeg:
      ok = DecodeJpeg(bytes, length, &decoded, error);
      break;
    case EFormat::kTiff:
      *error = "TIFF pictures are not supported; convert the file to PNG";
      return false;
    case EFormat::kUnknown:
      *error = "the bytes are neither PNG nor JPEG";
      return false;
  }
  if (!ok) return false;
  if (premultiply && decoded.hasAlpha) {
    Premultiply(decoded.rgba.data(), decoded.rgba.size() / 4);
    decoded.premultiplied = true;
  }
  *image = std::move(decoded);
  return true;
}

// Adding 127 before dividing rounds to nearest: colour 10 at alpha 13 gives (130 + 127) / 255 = 1,
// where plain division would give 0. Running it twice over the same pixels would darken them
// twice.
void CImageDecoder::Premultiply(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    // Opaque pixels would come out unchanged, so skipping them only saves work.
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<uint8_t>((rgba[c] * a + 127) / 255);
  }
}

}  // namespace platform
