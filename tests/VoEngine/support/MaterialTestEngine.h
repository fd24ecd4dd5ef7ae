/*
 * Brings the global engine up before each test and down after it, with the fixture itself as the
 * render hooks. Init calls back into CreateRenderDevice, which leaves the device in m_pDevice.
 * SetUp then writes the four files and registers their folder, after which Shader and Texture can
 * fetch them by name through the resource managers. TearDown unloads, shuts down and clears both
 * hooks, because the engine outlives the fixture.
 */
#pragma once
// The engine as materials meet it: a recording GL, a device that builds
// textures and hands out shader names with a chosen texture unit count, the
// resource system, and a folder of real resource files (two shaders and two
// textures) registered with it. Material and pass tests derive their fixture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "support/Quietly.h"
#include "VoEngine/support/TextureTestDevice.h"
#include "support/TempFolder.h"
#include "tools/lib/CTextureFileWriter.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/material/VoShader.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

class CMaterialTestDevice : public CTextureTestDevice {
 public:
  GLuint m_uNextShader = 500;

  // Nothing is compiled: a handle of 0 gets the next name, 500 and then 501, while a handle that
  // already has a name keeps it. Only a null source fails.
  int CompileShader(GLenum, const char* source, GLuint* handle) override {
    if (source == nullptr) return 0;
    if (*handle == 0) *handle = m_uNextShader++;
    return 1;
  }
  // Zeroing the handle makes a later CompileShader give it a fresh name.
  void DeleteShader(GLuint* handle) override { *handle = 0; }
  void SetMaxTextureUnits(int count) { m_nMaxTextureUnits = count; }
};

class MaterialTestEngine : public ::testing::Test, public CDeviceOnlyRenderHooks {
 protected:
  // Units of the test device unless a test changes it (as on GL ES 2.0).
  static constexpr int kDeviceUnits = 4;

  void SetUp() override {
    Engine::CEngine* engine = Engine::GetEngine();
    // Both hooks go in before Init, which makes the device through them; m_pDevice is null until
    // then.
    engine->SetRenderHooks(this);
    engine->SetResourceHooks(&m_resourceHooks);
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
    ASSERT_NE(m_pDevice, nullptr);
    m_pDevice->SetMaxTextureUnits(kDeviceUnits);

    WriteFile("plain.shader", std::string("<Shader type=\"vertex\"><Source>void main() {}</Source></Shader>"));
    WriteFile("plain_fs.shader",
              std::string("<Shader type=\"fragment\"><Parameters><Uniform1f name=\"u_alpha\" scope=\"local\" "
                          "value=\"0.5\" /></Parameters><Source>void main() {}</Source></Shader>"));
    WriteTexture("stone.bmp");
    WriteTexture("glow.bmp");
    Quietly([&] { engine->LoadResourcePath(m_folder.path().c_str()); });
  }

  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    // Resources go while the engine still has its device, and the hooks stay until Shutdown is
    // done, since the device is deleted through DestroyRenderDevice.
    engine->UnloadResources();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }


  void WriteFile(const std::string& name, const std::string& text) {
    tools::CTextureFileWriter writer;
    ASSERT_TRUE(writer.Write(m_folder / name, tools::CTextureFileWriter::Bytes(text.begin(), text.end())))
        << writer.GetError();
  }

  void WriteTexture(const std::string& name) {
    tools::CTextureFileWriter writer;
    tools::CTextureFileWriter::Bytes bitmap;
    // Two by two texels of 32 bits take 16 bytes, each of them 0x80 here.
    ASSERT_TRUE(writer.MakeBitmap(2, 2, 32, 1, tools::CTextureFileWriter::Bytes(16, 0x80), &bitmap))
        << writer.GetError();
    ASSERT_TRUE(writer.Write(m_folder / name, bitmap)) << writer.GetError();
  }

  static Engine::CResourceManager* Manager(int index) {
    return Engine::GetEngine()->GetResourceSystem()->GetManager(index);
  }
  static Engine::CShaderPtr Shader(const char* name) {
    Engine::CShaderPtr shader;
    Quietly([&] { shader = Manager(Engine::kManagerShader)->GetResource(name); });
    return shader;
  }
  static Engine::CTexturePtr Texture(const char* name) {
    Engine::CTexturePtr texture;
    Quietly([&] { texture = Manager(Engine::kManagerTexture)->GetResource(name); });
    return texture;
  }

  // Everything a writer wrote to a temporary file.
  template <typename Writer>
  static std::string Written(Writer write) {
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(write(file), 1);
    // The writer has to leave the file position at its end, as ftell then gives the length: 12
    // bytes written make a 12-character string, which the read after the rewind fills.
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
  }

  // IEngineRenderHooks: the engine's device is the test device.
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return m_pDevice = new CMaterialTestDevice(); }
  // Clears m_pDevice too, so a test that touches the device after Shutdown meets null and not
  // freed memory.
  void DestroyRenderDevice(Engine::CRenderSystem* device) override {
    delete device;
    m_pDevice = nullptr;
  }

  // As a member it exists before SetUp and until after TearDown, so it spans the engine's whole
  // run from Init to Shutdown.
  Engine::CGLRecorder m_recorder;
  Engine::CResourceSystemHooks m_resourceHooks;
  CMaterialTestDevice* m_pDevice = nullptr;
  TempFolder m_folder{"material"};
};
