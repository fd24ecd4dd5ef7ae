/*
 * Turns picture files, encoded or raw bytes and text into an RGBA bitmap in memory, and writes
 * that bitmap out as PNG or JPEG. The file route reads the bytes and hands them to the byte route,
 * which decodes them or passes raw pixels on. Each route that succeeds fills a fresh buffer and
 * gives it to adopt, which frees the old one, so a failed load leaves the earlier bitmap in place.
 * Saving converts a copy and does not change the bitmap.
 */
#include "cocos2d/platform/CCImage.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "platform/image/CImageDecoder.h"
#include "platform/image/CImageEncoder.h"
#include "platform/text/CTextRenderer.h"

using platform::CImageDecoder;
using platform::CImageEncoder;
using platform::CTextRenderer;

namespace cocos2d {

namespace {

// Measurement limit standing for "no limit".
constexpr float kUnbounded = 2147483648.0f;

// Takes 64-bit sides so that a computed text size can be checked before adopt narrows it to 16
// bits.
bool SizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= CImageDecoder::kMaxSide &&
         height <= CImageDecoder::kMaxSide;
}

// The product is formed in 64 bits: 30000 x 30000 x 4 is 3,600,000,000, too much for an int. The
// memory is not cleared, and null is returned when there is not enough of it.
unsigned char* NewPixels(long long width, long long height) {
  return new (std::nothrow) unsigned char[static_cast<size_t>(width * height * 4)];
}

}  // namespace

CCImage::CCImage() = default;

CCImage::~CCImage() { delete[] m_pData; }

// The new buffer must not be the one already held, which is freed first. Sides must fit 16 bits,
// as 65537 would be stored as 1.
void CCImage::adopt(unsigned char* data, int width, int height, int bitsPerComponent,
                    bool preMulti) {
  delete[] m_pData;
  m_pData = data;
  m_nWidth = static_cast<uint16_t>(width);
  m_nHeight = static_cast<uint16_t>(height);
  m_nBitsPerComponent = bitsPerComponent;
  m_bHasAlpha = true;
  m_bPreMulti = preMulti;
}

// Raw pixels cannot be loaded this way, because the sizes passed on are 0 and the raw branch
// refuses them. An empty file fails on its length of 0.
bool CCImage::initWithImageFile(const char* path, EImageFormat format) {
  unsigned long size = 0;
  unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
  if (bytes == nullptr) return false;
  const bool ok = size <= 0x7FFFFFFFul &&
                  initWithImageData(bytes, static_cast<int>(size), format, 0, 0, 8);
  // The loaders copy what they need, so the file bytes can go whether or not loading worked.
  delete[] bytes;
  return ok;
}

bool CCImage::initWithImageData(const void* data, int length, EImageFormat format, int width,
                                int height, int bitsPerComponent) {
  if (data == nullptr || length <= 0) return false;
  // A 2x2 raw picture needs 16 bytes; extra bytes are ignored. The width, height and
  // bitsPerComponent arguments matter in this branch alone, since a decoded picture brings its own
  // size and is stored as 8 bits.
  if (format == kFmtRawData) {
    // The length is known here, so raw pixels that it does not cover are
    // refused rather than read past.
    if (width <= 0 || height <= 0 ||
        static_cast<long long>(length) < static_cast<long long>(width) * height * 4) {
      CCLOG("CCImage: %d raw bytes do not hold %dx%d pixels", length, width, height);
      return false;
    }
    return initWithRawData(data, width, height, bitsPerComponent);
  }
  CImageDecoder::SImage image;
  std::string error;
  if (!CImageDecoder::Decode(static_cast<const uint8_t*>(data), static_cast<size_t>(length), true,
                             &image, &error)) {
    CCLOG("CCImage: cannot decode the picture: %s", error.c_str());
    return false;
  }
  unsigned char* pixels = NewPixels(image.width, image.height);
  if (pixels == nullptr) return false;
  // The length comes from the decoder's vector, which must not hold more than width x height x 4
  // bytes.
  std::memcpy(pixels, image.rgba.data(), image.rgba.size());
  adopt(pixels, image.width, image.height, 8, image.premultiplied);
  return true;
}

bool CCImage::initWithRawData(const void* data, int width, int height, int bitsPerComponent) {
  if (data == nullptr || !SizeAllowed(width, height)) return false;
  unsigned char* pixels = NewPixels(width, height);
  if (pixels == nullptr) return false;
  // The copy is finished before adopt frees the old buffer, so the source may be this image's own
  // pixels.
  std::memcpy(pixels, data, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // The premultiplication flag is left as it was (false for a new image).
  adopt(pixels, width, height, bitsPerComponent, m_bPreMulti);
  return true;
}

// Measures the text, derives the start row and the bitmap size from that, then draws into a
// cleared buffer.
bool CCImage::initWithString(const char* text, int width, int height, ETextAlign alignMask,
                             const char* fontName, float fontSize) {
  if (text == nullptr) return false;
  CTextRenderer renderer;
  if (!renderer.SetFont(fontName != nullptr ? fontName : "", fontSize)) {
    CCLOG("CCImage: no font \"%s\" of size %g", fontName != nullptr ? fontName : "",
          static_cast<double>(fontSize));
    return false;
  }

  // Each line is measured on its own within the box; the text's size is the
  // widest line by the sum of the heights.
  const float limitWidth = width > 0 ? static_cast<float>(width) : kUnbounded;
  const float limitHeight = height > 0 ? static_cast<float>(height) : kUnbounded;
  float measuredWidth = 0.0f;
  float measuredHeight = 0.0f;
  const std::string all(text);
  size_t begin = 0;
  // "ab\ncd" is measured as "ab" and "cd". A trailing newline adds an empty last line, and an
  // empty text is still measured once.
  for (;;) {
    const size_t newline = all.find('\n', begin);
    const size_t end = newline == std::string::npos ? all.size() : newline;
    const CTextRenderer::SSize line =
        renderer.Measure(all.substr(begin, end - begin), limitWidth, limitHeight);
    if (line.width > measuredWidth) measuredWidth = line.width;
    measuredHeight += line.height;
    if (newline == std::string::npos) break;
    begin = newline + 1;
  }

  // kAlignRight is 0x32, which splits into horizontal 2 (right) and vertical 3 (centre).
  const int horizontal = alignMask & 0x0F;
  const int vertical = (alignMask >> 4) & 0x0F;
  int startY = 0;
  // With height 100 and text 40 high, 60 rows are spare: top starts at 0, centre at 30, bottom at
  // 60. Text that fills or exceeds the height, or a height of 0, starts at 0.
  if (static_cast<float>(height) > measuredHeight) {
    const float spare = static_cast<float>(height) - measuredHeight;
    if (vertical == 1) {
      startY = 0;
    } else if (vertical == 3) {
      startY = static_cast<int>(spare * 0.5f);
    } else {
      startY = static_cast<int>(spare);
    }
  }

  const double boxWidth =
      width > 0 && static_cast<float>(width) > measuredWidth ? width : measuredWidth;
  const double boxHeight =
      height > 0 && static_cast<float>(height) > measuredHeight ? height : measuredHeight;
  // Adding 1 before truncating keeps a fractional extent whole: 30.5 gives 31 pixels, while 100
  // gives 101.
  const long long bitmapWidth = static_cast<long long>(boxWidth + 1.0);
  const long long bitmapHeight = static_cast<long long>(boxHeight + 1.0);
  if (!SizeAllowed(bitmapWidth, bitmapHeight)) {
    CCLOG("CCImage: text bitmap of %lldx%lld is too large", bitmapWidth, bitmapHeight);
    return false;
  }
  unsigned char* pixels = NewPixels(bitmapWidth, bitmapHeight);
  if (pixels == nullptr) return false;
  // NewPixels leaves the memory unset; zeros make the pixels transparent before the text is drawn.
  std::memset(pixels, 0, static_cast<size_t>(bitmapWidth * bitmapHeight * 4));

  const CTextRenderer::EAlign align = horizontal == 2   ? CTextRenderer::EAlign::kRight
                                      : horizontal == 3 ? CTextRenderer::EAlign::kCenter
                                                        : CTextRenderer::EAlign::kLeft;
  // The text goes in as one piece, newlines included, and is aligned across the full bitmap width
  // rather than the requested width.
  renderer.Draw(all, 0.0f, static_cast<float>(startY), static_cast<float>(bitmapWidth),
                static_cast<float>(bitmapHeight), align, pixels, static_cast<int>(bitmapWidth),
                static_cast<int>(bitmapHeight));
  adopt(pixels, static_cast<int>(bitmapWidth), static_cast<int>(bitmapHeight), 8, true);
  return true;
}

bool CCImage::saveToFile(const char* path, bool toRGB) {
  if (path == nullptr || m_pData == nullptr || m_nWidth == 0 || m_nHeight == 0) return false;
  const bool png = std::strstr(path, ".png") != nullptr;
  // This choice sets both the layout of the copy and the channel count given to the PNG writer,
  // which must agree.
  const bool keepAlpha = png && m_bHasAlpha && !toRGB;
  const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;

  std::vector<uint8_t> pixels;
  if (keepAlpha) {
    // The file holds straight alpha; the bitmap is taken as premultiplied,
    // as the texture code writes it.
    pixels.assign(m_pData, m_pData + count * 4);
    for (size_t i = 0; i < count; ++i) {
      uint8_t* p = &pixels[i * 4];
      const unsigned a = p[3];
      if (a == 255) continue;
      for (int c = 0; c < 3; ++c) {
        // Divides by alpha, with a / 2 added to round to nearest: colour 64 at alpha 128 gives
        // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, so it gives black. A colour
        // above its alpha would exceed 255 and is capped.
        const unsigned value = a == 0 ? 0 : (p[c] * 255u + a / 2) / a;
        p[c] = static_cast<uint8_t>(value > 255 ? 255 : value);
      }
    }
  } else {
    pixels.resize(count * 3);
    // Alpha is dropped and the colours stay as stored, so a premultiplied picture looks as if laid
    // over black.
    for (size_t i = 0; i < count; ++i) std::memcpy(&pixels[i * 3], m_pData + i * 4, 3);
  }

  std::string error;
  const bool written =
      png ? CImageEncoder::WritePng(path, m_nWidth, m_nHeight, keepAlpha ? 4 : 3, pixels.data(),
                                    &error)
          : CImageEncoder::WriteJpeg(path, m_nWidth, m_nHeight, pixels.data(), 100, &error);
  if (!written) CCLOG("CCImage: cannot save %s: %s", path, error.c_str());
  return written;
}

}  // namespace cocos2d
