#pragma once
// The engine as the 2D layer meets it: the material test engine with the UI
// system plugged in (manager 1 ready), a device that keeps the quads it is
// handed, and resource files of the tests' own: a 128x64 atlas
// ("atlas.bmp") shown by "font.material" and "sheet.material" (solution
// "S", pass group "G"), fonts and sprites written by the tools' writers.
//
// The tests' font: every code from 32 on is 8 pixels wide ('W' 12, 'i' 4)
// and 10 high in the atlas, so at scale 1 a line is L = 10 pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/ui/VoFont.h"
#include "VoEngine/src/ui/VoSprite.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"
#include "VoEngine/support/CQuadRecordingDevice.h"
#include "VoEngine/support/MaterialTestEngine.h"
#include "support/Quietly.h"
#include "tools/lib/CEngineFontWriter.h"
#include "tools/lib/CSpriteWriter.h"
#include "tools/lib/CTextureFileWriter.h"

class UITestEngine : public MaterialTestEngine {
 protected:
  static constexpr int kAtlasWidth = 128;
  static constexpr int kAtlasHeight = 64;
  static constexpr int kLine = 10;
  static constexpr int kManagerId = 1;

  void SetUp() override {
    Engine::GetEngine()->SetUIHooks(&m_uiHooks);
    MaterialTestEngine::SetUp();
    WriteBitmap("atlas.bmp", kAtlasWidth, kAtlasHeight);
    for (const char* name : {"font.material", "sheet.material"}) WriteFile(name, MaterialText("atlas.bmp"));
    Register();
    m_pUI = Engine::GetEngine()->GetUISystem()->CreateUIManager(kManagerId);
  }

  void TearDown() override {
    MaterialTestEngine::TearDown();
    Engine::GetEngine()->SetUIHooks(nullptr);
  }

  static std::string MaterialText(const std::string& texture) {
    return "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass><TextureUnit channel=\"0\" name=\"" + texture +
           "\" /></Pass></PassGroup></Solution></Material>";
  }

  void WriteBitmap(const std::string& name, int width, int height) {
    tools::CTextureFileWriter writer;
    tools::CTextureFileWriter::Bytes bitmap;
    ASSERT_TRUE(writer.MakeBitmap(width, height, 32, 1,
                                  tools::CTextureFileWriter::Bytes(static_cast<size_t>(width * height * 4), 0xFF),
                                  &bitmap))
        << writer.GetError();
    ASSERT_TRUE(writer.Write(m_folder / name, bitmap)) << writer.GetError();
  }
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    tools::CTextureFileWriter writer;
    ASSERT_TRUE(writer.Write(m_folder / name, bytes)) << writer.GetError();
  }
  // Writes and registers the sprite our sprite tool makes of the description.
  void WriteSprite(const std::string& name, const std::string& description) {
    tools::CSpriteWriter sprite;
    std::istringstream text(description);
    std::string error;
    ASSERT_TRUE(sprite.Read(text, &error)) << error;
    WriteBytes(name, sprite.GetBytes());
    Register();
  }
  // Registers what the test wrote into the folder since.
  void Register() {
    Quietly([&] { Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str()); });
  }

  // The tests' glyph table with `count` glyphs.
  static std::vector<tools::CEngineFontWriter::SGlyphRect> Glyphs(int count) {
    std::vector<tools::CEngineFontWriter::SGlyphRect> glyphs;
    for (int code = 0; code < count; ++code) {
      const float width = code < 32 ? 0.0f : code == 'W' ? 12.0f : code == 'i' ? 4.0f : 8.0f;
      const float u = static_cast<float>(code % 16) * 8.0f / kAtlasWidth;
      const float v = static_cast<float>(code / 16 % 6) * 10.0f / kAtlasHeight;
      glyphs.push_back({u, v, u + width / kAtlasWidth, v + 10.0f / kAtlasHeight});
    }
    return glyphs;
  }
  // Writes and registers a font of `count` glyphs shown by font.material.
  void WriteFont(const std::string& name, int count) {
    WriteBytes(name, tools::CEngineFontWriter::MakeFont(Engine::HashName("font.material"), Glyphs(count)));
    Register();
  }

  template <class T>
  static Engine::CTypedResourcePtr<T> Load(int managerIndex, const std::string& name, std::string* log = nullptr) {
    Engine::CTypedResourcePtr<T> resource;
    std::string written = Quietly([&] { resource = Manager(managerIndex)->GetResource(name.c_str()); });
    if (log != nullptr) *log = written;
    return resource;
  }

  static Engine::CMaterialPtr Material(const char* name) {
    return Load<Engine::CMaterial>(Engine::kManagerMaterial, name);
  }
  // The first pass of the material's group "G" of solution "S".
  static Engine::CMatPass* Pass(const Engine::CMaterialPtr& material) {
    return material->GetSolution(Engine::HashName("S"))->GetPassGroup(Engine::HashName("G"))->GetPass(0);
  }
  // Applies the pass, as a render call does before it fills.
  void ApplyFontPass() { m_pQuads->ApplyPass(Pass(Material("font.material"))); }

  // One engine frame, then the UI stage (solution S, group G, ids 0 to 255).
  void Frame() {
    Engine::GetEngine()->Update(-1, kManagerId, 0.016f);
    m_pUI->Render(Engine::HashName("S"), Engine::HashName("G"), 0, 255);
  }

  Engine::CRenderSystem* CreateRenderDevice(int, int) override {
    m_pQuads = new CQuadRecordingDevice();
    m_pDevice = m_pQuads;
    return m_pQuads;
  }

  Engine::CUISystemHooks m_uiHooks;
  Engine::CUIManager* m_pUI = nullptr;
  CQuadRecordingDevice* m_pQuads = nullptr;
};
