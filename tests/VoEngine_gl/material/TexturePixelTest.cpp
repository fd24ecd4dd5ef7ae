/*
 * Builds small bitmap and DDS files in memory, loads them through the engine's texture class and
 * draws them with a plain GL program to see which texel lands on which pixel. Load puts the bytes
 * in the texture's stream and has it decoded and uploaded; Draw then covers a viewport of the
 * chosen size with the result. Load has to succeed before Draw, which uses the handle of the
 * texture it left in the fixture. Matching the viewport to a mip level makes each pixel show
 * exactly one texel.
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
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/material/VoTexture.h"
#include "support/CHeadlessGL.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value lowest byte first over four bytes that must already exist: 54 becomes 54, 0, 0,
// 0. The vector is not grown.
void Put32(Bytes* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A 24-bit bitmap as the engine stores one: levels packed, rows bottom
// first, blue first. `pixels` is in reading order (top row first, red first).
Bytes Bitmap24(int width, int height, int levels, const Bytes& pixels) {
  // 54 bytes are the 14-byte file header and the 40-byte info header, which is why the pixel data
  // offset at 10 is 54 and the header size at 14 is 40.
  Bytes file(54, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(&file, 10, 54);
  Put32(&file, 14, 40);
  Put32(&file, 18, uint32_t(width));
  Put32(&file, 22, uint32_t(height));
  file[26] = 1;
  file[28] = 24;
  uint32_t imageSize = 0;
  size_t read = 0;
  for (int level = 0; level < levels; ++level) {
    const size_t row = size_t(width) * 3;
    // Rows are taken from the last to the first, which turns the reading order of `pixels` into
    // the bottom-first order of the file.
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* pixel = &pixels[read + size_t(y) * row + size_t(x) * 3];
        file.insert(file.end(), {pixel[2], pixel[1], pixel[0]});
      }
    }
    read += row * size_t(height);
    // The size of each level is rounded up to a multiple of 4. For 4x4, 2x2 and 1x1 that is 48 +
    // 12 + 4 = 64, while 63 bytes of pixels were written; the resize below adds the last one.
    imageSize += (uint32_t(row) * uint32_t(height) + 3) & ~3u;
    // A side stops at 1, so a level of a long, narrow picture never gets a zero size.
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  file.resize(54 + imageSize, 0);
  Put32(&file, 34, imageSize);
  return file;
}

// A DDS of one 4x4 DXT1 block of one colour.
Bytes SolidDXT1(uint16_t rgb565) {
  // Four bytes of magic and a 124-byte header. The offsets below are written as 4 plus the place
  // in the header: height at 8, width at 12, level count at 24 and the format code at 80.
  Bytes file(128, 0);
  std::memcpy(file.data(), "DDS ", 4);
  Put32(&file, 4, 124);
  Put32(&file, 4 + 8, 4);
  Put32(&file, 4 + 12, 4);
  Put32(&file, 4 + 24, 1);
  std::memcpy(file.data() + 4 + 80, "DXT1", 4);
  // The block holds two end colours and then sixteen 2-bit indices. Both colours are the same and
  // the indices are 0, so every texel takes the first colour.
  file.insert(file.end(), {uint8_t(rgb565), uint8_t(rgb565 >> 8), uint8_t(rgb565), uint8_t(rgb565 >> 8), 0, 0, 0, 0});
  return file;
}

// Hands back the shader even when it did not compile; the link check in SetUp then stops the test.
GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  EXPECT_EQ(ok, GL_TRUE);
  return shader;
}

// Draws the bound texture over the whole viewport, texel centres on pixel
// centres when the viewport matches the level's size.
class TexturePixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gl = CHeadlessGL::Create(4, 4, platform::EGlesVersion::kEs2_0);
    ASSERT_NE(gl, nullptr);
    Engine::GLInitState(1);
    // Bitmap rows are not padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    scope = std::make_unique<CTextureTestDeviceScope>();
    program = glCreateProgram();
    GLuint vertex = Compile(GL_VERTEX_SHADER,
                            "attribute vec2 a_position; varying vec2 v_uv;\n"
                            "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }");
    GLuint fragment = Compile(GL_FRAGMENT_SHADER,
                              "precision mediump float; uniform sampler2D u_texture; varying vec2 v_uv;\n"
                              "void main() { gl_FragColor = texture2D(u_texture, v_uv); }");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A location bound by name takes effect at the next link, so this has to come before
    // glLinkProgram. Draw relies on the position being attribute 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
  }

  void TearDown() override {
    // The texture goes before the device scope it was made under. `gl` is left to the fixture's
    // destructor, so a context still exists for these calls.
    texture.reset();
    scope.reset();
    // gtest runs TearDown even when SetUp stopped early. Without a context `program` is still 0
    // and no GL call is made.
    if (program != 0) glDeleteProgram(program);
  }

  // Returns 0 when the stream cannot be allocated, otherwise the result of the load. The captured
  // output is printed only if the load fails.
  int Load(const Bytes& file) {
    texture = std::make_unique<Engine::CTexture>(nullptr);
    Engine::CStream* stream = texture->GetStream();
    if (!stream->Allocate(uint32_t(file.size()))) return 0;
    std::memcpy(stream->GetCurrentPointer(), file.data(), file.size());
    testing::internal::CaptureStdout();
    int result = texture->LoadFromStream();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 1) << log;
    return result;
  }

  void Draw(int size, GLenum minFilter) {
    glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    // The filter is set at each draw because it decides the level: GL_NEAREST reads level 0 only,
    // while a mipmap filter lets the viewport size choose.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // With no buffer bound, the pointer given below is read as a client address. `quad` must
    // therefore live until glDrawArrays has run.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
  }

  std::unique_ptr<CHeadlessGL> gl;
  std::unique_ptr<CTextureTestDeviceScope> scope;
  std::unique_ptr<Engine::CTexture> texture;
  GLuint program = 0;
};

TEST_F(TexturePixelTest, A24BitBitmapSamplesTopRowFirstAndRedFirst) {
  // 4x4, 2x2 and 1x1 levels, every texel its own colour.
  Bytes pixels;
  // 21 texels, for 16 + 4 + 1. The largest index is 20, giving 200, 55, 20, so no channel wraps
  // and no two texels are alike.
  for (int i = 0; i < 16 + 4 + 1; ++i) pixels.insert(pixels.end(), {uint8_t(10 * i), uint8_t(255 - 10 * i), uint8_t(i)});
  ASSERT_EQ(Load(Bitmap24(4, 4, 3, pixels)), 1);
  ASSERT_EQ(texture->GetLevelCount(), 3);

  // Level 0 drawn 4x4: texel row 0 (the bottom of the framebuffer) is the
  // first uploaded row, the top row of the picture.
  Draw(4, GL_NEAREST);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Pixel (1, 2) is texel 2 * 4 + 1 = 9, expected as 90, 165, 9.
      const uint8_t* expected = &pixels[size_t(y * 4 + x) * 3];
      EXPECT_EQ(gl->ReadPixel(x, y), (SPixel{expected[0], expected[1], expected[2], 255})) << x << "," << y;
    }
  }
  // Drawn 2x2 the texture minifies to level 1, turned the same way.
  Draw(2, GL_NEAREST_MIPMAP_NEAREST);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      // The 16 skips the texels of level 0. Pixel (1, 1) is texel 16 + 3 = 19, expected as 190,
      // 65, 19.
      const uint8_t* expected = &pixels[size_t(16 + y * 2 + x) * 3];
      EXPECT_EQ(gl->ReadPixel(x, y), (SPixel{expected[0], expected[1], expected[2], 255})) << x << "," << y;
    }
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TexturePixelTest, ADXT1TextureSamplesItsBlockColour) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Either extension is enough, as the test uses DXT1 only. Without them it is skipped before
  // anything is loaded.
  if (extensions == nullptr || (std::strstr(extensions, "GL_EXT_texture_compression_s3tc") == nullptr &&
                                std::strstr(extensions, "GL_EXT_texture_compression_dxt1") == nullptr)) {
    GTEST_SKIP() << "this GL has no S3TC";
  }
  // 0xF800 sets the top five bits, so red is 31 of 31 and reads back as 255, with green and blue
  // at 0.
  ASSERT_EQ(Load(SolidDXT1(0xF800)), 1);  // pure red in 5:6:5
  Draw(4, GL_NEAREST);
  EXPECT_EQ(gl->ReadPixel(1, 2), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
