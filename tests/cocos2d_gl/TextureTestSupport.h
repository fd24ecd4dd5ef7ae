#pragma once
// Shared by the texture tests: a fresh headless context and resource folder
// per test, drawing a texture over the viewport to read its texels back, and
// writing PVR files.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/TempFolder.h"

namespace texture_test {

class GLTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(16, 16);
    ASSERT_NE(m_gl, nullptr);
    cocos2d::ccGLInvalidateStateCache();
    m_dir = m_temp.path();
    ASSERT_FALSE(m_dir.empty());
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_dir.c_str());
  }
  void TearDown() override {
    DrainPool();
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCConfiguration::purgeConfiguration();
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA8888);
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    cocos2d::ccGLInvalidateStateCache();
  }

  static void DrainPool() {
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  }

  std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  std::string m_dir;
  TempFolder m_temp{"texture"};
};

// Draws the texture over a w x h viewport with nearest sampling, no
// blending, and reads it back. Texture row 0 lands on the bottom row, so
// result[y * w + x] is texel (x, y) in upload order.
inline std::vector<SPixel> ReadTexture(GLuint name, int w, int h) {
  using namespace cocos2d;
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
  if (program == nullptr) return {};
  glViewport(0, 0, w, h);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  program->use();
  const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix), identity, 1);
  const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  std::vector<SPixel> pixels(static_cast<size_t>(w * h));
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Texture or buffer names alive in the current context among the first
// `limit` (each test starts with a fresh context).
inline int CountLiveTextures(GLuint limit = 64) {
  int live = 0;
  for (GLuint name = 1; name <= limit; ++name) live += glIsTexture(name) ? 1 : 0;
  return live;
}
inline int CountLiveBuffers(GLuint limit = 64) {
  int live = 0;
  for (GLuint name = 1; name <= limit; ++name) live += glIsBuffer(name) ? 1 : 0;
  return live;
}

// A "PVR!" file: 52-byte little-endian header, then `data`. `dataLength`
// is written as given, so it may disagree with the data on purpose.
inline std::vector<uint8_t> MakePVR(uint32_t pixelType, uint32_t width, uint32_t height,
                                    const std::vector<uint8_t>& data, uint32_t dataLength,
                                    uint32_t tag = 0x21525650) {
  const uint32_t words[13] = {52, height, width, 0, pixelType, dataLength, 0, 0, 0, 0, 0xFF, tag, 1};
  std::vector<uint8_t> bytes;
  for (uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
  }
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}
inline std::vector<uint8_t> MakePVR(uint32_t pixelType, uint32_t width, uint32_t height,
                                    const std::vector<uint8_t>& data) {
  return MakePVR(pixelType, width, height, data, static_cast<uint32_t>(data.size()));
}

}  // namespace texture_test
