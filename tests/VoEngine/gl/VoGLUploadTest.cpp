/*
 * Checks how mipmap chains laid out back to back in memory are turned into GL upload calls. Each
 * test passes a buffer and its size to an upload function, then compares the returned number of
 * bytes read with the calls the recorder caught. Plain and compressed functions count levels
 * differently, which the expected values depend on.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLRecorder.h"

using namespace Engine;

namespace {

// One upload as GL received it. The pointer refers into the test's own buffer, so it is only
// compared while that buffer lives.
struct SUpload {
  GLenum m_target;
  int m_level;
  int m_width;
  int m_height;
  const void* m_data;
};

// Both GL calls begin with target, level, internal format, width and height, so the same argument
// positions serve for either. Argument 2, the format, is left out.
std::vector<SUpload> Uploads(const CGLRecorder& recorder) {
  std::vector<SUpload> uploads;
  for (const SGLCall& call : recorder.GetCalls()) {
    if (call.m_name == "glTexImage2D") {
      uploads.push_back({GLenum(call.m_args[0]), int(call.m_args[1]), int(call.m_args[3]), int(call.m_args[4]),
                         call.m_pointers[0]});
    } else if (call.m_name == "glCompressedTexImage2D") {
      uploads.push_back({GLenum(call.m_args[0]), int(call.m_args[1]), int(call.m_args[3]), int(call.m_args[4]),
                         call.m_pointers[0]});
    }
  }
  return uploads;
}

}  // namespace

TEST(GLUploadTest, CubeMapSkipsLevelsAboveTheLargestSide) {
  CGLRecorder recorder;
  // 4x4 RGBA with 3 levels per face: 64 + 16 + 4 bytes.
  std::vector<unsigned char> data(6 * 84);
  // The second argument limits the side to 2. The 4x4 level is therefore not uploaded, but its 64
  // bytes still count as read, which keeps the next face at the right offset.
  int64_t read = GLUploadMipmaps(GL_TEXTURE_CUBE_MAP, 2, 3, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 32,
                                 data.data(), int64_t(data.size()));
  EXPECT_EQ(read, int64_t(data.size()));
  std::vector<SUpload> uploads = Uploads(recorder);
  // Six faces with two remaining levels each, the 2x2 and the 1x1.
  ASSERT_EQ(uploads.size(), 12u);
  for (int face = 0; face < 6; ++face) {
    const SUpload& first = uploads[size_t(face * 2)];
    const SUpload& second = uploads[size_t(face * 2 + 1)];
    EXPECT_EQ(first.m_target, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face));
    // Levels are renumbered after skipping: the first one that fits becomes level 0, although it
    // is the second in the data.
    EXPECT_EQ(first.m_level, 0);
    EXPECT_EQ(first.m_width, 2);
    // Face n starts at n * 84; its 2x2 level follows the skipped 64 bytes, and the 1x1 level
    // follows 16 bytes later, at 80.
    EXPECT_EQ(first.m_data, data.data() + face * 84 + 64);
    EXPECT_EQ(second.m_level, 1);
    EXPECT_EQ(second.m_width, 1);
    EXPECT_EQ(second.m_data, data.data() + face * 84 + 80);
  }
}

TEST(GLUploadTest, CompressedChainsHoldCountPlusOneLevels) {
  // A count of 3 means four levels here, unlike the plain upload, and -1 means none. PVRTC sizes
  // are width * height * bits / 8, so 16x16 at 4 bits takes 128 bytes.
  static const struct {
    const char* m_kind;
    int m_width;
    int m_height;
    int m_count;
    int64_t m_bytes;  // whole chain
  } kCases[] = {
      {"S3TC", 8, 8, 3, 4 * 8 + 8 + 8 + 8},    // 8 bytes per block: 2x2, 1, 1, 1 blocks
      {"PVRTC4", 16, 16, 1, 128 + 32},         // 16x16 then 8x8
      {"PVRTC2", 32, 8, 1, 64 + 32},           // 32x8 then 16x4 counted as 16x8
      {"ETC1", 8, 8, 2, 32 + 8 + 8},           // 8x8, then 4x4 twice (2x2 rounds up)
      {"S3TC", 8, 8, -1, 0},
  };
  for (const auto& c : kCases) {
    CGLRecorder recorder;
    // The longest chain takes 160 bytes, so no case is cut short by the buffer, and the limit of
    // 1024 skips no level.
    std::vector<unsigned char> data(256);
    const std::string kind = c.m_kind;
    int64_t read = 0;
    if (kind == "S3TC") {
      read = GLUploadMipmapsS3TC(GL_TEXTURE_2D, 1024, c.m_count, 0x83F1, c.m_width, c.m_height, 0, 8, data.data(),
                                 int64_t(data.size()));
    } else if (kind == "ETC1") {
      read = GLUploadMipmapsETC1(GL_TEXTURE_2D, 1024, c.m_count, 0x8D64, c.m_width, c.m_height, 0, 4, data.data(),
                                 int64_t(data.size()));
    } else {
      read = GLUploadMipmapsPVRTC(GL_TEXTURE_2D, 1024, c.m_count, 0x8C00, c.m_width, c.m_height, 0,
                                  kind == "PVRTC2" ? 2 : 4, data.data(), int64_t(data.size()));
    }
    EXPECT_EQ(read, c.m_bytes) << kind << " " << c.m_width << "x" << c.m_height;
    EXPECT_EQ(recorder.Count("glCompressedTexImage2D"), c.m_count + 1) << kind;
  }
}

TEST(GLUploadTest, ShortDataStopsBeforeTheLevelThatDoesNotFit) {
  CGLRecorder recorder;
  // 4x4 RGBA needs 64 + 16 + 4 bytes for 3 levels; only the first two fit.
  std::vector<unsigned char> data(82);
  int64_t read = GLUploadMipmaps(GL_TEXTURE_2D, 1024, 3, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 32,
                                 data.data(), int64_t(data.size()));
  // After 64 + 16 bytes only 2 remain, too few for the last level's 4, so that level is neither
  // uploaded nor counted.
  EXPECT_EQ(read, 80);
  EXPECT_EQ(recorder.Count("glTexImage2D"), 2);
  // The recorder keeps the bytes GL would read.
  EXPECT_EQ(recorder.FindLast("glTexImage2D")->m_data.size(), 16u);
}
