/*
 * These tests render a small BSP map through real GL and read the pixels back, to prove that
 * texture and lightmap are multiplied and that the visibility table hides leaves. SetUp writes
 * shaders, material and textures before the engine starts; DrawFrame then writes a map, loads it
 * and draws it from a fixed camera. The map has two leaves side by side, and one visibility bit is
 * the only thing that differs between the tests. Count sorts each pixel into lit floor or clear
 * colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLMatrixTarget.h"
#include "VoEngine/src/render/VoRenderSystemGLES20.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/support/GLEngineFixture.h"
#include "support/CHeadlessGL.h"
#include "support/TempFolder.h"
#include "tools/lib/CBspMapWriter.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Engine::HashName;
using tools::CBspMapWriter;

constexpr int kSide = 32;
// Floor texture yellow, lightmap (128, 64, 255): their product is
// (128, 64, 0), which neither gives alone.
const SPixel kClear{0, 0, 255, 255};
const SPixel kLitFloor{128, 64, 0, 255};

const char kVertexShader[] =
    "<Shader type=\"vertex\"><Source><![CDATA["
    "attribute vec4 _position;\n"
    "attribute vec2 _texcoord0;\n"
    "attribute vec2 _texcoord1;\n"
    "uniform mat4 _modelViewProjectionMatrix;\n"
    "varying vec2 v_uv0;\n"
    "varying vec2 v_uv1;\n"
    "void main() { v_uv0 = _texcoord0; v_uv1 = _texcoord1; gl_Position = _modelViewProjectionMatrix * _position; }\n"
    "]]></Source></Shader>";
// The floor texture is read from unit 0 and the lightmap from unit 1.
const char kFragmentShader[] =
    "<Shader type=\"fragment\"><Parameters>"
    "<Uniform1i name=\"u_texture\" scope=\"local\" value=\"0\" />"
    "<Uniform1i name=\"u_lightmap\" scope=\"local\" value=\"1\" />"
    "</Parameters><Source><![CDATA["
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_lightmap;\n"
    "varying vec2 v_uv0;\n"
    "varying vec2 v_uv1;\n"
    "void main() { gl_FragColor = texture2D(u_texture, v_uv0) * texture2D(u_lightmap, v_uv1); }\n"
    "]]></Source></Shader>";
// Only channel 0 is named here; the lightmap comes from the map itself. Solution, group and render
// id 10 must agree with what DrawFrame passes to Render, or nothing is drawn.
const char kMaterial[] =
    "<Material><Solution name=\"High\"><PassGroup name=\"Opaque\"><Pass><RenderID id=\"10\" />"
    "<ShaderVertex name=\"bsp.shader\" /><ShaderFragment name=\"bsp_fs.shader\" />"
    "<TextureUnit channel=\"0\" name=\"floor.bmp\" minfilter=\"GL_NEAREST\" />"
    "</Pass></PassGroup></Solution></Material>";

Engine::SRenderVertex Vertex(float x, float z) {
  Engine::SRenderVertex vertex{};
  vertex.m_Position[0] = x;
  vertex.m_Position[2] = z;
  vertex.m_Normal[1] = 1.0f;
  // 0.25 and 0.75 are the texel centres of a 2 x 2 texture. All texels of each texture are equal,
  // so the colour does not depend on which one is hit.
  vertex.m_TexCoord0[0] = vertex.m_TexCoord1[0] = x < 0.5f ? 0.25f : 0.75f;
  vertex.m_TexCoord0[1] = vertex.m_TexCoord1[1] = z < 0.5f ? 0.25f : 0.75f;
  return vertex;
}

// The floor y = 0 over x 0..10 (front leaf, 0) and -10..0 (back leaf, 1).
CBspMapWriter::SMap FloorMap(bool frontSeesBack) {
  CBspMapWriter::SMap map;
  const float rootMin[3] = {-10, -1, -10}, rootMax[3] = {10, 10, 10};
  const float frontMin[3] = {0, -1, -10}, backMax[3] = {0, 10, 10};
  const float origin[3] = {0, 0, 0}, plusX[3] = {1, 0, 0};
  map.nodes.push_back(CBspMapWriter::MakeSplit(rootMin, rootMax, origin, plusX));
  // The order matters: the root comes first, then the front leaf and the back leaf, which makes
  // them leaves 0 and 1 in the visibility table.
  for (float x0 : {0.0f, -10.0f}) {
    CBspMapWriter::SNode leaf = CBspMapWriter::MakeLeaf(x0 == 0 ? frontMin : rootMin, x0 == 0 ? rootMax : backMax);
    leaf.hasSurfaces = 1;
    CBspMapWriter::SSurface plate;
    plate.material = HashName("floor.material");
    plate.vertices = {Vertex(x0, -10), Vertex(x0 + 10, 10), Vertex(x0 + 10, -10), Vertex(x0, 10)};
    // The two triangles share the diagonal from vertex 0 to vertex 1. Both wind counter-clockwise
    // seen from above, in line with the upward normal and the camera's side.
    plate.indices = {0, 1, 2, 0, 3, 1};
    leaf.surfaces = {plate};
    map.nodes.push_back(leaf);
  }
  // Each leaf sees itself and the back leaf sees both, so frontSeesBack changes only the bit from
  // leaf 0 to leaf 1.
  map.pvs.bits = CBspMapWriter::MakePvs(2, [=](int from, int to) { return from == to || from == 1 || frontSeesBack; });
  map.lightmap = HashName("light.bmp");
  return map;
}

bool Near(const SPixel& a, const SPixel& b) {
  // A difference of 2 per channel allows for rounding in the shader and the framebuffer. Alpha is
  // not compared.
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class BspScenePixelTest : public GLEngineFixture {
 protected:
  void SetUp() override {
    CreateContext(kSide);
    WriteFile("bsp.shader", kVertexShader);
    WriteFile("bsp_fs.shader", kFragmentShader);
    WriteFile("floor.material", kMaterial);
    tools::CTextureFileWriter textures;
    Bytes floor;
    ASSERT_TRUE(textures.MakeBitmap(
        2, 2, 32, 1, Bytes{255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255}, &floor))
        << textures.GetError();
    WriteBytes("floor.bmp", floor);
    CBspMapWriter maps;
    Bytes lightmap;
    ASSERT_TRUE(maps.MakeLightmap(2, 2, Bytes{128, 64, 255, 128, 64, 255, 128, 64, 255, 128, 64, 255}, &lightmap))
        << maps.GetError();
    WriteBytes("light.bmp", lightmap);
    StartEngine();
    m_pManager = std::make_unique<Engine::CBspSceneManager>();
  }

  void TearDown() override {
    // The scene manager was created after the engine started, so it goes before the fixture takes
    // the engine and the context down.
    m_pManager.reset();
    GLEngineFixture::TearDown();
  }

  // Loads the map, stands the camera 10 above x = 1 looking straight down
  // (its view reaches x = -4.8 in the back leaf), draws one frame.
  void DrawFrame(bool frontSeesBack) {
    CBspMapWriter writer;
    const std::string path = m_folder / "arena.bmap3d";
    ASSERT_TRUE(writer.Write(FloorMap(frontSeesBack), path)) << writer.GetError();
    Quietly([&] { ASSERT_EQ(m_pManager->LoadFromFile(path.c_str()), 1); });
    Engine::CCamera3D* camera = m_pManager->GetCamera();
    camera->SetViewport(0, 0, kSide, kSide);
    // From a height of 10, half of 60 degrees reaches 10 x tan 30 = 5.8 units each way, so x runs
    // from -4.8 to 6.8.
    camera->SetPerspective(60, 1, 1, 1000);
    camera->SetPosition(1, 10, 0);
    camera->SetDirection(0, -1, 0);
    // The view points along -y, so the up vector has to be another axis; one parallel to the view
    // would give no orientation.
    camera->SetUp(0, 0, 1);
    Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
    // Each test makes its own context, so GL state remembered from before need not match this one.
    Engine::GLInvalidateStateCache();
    // This must stay equal to kClear, or Count takes the background for a wrong colour.
    device->SetClearColour(0.0f, 0.0f, 1.0f);
    device->Clear(1, 1);
    m_pManager->Update(0.016f);
    m_pManager->Render(HashName("High"), HashName("Opaque"), 0, 100);
    device->Finish();
  }

  // Pixels of the lit floor and of the clear colour; anything else fails.
  void Count(int* floor, int* clear) {
    *floor = *clear = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        SPixel pixel = m_gl->ReadPixel(x, y);
        if (Near(pixel, kLitFloor)) {
          ++*floor;
        } else if (Near(pixel, kClear)) {
          ++*clear;
        } else {
          // The first foreign pixel ends the count, giving one failure rather than up to 1024;
          // both totals are then incomplete.
          ADD_FAILURE() << x << "," << y << ": " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
          return;
        }
      }
    }
  }

  std::unique_ptr<Engine::CBspSceneManager> m_pManager;
};

TEST_F(BspScenePixelTest, TheCameraLeafSeesItsFloorAsTextureTimesLightmap) {
  DrawFrame(true);
  int floor = 0, clear = 0;
  Count(&floor, &clear);
  // The view spans 5.8 units around x = 1 and z = 0, well inside the floor, so no background may
  // show.
  EXPECT_EQ(floor, kSide * kSide);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BspScenePixelTest, ALeafClearedInThePvsRowIsNotDrawn) {
  DrawFrame(false);
  int floor = 0, clear = 0;
  Count(&floor, &clear);
  // The back leaf's share of the view, about 4.8 of 11.5 units across.
  EXPECT_GT(clear, kSide * kSide / 4);
  // The front leaf keeps about 6.8 of 11.5 units, some 600 of the 1024 pixels, and the hidden part
  // about 420. Both limits, 512 and 256, leave room for edge pixels.
  EXPECT_GT(floor, kSide * kSide / 2);
  // The middle of the picture looks at x close to 1, in the camera's own leaf, so it is lit even
  // when the other leaf is hidden.
  EXPECT_TRUE(Near(m_gl->ReadPixel(kSide / 2, kSide / 2), kLitFloor));
}

}  // namespace
