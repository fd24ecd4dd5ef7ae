/*
 * Builds BMP, DDS and PVR files in memory, loads them into CTexture and checks the result in three
 * places: the fields of the texture, the create requests noted by the test device, and the GL
 * calls kept by the recorder. Most tests go through Load, which fills the texture's stream and
 * captures what the load prints. The recorder and the device gather entries for a whole test, so a
 * test with several cases clears them before it counts again.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/support/TextureTestDevice.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/resource/VoResourceFactory.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "support/TempFolder.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Engine::CTexture;
using tools::CTextureFileWriter;

// Captures standard output, where the engine's messages end up. Google Test allows one such
// capture at a time, so steps must not be nested; Load already uses this and cannot be called from
// inside another step.
template <typename Step>
std::string Logged(Step step) {
  testing::internal::CaptureStdout();
  step();
  return testing::internal::GetCapturedStdout();
}

// Distinct bytes for every level, pixel and channel, in reading order.
Bytes Pattern(uint64_t size) {
  Bytes bytes(size);
  // Gives 1, 8, 15 and so on. As 7 is odd, the values repeat only after 256 bytes, and the largest
  // pattern used here has 84.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 1);
  return bytes;
}

// Takes the pixels top row first and red first, the order the texture should end up with; the
// writer turns them into the stored order. A writer error is reported without stopping the test,
// because the fatal assertions cannot be used in a function that returns a value.
Bytes Bitmap(int width, int height, int bits, int levels, const Bytes& pixels) {
  CTextureFileWriter writer;
  Bytes file;
  EXPECT_TRUE(writer.MakeBitmap(width, height, bits, levels, pixels, &file)) << writer.GetError();
  return file;
}

// mipCount includes level 0 here. For a cube, blocks must hold the six faces one after another,
// each with all its levels.
Bytes DDS(int width, int height, const char* code, int mipCount, bool cube, const Bytes& blocks) {
  CTextureFileWriter writer;
  Bytes file;
  EXPECT_TRUE(writer.MakeDDS(width, height, code, mipCount, cube, blocks, &file)) << writer.GetError();
  return file;
}

// mipCount counts the levels after the first, unlike in DDS, so 0 means a single level.
Bytes PVR(int width, int height, int pixelType, int bits, int mipCount, bool cube, uint32_t alpha, const Bytes& data) {
  CTextureFileWriter writer;
  Bytes file;
  EXPECT_TRUE(writer.MakePVR(width, height, pixelType, bits, mipCount, cube, alpha, data, &file))
      << writer.GetError();
  return file;
}

// The texture's stream holds exactly these bytes, read from the start.
void Fill(CTexture* texture, const Bytes& bytes) {
  Engine::CStream* stream = texture->GetStream();
  stream->Clear();
  // A failure here leaves only this function; the calling test goes on.
  ASSERT_EQ(stream->Allocate(uint32_t(bytes.size())), 1);
  std::memcpy(stream->GetCurrentPointer(), bytes.data(), bytes.size());
}

// The current pointer moves with the read position, so the stream is wound back to copy everything
// and then returned to where it was. The texture's own reading is not disturbed.
Bytes StreamBytes(CTexture* texture) {
  Engine::CStream* stream = texture->GetStream();
  uint32_t at = stream->GetPosition();
  stream->Seek(0, 0);
  Bytes bytes(stream->GetCurrentPointer(), stream->GetCurrentPointer() + stream->GetSize());
  stream->Seek(at, 0);
  return bytes;
}

// The pointers lead into the recorder's own list, so they must be fetched again after ClearCalls
// or after further uploads.
std::vector<const Engine::SGLCall*> Calls(const Engine::CGLRecorder& recorder, const char* name) {
  std::vector<const Engine::SGLCall*> calls;
  for (const Engine::SGLCall& call : recorder.GetCalls()) {
    if (call.m_name == name) calls.push_back(&call);
  }
  return calls;
}

// Uploads go through the recording GL backend; the test device is the
// engine's render device.
class TextureTest : public ::testing::Test {
 protected:
  CTextureTestDevice* device() { return scope.device(); }

  // Loads the bytes as the engine loads a texture's stream.
  int Load(CTexture* texture, const Bytes& bytes, std::string* log = nullptr) {
    // The stream is filled outside the capture, so log holds only what the load itself printed.
    Fill(texture, bytes);
    int result = 0;
    std::string text = Logged([&] { result = texture->LoadFromStream(); });
    if (log != nullptr) *log = text;
    return result;
  }

  // Declared before the scope so that it is built first and destroyed last, and is there for every
  // call made while the test device exists.
  Engine::CGLRecorder recorder;
  CTextureTestDeviceScope scope;
};

TEST_F(TextureTest, A24BitBitmapUploadsTopRowFirstAndRedFirst) {
  const Bytes pixels = Pattern(4 * 4 * 3);
  Bytes file = Bitmap(4, 4, 24, 1, pixels);
  // An image size of 0 is allowed for uncompressed bitmaps and must be read as one level.
  CTextureFileWriter::PutU32(&file, CTextureFileWriter::kBitmapImageSize, 0);
  // As stored: bottom row first, blue first.
  ASSERT_EQ(file[54], pixels[36 + 2]);
  // Pixel data starts at byte 54, after the 14-byte file header and the 40-byte info header. The
  // first stored pixel is the first of the bottom row: 3 rows of 12 bytes come before it, so it
  // starts at 36, and its blue byte at 36 + 2 is stored first.
  ASSERT_EQ(file[56], pixels[36 + 0]);

  CTexture texture(nullptr);
  ASSERT_EQ(Load(&texture, file), 1);
  EXPECT_EQ(texture.IsValid(), 1);
  EXPECT_EQ(texture.GetLevelCount(), 1);
  ASSERT_EQ(device()->m_creates.size(), 1u);
  const CTextureTestDevice::SCreate& made = device()->m_creates[0];
  EXPECT_EQ(made.m_kind, "bytes");
  EXPECT_EQ(made.m_target, GLenum(GL_TEXTURE_2D));
  EXPECT_EQ(made.m_levelCount, 1);
  EXPECT_EQ(made.m_internalFormat, GLint(GL_RGB));
  EXPECT_EQ(made.m_format, GLenum(GL_RGB));
  EXPECT_EQ(made.m_bitsPerPixel, 24);

  auto uploads = Calls(recorder, "glTexImage2D");
  ASSERT_EQ(uploads.size(), 1u);
  // Arguments 3 and 4 of glTexImage2D are the width and the height.
  EXPECT_EQ(uploads[0]->m_args[3], 4);
  EXPECT_EQ(uploads[0]->m_args[4], 4);
  EXPECT_EQ(uploads[0]->m_data, pixels);
  // What the BSP scene reads back from a lightmap: the same decoded pixels.
  EXPECT_EQ(Bytes(texture.GetPixelData(), texture.GetPixelData() + pixels.size()), pixels);
}

// Levels are counted for as long as their sum fits into the image size of the header, and level 0
// counts in any case. With 83 bytes, 64 + 16 = 80 fits but the 3 left over do not hold the last
// level of 4.
TEST_F(TextureTest, TheImageSizeDecidesTheBitmapLevelCount) {
  const struct {
    int bits, width, height;
    uint32_t imageSize;
    int levels;
  } cases[] = {
      {32, 4, 4, 84, 3},    // 64 + 16 + 4
      {32, 4, 4, 0, 1},     // 0 and anything up to level 0 is one level
      {32, 4, 4, 64, 1},
      {32, 4, 4, 83, 2},    // the 1x1 level does not fit
      {32, 4, 4, 9999, 3},  // counting stops after 1x1
      {24, 4, 2, 36, 3},    // 24, 6 -> 8, 3 -> 4: sizes counted rounded up to 4
      {24, 4, 2, 35, 2},
      {8, 3, 3, 16, 2},     // 9 -> 12, 1 -> 4
      {16, 1, 4, 16, 3},    // 8 + 4 + 2 -> 4 rounded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.width << "x" << c.height << " size " << c.imageSize);
    recorder.ClearCalls();
    int chain = 1;
    // Halves both sides, keeping each at 1 or more, until 1x1 is reached: 1x4, 1x2, 1x1 gives 3.
    // The file always gets this full chain, so a lower level count can come only from the header
    // field changed below.
    for (int w = c.width, h = c.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++chain;
    const Bytes pixels = Pattern(CTextureFileWriter::RawChainSize(c.width, c.height, c.bits, chain));
    Bytes file = Bitmap(c.width, c.height, c.bits, chain, pixels);
    CTextureFileWriter::PutU32(&file, CTextureFileWriter::kBitmapImageSize, c.imageSize);

    CTexture texture(nullptr);
    ASSERT_EQ(Load(&texture, file), 1);
    EXPECT_EQ(texture.GetLevelCount(), c.levels);
    EXPECT_EQ(int(Calls(recorder, "glTexImage2D").size()), c.levels);
    // Every level's rows and channels are turned, none beyond the count.
    const uint64_t used = CTextureFileWriter::RawChainSize(c.width, c.height, c.bits, c.levels);
    EXPECT_EQ(texture.GetDataSize(), used);
    EXPECT_EQ(Bytes(texture.GetPixelData(), texture.GetPixelData() + used), Bytes(pixels.begin(), pixels.begin() + used));
    const Bytes after = StreamBytes(&texture);
    // Bytes behind the counted levels must stay as stored. For the 32-bit case with size 64, that
    // is the last 16 + 4 bytes.
    EXPECT_TRUE(std::equal(file.begin() + 54 + long(used), file.end(), after.begin() + 54 + long(used)));
  }
}

// Each unusable header is refused with its message before any byte of the
// stream is rewritten, and no GL object is made.
TEST_F(TextureTest, UnusableFilesAreRefusedWithTheirMessage) {
  // A good file of 54 + 84 bytes. The cases below spoil one thing each in a copy, so the expected
  // message can have only that cause.
  const Bytes bitmap = Bitmap(4, 4, 32, 3, Pattern(84));
  auto withU32 = [](Bytes file, size_t at, uint32_t value) {
    CTextureFileWriter::PutU32(&file, at, value);
    return file;
  };
  auto withU16 = [](Bytes file, size_t at, uint16_t value) {
    CTextureFileWriter::PutU16(&file, at, value);
    return file;
  };
  Bytes truncated = bitmap;
  // Keeps the headers and level 0, but only 8 of the 16 bytes of level 1.
  truncated.resize(54 + 64 + 8);  // level 1 cut short
  Bytes shortHeader = bitmap;
  shortHeader.resize(40);
  Bytes dds = DDS(8, 8, "DXT1", 4, false, CTextureFileWriter::SolidS3TCChain("DXT1", 8, 8, 4, 1, 0xF800));
  Bytes shortDDS = dds;
  shortDDS.pop_back();
  Bytes pvrTag = bitmap;
  std::memcpy(pvrTag.data(), "PVR ", 4);
  // One 8x8 face at 4 bits per pixel takes 32 bytes, so the file has 160 of the 192 bytes needed.
  Bytes cubePVR = PVR(8, 8, 54, 4, 0, true, 0, Bytes(5 * 32));  // five faces of six

  // Some numbers sit at a limit. The huge width times 4 bytes is 2^32, which becomes 0 in 32-bit
  // arithmetic and must not pass as small. An offset of 60 leaves 138 - 60 = 78 bytes, fewer than
  // the 84 of the three levels. A negative height is how BMP marks rows stored from the top down,
  // and that is refused.
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"1 bit", withU16(bitmap, CTextureFileWriter::kBitmapBits, 1),
       "CTexture::LoadBitmap Error: The texture must be 8Bit, 16Bit, 24Bit, 32Bit."},
      {"compression 1", withU32(bitmap, CTextureFileWriter::kBitmapCompression, 1),
       "CTexture::LoadBitmap Error: The texture is compressed."},
      {"unknown DDS code", DDS(8, 8, "DXT2", 1, false, Bytes(32)), "CTexture::LoadDDS Error: dds type."},
      {"PVR and a space", pvrTag, "CTexture::LoadFromStream Error: Invalid format."},
      {"width 0", withU32(bitmap, CTextureFileWriter::kBitmapWidth, 0),
       "CTexture::LoadBitmap Error: The texture size is invalid."},
      {"top-down height", withU32(bitmap, CTextureFileWriter::kBitmapHeight, uint32_t(-4)),
       "CTexture::LoadBitmap Error: The texture size is invalid."},
      {"huge width", withU32(bitmap, CTextureFileWriter::kBitmapWidth, 0x40000000),
       "CTexture::LoadBitmap Error: The texture size is invalid."},
      {"offset past the end", withU32(bitmap, CTextureFileWriter::kBitmapDataOffset, 0xFFFFFFF0u),
       "CTexture::LoadBitmap Error: Seek data fail."},
      {"offset leaves too little", withU32(bitmap, CTextureFileWriter::kBitmapDataOffset, 60),
       "CTexture::LoadBitmap Error: The texture data is incomplete."},
      {"levels cut short", truncated, "CTexture::LoadBitmap Error: The texture data is incomplete."},
      {"header cut short", shortHeader, "CTexture::LoadBitmap Error: The texture data is incomplete."},
      {"DDS one byte short", shortDDS, "CTexture::LoadDDS Error: The texture data is incomplete."},
      {"DDS cube without its faces", DDS(8, 8, "DXT5", 1, true, Bytes(5 * 64)),
       "CTexture::LoadDDS Error: The texture data is incomplete."},
      {"PVR cube without its faces", cubePVR, "CTexture::LoadPVR Error: The texture data is incomplete."},
      {"PVR raw 12 bits", PVR(2, 2, 0x10, 12, 0, false, 0, Bytes(6)),
       "CTexture::LoadPVR Error: The texture must be 8Bit, 16Bit, 24Bit, 32Bit."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTexture texture(nullptr);
    std::string log;
    EXPECT_EQ(Load(&texture, c.file, &log), 0);
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(texture.IsValid(), 0);
    EXPECT_EQ(texture.GetPixelData(), nullptr);
    // Checks the whole stream, because a bitmap is turned in place and a late refusal would leave
    // it half rewritten.
    EXPECT_EQ(StreamBytes(&texture), c.file);
  }
  // Checked once after the loop; neither record is cleared between cases, so this covers them all.
  EXPECT_TRUE(device()->m_creates.empty());
  EXPECT_EQ(recorder.Count("glGenTextures"), 0);
}

// A cube map's faces lie one after another, each with its whole chain; a
// face must start where the previous one's levels end.
TEST_F(TextureTest, DDSCubeMapsUploadEveryFaceFromItsOwnBlocks) {
  // A different colour for each face, so a face read from a wrong offset shows up as its
  // neighbour's colour.
  const uint16_t colours[6] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF, 0xF81F};
  const struct {
    int mipCount;
    int levelsPerFace;
  } cases[] = {
      {4, 4},  // full chain 8, 4, 2, 1
      {2, 2},  // partial chain: one level fewer would be read past each face
      {9, 4},  // a count beyond the chain stops at 1x1
      {0, 1},  // no mip count: level 0 only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mip count " << c.mipCount);
    recorder.ClearCalls();
    device()->m_creates.clear();
    Bytes blocks;
    for (uint16_t colour : colours) {
      Bytes face = CTextureFileWriter::SolidS3TCChain("DXT1", 8, 8, c.levelsPerFace, 1, colour);
      blocks.insert(blocks.end(), face.begin(), face.end());
    }
    CTexture texture(nullptr);
    ASSERT_EQ(Load(&texture, DDS(8, 8, "DXT1", c.mipCount, true, blocks)), 1);
    EXPECT_EQ(texture.GetTarget(), GLenum(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(texture.GetS3TCFormat(), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
    // DXT1 uses 4 bits per pixel, so this is not the literal depth; 8 equals the bytes in one of
    // its 4x4 blocks.
    EXPECT_EQ(texture.GetBitsPerPixel(), 8);
    // For compressed kinds the count leaves out level 0, so a full 8x8 chain of four gives 3. Raw
    // pixels count level 0 as well.
    EXPECT_EQ(texture.GetLevelCount(), c.levelsPerFace - 1);
    ASSERT_EQ(device()->m_creates.size(), 1u);
    EXPECT_EQ(device()->m_creates[0].m_kind, "s3tc");
    // All bytes must be used up. With four levels a face takes 32 + 8 + 8 + 8 = 56 bytes, as
    // levels smaller than 4x4 still fill a block, and six faces take 336.
    EXPECT_EQ(device()->m_creates[0].m_bytesRead, int64_t(blocks.size()));
    EXPECT_EQ(texture.GetDataSize(), blocks.size());

    auto uploads = Calls(recorder, "glCompressedTexImage2D");
    ASSERT_EQ(int(uploads.size()), 6 * c.levelsPerFace);
    for (int face = 0; face < 6; ++face) {
      for (int level = 0; level < c.levelsPerFace; ++level) {
        // Uploads are expected face by face, with all levels of one face before the next.
        const Engine::SGLCall* upload = uploads[size_t(face * c.levelsPerFace + level)];
        EXPECT_EQ(upload->m_args[0], GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
        EXPECT_EQ(upload->m_args[1], level);
        ASSERT_GE(upload->m_data.size(), 2u);
        // A DXT1 block begins with its first colour, low byte first.
        EXPECT_EQ(upload->m_data[0] | upload->m_data[1] << 8, colours[face]) << "face " << face;
      }
    }
  }
}

TEST_F(TextureTest, TheSizeShiftLeavesOutLevelsAboveTheLargestSide) {
  // 256 >> 1 = 128: the 256 level of each face is read but not uploaded.
  const int levels = 9;
  Bytes blocks = CTextureFileWriter::SolidS3TCChain("DXT5", 256, 256, levels, 6, 0x1234);
  // Must be set before the load, which does the upload.
  device()->SetTextureSizeShift(1);
  CTexture texture(nullptr);
  ASSERT_EQ(Load(&texture, DDS(256, 256, "DXT5", levels, true, blocks)), 1);
  auto uploads = Calls(recorder, "glCompressedTexImage2D");
  ASSERT_EQ(uploads.size(), size_t(6 * (levels - 1)));
  // Level numbers start again at 0 for the first level that is uploaded, here the one of 128.
  EXPECT_EQ(uploads[0]->m_args[1], 0);
  EXPECT_EQ(uploads[0]->m_args[3], 128);
  EXPECT_EQ(uploads[0]->m_args[2], GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
  // Eight levels are uploaded for each face, so entry 8 is the first of the second face.
  EXPECT_EQ(uploads[levels - 1]->m_args[0], GL_TEXTURE_CUBE_MAP_NEGATIVE_X);
  EXPECT_EQ(uploads[levels - 1]->m_args[3], 128);
  // The levels left out still count as read; otherwise the next face would start too early.
  EXPECT_EQ(device()->m_creates[0].m_bytesRead, int64_t(blocks.size()));
}

TEST_F(TextureTest, PVRPixelTypesChooseFormatKindAndLevelCount) {
  // For PVRTC the bits choose between the 2 and 4 bit formats and the alpha mask between RGB and
  // RGBA: type 12 with no mask gives RGB, type 24 with 0xFF gives RGBA.
  const struct {
    int pixelType;
    int bits;
    uint32_t alphaMask;
    int kind;
    int format;
  } cases[] = {
      {12, 2, 0, CTexture::kKindPVRTC, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG},
      {24, 2, 0xFF, CTexture::kKindPVRTC, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG},
      {13, 4, 0xFF, CTexture::kKindPVRTC, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG},
      {25, 4, 0, CTexture::kKindPVRTC, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG},
      {54, 4, 0, CTexture::kKindETC1, GL_ETC1_RGB8_OES},
      {0x12, 32, 0xFF, CTexture::kKindBytes, 0},
  };
  for (const auto& c : cases) {
    for (bool cube : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pixel type " << c.pixelType << (cube ? " cube" : ""));
      // 32x32 with 2 levels after the first; plenty of bytes behind it.
      Bytes file = PVR(32, 32, c.pixelType, c.bits, 2, cube, c.alphaMask, Bytes(6 * 8192));
      Engine::CStream stream;
      ASSERT_EQ(stream.Allocate(uint32_t(file.size())), 1);
      std::memcpy(stream.GetCurrentPointer(), file.data(), file.size());
      CTexture texture(nullptr);
      // Called directly on a separate stream, this only reads the header and sets the fields. No
      // GL texture is made, so the handle stays 0, and the pixel pointer leads into the given
      // stream, which must live as long as the pixels are used.
      ASSERT_EQ(texture.LoadPVR(&stream), 1);
      EXPECT_EQ(texture.GetKind(), c.kind);
      EXPECT_EQ(texture.GetPVRFormat(), c.format);
      EXPECT_EQ(texture.GetTarget(), GLenum(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D));
      // The file names 2 levels after the first. Raw pixels add level 0 to that count, compressed
      // kinds do not.
      EXPECT_EQ(texture.GetLevelCount(), c.kind == CTexture::kKindBytes ? 3 : 2);
      EXPECT_EQ(texture.GetPixelData(), stream.GetCurrentPointer());
      EXPECT_EQ(texture.GetWidth(), 32);
      EXPECT_EQ(texture.GetHandle(), 0u);
    }
  }
}

TEST_F(TextureTest, PVRTCIsReadButRefusedAtUpload) {
  CTexture texture(nullptr);
  std::string log;
  EXPECT_EQ(Load(&texture, PVR(8, 8, 25, 4, 0, false, 0, Bytes(32)), &log), 0);
  EXPECT_NE(log.find("CTexture::LoadFromStream Error: PVRTC textures are not supported on this GL."),
            std::string::npos)
      << log;
  // The fields keep what was read although the load failed, so only IsValid tells whether the
  // texture can be used.
  EXPECT_EQ(texture.GetPVRFormat(), GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
  EXPECT_EQ(texture.IsValid(), 0);
  EXPECT_TRUE(device()->m_creates.empty());
}

TEST_F(TextureTest, PVRChainsAreClampedToTheLevelsTheFileCanHold) {
  // ETC1 8x8 claims 10 levels after the first; the chain ends at 1x1 after 3.
  // Sizes as the upload reads them: 32, 8, 8, 8 (padded to 4x4).
  CTexture etc(nullptr);
  ASSERT_EQ(Load(&etc, PVR(8, 8, 54, 4, 10, true, 0, Bytes(6 * 56))), 1);
  EXPECT_EQ(etc.GetLevelCount(), 3);
  ASSERT_EQ(device()->m_creates.size(), 1u);
  EXPECT_EQ(device()->m_creates[0].m_kind, "etc1");
  EXPECT_EQ(device()->m_creates[0].m_internalFormat, GL_ETC1_RGB8_OES);
  EXPECT_EQ(device()->m_creates[0].m_bytesRead, 6 * 56);
  // Six faces with 4 levels each: level 0 and the 3 counted ones.
  EXPECT_EQ(recorder.Count("glCompressedTexImage2D"), 24);

  // Raw pixels: uploaded like a bitmap of that depth, as stored.
  recorder.ClearCalls();
  const Bytes pixels = Pattern(16 + 4);
  CTexture raw(nullptr);
  ASSERT_EQ(Load(&raw, PVR(2, 2, 0x12, 32, 1, false, 0xFF, pixels)), 1);
  EXPECT_EQ(raw.GetLevelCount(), 2);
  auto uploads = Calls(recorder, "glTexImage2D");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0]->m_args[2], GL_RGBA);
  // 2x2 pixels of 4 bytes make 16, followed by 4 for the 1x1 level. Unlike a bitmap, the rows are
  // not turned and the channels not swapped.
  EXPECT_EQ(uploads[0]->m_data, Bytes(pixels.begin(), pixels.begin() + 16));
  EXPECT_EQ(uploads[1]->m_data, Bytes(pixels.begin() + 16, pixels.end()));
}

// The bitmap reader turns the bytes in place, so a texture rebuilt after
// losing its GL object reads its file again rather than turning them twice.
TEST_F(TextureTest, UnloadDeletesTheGLTextureAndReloadReadsTheFileAgain) {
  TempFolder folder("texture");
  // Rows of 12 bytes: GL reads rows padded to 4 unless told otherwise.
  const Bytes pixels = Pattern(4 * 4 * 3);
  CTextureFileWriter writer;
  ASSERT_TRUE(writer.Write(folder / "wall.bmp", Bitmap(4, 4, 24, 1, pixels))) << writer.GetError();

  CTexture texture(nullptr);
  // A fatal assertion inside the lambda leaves only the lambda; the handle check below then ends
  // the test.
  Logged([&] { ASSERT_EQ(texture.LoadFromFile((folder / "wall.bmp").c_str()), 1); });
  // Kept because Unload sets the handle of the texture to 0, and the recorder is asked about this
  // name afterwards.
  const GLuint first = texture.GetHandle();
  ASSERT_NE(first, 0u);
  texture.Unload();
  EXPECT_EQ(texture.GetHandle(), 0u);
  EXPECT_EQ(texture.IsValid(), 0);
  EXPECT_EQ(device()->m_nDeletes, 1);
  EXPECT_FALSE(recorder.IsAlive(Engine::CGLRecorder::kTexture, first));

  recorder.ClearCalls();
  Logged([&] { ASSERT_EQ(texture.Reload(), 1); });
  EXPECT_EQ(texture.IsValid(), 1);
  auto uploads = Calls(recorder, "glTexImage2D");
  ASSERT_EQ(uploads.size(), 1u);
  // Turning the rows and channels a second time would bring back the stored order, bottom row and
  // blue first, and fail here.
  EXPECT_EQ(uploads[0]->m_data, pixels);
  EXPECT_EQ(Bytes(texture.GetPixelData(), texture.GetPixelData() + pixels.size()), pixels);
}

TEST_F(TextureTest, TheTextureManagerHandsOutLoadedTextures) {
  TempFolder folder("textures");
  CTextureFileWriter writer;
  ASSERT_TRUE(writer.Write(folder / "Sky.dds",
                           DDS(4, 4, "DXT3", 1, false, CTextureFileWriter::SolidS3TCChain("DXT3", 4, 4, 1, 1, 0))));
  Engine::CResourceSystem system;
  Engine::CTexturePtr texture;
  // The folder is registered before the texture is asked for by its bare file name. The result is
  // checked outside the step so that a failure ends the test itself.
  Logged([&] {
    system.RegisterFolder(folder.path().c_str());
    texture = system.GetManager(Engine::kManagerTexture)->GetResource("Sky.dds");
  });
  ASSERT_FALSE(texture.IsNull());
  EXPECT_EQ(texture->IsValid(), 1);
  EXPECT_EQ(texture->GetType(), uint32_t(Engine::kResourceTexture));
  EXPECT_EQ(texture->GetS3TCFormat(), GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
  EXPECT_EQ(Engine::IsKindOf(texture.Get(), &Engine::CResource::s_ClassInfo), 1);
  // Lets go of the texture while the resource system still exists.
  texture.Release();
}

// Needs no fixture: these are the values from the constructor alone, and a load from an empty
// stream returns 0.
TEST(TextureFieldsTest, AFreshTextureIsEmpty) {
  CTexture texture(nullptr);
  EXPECT_EQ(texture.GetKind(), CTexture::kKindBytes);
  EXPECT_EQ(texture.GetTarget(), GLenum(GL_TEXTURE_2D));
  EXPECT_EQ(texture.GetHandle(), 0u);
  EXPECT_EQ(texture.GetWidth(), 0);
  EXPECT_EQ(texture.IsValid(), 0);
  EXPECT_EQ(texture.GetType(), uint32_t(Engine::kResourceTexture));
  EXPECT_EQ(texture.GetClassInfo()->m_pParent, &Engine::CResource::s_ClassInfo);
  EXPECT_EQ(texture.LoadFromStream(), 0);  // no bytes
}

}  // namespace
