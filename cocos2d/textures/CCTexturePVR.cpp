/*
 * Loads a PVR file in three stages: read or inflate the bytes, split them into mipmap levels, then
 * upload the levels to a new GL texture. The split records only pointers into the byte buffer, so
 * the upload must finish before the buffer is freed, after which the pointers are cleared. The row
 * of the pixel type table found while splitting also steers the upload. Any failure ends in
 * release(), and the destructor then deletes a GL name that was already made, unless another owner
 * has adopted it.
 */
#include "cocos2d/textures/CCTexturePVR.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/ZipUtils.h"

namespace cocos2d {

namespace {

// Read as a little-endian word, the bytes 0x50 0x56 0x52 0x21 ("PVR!") give 0x21525650.
constexpr uint32_t kPVRTag = 0x21525650;  // "PVR!"
constexpr uint32_t kTypePVRTC2 = 0x18;
constexpr uint32_t kTypePVRTC4 = 0x19;
constexpr uint32_t kTypeBGRA8888 = 0x1A;
constexpr GLenum kGLBGRA = 0x80E1;
constexpr GLenum kGLPVRTC2 = 0x8C03;
constexpr GLenum kGLPVRTC4 = 0x8C02;
// Stale errors left by earlier code must not fail this upload; a broken
// context could report errors forever, hence the bound.
constexpr int kMaxStaleErrors = 32;

struct SPixelType {
  uint32_t type;
  GLenum internalFormat;
  GLenum format;
  GLenum glType;
  uint32_t bitsPerPixel;
  bool compressed;
  CCTexture2DPixelFormat pixelFormat;
};

// Rows are found by searching for the type, so their order does not affect loading, but
// getTableFormatIndex exposes the row number. Compressed rows leave format and glType at 0 because
// glCompressedTexImage2D takes neither.
const SPixelType kPixelTypes[] = {
    {0x10, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, kCCTexture2DPixelFormat_RGBA4444},
    {0x11, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, kCCTexture2DPixelFormat_RGB5A1},
    {0x12, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
    {0x13, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, kCCTexture2DPixelFormat_RGB565},
    {0x15, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, kCCTexture2DPixelFormat_RGB888},
    {0x1B, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_A8},
    {0x16, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_I8},
    {0x17, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, kCCTexture2DPixelFormat_AI88},
    {kTypePVRTC2, kGLPVRTC2, 0, 0, 2, true, kCCTexture2DPixelFormat_PVRTC2},
    {kTypePVRTC4, kGLPVRTC4, 0, 0, 4, true, kCCTexture2DPixelFormat_PVRTC4},
    {kTypeBGRA8888, GL_RGBA, kGLBGRA, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
};
constexpr unsigned int kPixelTypeCount = sizeof(kPixelTypes) / sizeof(kPixelTypes[0]);

// Builds the word byte by byte, so the result depends neither on the host's byte order nor on the
// alignment of the buffer. The caller must make sure that offset + 3 is inside the buffer.
uint32_t ReadWord(const unsigned char* bytes, unsigned int offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Next mipmap dimension, rounded down but never 0: 5 gives 2, then 1, then stays at 1.
uint32_t HalfAtLeastOne(uint32_t x) { return x > 1 ? x / 2 : 1; }

}  // namespace

CCTexturePVR::CCTexturePVR() = default;

CCTexturePVR::~CCTexturePVR() {
  // The name is deleted only while this object still owns it; setRetainName(true) hands it to the
  // adopting texture.
  if (m_uName != 0 && !m_bRetainName) ccGLDeleteTexture(m_uName);
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
  if (path == nullptr) {
    release();
    return false;
  }
  // The lowered copy only selects the reader; the file is opened with the path as given.
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  unsigned char* bytes = nullptr;
  long long length = 0;
  if (lower.find(".ccz") != std::string::npos) {
    length = ZipUtils::ccInflateCCZFile(path, &bytes);
  } else if (lower.find(".gz") != std::string::npos) {
    length = ZipUtils::ccInflateGZipFile(path, &bytes);
  } else {
    unsigned long size = 0;
    bytes = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    length = static_cast<long long>(size);
  }
  // A missing file reads as no bytes: fail before looking for a header.
  if (length < 0 || bytes == nullptr || length > 0xFFFFFFFFll) {
    delete[] bytes;
    CCLog("CCTexturePVR: cannot read %s", path);
    release();
    return false;
  }

  m_uNumberOfMipmaps = 0;
  m_uName = 0;
  m_uWidth = 0;
  m_uHeight = 0;
  m_bHasAlpha = false;
  m_bRetainName = false;

  // The upload runs only if the split succeeded, and both need the bytes, so the buffer is freed
  // after them.
  const bool ok = unpackPVRData(bytes, static_cast<unsigned int>(length)) && createGLTexture();
  delete[] bytes;
  // The levels pointed into the bytes just freed.
  for (CCPVRMipmap& mipmap : m_asMipmaps) mipmap.address = nullptr;
  if (!ok) {
    CCLog("CCTexturePVR: %s was not loaded", path);
    release();
    return false;
  }
  return true;
}

bool CCTexturePVR::unpackPVRData(const unsigned char* bytes, unsigned int length) {
  m_uNumberOfMipmaps = 0;
  // Must come before the first ReadWord. It also guarantees that length - kHeaderLength below
  // cannot wrap around.
  if (bytes == nullptr || length < kHeaderLength) {
    CCLog("CCTexturePVR: %u bytes hold no PVR header", bytes != nullptr ? length : 0u);
    return false;
  }
  if (ReadWord(bytes, 44) != kPVRTag) {
    CCLog("CCTexturePVR: not a PVR file (tag)");
    return false;
  }
  // Only the low byte of the flags word is the pixel type; the other bits are ignored here.
  const uint32_t pixelType = ReadWord(bytes, 16) & 0xFF;
  unsigned int row = 0;
  while (row < kPixelTypeCount && kPixelTypes[row].type != pixelType) ++row;
  if (row == kPixelTypeCount) {
    CCLog("CCTexturePVR: unsupported pixel type 0x%02X", pixelType);
    return false;
  }
  const SPixelType& entry = kPixelTypes[row];
  m_uTableFormatIndex = row;
  m_uHeight = ReadWord(bytes, 4);
  m_uWidth = ReadWord(bytes, 8);
  m_bHasAlpha = ReadWord(bytes, 40) != 0;
  m_eFormat = entry.pixelFormat;
  const uint32_t dataLength = ReadWord(bytes, 20);

  // Trailing bytes beyond the stated data are tolerated, missing ones are not: a 100-byte file can
  // hold at most 48 bytes of data.
  if (dataLength > length - kHeaderLength) {
    CCLog("CCTexturePVR: data length %u runs past the end of the %u-byte file", dataLength, length);
    return false;
  }
  const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  // Limiting both sides to a positive int also means that the casts to GLsizei in createGLTexture
  // keep their values.
  if (m_uWidth == 0 || m_uHeight == 0 || maxSize <= 0 || m_uWidth > static_cast<unsigned int>(maxSize) ||
      m_uHeight > static_cast<unsigned int>(maxSize)) {
    CCLog("CCTexturePVR: size %ux%u is outside 1 to %d", m_uWidth, m_uHeight, maxSize);
    return false;
  }

  uint32_t offset = 0;
  uint32_t w = m_uWidth;
  uint32_t h = m_uHeight;
  bool lastWasSmallest = false;
  // The levels must use up the data exactly. An RGBA8888 texture of 4x2 takes 32 bytes, then 8 for
  // 2x1 and 4 for 1x1, so 44 bytes make three levels, while 45 fail on the extra byte. With no
  // data the loop is skipped and the result is true with zero levels.
  while (offset < dataLength) {
    if (pixelType == kTypeBGRA8888 && !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
      CCLog("CCTexturePVR: BGRA8888 is not supported by this GL driver");
      return false;
    }
    // Past the 1x1 level GL takes no more levels, and the table holds 16.
    if (lastWasSmallest || m_uNumberOfMipmaps == kMaxMipmaps) {
      CCLog("CCTexturePVR: more levels than a %ux%u texture has", m_uWidth, m_uHeight);
      return false;
    }
    // 64 bits wide so that width times height times pixel size cannot overflow before it is
    // compared with the bytes left.
    uint64_t levelSize;
    if (entry.compressed) {
      // Both compressed types come to 8 bytes a block: 16 * 4 / 8 for PVRTC4 and 32 * 2 / 8 for
      // PVRTC2. A 64x64 PVRTC4 level has 16 by 16 blocks, or 2048 bytes.
      const uint64_t blockSize = pixelType == kTypePVRTC4 ? 16 : 32;
      uint64_t widthBlocks = pixelType == kTypePVRTC4 ? w / 4 : w / 8;
      uint64_t heightBlocks = h / 4;
      // PVRTC stores at least 2 by 2 blocks, so a 4x4 PVRTC4 level still takes 32 bytes, as does
      // every smaller one.
      if (widthBlocks < 2) widthBlocks = 2;
      if (heightBlocks < 2) heightBlocks = 2;
      levelSize = widthBlocks * heightBlocks * ((blockSize * entry.bitsPerPixel) / 8);
    } else {
      // Exactly what glTexImage2D reads with unpack alignment 1.
      levelSize = static_cast<uint64_t>(w) * h * (entry.bitsPerPixel / 8);
    }
    // The offset is below dataLength inside the loop, so the subtraction cannot wrap. Passing this
    // check also means that levelSize fits the 32-bit casts below.
    if (levelSize > dataLength - offset) {
      CCLog("CCTexturePVR: level %u needs %llu bytes, %u are left", m_uNumberOfMipmaps,
            static_cast<unsigned long long>(levelSize), dataLength - offset);
      return false;
    }
    m_asMipmaps[m_uNumberOfMipmaps].address = bytes + kHeaderLength + offset;
    m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(levelSize);
    ++m_uNumberOfMipmaps;
    offset += static_cast<uint32_t>(levelSize);
    // Noted before halving: after a 2x1 level the next size is 1x1, and that level must still be
    // accepted.
    lastWasSmallest = w == 1 && h == 1;
    w = HalfAtLeastOne(w);
    h = HalfAtLeastOne(h);
  }
  return true;
}

bool CCTexturePVR::createGLTexture() {
  // A file without data counts as success and leaves the name at 0.
  if (m_uNumberOfMipmaps == 0) return true;
  if (m_uName != 0) {
    ccGLDeleteTexture(m_uName);
    m_uName = 0;
  }
  const SPixelType& entry = kPixelTypes[m_uTableFormatIndex];
  // Refused before any GL object exists: nothing to leak, nothing half-made.
  if (entry.compressed && !CCConfiguration::sharedConfiguration()->supportsPVRTC()) {
    CCLog("CCTexturePVR: PVRTC compressed textures are not supported by this GL driver");
    return false;
  }

  // Each glGetError call clears one recorded error, so draining them first makes a later error
  // belong to this upload.
  for (int i = 0; i < kMaxStaleErrors && glGetError() != GL_NO_ERROR; ++i) {
  }
  // Rows are tightly packed. With GL's default alignment of 4, an RGB888 row 3 pixels wide would
  // be read as 12 bytes instead of 9.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &m_uName);
  glBindTexture(GL_TEXTURE_2D, m_uName);
  // A single level uses plain linear filtering, because a mipmap filter would need the smaller
  // levels too.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLsizei w = static_cast<GLsizei>(m_uWidth);
  GLsizei h = static_cast<GLsizei>(m_uHeight);
  for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
    const CCPVRMipmap& level = m_asMipmaps[i];
    if (entry.compressed) {
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), entry.internalFormat, w, h, 0,
                             static_cast<GLsizei>(level.len), level.address);
    } else {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(entry.internalFormat), w, h, 0,
                   entry.format, entry.glType, level.address);
    }
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
      CCLog("CCTexturePVR: GL error 0x%04X uploading level %u", error, i);
      return false;
    }
    // Level sizes are not stored, so this halving must match HalfAtLeastOne, with which the byte
    // counts were computed.
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return true;
}

}  // namespace cocos2d
