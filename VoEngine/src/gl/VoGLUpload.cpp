// Mip chain uploads of the GL call layer (declared in VoGL.h).
#include <algorithm>

#include "VoEngine/src/gl/VoGL.h"

namespace {

// Walks every face's chain, uploading the levels that fit the largest side.
// Stops before a level that would read past `dataSize`. Returns the bytes read.
template <typename LevelSize, typename Upload>
int64_t UploadChain(GLenum target, int largestSide, int maxLevels, int width, int height, const void* data,
                    int64_t dataSize, LevelSize levelSize, Upload upload) {
  // Bad input returns 0 before the first upload, so a caller can't tell it from a chain whose
  // first level didn't fit.
  if (data == nullptr || width < 1 || height < 1 || maxLevels < 1) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  const bool cube = target == GL_TEXTURE_CUBE_MAP;
  int64_t offset = 0;
  for (int face = 0; face < (cube ? 6 : 1); ++face) {
    // The six cube face constants are consecutive, so the data must hold the faces in the order
    // +X, -X, +Y, -Y, +Z, -Z, each with its whole chain.
    const GLenum faceTarget = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
    int w = width;
    int h = height;
    // Counts levels sent, not levels walked, because GL needs the first one it receives to be
    // level 0. With a largest side of 1024, a 2048x2048 chain skips its first level and sends the
    // 1024x1024 one as level 0.
    int uploaded = 0;
    for (int level = 0; level < maxLevels; ++level) {
      const int64_t size = levelSize(int64_t(w), int64_t(h));
      // Comparing with the bytes left avoids forming a sum that could overflow. A level that ends
      // exactly at the end of the data still goes up; a short one ends the remaining faces too.
      if (size > dataSize - offset) return offset;
      if (w <= largestSide && h <= largestSide) upload(faceTarget, uploaded++, w, h, GLsizei(size), bytes + offset);
      // Skipped levels advance the offset as well, since their bytes are still in the data.
      offset += size;
      // The chain ends at 1x1 even when more levels are allowed, and the next face starts right
      // there. An 8x2 image walks 8x2, 4x1, 2x1, 1x1.
      if (w <= 1 && h <= 1) break;
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
    }
  }
  return offset;
}

}  // namespace

namespace Engine {

int64_t GLUploadMipmaps(GLenum target, int largestSide, int levelCount, GLint internalFormat, int width, int height,
                        GLint border, GLenum format, GLenum type, int bitsPerPixel, const void* data,
                        int64_t dataSize) {
  return UploadChain(
      target, largestSide, levelCount, width, height, data, dataSize,
      [bitsPerPixel](int64_t w, int64_t h) { return int64_t(bitsPerPixel) * w * h / 8; },
      [&](GLenum face, int level, int w, int h, GLsizei, const uint8_t* pixels) {
        GLTexImage2D(face, level, internalFormat, w, h, border, format, type, pixels);
      });
}

namespace {

template <typename LevelSize>
int64_t UploadCompressed(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                         GLint border, const void* data, int64_t dataSize, LevelSize levelSize) {
  // The compressed chains hold count + 1 levels.
  if (count < 0) return 0;
  return UploadChain(target, largestSide, count + 1, width, height, data, dataSize, levelSize,
                     [&](GLenum face, int level, int w, int h, GLsizei size, const uint8_t* blocks) {
                       GLCompressedTexImage2D(face, level, internalFormat, w, h, border, size, blocks);
                     });
}

}  // namespace

int64_t GLUploadMipmapsS3TC(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                            GLint border, int bytesPerBlock, const void* data, int64_t dataSize) {
  return UploadCompressed(target, largestSide, count, internalFormat, width, height, border, data, dataSize,
                          [bytesPerBlock](int64_t w, int64_t h) {
                            // Blocks cover 4x4 pixels and partial ones count whole: 10x6 takes 3 *
                            // 2 blocks, 48 bytes at 8 bytes each, and 1x1 still takes one block.
                            return int64_t(bytesPerBlock) * ((w + 3) / 4) * ((h + 3) / 4);
                          });
}

int64_t GLUploadMipmapsPVRTC(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                             GLint border, int bitsPerPixel, const void* data, int64_t dataSize) {
  return UploadCompressed(target, largestSide, count, internalFormat, width, height, border, data, dataSize,
                          [bitsPerPixel](int64_t w, int64_t h) {
                            // Small levels are padded to a minimum size, 16x8 here and 8x8 below,
                            // which is 32 bytes either way. Any value other than 2 is sized as 4
                            // bits per pixel.
                            if (bitsPerPixel == 2) return std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 / 8;
                            return std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 / 8;
                          });
}

int64_t GLUploadMipmapsETC1(GLenum target, int largestSide, int count, GLenum internalFormat, int width, int height,
                            GLint border, int bitsPerPixel, const void* data, int64_t dataSize) {
  return UploadCompressed(target, largestSide, count, internalFormat, width, height, border, data, dataSize,
                          [bitsPerPixel](int64_t w, int64_t h) {
                            // A side below 4 counts as 4, so at 4 bits per pixel the 2x2 and 1x1
                            // levels take 8 bytes each, as 4x4 does.
                            return int64_t(bitsPerPixel) * std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4) / 8;
                          });
}

}  // namespace Engine
