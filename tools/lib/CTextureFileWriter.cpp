/*
 * Assembles BMP, DDS and PVR files in memory: a zeroed header gets its fields at fixed
 * little-endian offsets, and the image data is appended behind it. MakeBitmap verifies the amount
 * of pixel data and reorders it, while MakeDDS and MakePVR append their data as given, without
 * comparing it to the stated size or mip count. SolidS3TCChain can supply such data for a DDS.
 * Finished bytes go through Write, which stores them scrambled. Failures of the Make methods pass
 * through Fail, which keeps the reason in m_sError.
 */
#include "tools/lib/CTextureFileWriter.h"

#include <algorithm>
#include <cstring>

#include "tools/lib/CResourceScrambler.h"

namespace tools {

namespace {

constexpr int kMaxSide = 16384;

// Rounds down but stays at 1, as mip chains do: 5, 2, 1, 1. A narrow image keeps width 1 while its
// height still shrinks.
int Half(int side) { return std::max(1, side / 2); }

// The S3TC block size of a code, 0 for an unknown one.
int BlockBytes(const char* fourCC) {
  if (fourCC == nullptr) return 0;
  if (std::strncmp(fourCC, "DXT1", 4) == 0) return 8;
  if (std::strncmp(fourCC, "DXT3", 4) == 0 || std::strncmp(fourCC, "DXT5", 4) == 0) return 16;
  return 0;
}

}  // namespace

// Grows the buffer when the field lies past its end, and otherwise overwrites in place.
void CTextureFileWriter::PutU16(Bytes* bytes, size_t at, uint16_t value) {
  if (bytes->size() < at + 2) bytes->resize(at + 2);
  (*bytes)[at] = uint8_t(value);
  (*bytes)[at + 1] = uint8_t(value >> 8);
}

void CTextureFileWriter::PutU32(Bytes* bytes, size_t at, uint32_t value) {
  if (bytes->size() < at + 4) bytes->resize(at + 4);
  for (int i = 0; i < 4; ++i) (*bytes)[at + size_t(i)] = uint8_t(value >> (8 * i));
}

bool CTextureFileWriter::Fail(const std::string& message) {
  m_sError = message;
  return false;
}

// Counts tightly packed levels: 4x2 at 24 bits with two levels is 24 + 6 = 30 bytes.
uint64_t CTextureFileWriter::RawChainSize(int width, int height, int bitsPerPixel, int levels) {
  uint64_t total = 0;
  for (int level = 0; level < levels; ++level) {
    total += uint64_t(width) * uint64_t(height) * uint64_t(bitsPerPixel) / 8;
    width = Half(width);
    height = Half(height);
  }
  return total;
}

bool CTextureFileWriter::MakeBitmap(int width, int height, int bitsPerPixel, int levelCount, const Bytes& pixels,
                                    Bytes* out) {
  if (out == nullptr) return Fail("no output");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail("bad bitmap size");
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    return Fail("bitmaps are 8, 16, 24 or 32 bits per pixel");
  }
  if (levelCount < 1) return Fail("a bitmap has at least one level");
  int chain = 1;
  // Counts the levels down to 1x1: 8x2, 4x1, 2x1, 1x1 gives 4.
  for (int w = width, h = height; w > 1 || h > 1; w = Half(w), h = Half(h)) ++chain;
  if (levelCount > chain) return Fail("more levels than the chain down to 1x1");
  // The copy loops below read through raw pointers without further checks and rely on this exact
  // match.
  if (RawChainSize(width, height, bitsPerPixel, levelCount) != pixels.size()) {
    return Fail("pixel bytes do not match the levels");
  }
  const size_t pixelBytes = size_t(bitsPerPixel / 8);

  // Each level: rows bottom first, blue before red.
  Bytes data;
  uint32_t imageSize = 0;
  size_t read = 0;
  for (int level = 0, w = width, h = height; level < levelCount; ++level, w = Half(w), h = Half(h)) {
    const size_t row = size_t(w) * pixelBytes;
    // The input has its top row first, so the rows are taken from the last to the first.
    for (int y = h - 1; y >= 0; --y) {
      const uint8_t* source = pixels.data() + read + size_t(y) * row;
      for (int x = 0; x < w; ++x) {
        const uint8_t* pixel = source + size_t(x) * pixelBytes;
        // From 24 bits on, the first and third bytes swap and a fourth stays last; 8 and 16 bit
        // pixels are copied unchanged.
        if (pixelBytes >= 3) {
          data.push_back(pixel[2]);
          data.push_back(pixel[1]);
          data.push_back(pixel[0]);
          if (pixelBytes == 4) data.push_back(pixel[3]);
        } else {
          data.insert(data.end(), pixel, pixel + pixelBytes);
        }
      }
    }
    // The input position advances by the true size, without the rounding that the next line adds
    // to the counted size.
    read += row * size_t(h);
    // Rounds each level up to a multiple of four. For 3x3 at 24 bits with two levels, 27 and 3
    // bytes count as 28 and 4. The levels still lie back to back, so the 2 spare bytes end up
    // behind the last one.
    imageSize += (uint32_t(row * size_t(h)) + 3u) & ~3u;
  }
  // The counted size covers the rounding of the last level too.
  data.resize(imageSize, 0);

  // The output is first touched here, after the last read of the pixels, so a refused call leaves
  // it unchanged.
  out->assign(kBitmapHeaderSize, 0);
  (*out)[0] = 'B';
  (*out)[1] = 'M';
  PutU32(out, 2, uint32_t(kBitmapHeaderSize + data.size()));
  PutU32(out, kBitmapDataOffset, uint32_t(kBitmapHeaderSize));
  // The size of the standard BMP info header, which starts at byte 14 behind the file header.
  PutU32(out, 14, 40);
  PutU32(out, kBitmapWidth, uint32_t(width));
  PutU32(out, kBitmapHeight, uint32_t(height));
  // One colour plane, the only value the format allows.
  PutU16(out, 26, 1);
  PutU16(out, kBitmapBits, uint16_t(bitsPerPixel));
  PutU32(out, kBitmapCompression, 0);
  PutU32(out, kBitmapImageSize, imageSize);
  PutU32(out, 38, 2835);  // 72 dots per inch
  PutU32(out, 42, 2835);
  out->insert(out->end(), data.begin(), data.end());
  return true;
}

bool CTextureFileWriter::MakeDDS(int width, int height, const char* fourCC, int mipCount, bool cubeMap,
                                 const Bytes& blocks, Bytes* out) {
  if (out == nullptr) return Fail("no output");
  if (fourCC == nullptr || std::strlen(fourCC) != 4) return Fail("a DDS code is four characters");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail("bad DDS size");
  out->assign(kDDSHeaderSize, 0);
  std::memcpy(out->data(), "DDS ", 4);
  // Field offsets below count from behind the four-byte magic.
  const size_t header = 4;
  PutU32(out, header + 0, 124);
  // caps, height, width, pixel format, linear size, mip count
  PutU32(out, header + 4, 0x1u | 0x2u | 0x4u | 0x1000u | 0x20000u | 0x80000u);
  PutU32(out, header + 8, uint32_t(height));
  PutU32(out, header + 12, uint32_t(width));
  const int blockBytes = BlockBytes(fourCC);
  // Blocks cover 4x4 pixels, with partial ones rounded up: a 5x5 DXT1 image has 2 * 2 blocks of 8
  // bytes, 32 in all. A code unknown to BlockBytes is still written, with size 0 here.
  PutU32(out, header + 16, uint32_t(blockBytes * ((width + 3) / 4) * ((height + 3) / 4)));
  PutU32(out, header + 24, uint32_t(mipCount));
  PutU32(out, header + 72, 32);   // pixel format record size
  PutU32(out, header + 76, 0x4);  // a four-character code follows
  std::memcpy(out->data() + header + 80, fourCC, 4);
  uint32_t caps = 0x1000u;                         // texture
  if (mipCount > 1 || cubeMap) caps |= 0x8u;       // complex
  if (mipCount > 1) caps |= 0x400000u;             // mip map
  PutU32(out, header + 104, caps);
  PutU32(out, header + 108, cubeMap ? 0x200u | 0xFC00u : 0u);  // cube map with all six faces
  out->insert(out->end(), blocks.begin(), blocks.end());
  return true;
}

bool CTextureFileWriter::MakePVR(int width, int height, int pixelType, int bitsPerPixel, int mipCount,
                                 bool cubeMap, uint32_t alphaMask, const Bytes& data, Bytes* out) {
  if (out == nullptr) return Fail("no output");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail("bad PVR size");
  // The type shares a word with the flags set below; a larger value would spill into bits such as
  // 0x100.
  if (pixelType < 0 || pixelType > 0xFF) return Fail("a PVR pixel type is one byte");
  out->assign(kPVRHeaderSize, 0);
  std::memcpy(out->data(), "PVR!", 4);
  PutU32(out, 4, uint32_t(height));
  PutU32(out, 8, uint32_t(width));
  PutU32(out, 12, uint32_t(mipCount));
  uint32_t flags = uint32_t(pixelType);
  // Any count above 0 sets the flag here, while MakeDDS marks a mip chain only from 2 on.
  if (mipCount > 0) flags |= 0x100u;  // has mip maps
  if (cubeMap) flags |= 0x1000u;
  PutU32(out, 16, flags);
  PutU32(out, 20, uint32_t(data.size()));
  PutU32(out, 24, uint32_t(bitsPerPixel));
  PutU32(out, 40, alphaMask);
  PutU32(out, 48, cubeMap ? 6u : 1u);  // surfaces
  out->insert(out->end(), data.begin(), data.end());
  return true;
}

CTextureFileWriter::Bytes CTextureFileWriter::SolidS3TCChain(const char* fourCC, int width, int height,
                                                            int levels, int faces, uint16_t rgb565) {
  const int blockBytes = BlockBytes(fourCC);
  // An unknown or null code gives an empty chain, not an error.
  if (blockBytes == 0) return {};
  // Colour part: both end colours the same, every index 0.
  Bytes colour(8, 0);
  // With equal ends and index 0 throughout, all 16 pixels show this colour. In DXT1 equal ends
  // select the mode where index 3 is transparent, which index 0 does not touch.
  PutU16(&colour, 0, rgb565);
  PutU16(&colour, 2, rgb565);
  Bytes block;
  if (std::strncmp(fourCC, "DXT3", 4) == 0) {
    block.assign(8, 0xFF);  // explicit alpha, all opaque
  } else if (std::strncmp(fourCC, "DXT5", 4) == 0) {
    block = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};  // both alpha ends opaque
  }
  // The alpha half precedes the colour half; DXT1 has no alpha half, so its block stays at 8
  // bytes.
  block.insert(block.end(), colour.begin(), colour.end());

  Bytes chain;
  // A face's levels are complete before the next face begins, the order DDS cube maps use.
  for (int face = 0; face < faces; ++face) {
    for (int level = 0, w = width, h = height; level < levels; ++level, w = Half(w), h = Half(h)) {
      // Levels smaller than 4x4 still take a whole block: 8x8 with four levels needs 4 + 1 + 1 + 1
      // = 7.
      const int count = ((w + 3) / 4) * ((h + 3) / 4);
      for (int i = 0; i < count; ++i) chain.insert(chain.end(), block.begin(), block.end());
    }
  }
  return chain;
}

bool CTextureFileWriter::Write(const std::string& path, const Bytes& bytes) {
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

}  // namespace tools
