#pragma once
// Writes the three texture file forms the engine reads (Engine::CTexture):
// bitmaps with their mip levels packed one behind the other, DDS files of
// S3TC blocks (plain or cube maps) and PVR files. Pixels are given in
// reading order (top row first, red first); the writer stores them the way
// each format does. Compressed payloads are written as given, so damaged or
// short files can be made on purpose.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class CTextureFileWriter {
 public:
  using Bytes = std::vector<uint8_t>;

  // Offsets of the bitmap header fields that tests and tools patch.
  enum EBitmapField : size_t {
    kBitmapDataOffset = 10,
    kBitmapWidth = 18,
    kBitmapHeight = 22,
    kBitmapBits = 28,
    kBitmapCompression = 30,
    kBitmapImageSize = 34
  };
  static constexpr size_t kBitmapHeaderSize = 54;
  static constexpr size_t kDDSHeaderSize = 128;  // tag and header
  static constexpr size_t kPVRHeaderSize = 52;

  // A bitmap of 8, 16, 24 or 32 bits per pixel with `levelCount` mip levels
  // (each halves the sides, never below 1). `pixels` holds the levels one
  // after another, each top row first, no row padding; 24 and 32-bit pixels
  // red first. The image size field counts each level rounded up to 4 bytes,
  // as the reader counts levels. False (error set) for a bad argument or a
  // pixel count that does not match.
  bool MakeBitmap(int width, int height, int bitsPerPixel, int levelCount, const Bytes& pixels, Bytes* out);

  // A DDS file: "DDS ", the 124-byte header and `blocks` behind it. fourCC
  // is four characters ("DXT1", "DXT3", "DXT5", or any other to make a file
  // the engine refuses); mipCount is stored as given (a DDS header counts
  // the first level too).
  bool MakeDDS(int width, int height, const char* fourCC, int mipCount, bool cubeMap, const Bytes& blocks,
               Bytes* out);

  // A PVR file: the 52-byte header and `data` behind it. mipCount counts
  // the levels after the first; pixelType is the low byte of the flags (12
  // and 24 PVRTC 2 bits, 13 and 25 PVRTC 4 bits, 54 ETC1, others raw bytes).
  bool MakePVR(int width, int height, int pixelType, int bitsPerPixel, int mipCount, bool cubeMap,
               uint32_t alphaMask, const Bytes& data, Bytes* out);

  // S3TC blocks of one colour for a whole chain: `levels` levels per face,
  // `faces` faces. rgb565 is the colour; DXT3 and DXT5 blocks are opaque.
  // Empty for an unknown code.
  static Bytes SolidS3TCChain(const char* fourCC, int width, int height, int levels, int faces, uint16_t rgb565);
  // Bytes of `levels` levels of a chain, one face, at `bitsPerPixel`
  // without padding (the engine's bitmap and raw PVR layout).
  static uint64_t RawChainSize(int width, int height, int bitsPerPixel, int levels);

  // Writes the bytes scrambled as the engine's resource files are; false on
  // an I/O error (error set).
  bool Write(const std::string& path, const Bytes& bytes);

  static void PutU16(Bytes* bytes, size_t at, uint16_t value);
  static void PutU32(Bytes* bytes, size_t at, uint32_t value);

  const std::string& GetError() const { return m_sError; }

 private:
  bool Fail(const std::string& message);

  std::string m_sError;
};

}  // namespace tools
