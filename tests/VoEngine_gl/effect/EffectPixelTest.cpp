/*
 * Plays particle effects written as small XML files through the whole engine and checks the colour
 * of single pixels in the 32x32 frame. The fixture writes the shaders, texture, material and
 * effects first, then starts the engine and builds a scene of one node and a perspective camera. A
 * test calls Play, which hangs an effect entity on that node, and then DrawFrame, which updates
 * and renders the scene. Only after that are pixels read back and compared with a small tolerance.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/support/ColourTextureShaders.h"
#include "VoEngine/support/GLEngineFixture.h"

namespace {

using Engine::HashName;

constexpr int kSide = 32;
// The same blue that DrawFrame clears to. Near leaves alpha out, so the 255 here is not compared.
const SPixel kClear{0, 0, 255, 255};

// Opaque, unlit, both faces: a particle shows its own colour.
const char kMaterial[] =
    "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass><RenderID id=\"10\" />"
    "<CullFaceEnable enable=\"0\" /><FogEnable enable=\"0\" />"
    "<ShaderVertex name=\"particle.shader\" /><ShaderFragment name=\"particle_fs.shader\" />"
    "<TextureUnit channel=\"0\" name=\"white.bmp\" minfilter=\"GL_NEAREST\" magfilter=\"GL_NEAREST\" />"
    "</Pass></PassGroup></Solution></Material>";

// One still particle of the colour, half a unit wide, at x on the node.
std::string Still(const char* name, float x, const char* colour, const std::string& material) {
  // The min and max of each range are equal, so the particle comes out the same on every run and
  // its pixels can be predicted.
  return std::string("<ParticleSystem name=\"") + name + "\"><Particle gfx=\"1\" quota=\"1\">" + material +
         "<Emitter type=\"1\" position=\"" + std::to_string(x) +
         " 0 0\" orientation=\"0 0 0 1\">"
         "<EmitRate value=\"600\" /><LiveTime min_value=\"100\" max_value=\"100\" />"
         "<Velocity min_value=\"0\" max_value=\"0\" /><Scale min_value=\"0.25 0.25 0.25\" "
         "max_value=\"0.25 0.25 0.25\" /><Color min_value=\"" +
         colour + "\" max_value=\"" + colour +
         "\" />"
         "</Emitter></Particle></ParticleSystem>";
}

// A channel may be off by 2 because a colour such as 0.5 falls between two byte values: 0.5 * 255
// = 127.5 can be stored as 127 or 128.
bool Near(const SPixel& a, const SPixel& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class EffectPixelTest : public GLEngineFixture {
 protected:
  void SetUp() override {
    CreateContext(kSide);
    WriteFile("particle.shader", kColourTextureVertexShader);
    WriteFile("particle_fs.shader", kColourTextureFragmentShader);
    WriteFile("spark.material", kMaterial);
    tools::CTextureFileWriter textures;
    Bytes white;
    // 2 x 2 pixels of 4 bytes make the 16 bytes, all 255, so the texture is plain white and adds
    // no tint of its own.
    ASSERT_TRUE(textures.MakeBitmap(2, 2, 32, 1, Bytes(16, 255), &white)) << textures.GetError();
    WriteBytes("white.bmp", white);
    // GL_ONE with GL_ZERO writes the source colour and drops what was there, so no blue from the
    // clear mixes into the particle.
    WriteFile("one.effect",
              "<Effect><ParticleSystems>" +
                  Still("dot", 0.0f, "1 0.5 0 1",
                        "<Material name=\"spark.material\" clone=\"1\"><BlendFunc sfactor=\"GL_ONE\" "
                        "dfactor=\"GL_ZERO\" /><TextureUnit name=\"white.bmp\" wraps=\"GL_CLAMP_TO_EDGE\" "
                        "wrapt=\"GL_CLAMP_TO_EDGE\" /></Material>") +
                  "</ParticleSystems></Effect>");
    WriteFile("two.effect", "<Effect><ParticleSystems>" +
                                Still("left", -1.5f, "1 0 0 1", "<Material name=\"spark.material\" />") +
                                Still("right", 1.5f, "0 1 0 1", "<Material name=\"spark.material\" />") +
                                "</ParticleSystems></Effect>");
    StartEngine();
    m_manager = std::make_unique<Engine::CSceneManager>();
    m_node = m_manager->CreateSceneNode("fx");
    m_manager->GetRootNode()->AttachChild(m_node);
    Engine::CCamera3D* camera = m_manager->GetCamera();
    camera->SetViewport(0, 0, kSide, kSide);
    // At distance 5 the half height of the view is 5 * tan(30°), about 2.89 units, shown on 16
    // pixels. One unit is thus about 5.5 pixels, and a particle half a unit wide covers nearly 3.
    camera->SetPerspective(60, 1, 1, 100);
    camera->SetPosition(0, 0, 5);
    camera->SetDirection(0, 0, -1);
    camera->SetUp(0, 1, 0);
  }

  void TearDown() override {
    // The scene must go before the base class takes down what it was built on.
    m_manager.reset();
    GLEngineFixture::TearDown();
  }

  // An effect entity of the file on the node, played for one update.
  Engine::CSceneEntityEffect* Play(const char* file) {
    auto* entity = static_cast<Engine::CSceneEntityEffect*>(
        m_manager->CreateSceneEntity(HashName(file), Engine::CSceneManager::kEntityEffect));
    m_node->AttachEntity(entity);
    int given = 0;
    Quietly([&] { given = entity->SetEffect(HashName(file)); });
    // EXPECT is needed here, since a gtest ASSERT returns without a value and Play returns a
    // pointer.
    EXPECT_EQ(given, 1);
    entity->Play(0.0f, 0.0f);
    entity->Update(1.0f / 60.0f);
    return entity;
  }

  void DrawFrame() {
    Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
    Engine::GetEngine()->Update(-1, -1, 0.0f);
    // Drops the cached GL state, so that settings are sent again instead of being skipped as
    // already made.
    Engine::GLInvalidateStateCache();
    device->SetClearColour(0.0f, 0.0f, 1.0f);
    device->Clear(1, 1);
    m_manager->Update(1.0f / 60.0f);
    // "S" and "G" are the solution and pass group named in kMaterial; they have to change
    // together.
    m_manager->Render(HashName("S"), HashName("G"), 0, 255);
    device->Finish();
  }

  std::unique_ptr<Engine::CSceneManager> m_manager;
  Engine::CSceneNode* m_node = nullptr;
};

TEST_F(EffectPixelTest, ABillboardOnACloneShowsItsColourWhereItStands) {
  Play("one.effect");
  DrawFrame();
  EXPECT_TRUE(Near(m_gl->ReadPixel(kSide / 2, kSide / 2), (SPixel{255, 128, 0, 255})))
      << m_gl->ReadPixel(kSide / 2, kSide / 2);
  // With the half height row, this checks four points on the left and right edges, so a particle
  // drawn too large or out of place fails.
  for (int corner : {0, kSide - 1}) {
    EXPECT_TRUE(Near(m_gl->ReadPixel(corner, corner), kClear)) << m_gl->ReadPixel(corner, corner);
    EXPECT_TRUE(Near(m_gl->ReadPixel(corner, kSide / 2), kClear));
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectPixelTest, TwoSystemsSharingOneMaterialEachDraw) {
  Play("two.effect");
  DrawFrame();
  // x = ±1.5 five units off with a 60 degree view: about 8 pixels from the centre.
  const SPixel left = m_gl->ReadPixel(kSide / 2 - 8, kSide / 2);
  // 1.5 units are about 8.3 pixels, so the right particle spans roughly x = 22.9 to 25.7, and
  // pixel 24 lies inside it. The left one mirrors this around pixel 8.
  const SPixel right = m_gl->ReadPixel(kSide / 2 + 8, kSide / 2);
  EXPECT_TRUE(Near(left, (SPixel{255, 0, 0, 255}))) << left;
  EXPECT_TRUE(Near(right, (SPixel{0, 255, 0, 255}))) << right;
  EXPECT_TRUE(Near(m_gl->ReadPixel(kSide / 2, kSide / 2), kClear));
  // Both systems name the same material file and neither asks for a clone, so they are expected to
  // share a single entry.
  EXPECT_EQ(m_manager->GetDrawMap().size(), 1u);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
