/*
 * Renders UI entities through the whole engine and compares the resulting pixels with positions
 * worked out by hand. The fixture writes shaders, materials, a font and a sprite sheet as files,
 * starts the engine on them, loads a one-stage UI flow and sets up a camera in which one layer
 * unit is one pixel. A test then creates an entity on the shared UI manager, gives it one of the
 * written resources, draws a frame and reads it back. The fixture also serves as the engine's
 * render hooks, so the flow that draws is the real one.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"
#include "VoEngine/support/ColourTextureShaders.h"
#include "VoEngine/support/GLEngineFixture.h"
#include "tools/lib/CEngineFontWriter.h"
#include "tools/lib/CPictureWriter.h"
#include "tools/lib/CSpriteWriter.h"

namespace {

using Engine::HashName;

// Used for the context, the viewport and the camera alike. The one-to-one match of layer units and
// pixels depends on all three staying equal.
constexpr int kSide = 64;
constexpr int kManager = 1;
// The device clears alpha to 0.
const SPixel kClear{0, 0, 255, 0};

// One "UI" stage that clears to blue first.
const char kFlow[] =
    "<RenderFlow><Solution name=\"Hud\"><RenderStage name=\"ui\" type=\"UI\">"
    "<ClearFrameBuffer value=\"GL_TRUE\" /><Solution name=\"S\" /><PassGroup name=\"UI\" />"
    "<BeginRenderID id=\"0\" /><EndRenderID id=\"255\" /></RenderStage></Solution></RenderFlow>";

// The solution name S and the pass group UI must match the names in the flow's stage, which
// selects passes by them. Nearest filtering keeps neighbouring texels from mixing, so a sheet cell
// shows its exact colour up to its edge.
std::string Material(const std::string& texture) {
  return "<Material><Solution name=\"S\"><PassGroup name=\"UI\"><Pass><RenderID id=\"0\" />"
         "<CullFaceEnable enable=\"0\" /><DepthTestEnable enable=\"0\" /><BlendEnable enable=\"1\" />"
         "<BlendFunc sfactor=\"GL_SRC_ALPHA\" dfactor=\"GL_ONE_MINUS_SRC_ALPHA\" />"
         "<ShaderVertex name=\"ui.shader\" /><ShaderFragment name=\"ui_fs.shader\" />"
         "<TextureUnit channel=\"0\" name=\"" +
         texture +
         "\" minfilter=\"GL_NEAREST\" magfilter=\"GL_NEAREST\" wraps=\"GL_CLAMP_TO_EDGE\" "
         "wrapt=\"GL_CLAMP_TO_EDGE\" /></Pass></PassGroup></Solution></Material>";
}

// The engine on GL ES 2.0 with its render flow and the UI system, drawing
// the flow's "Hud" solution for UI manager 1.
class UIPixelTest : public GLEngineFixture {
 protected:
  void SetUp() override {
    CreateContext(kSide);
    glViewport(0, 0, kSide, kSide);
    WriteFile("ui.shader", kColourTextureVertexShader);
    WriteFile("ui_fs.shader", kColourTextureFragmentShader);
    // The names tie the files together: the font and the sprite name their material, and the
    // material names its bitmap and the two shaders. Renaming one means renaming it in each place.
    WriteFile("font.material", Material("font.bmp"));
    WriteFile("sheet.material", Material("sheet.bmp"));

    // DejaVu Sans at 24 pixels, as zorvo_font writes it.
    tools::CEngineFontWriter font;
    std::string error;
    font.SetFace("", 24);
    font.SetMaterial("font.material");
    ASSERT_TRUE(font.Build(&error)) << error;
    Bytes atlas;
    ASSERT_TRUE(font.GetAtlasBytes(&atlas, &error)) << error;
    WriteBytes("font.bmp", atlas);
    WriteBytes("test.font", font.GetFontBytes());
    // Keeps the texture rectangle of the A and, below, the atlas size, from which the letter test
    // works out the expected size in pixels.
    m_glyphA = font.GetGlyphs()['A'];
    m_atlasWidth = font.GetAtlasWidth();
    m_atlasHeight = font.GetAtlasHeight();

    // A sheet of a red and a green cell; the sprite shows the green one.
    tools::CPictureWriter sheet;
    // The sheet is 64 by 32: red fills x 0 to 31 and green x 32 to 63, both opaque.
    std::istringstream statements("size 64 32\nrect 0 0 32 32 255 0 0 255\nrect 32 0 32 32 0 255 0 255\n");
    ASSERT_TRUE(sheet.Read(statements, &error)) << error;
    tools::CTextureFileWriter textures;
    Bytes sheetBitmap;
    ASSERT_TRUE(textures.MakeBitmap(64, 32, 32, 1, sheet.GetPixels(), &sheetBitmap)) << textures.GetError();
    WriteBytes("sheet.bmp", sheetBitmap);
    tools::CSpriteWriter sprite;
    // The quad line takes a 16 by 16 piece of the sheet starting at (32, 0), which lies wholly in
    // the green cell. A wrong sheet offset would show red.
    std::istringstream description(
        "material sheet.material\nsheet 64 32\nanimation show\nframe 0 0 0\nquad 0 0 16 16 32 0\n");
    ASSERT_TRUE(sprite.Read(description, &error)) << error;
    WriteBytes("test.bsprite", sprite.GetBytes());

    // Installed before StartEngine, so that the UI system can be created through these hooks when
    // the engine starts.
    Engine::GetEngine()->SetUIHooks(&m_uiHooks);
    StartEngine();
    Engine::CStream stream;
    ASSERT_EQ(stream.Allocate(sizeof(kFlow) - 1), 1);
    std::memcpy(stream.GetCurrentPointer(), kFlow, sizeof(kFlow) - 1);
    ASSERT_EQ(Engine::GetEngine()->GetRenderFlow()->LoadFromStream(&stream), 1);
    Engine::GetEngine()->GetRenderSystem()->SetClearColour(0.0f, 0.0f, 1.0f);
    m_pUI = Engine::GetEngine()->GetUISystem()->CreateUIManager(kManager);
    Engine::CCamera2D* camera = m_pUI->GetCamera();
    // Bottom is kSide and top is 0, so y grows downwards in the layer. At() turns that round for
    // reading: layer row 0 is read as row 63.
    camera->SetOrtho(0.0f, kSide, kSide, 0.0f, camera->GetNear(), camera->GetFar());
    camera->SetViewport(0, 0, kSide, kSide);
  }

  void TearDown() override {
    // The base fixture tears down first, while the UI hooks are still installed; the engine lets
    // go of their address only afterwards.
    GLEngineFixture::TearDown();
    Engine::GetEngine()->SetUIHooks(nullptr);
  }

  void Frame() {
    // The scene argument is -1 here, as only the UI manager is updated and drawn.
    Engine::GetEngine()->Update(-1, kManager, 0.016f);
    Engine::GetEngine()->Render(-1, kManager, HashName("Hud"), 0);
    glFinish();
  }
  // The pixel at layer coordinates (y downwards).
  SPixel At(int x, int y) const { return m_gl->ReadPixel(x, kSide - 1 - y); }

  // IEngineRenderHooks: the real render flow on the fixture's device.
  Engine::CRenderFlow* CreateRenderFlow() override { return new Engine::CRenderFlow(); }
  void InvalidateStateCache() override { Engine::GLInvalidateStateCache(); }
  // The hook receives the solution first, while Render takes it after the scene and the UI id. All
  // are integers, so a swapped pair would still compile.
  void RenderSolution(Engine::CRenderFlow* flow, unsigned solution, int scene, int ui, int passThrough) override {
    flow->Render(scene, ui, solution, passThrough);
  }
  // Pairs with the new in CreateRenderFlow.
  void DestroyRenderFlow(Engine::CRenderFlow* flow) override { delete flow; }

  Engine::CUISystemHooks m_uiHooks;
  Engine::CUIManager* m_pUI = nullptr;
  tools::CEngineFontWriter::SGlyphRect m_glyphA{};
  int m_atlasWidth = 0;
  int m_atlasHeight = 0;
};

TEST_F(UIPixelTest, ALetterShowsItsGlyphInsideItsRectangleAndNothingOutside) {
  auto* text = static_cast<Engine::CUIEntityFont*>(m_pUI->CreateUIEntity("text", Engine::CUIEntity::kTypeFont));
  Quietly([&] { ASSERT_EQ(text->SetFont("test.font"), 1); });
  const int box[4] = {4, 4, kSide, kSide};
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  text->AddText(U"A", 1, box, nullptr, 0, 0, white, 1.0f, 0);
  Frame();

  // The glyph's rectangle: its advance wide and one line high from the box's corner.
  const int right = 4 + static_cast<int>((m_glyphA.u1 - m_glyphA.u0) * m_atlasWidth + 0.5f);
  // A texture span times the atlas size gives pixels, and + 0.5f rounds to the nearest. A span of
  // 0.1875 in an atlas 128 high, for example, is 24 pixels, which puts the bottom at 28.
  const int bottom = 4 + static_cast<int>((m_glyphA.v1 - m_glyphA.v0) * m_atlasHeight + 0.5f);
  // The rectangle has to end inside the frame, otherwise no pixels beyond it would be left to
  // check.
  ASSERT_LT(right, kSide);
  ASSERT_LT(bottom, kSide);
  int lit = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const SPixel pixel = At(x, y);
      const bool inside = x >= 4 && x < right && y >= 4 && y < bottom;
      if (!inside) {
        // An assertion rather than an expectation: it ends the test at the first stray pixel
        // instead of reporting up to 4096 of them.
        ASSERT_EQ(pixel, kClear) << x << ", " << y;
      } else if (pixel.r > 200 && pixel.g > 200) {
        // White blended over blue gives red and green of 255 × alpha, so values above 200 count
        // only pixels the glyph covers by about four fifths or more. Blue is 255 either way and
        // tells nothing.
        ++lit;
      }
    }
  }
  // An "A" of 24 pixels covers well over a few dozen pixels.
  EXPECT_GT(lit, 40);
}

TEST_F(UIPixelTest, ASpriteShowsItsSheetCell) {
  auto* sprite =
      static_cast<Engine::CUIEntitySprite*>(m_pUI->CreateUIEntity("sprite", Engine::CUIEntity::kTypeSprite));
  Quietly([&] { ASSERT_EQ(sprite->SetSprite("test.bsprite"), 1); });
  // The name must be the animation name in the sprite's description, since it is looked up by
  // hash.
  sprite->Play(HashName("show"), 1);
  sprite->SetPosition(40.0f, 8.0f);
  Frame();
  // At position (40, 8) the 16 by 16 quad covers x 40 to 55 and y 8 to 23. The first two points
  // are its centre and a spot just inside its corner; the last two lie just left of it and just
  // below it.
  EXPECT_EQ(At(48, 16), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(At(41, 9), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(At(38, 16), kClear);
  EXPECT_EQ(At(48, 26), kClear);
}

}  // namespace
