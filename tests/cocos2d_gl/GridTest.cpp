/*
 * Draws nodes through a CCGridBase and checks where the pixels go and which GL state is put back.
 * With an active grid the node is drawn into the grid's texture, and blit() then puts that texture
 * on the window; an idle grid stays out of the way. TestGrid and Square record the framebuffer and
 * viewport they meet, since those values are gone once the frame is over. Two tests run whole
 * frames and read pixels, while the last calls beforeDraw, draw and afterDraw by hand to look at
 * the state in between.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCGrabber.h"
#include "cocos2d/gl/CCGridBase.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

using gl_test::PixelAt;

// Shows the grabbed texture's lower-left quarter over the window's
// lower-right quarter, and notes what was bound when it blitted.
class TestGrid : public CCGridBase {
 public:
  // Starts at -1 because 0 is a real answer, the window's framebuffer, and must differ from never
  // having blitted.
  GLint framebufferAtBlit = -1;
  int blits = 0;
  void blit() override {
    ++blits;
    // Read before anything is drawn, so it shows what afterDraw had bound when it called in.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferAtBlit);
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    if (program == nullptr) return;
    program->use();
    // With an identity matrix the positions are clip coordinates: x 0 to 1 and y -1 to 0 is the
    // lower right quarter, columns 32 to 63 and rows 0 to 31 of a 64 x 64 window.
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix), identity, 1);
    const GLfloat positions[] = {0, -1, 1, -1, 0, 0, 1, 0};
    // Half the texture each way. For a 64 x 64 texture that is 32 x 32 texels on 32 x 32 pixels,
    // so window pixel (40, 8) shows texel (8, 8), inside the red square, and (60, 8) shows texel
    // (28, 8), outside it.
    const GLfloat texCoords[] = {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f};
    // With a buffer bound, the array pointers below would be taken as offsets into it instead of
    // addresses in memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
};

// A red square that notes the viewport it is drawn in.
class Square : public CCLayerColor {
 public:
  GLint viewport[4] = {0, 0, 0, 0};
  void draw() override {
    // Noted at the moment of drawing, because the viewport may be set again once the node is done.
    glGetIntegerv(GL_VIEWPORT, viewport);
    CCLayerColor::draw();
  }
};

class GridTest : public sprite_test::SpriteGLTest {
 protected:
  Square* MakeSquare() {
    Square* square = new Square();
    square->initWithColor(ccc4(255, 0, 0, 255), 16, 16);
    // Gives up the reference from new; the square then lives until the autorelease pool is
    // emptied, unless a parent retains it.
    square->autorelease();
    return square;
  }
};

TEST_F(GridTest, AnActiveGridDrawsTheNodeIntoItsTextureAndBlitsIt) {
  UseWindow(64, 64);
  CCDirector::sharedDirector()->setOpenGLView(new gl_test::SizedView(64, 64));
  // The test keeps its own reference until the end, since the frame frees the scene with the
  // square and the recorded values are read after that.
  TestGrid* grid = new TestGrid();
  ASSERT_TRUE(grid->init());
  EXPECT_EQ(grid->getTexture()->getPixelsWide(), 64u);
  Square* square = MakeSquare();
  square->setGrid(grid);
  grid->setActive(true);
  CCScene* scene = CCScene::create();
  scene->addChild(square);
  // The frame ends with the director's purge, which frees the scene.
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, nullptr);

  EXPECT_EQ(grid->blits, 1);
  EXPECT_EQ(grid->framebufferAtBlit, 0) << "the window's framebuffer is back before the blit";
  // Blue is the window's clear colour. Drawn directly, the 16 x 16 square at the origin would have
  // covered (8, 8) in red.
  EXPECT_EQ(PixelAt(frame, 64, 8, 8), (SPixel{0, 0, 255, 255})) << "the square went to the texture";
  // The texture's 16 x 16 red corner, doubled, at the window's lower right.
  EXPECT_EQ(PixelAt(frame, 64, 40, 8), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 64, 60, 8), (SPixel{0, 0, 255, 255})) << "the rest of the texture was cleared";
  grid->release();
}

TEST_F(GridTest, AnIdleGridLeavesTheNodeDrawnAsUsual) {
  UseWindow(64, 64);
  CCDirector::sharedDirector()->setOpenGLView(new gl_test::SizedView(64, 64));
  TestGrid* grid = new TestGrid();
  ASSERT_TRUE(grid->init());
  Square* square = MakeSquare();
  // The grid is attached but setActive() is not called, the one difference in setup from the test
  // above.
  square->setGrid(grid);
  CCScene* scene = CCScene::create();
  scene->addChild(square);
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, nullptr);
  EXPECT_EQ(grid->blits, 0);
  EXPECT_EQ(PixelAt(frame, 64, 8, 8), (SPixel{255, 0, 0, 255}));
  grid->release();
}

TEST_F(GridTest, TheGridsProjectionTakesTheWindowInPixelsOnce) {
  UseWindow(64, 64);
  CCDirector* director = CCDirector::sharedDirector();
  // 32 points at a scale factor of 2 are the 64 pixels of the real surface, so points and pixels
  // can be told apart.
  director->setOpenGLView(new gl_test::SizedView(32, 32));
  director->setContentScaleFactor(2.0f);
  TestGrid* grid = new TestGrid();
  ASSERT_TRUE(grid->init());
  EXPECT_EQ(grid->getTexture()->getPixelsWide(), 64u);
  Square* square = MakeSquare();
  square->setGrid(grid);
  // The square's reference keeps the grid alive from here on, so there is no release at the end of
  // this test.
  grid->release();
  grid->setActive(true);
  const int projection = director->getProjection();
  // An unusual colour, so that a clear colour left behind by the grid's own clearing cannot be
  // mistaken for the one restored.
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  // The three steps must run in this order: beforeDraw redirects drawing to the texture, the
  // square draws there, and afterDraw undoes the redirection and then blits.
  grid->beforeDraw();
  GLint during = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &during);
  EXPECT_EQ(static_cast<GLuint>(during), grid->getGrabber()->getFBO());
  square->draw();
  grid->afterDraw(square);
  // 32 points times 2 is 64. Applying the scale to a size already in pixels would give 128.
  EXPECT_EQ(square->viewport[2], 64) << "not twice the surface";
  EXPECT_EQ(square->viewport[3], 64);
  EXPECT_EQ(director->getProjection(), projection) << "the director's projection comes back";
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.25f) << "the clear colour comes back";
  EXPECT_FLOAT_EQ(clear[2], 0.75f);
  GLint framebuffer = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  EXPECT_EQ(framebuffer, 0) << "the previous framebuffer comes back";
  EXPECT_EQ(grid->blits, 1);
  director->setOpenGLView(nullptr);
}

}  // namespace
