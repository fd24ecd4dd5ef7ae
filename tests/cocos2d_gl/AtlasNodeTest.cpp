/*
 * Tests nodes that draw tiles from one texture, the character label built on them, and the line
 * drawing helpers. Some tests look only at computed state such as tile counts, colours and texture
 * coordinates; others render a scene with DrawFrame and compare single pixels with the blue
 * background. The label tests share a small picture with one flat colour per character, so a
 * pixel's colour tells which cell was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCAtlasNode.h"
#include "cocos2d/sprites/CCDrawingPrimitives.h"
#include "cocos2d/text/CCLabelAtlas.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

using gl_test::PixelAt;

// A character map of 16 x 32 cells, four to a row, from '.': the cell of
// '.' is red, '/' green, '0' blue, '1' white.
const char kCellMap[] =
    "size 64 64\n"
    "rect 0 0 16 32 255 0 0 255\n"
    "rect 16 0 16 32 0 255 0 255\n"
    "rect 32 0 16 32 0 0 255 255\n"
    "rect 48 0 16 32 255 255 255 255\n";

class AtlasNodeTest : public sprite_test::SpriteGLTest {
 protected:
  CCLabelAtlas* Label(const char* text) {
    // The picture has to be on disk before the label is created, because the label loads it by
    // name.
    picture_fixture::WritePicture(PathOf("cells.png"), kCellMap);
    return CCLabelAtlas::create(text, "cells.png", 16, 32, '.');
  }
};

TEST_F(AtlasNodeTest, TilesPerRowAndColumnComeFromTheTextureSize) {
  SolidPicture("wide.png", 256, 64, SPixel{255, 255, 255, 255});
  SolidPicture("narrow.png", 100, 64, SPixel{255, 255, 255, 255});
  // 256 / 16 = 16 tiles fit in a row, while 100 / 16 = 6.25 counts as 6: a partial tile is
  // dropped. Both pictures are 64 high, which gives 64 / 32 = 2 rows.
  const struct {
    const char* file;
    unsigned int perRow, perColumn;
  } kCases[] = {{"wide.png", 16, 2}, {"narrow.png", 6, 2}};
  for (const auto& c : kCases) {
    CCAtlasNode node;
    ASSERT_TRUE(node.initWithTileFile(c.file, 16, 32, 4)) << c.file;
    EXPECT_EQ(node.getItemsPerRow(), c.perRow) << c.file;
    EXPECT_EQ(node.getItemsPerColumn(), c.perColumn) << c.file;
    EXPECT_EQ(node.getQuadsToDraw(), 4u);
  }
  CCAtlasNode missing;
  EXPECT_FALSE(missing.initWithTileFile("absent.png", 16, 32, 4));
  CCAtlasNode noTiles;
  // A zero tile width must not cause a division by zero; the node still initialises and reports no
  // tiles in a row.
  ASSERT_TRUE(noTiles.initWithTileFile("wide.png", 0, 32, 1));
  EXPECT_EQ(noTiles.getItemsPerRow(), 0u) << "a tile of no width fits no times";
}

TEST_F(AtlasNodeTest, OpacityFollowsThePremultipliedAlphaRule) {
  SolidPicture("tile.png", 32, 32, SPixel{255, 255, 255, 255});
  CCAtlasNode node;
  ASSERT_TRUE(node.initWithTileFile("tile.png", 16, 16, 1));
  // The expectations below rest on the loaded PNG having premultiplied alpha. The texture from
  // Blank, used further down, takes the other path.
  ASSERT_TRUE(node.getTexture()->hasPremultipliedAlpha());
  EXPECT_EQ(node.getBlendFunc().src, static_cast<GLenum>(GL_ONE));
  EXPECT_EQ(node.getBlendFunc().dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_TRUE(node.isOpacityModifyRGB());
  node.setOpacity(128);
  // With premultiplied alpha the opacity scales the drawn colour: 255 * 128 / 255 = 128. getColor
  // still returns the unscaled colour, so later opacity changes do not wear it down.
  EXPECT_TRUE(ccc3BEqual(node.getDrawnColor(), ccc3(128, 128, 128)));
  EXPECT_TRUE(ccc3BEqual(node.getColor(), ccc3(255, 255, 255)));
  node.setColor(ccc3(200, 100, 50));
  // Each channel is scaled by 128 / 255 and cut to a whole number: 200 gives 100.4 and so 100, 100
  // gives 50, and 50 gives 25.
  EXPECT_TRUE(ccc3BEqual(node.getDrawnColor(), ccc3(100, 50, 25)));

  // Straight alpha: the other blend, and opacity leaves the colour alone.
  CCAtlasNode straight;
  ASSERT_TRUE(straight.initWithTileFile("tile.png", 16, 16, 1));
  // Changing the texture must also choose the blend function and the opacity rule again, as the
  // node was set up with a premultiplied one.
  straight.setTexture(Blank(32, 32));
  EXPECT_EQ(straight.getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(straight.getBlendFunc().dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_FALSE(straight.isOpacityModifyRGB());
  straight.setOpacity(128);
  EXPECT_TRUE(ccc3BEqual(straight.getDrawnColor(), ccc3(255, 255, 255)));
  EXPECT_EQ(straight.getOpacity(), 128);
}

TEST_F(AtlasNodeTest, HalfOpacityOnAPremultipliedMapDrawsHalfGreyOverTheBackground) {
  UseWindow(32, 32);
  CCLabelAtlas* label = Label("1");
  ASSERT_NE(label, nullptr);
  label->setOpacity(128);
  CCScene* scene = CCScene::create();
  scene->addChild(label);
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, nullptr);
  // White x (0.502, 0.502, 0.502, 0.502) over blue with (ONE, ONE_MINUS_SRC_ALPHA).
  const SPixel pixel = PixelAt(frame, 32, 8, 16);
  EXPECT_NEAR(pixel.r, 128, 1) << pixel;
  EXPECT_NEAR(pixel.g, 128, 1) << pixel;
  EXPECT_NEAR(pixel.b, 255, 1) << pixel;
}

TEST_F(AtlasNodeTest, EachByteDrawsItsCellFromTheFirstCharacter) {
  UseWindow(64, 32);
  CCLabelAtlas* label = Label("00.0");
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->getString(), "00.0");
  EXPECT_TRUE(label->getContentSize().equals(CCSize(64, 32)));
  EXPECT_EQ(label->getQuadsToDraw(), 4u);
  // '0' is cell 2 of the map, '.' cell 0.
  const ccV3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
  // A cell is 16 / 64 = 0.25 of the texture wide and 32 / 64 = 0.5 high. '0' is 48 - 46 = 2, so
  // its left edge is at 2 * 0.25 = 0.5.
  const float expectedLeft[4] = {0.5f, 0.5f, 0.0f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[i].tl.texCoords.u, expectedLeft[i]) << i;
    EXPECT_FLOAT_EQ(quads[i].br.texCoords.u, expectedLeft[i] + 0.25f) << i;
    EXPECT_FLOAT_EQ(quads[i].tl.texCoords.v, 0.0f) << i;
    EXPECT_FLOAT_EQ(quads[i].br.texCoords.v, 0.5f) << i;
    EXPECT_FLOAT_EQ(quads[i].bl.vertices.x, 16.0f * i) << i;
  }

  CCScene* scene = CCScene::create();
  scene->addChild(label);
  unsigned int draws = 0;
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);
  EXPECT_EQ(draws, 1u) << "every quad in one draw call";
  const SPixel blue{0, 0, 255, 255};
  const SPixel red{255, 0, 0, 255};
  // The samples sit at the centres of the four cells, away from the edges.
  EXPECT_EQ(PixelAt(frame, 64, 8, 16), blue);
  EXPECT_EQ(PixelAt(frame, 64, 24, 16), blue);
  EXPECT_EQ(PixelAt(frame, 64, 40, 16), red);
  EXPECT_EQ(PixelAt(frame, 64, 56, 16), blue);
}

TEST_F(AtlasNodeTest, ALongerTextGrowsTheAtlasAndAShorterOneDrawsOnlyItsBytes) {
  CCLabelAtlas* label = Label("0");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getTextureAtlas()->getCapacity(), 1u);
  label->setString("0123");
  EXPECT_EQ(label->getTextureAtlas()->getCapacity(), 4u);
  EXPECT_EQ(label->getQuadsToDraw(), 4u);
  label->setString("1");
  EXPECT_EQ(label->getQuadsToDraw(), 1u);
  // A shorter text leaves the atlas at its four quads and lowers only the number drawn, so the
  // quads of the old characters remain but are not shown.
  EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 4u);
  EXPECT_TRUE(label->getContentSize().equals(CCSize(16, 32)));
  // Below the first character: wraps around modulo 256, far into the map
  // (its row lies beyond the picture, but nothing is read outside it).
  label->setString(" ");
  // 242 = 60 * 4 + 2 gives the row and the column, and v = 60 * 0.5 = 30 lies far above 1, the end
  // of the texture.
  const ccV3F_C4B_T2F_Quad& quad = label->getTextureAtlas()->getQuads()[0];
  EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 2 * 0.25f);  // (32 - 46) mod 256 = 242: column 2
  EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 60 * 0.5f);  // row 60
}

// Draws a line across the window in the colour given, or in the current
// drawing colour.
class LineNode : public CCNode {
 public:
  // When false, draw sets no colour and relies on the one left by earlier drawing.
  bool setColour = true;
  void draw() override {
    if (setColour) ccDrawColor4B(255, 0, 0, 255);
    // The .5 puts the line through the middle of a pixel row, so y = 10.5 fills row 10.
    ccDrawLine(CCPoint(2, 10.5f), CCPoint(30, 10.5f));
    ccDrawLine(CCPoint(2, 20.5f), CCPoint(30, 20.5f));
  }
};

TEST_F(AtlasNodeTest, LinesDrawInTheCurrentColourWhichStaysInForce) {
  UseWindow(32, 32);
  CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
  // The count is read after the reload and compared as a difference, so look-ups by earlier tests
  // do not matter.
  const unsigned int lookUps = ccDrawProgramLookUps();
  // The order matters: the first round sets red, and the second must still find it in force in a
  // new scene.
  for (bool setColour : {true, false}) {
    LineNode* node = new LineNode();
    node->setColour = setColour;
    node->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(node);
    unsigned int draws = 0;
    const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);
    // Each of the two ccDrawLine calls issues a draw call of its own.
    EXPECT_EQ(draws, 2u);
    for (int x : {3, 16, 29}) {
      EXPECT_EQ(PixelAt(frame, 32, x, 10), (SPixel{255, 0, 0, 255})) << x << " " << setColour;
      EXPECT_EQ(PixelAt(frame, 32, x, 20), (SPixel{255, 0, 0, 255})) << x << " " << setColour;
    }
    // Row 15 lies between the two lines and must keep the background colour.
    EXPECT_EQ(PixelAt(frame, 32, 16, 15), (SPixel{0, 0, 255, 255}));
    // The next frame runs on a new shader cache (the director purged it).
  }
  const GLfloat* colour = ccDrawCurrentColor();
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[1], 0.0f);
  // Looked up once per set of built-in programs: the reload, then the
  // shader cache the director made again after its purge.
  EXPECT_EQ(ccDrawProgramLookUps() - lookUps, 2u);
}

}  // namespace
