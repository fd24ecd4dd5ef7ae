/*
 * Recognises an image file in the resource's stream, reads its header and has the render device
 * make a GL texture of its pixels. LoadFromStream picks one of three readers by the leading bytes;
 * the reader fills the fields, checks that the levels fit the stream and sets the pixel pointer
 * near its end. The kind left by the reader then selects the device call that produces the handle.
 * The pixel pointer is borrowed from the stream's buffer, so it is good only as long as that
 * buffer stays in place.
 */
#include "VoEngine/src/material/VoTexture.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/render/VoRenderSystem.h"

namespace Engine {

namespace {

constexpr const char* kSourceFile = "VoTexture.cpp";

// The 14-byte file header plus the 40-byte info header, which LoadBitmap reads field by field.
constexpr uint32_t kBitmapHeaderSize = 54;
constexpr uint32_t kDDSHeaderSize = 128;  // "DDS " and the 124-byte header
constexpr uint32_t kPVRHeaderSize = 52;
constexpr uint32_t kDDSCubeMap = 0x200;
constexpr uint32_t kPVRCubeMap = 0x1000;

const char* const kIncomplete = "The texture data is incomplete.";
const char* const kBadSize = "The texture size is invalid.";
const char* const kBadBits = "The texture must be 8Bit, 16Bit, 24Bit, 32Bit.";

// Puts the value together byte by byte, lowest first, so the result depends on neither the
// processor's byte order nor alignment. The bytes 00 02 00 00 give 512.
uint32_t GetU32(const unsigned char* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Stops at 1, so the longer side can go on shrinking alone: 8x2 is followed by 4x1, 2x1 and 1x1.
int Half(int side) { return std::max(1, side / 2); }

// Levels from the given size down to 1x1.
int ChainLength(int width, int height) {
  // Counts the first level too: 8x2 gives 4.
  int levels = 1;
  for (; width > 1 || height > 1; width = Half(width), height = Half(height)) ++levels;
  return levels;
}

// Must pass before any size is computed. It rules out zero and negative sides, and its upper limit
// keeps the 64-bit byte sums below from overflowing.
bool IsSideAccepted(int side) { return side >= 1 && side <= CTexture::kMaxSide; }

// Bytes of `levels` levels of one face, each sized by levelSize(width, height).
template <typename LevelSize>
uint64_t FaceBytes(int width, int height, int levels, LevelSize levelSize) {
  // 64 bits are needed: one 16384x16384 level at 32 bits per pixel takes 1 GiB, and six faces of
  // that size exceed 32 bits.
  uint64_t total = 0;
  for (int level = 0; level < levels; ++level, width = Half(width), height = Half(height)) {
    total += levelSize(uint64_t(width), uint64_t(height));
  }
  return total;
}

bool IsBitmapDepth(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Formats of the bytes path by bits per pixel.
GLenum BytesFormat(int bits) {
  // The default stands for 32 bits; the readers refuse other depths on the bytes path before this
  // is reached.
  switch (bits) {
    case 8:
      return GL_ALPHA;
    case 16:
      return GL_LUMINANCE_ALPHA;
    case 24:
      return GL_RGB;
    default:
      return GL_RGBA;
  }
}

}  // namespace

VO_IMPLEMENT_CLASS(CTexture, CResource)

// Each reader logs under its own name and gives 0.
#define VO_TEXTURE_RAISE(operation, message)                                                \
  do {                                                                                      \
    LogMessage("CTexture::" operation " Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    m_pPixelData = nullptr;                                                                 \
    m_uDataSize = 0;                                                                        \
    return 0;                                                                               \
  } while (0)

CTexture::CTexture(CResourceManager* manager) : CResource(manager), m_uHandle(0) { CTexture::Reset(); }

// The engine must still exist when a texture is destroyed, since Unload asks it for the render
// device.
CTexture::~CTexture() { CTexture::Unload(); }

int CTexture::IsValid() const { return m_uHandle != 0 ? 1 : 0; }

void CTexture::Reset() {
  m_nKind = kKindBytes;
  m_nLevelCount = 0;
  m_nS3TCFormat = 0;
  m_nPVRFormat = 0;
  m_nHeaderSize = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_uPlanes = 0;
  m_uBitsPerPixel = 0;
  m_nCompression = 0;
  m_nImageSize = 0;
  m_nXResolution = 0;
  m_nYResolution = 0;
  m_nColoursUsed = 0;
  m_nColoursImportant = 0;
  m_pPixelData = nullptr;
  m_uDataSize = 0;
  m_eTarget = GL_TEXTURE_2D;
  m_uHandle = 0;
}

void CTexture::Unload() {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // Without a device the handle is merely forgotten by the Reset that follows.
  if (m_uHandle != 0 && device != nullptr) device->DeleteTexture(&m_uHandle);
  CTexture::Reset();
}

int CTexture::Save(FILE*) { return 1; }

int CTexture::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  // Drops the texture and fields of an earlier load first. The readers do not set every field, so
  // an old value could otherwise survive into the new texture.
  Unload();

  // Zero-filled, so that a stream with no bytes left is compared as zeros and not as stray memory.
  unsigned char tag[4] = {0, 0, 0, 0};
  const uint32_t start = m_Stream.GetPosition();
  m_Stream.Read(tag, 1, 4);
  // The tag is only peeked at: each reader expects the position at the first byte of the file and
  // counts its offsets from there.
  m_Stream.Seek(start, 0);

  int read = 0;
  if (std::memcmp(tag, "BM", 2) == 0) {
    read = LoadBitmap(&m_Stream);
  } else if (std::memcmp(tag, "DDS", 3) == 0) {
    read = LoadDDS(&m_Stream);
  } else if (std::memcmp(tag, "PVR!", 4) == 0) {
    read = LoadPVR(&m_Stream);
  } else {
    VO_TEXTURE_RAISE("LoadFromStream", "Invalid format.");
  }
  // The reader has already logged the reason and cleared the pixel pointer.
  if (!read) return 0;

  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // A failure from here on clears the pixel pointer and data size, while the width, height and
  // other header fields keep what the reader found.
  if (device == nullptr) VO_TEXTURE_RAISE("LoadFromStream", "No render device.");
  int made = 0;
  switch (m_nKind) {
    case kKindBytes: {
      // Serves as both internal and pixel format, because OpenGL ES 2.0 requires the two to match.
      const GLenum format = BytesFormat(m_uBitsPerPixel);
      made = device->CreateTexture(m_eTarget, m_nLevelCount, GLint(format), m_nWidth, m_nHeight, 0, format,
                                   GL_UNSIGNED_BYTE, m_uBitsPerPixel, m_pPixelData, &m_uHandle);
      break;
    }
    case kKindS3TC:
      made = device->CreateTextureS3TC(m_eTarget, m_nLevelCount, GLenum(m_nS3TCFormat), m_nWidth, m_nHeight, 0,
                                       m_uBitsPerPixel, m_pPixelData, &m_uHandle);
      break;
    case kKindPVRTC:
      // No GL of this platform decodes PVRTC (Mesa has none); the file is
      // read, but no texture is made of it.
      VO_TEXTURE_RAISE("LoadFromStream", "PVRTC textures are not supported on this GL.");
    case kKindETC1:
      made = device->CreateTextureETC1(m_eTarget, m_nLevelCount, GLenum(m_nPVRFormat), m_nWidth, m_nHeight, 0,
                                       m_uBitsPerPixel, m_pPixelData, &m_uHandle);
      break;
    default:
      break;
  }
  if (!made) VO_TEXTURE_RAISE("LoadFromStream", "Create texture fail.");
  return 1;
}

int CTexture::LoadBitmap(CStream* stream) {
  if (stream == nullptr || !stream->IsValid()) return 0;
  const uint32_t start = stream->GetPosition();
  if (stream->GetSize() - start < kBitmapHeaderSize) VO_TEXTURE_RAISE("LoadBitmap", kIncomplete);

  // The reads up to the last colour field follow the header's layout without a gap, 14 bytes and
  // then 40. Values of no use are still read, because each read moves the stream on to the next
  // field.
  stream->ReadU16();  // "BM"
  stream->ReadInt();  // file size
  stream->ReadU16();  // reserved
  stream->ReadU16();
  // Taken as unsigned, so an offset with the top bit set becomes a large number that the bounds
  // test below refuses, not a negative one.
  const uint32_t dataOffset = uint32_t(stream->ReadInt());
  m_nHeaderSize = stream->ReadInt();
  m_nWidth = stream->ReadInt();
  m_nHeight = stream->ReadInt();
  m_uPlanes = stream->ReadU16();
  m_uBitsPerPixel = stream->ReadU16();
  m_nCompression = stream->ReadInt();
  m_nImageSize = stream->ReadInt();
  m_nXResolution = stream->ReadInt();
  m_nYResolution = stream->ReadInt();
  m_nColoursUsed = stream->ReadInt();
  m_nColoursImportant = stream->ReadInt();
  m_eTarget = GL_TEXTURE_2D;

  if (m_nCompression != 0 && m_nCompression != 3) VO_TEXTURE_RAISE("LoadBitmap", "The texture is compressed.");
  if (!IsBitmapDepth(m_uBitsPerPixel)) VO_TEXTURE_RAISE("LoadBitmap", kBadBits);
  // Rows are bottom first: a negative (top-first) height is not this format.
  if (!IsSideAccepted(m_nWidth) || !IsSideAccepted(m_nHeight)) VO_TEXTURE_RAISE("LoadBitmap", kBadSize);

  // Added in 64 bits, so a huge offset cannot wrap round to a small position inside the file. The
  // offset counts from the start of the bitmap, which need not be the start of the stream.
  const uint64_t dataStart = uint64_t(start) + dataOffset;
  if (dataStart > stream->GetSize() || !stream->Seek(uint32_t(dataStart), 0)) {
    VO_TEXTURE_RAISE("LoadBitmap", "Seek data fail.");
  }

  // The image size decides the level count, each level counted rounded up to 4 bytes.
  const uint64_t bits = m_uBitsPerPixel;
  // 3x3 pixels at 24 bits take 27 bytes and count as 28.
  auto rounded = [bits](uint64_t w, uint64_t h) { return (w * h * bits / 8 + 3) & ~uint64_t(3); };
  const uint64_t imageSize = uint32_t(m_nImageSize);
  uint64_t total = rounded(uint64_t(m_nWidth), uint64_t(m_nHeight));
  int levels = 1;
  // Adds smaller levels as long as the sum stays within the image size. For 4x4 at 32 bits the
  // levels take 64, 16 and 4 bytes: a size of 84 gives 3 levels, 80 gives 2, and 64 or 0 gives 1.
  if (total < imageSize) {
    for (int w = m_nWidth, h = m_nHeight; w > 1 || h > 1;) {
      w = Half(w);
      h = Half(h);
      total += rounded(uint64_t(w), uint64_t(h));
      if (total > imageSize) break;
      ++levels;
    }
  }

  // Every level must lie inside the stream before any byte is rewritten.
  auto levelBytes = [bits](uint64_t w, uint64_t h) { return w * h * bits / 8; };
  // Counts the levels without rounding, packed one after another, just as the loop below walks
  // them and the upload is told to expect.
  const uint64_t dataSize = FaceBytes(m_nWidth, m_nHeight, levels, levelBytes);
  // The subtraction cannot go below zero, since dataStart was checked against the stream's size
  // above.
  if (dataSize > stream->GetSize() - dataStart) VO_TEXTURE_RAISE("LoadBitmap", kIncomplete);
  m_pPixelData = stream->GetCurrentPointer();
  m_uDataSize = dataSize;
  m_nLevelCount = levels;

  const size_t pixelBytes = m_uBitsPerPixel / 8;
  unsigned char* level = m_pPixelData;
  for (int i = 0, w = m_nWidth, h = m_nHeight; i < levels; ++i, w = Half(w), h = Half(h)) {
    const size_t row = size_t(w) * pixelBytes;
    // Swaps rows from the outside in; the middle row of an odd height stays, and a height of 1
    // swaps nothing.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(level + size_t(top) * row, level + size_t(top + 1) * row, level + size_t(bottom) * row);
    }
    // Exchanges blue and red at 24 and 32 bits; a fourth byte keeps its place, and 8 and 16 bit
    // pixels are left as they are.
    if (pixelBytes >= 3) {
      for (unsigned char* pixel = level; pixel < level + row * size_t(h); pixel += pixelBytes) {
        std::swap(pixel[0], pixel[2]);
      }
    }
    level += row * size_t(h);
  }
  m_nKind = kKindBytes;
  return 1;
}

int CTexture::LoadDDS(CStream* stream) {
  if (stream == nullptr || !stream->IsValid()) return 0;
  const uint32_t start = stream->GetPosition();
  if (stream->GetSize() - start < kDDSHeaderSize) VO_TEXTURE_RAISE("LoadDDS", kIncomplete);
  unsigned char header[kDDSHeaderSize];
  stream->Read(header, 1, kDDSHeaderSize);
  // Skips the 4-byte tag, so the offsets below count from the start of the 124-byte header.
  const unsigned char* fields = header + 4;
  // A value with the top bit set turns negative and is refused by the side check further down.
  m_nHeight = int(GetU32(fields + 8));
  m_nWidth = int(GetU32(fields + 12));
  const int mipCount = int(GetU32(fields + 24));
  m_eTarget = (GetU32(fields + 108) & kDDSCubeMap) != 0 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;

  const unsigned char* code = fields + 80;
  if (std::memcmp(code, "DXT1", 4) == 0) {
    m_nS3TCFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    // Here the field holds the bytes of a 4x4 block, not bits per pixel, and the size sum below
    // multiplies by it as such.
    m_uBitsPerPixel = 8;
  } else if (std::memcmp(code, "DXT3", 4) == 0) {
    m_nS3TCFormat = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    m_uBitsPerPixel = 16;
  } else if (std::memcmp(code, "DXT5", 4) == 0) {
    m_nS3TCFormat = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    m_uBitsPerPixel = 16;
  } else {
    VO_TEXTURE_RAISE("LoadDDS", "dds type.");
  }
  if (!IsSideAccepted(m_nWidth) || !IsSideAccepted(m_nHeight)) VO_TEXTURE_RAISE("LoadDDS", kBadSize);

  // A DDS mip count includes the first level; the upload reads count + 1
  // levels, so the count handed on is one less than the levels present.
  const int levels = std::clamp(mipCount, 1, ChainLength(m_nWidth, m_nHeight));
  const uint64_t blockBytes = m_uBitsPerPixel;
  const uint64_t faces = m_eTarget == GL_TEXTURE_CUBE_MAP ? 6 : 1;
  // Partial blocks count as whole ones. An 8x8 DXT1 face with 4 levels takes 32 + 8 + 8 + 8 = 56
  // bytes, since 4x4, 2x2 and 1x1 each fill one block.
  const uint64_t dataSize =
      faces * FaceBytes(m_nWidth, m_nHeight, levels,
                        [blockBytes](uint64_t w, uint64_t h) { return blockBytes * ((w + 3) / 4) * ((h + 3) / 4); });
  if (dataSize > stream->GetSize() - stream->GetPosition()) VO_TEXTURE_RAISE("LoadDDS", kIncomplete);
  m_pPixelData = stream->GetCurrentPointer();
  m_uDataSize = dataSize;
  // A file mip count of 0 or 1 both mean a lone first level and give 0 here.
  m_nLevelCount = levels - 1;
  m_nKind = kKindS3TC;
  return 1;
}

int CTexture::LoadPVR(CStream* stream) {
  if (stream == nullptr || !stream->IsValid()) return 0;
  const uint32_t start = stream->GetPosition();
  if (stream->GetSize() - start < kPVRHeaderSize) VO_TEXTURE_RAISE("LoadPVR", kIncomplete);
  unsigned char header[kPVRHeaderSize];
  stream->Read(header, 1, kPVRHeaderSize);
  m_nHeight = int(GetU32(header + 4));
  m_nWidth = int(GetU32(header + 8));
  const int mipCount = int(GetU32(header + 12));
  const uint32_t flags = GetU32(header + 16);
  m_uBitsPerPixel = uint16_t(GetU32(header + 24));
  const bool alpha = GetU32(header + 40) != 0;
  m_eTarget = (flags & kPVRCubeMap) != 0 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;

  // The low byte of the flags names the pixel type. Types not listed are taken as raw pixels,
  // which must then have one of the depths a bitmap may have.
  switch (flags & 0xFF) {
    case 12:
    case 24:
      m_nKind = kKindPVRTC;
      m_nPVRFormat = alpha ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
      break;
    case 13:
    case 25:
      m_nKind = kKindPVRTC;
      m_nPVRFormat = alpha ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
      break;
    case 54:
      m_nKind = kKindETC1;
      m_nPVRFormat = GL_ETC1_RGB8_OES;
      break;
    default:
      m_nKind = kKindBytes;
      break;
  }
  if (!IsSideAccepted(m_nWidth) || !IsSideAccepted(m_nHeight)) VO_TEXTURE_RAISE("LoadPVR", kBadSize);
  // Raw pixels go up with the formats of a bitmap of that depth.
  if (m_nKind == kKindBytes && !IsBitmapDepth(m_uBitsPerPixel)) VO_TEXTURE_RAISE("LoadPVR", kBadBits);

  // The mip count counts the levels after the first; sizes as each upload reads them.
  const int levels = std::clamp(mipCount, 0, ChainLength(m_nWidth, m_nHeight) - 1) + 1;
  const uint64_t bits = m_uBitsPerPixel;
  uint64_t faceBytes = 0;
  // PVRTC levels have a least size: 16x8 pixels at 2 bits and 8x8 at 4 bits, 32 bytes either way.
  // A depth other than 2 is counted as 4.
  if (m_nKind == kKindPVRTC) {
    faceBytes = FaceBytes(m_nWidth, m_nHeight, levels, [bits](uint64_t w, uint64_t h) {
      if (bits == 2) return std::max<uint64_t>(w, 16) * std::max<uint64_t>(h, 8) * 2 / 8;
      return std::max<uint64_t>(w, 8) * std::max<uint64_t>(h, 8) * 4 / 8;
    });
  } else if (m_nKind == kKindETC1) {
    // No side counts as less than 4 pixels, so at 4 bits a 1x1 level still takes 8 bytes.
    faceBytes = FaceBytes(m_nWidth, m_nHeight, levels, [bits](uint64_t w, uint64_t h) {
      return bits * std::max<uint64_t>(w, 4) * std::max<uint64_t>(h, 4) / 8;
    });
  } else {
    faceBytes = FaceBytes(m_nWidth, m_nHeight, levels, [bits](uint64_t w, uint64_t h) { return w * h * bits / 8; });
  }
  const uint64_t dataSize = (m_eTarget == GL_TEXTURE_CUBE_MAP ? 6 : 1) * faceBytes;
  if (dataSize > stream->GetSize() - stream->GetPosition()) VO_TEXTURE_RAISE("LoadPVR", kIncomplete);
  m_pPixelData = stream->GetCurrentPointer();
  m_uDataSize = dataSize;
  // The bytes path wants the number of levels, the compressed paths one less. A mip count of 2 on
  // a large enough texture means 3 levels, handed on as 3 or as 2.
  m_nLevelCount = m_nKind == kKindBytes ? levels : levels - 1;
  return 1;
}

#undef VO_TEXTURE_RAISE

}  // namespace Engine
