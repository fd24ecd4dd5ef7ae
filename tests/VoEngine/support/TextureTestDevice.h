#pragma once
// A render device of the tests' own for textures: it records what each
// texture operation is handed and makes the texture through the GL call
// layer's upload routines, so under a CGLRecorder the uploads are recorded
// and in a headless context they reach real GL. CTextureTestDeviceScope
// makes it the global engine's device for one test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/render/VoRenderSystem.h"

class CTextureTestDevice : public Engine::CRenderSystem {
 public:
  struct SCreate {
    std::string m_kind;  // "bytes", "s3tc", "pvrtc", "etc1"
    GLenum m_target;
    int m_levelCount;
    GLint m_internalFormat;
    GLsizei m_width;
    GLsizei m_height;
    GLenum m_format;
    int m_bitsPerPixel;  // bytes per block for S3TC
    const void* m_data;
    int64_t m_bytesRead;  // by the upload routine
  };

  std::vector<SCreate> m_creates;
  int m_nDeletes = 0;

  int CreateTexture(GLenum target, int levelCount, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, int bitsPerPixel, const void* data, GLuint* handle) override {
    if (!Begin(target, handle)) return 1;
    int64_t read = Engine::GLUploadMipmaps(target, GetLargestTextureSide(width, height), levelCount, internalFormat,
                                           width, height, border, format, type, bitsPerPixel, data, INT64_MAX);
    m_creates.push_back(
        {"bytes", target, levelCount, internalFormat, width, height, format, bitsPerPixel, data, read});
    return 1;
  }
  int CreateTextureS3TC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                        GLint border, int bytesPerBlock, const void* data, GLuint* handle) override {
    if (!Begin(target, handle)) return 1;
    int64_t read = Engine::GLUploadMipmapsS3TC(target, GetLargestTextureSide(width, height), levelCount,
                                               internalFormat, width, height, border, bytesPerBlock, data, INT64_MAX);
    m_creates.push_back({"s3tc", target, levelCount, GLint(internalFormat), width, height, internalFormat,
                         bytesPerBlock, data, read});
    return 1;
  }
  int CreateTexturePVRTC(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                         GLint, int bitsPerPixel, const void* data, GLuint*) override {
    m_creates.push_back({"pvrtc", target, levelCount, GLint(internalFormat), width, height, internalFormat,
                         bitsPerPixel, data, 0});
    return 1;
  }
  int CreateTextureETC1(GLenum target, int levelCount, GLenum internalFormat, GLsizei width, GLsizei height,
                        GLint border, int bitsPerPixel, const void* data, GLuint* handle) override {
    if (!Begin(target, handle)) return 1;
    int64_t read = Engine::GLUploadMipmapsETC1(target, GetLargestTextureSide(width, height), levelCount,
                                               internalFormat, width, height, border, bitsPerPixel, data, INT64_MAX);
    m_creates.push_back({"etc1", target, levelCount, GLint(internalFormat), width, height, internalFormat,
                         bitsPerPixel, data, read});
    return 1;
  }
  void DeleteTexture(GLuint* handle) override {
    if (handle == nullptr || *handle == 0 || !Engine::GLIsTexture(*handle)) return;
    Engine::GLDeleteTextures(1, handle);
    *handle = 0;
    ++m_nDeletes;
  }
  void SetTextureSizeShift(int shift) override { m_nTextureSizeShift = shift; }

 private:
  // Binds a texture that already exists (false: nothing to upload), else
  // makes and binds a new one.
  bool Begin(GLenum target, GLuint* handle) {
    if (*handle != 0 && Engine::GLIsTexture(*handle)) {
      Engine::GLBindTexture(target, *handle);
      return false;
    }
    Engine::GLGenTextures(1, handle);
    Engine::GLBindTexture(target, *handle);
    return true;
  }
};

// The test device as the global engine's render device while it lives.
class CTextureTestDeviceScope : public CDeviceOnlyRenderHooks {
 public:
  CTextureTestDeviceScope() {
    Engine::CEngine* engine = Engine::GetEngine();
    EXPECT_EQ(engine->GetRenderSystem(), nullptr);
    engine->SetRenderHooks(this);
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
  }
  ~CTextureTestDeviceScope() override {
    Engine::GetEngine()->Shutdown();
    Engine::GetEngine()->SetRenderHooks(nullptr);
  }

  CTextureTestDevice* device() const { return m_pDevice; }

  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return m_pDevice = new CTextureTestDevice(); }
  void DestroyRenderDevice(Engine::CRenderSystem* device) override {
    delete device;
    m_pDevice = nullptr;
  }

 private:
  CTextureTestDevice* m_pDevice = nullptr;
};
