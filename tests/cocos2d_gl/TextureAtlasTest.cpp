/*
 * Edits the quad array of a texture atlas and checks it two ways: by tags read back from the
 * array, and by drawing into a 4 x 1 viewport where a quad covers one pixel column. A white 1 x 1
 * texture leaves the vertex colours unchanged, so a pixel read back names the quad that drew it.
 * Later tests replay the return to the foreground, in the same context and in a new one, and count
 * the live GL buffers. A test releases its atlases itself, while the fixture keeps the texture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "platform/image/CImageEncoder.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

using namespace cocos2d;
using texture_test::CountLiveBuffers;

namespace {

// Equal to the clear colour in Draw(), alpha included, so it marks a column that no quad touched.
const SPixel kNone{0, 0, 0, 0};
const SPixel kRed{255, 0, 0, 255};
const SPixel kGreen{0, 255, 0, 255};
const SPixel kBlue{0, 0, 255, 255};
const SPixel kWhite{255, 255, 255, 255};

// Quad i fills pixel column i of a 4 x 1 viewport; `tag` marks it in the
// data (red channel) for the editing tests.
ccV3F_C4B_T2F_Quad Quad(unsigned int column, SPixel colour) {
  // Clip space is 2 wide, so each of the four columns takes 0.5: column 2 runs from x = 0 to x =
  // 0.5. The height is the full -1 to 1.
  const float x0 = -1.0f + 0.5f * static_cast<float>(column);
  const float x1 = x0 + 0.5f;
  const ccColor4B c{colour.r, colour.g, colour.b, colour.a};
  ccV3F_C4B_T2F_Quad quad;
  quad.tl = {{x0, 1, 0}, c, {0, 0}};
  quad.bl = {{x0, -1, 0}, c, {0, 1}};
  quad.tr = {{x1, 1, 0}, c, {1, 0}};
  quad.br = {{x1, -1, 0}, c, {1, 1}};
  return quad;
}
// All tagged quads lie in column 0, because the tests using them look at the array and not at the
// screen.
ccV3F_C4B_T2F_Quad Tagged(GLubyte tag) { return Quad(0, SPixel{tag, 0, 0, 255}); }

class TextureAtlasTest : public texture_test::GLTextureTest {
 protected:
  void SetUp() override {
    GLTextureTest::SetUp();
    const uint8_t white[] = {255, 255, 255, 255};
    m_texture = new CCTexture2D();
    m_texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
  }
  void TearDown() override {
    // Released before the base fixture tears down, while the context that holds the texture is
    // still there.
    CC_SAFE_RELEASE_NULL(m_texture);
    GLTextureTest::TearDown();
  }

  // The atlas starts with no quads, whatever its capacity, and the caller has to release it.
  CCTextureAtlas* NewAtlas(unsigned int capacity) {
    CCTextureAtlas* atlas = new CCTextureAtlas();
    EXPECT_TRUE(atlas->initWithTexture(m_texture, capacity));
    return atlas;
  }

  // Draws through the atlas as its owner would and reads the four columns.
  static std::vector<SPixel> Draw(CCTextureAtlas* atlas, unsigned int n, unsigned int start) {
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    glViewport(0, 0, 4, 1);
    // Without blending a quad's colour lands in the pixel as it is, and the comparisons can be
    // exact.
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    program->use();
    // With the identity matrix the positions from Quad() pass through as clip coordinates.
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix), identity, 1);
    atlas->drawNumberOfQuads(n, start);
    std::vector<SPixel> pixels(4);
    // An SPixel is filled by four bytes, R, G, B, A, so the row of four pixels goes straight into
    // the vector.
    glReadPixels(0, 0, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static std::vector<SPixel> DrawAll(CCTextureAtlas* atlas) { return Draw(atlas, atlas->getTotalQuads(), 0); }

  static std::vector<GLubyte> Tags(CCTextureAtlas* atlas) {
    std::vector<GLubyte> tags;
    // Stops at the quads in use, so the length of the result also shows the total.
    for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) tags.push_back(atlas->getQuads()[i].tl.colors.r);
    return tags;
  }

  CCTexture2D* m_texture = nullptr;
};

TEST_F(TextureAtlasTest, DrawsRunsOfItsQuadsWithOneCall) {
  CCTextureAtlas* atlas = NewAtlas(4);
  const SPixel colours[] = {kRed, kGreen, kBlue};
  for (unsigned int i = 0; i < 3; ++i) {
    ccV3F_C4B_T2F_Quad quad = Quad(i, colours[i]);
    // Writing at the index just past the last quad raises the total, here from 0 to 3. The fourth
    // slot stays out of use, and its column stays empty.
    atlas->updateQuad(&quad, i);
  }
  const unsigned int drawsBefore = g_uNumberOfDraws;
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kRed, kGreen, kBlue, kNone}));
  EXPECT_EQ(g_uNumberOfDraws, drawsBefore + 1);
  // One quad from index 1 on: the quads before and after it are left out.
  EXPECT_EQ(Draw(atlas, 1, 1), (std::vector<SPixel>{kNone, kGreen, kNone, kNone}));
  EXPECT_EQ(Draw(atlas, 0, 0), (std::vector<SPixel>{kNone, kNone, kNone, kNone}));
  // Two and not three, because drawing zero quads makes no draw call.
  EXPECT_EQ(g_uNumberOfDraws, drawsBefore + 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  atlas->release();
}

TEST_F(TextureAtlasTest, InsertRemoveAndUpdateMoveTheRightQuads) {
  CCTextureAtlas* atlas = NewAtlas(8);
  for (GLubyte tag = 1; tag <= 3; ++tag) {
    ccV3F_C4B_T2F_Quad quad = Tagged(tag);
    // An index equal to the total appends.
    atlas->insertQuad(&quad, atlas->getTotalQuads());
  }
  ccV3F_C4B_T2F_Quad first = Tagged(9);
  // Inserting at the front moves the three quads up by one place without changing their order.
  atlas->insertQuad(&first, 0);
  EXPECT_EQ(Tags(atlas), (std::vector<GLubyte>{9, 1, 2, 3}));
  atlas->removeQuadAtIndex(0);
  EXPECT_EQ(Tags(atlas), (std::vector<GLubyte>{1, 2, 3}));
  // Index 2 is the last quad, so there is nothing behind it to move down.
  atlas->removeQuadAtIndex(2);
  EXPECT_EQ(Tags(atlas), (std::vector<GLubyte>{1, 2}));
  ccV3F_C4B_T2F_Quad far = Tagged(7);
  // With two quads in use, writing index 5 makes the total 6. The slots 2 to 4 in between now
  // count as quads as well.
  atlas->updateQuad(&far, 5);
  EXPECT_EQ(atlas->getTotalQuads(), 6u);
  EXPECT_EQ(Tags(atlas)[5], 7);
  atlas->release();
}

TEST_F(TextureAtlasTest, EditsOutsideTheArraysAreRefused) {
  CCTextureAtlas* atlas = NewAtlas(2);
  ccV3F_C4B_T2F_Quad quad = Tagged(1);
  // A capacity of 2 allows the indices 0 and 1.
  atlas->updateQuad(&quad, 2);
  EXPECT_EQ(atlas->getTotalQuads(), 0u);
  // The slot exists, but with no quads in use it would leave a gap at 0. An insert accepts an
  // index up to the total, unlike updateQuad, which may skip slots.
  atlas->insertQuad(&quad, 1);  // past the end
  EXPECT_EQ(atlas->getTotalQuads(), 0u);
  atlas->insertQuad(&quad, 0);
  atlas->insertQuad(&quad, 1);
  // An insert does not enlarge the atlas; that takes resizeCapacity.
  atlas->insertQuad(&quad, 2);  // full
  EXPECT_EQ(atlas->getTotalQuads(), 2u);
  atlas->removeQuadAtIndex(5);
  EXPECT_EQ(atlas->getTotalQuads(), 2u);
  EXPECT_FALSE(atlas->resizeCapacity(CCTextureAtlas::kMaxCapacity + 1));  // 16-bit indices
  // A refused resize leaves the capacity and the quads as they were.
  EXPECT_EQ(atlas->getCapacity(), 2u);
  EXPECT_EQ(atlas->getTotalQuads(), 2u);
  atlas->release();

  CCTextureAtlas* tooLarge = new CCTextureAtlas();
  EXPECT_FALSE(tooLarge->initWithTexture(m_texture, CCTextureAtlas::kMaxCapacity + 1));
  // A failed init still leaves an object that the caller has to release.
  tooLarge->release();
}

TEST_F(TextureAtlasTest, ResizingKeepsQuadsZeroesNewOnesAndRebuildsIndices) {
  CCTextureAtlas* atlas = NewAtlas(29);
  for (unsigned int i = 0; i < 29; ++i) {
    // Tags run from 1 to 29, so a zeroed slot cannot pass for a quad that was kept.
    ccV3F_C4B_T2F_Quad quad = Tagged(static_cast<GLubyte>(i + 1));
    atlas->updateQuad(&quad, i);
  }
  ASSERT_TRUE(atlas->resizeCapacity(39));
  EXPECT_EQ(atlas->getCapacity(), 39u);
  EXPECT_EQ(atlas->getTotalQuads(), 29u);
  EXPECT_EQ(Tags(atlas)[28], 29);
  const ccV3F_C4B_T2F_Quad zero{};
  // Slots 29 and 38 are the first and the last of the ten new ones.
  EXPECT_EQ(std::memcmp(&atlas->getQuads()[29], &zero, sizeof(zero)), 0);
  EXPECT_EQ(std::memcmp(&atlas->getQuads()[38], &zero, sizeof(zero)), 0);

  // Shrinking below the quads in use cuts the total as well, from 29 to 2.
  ASSERT_TRUE(atlas->resizeCapacity(2));
  EXPECT_EQ(atlas->getTotalQuads(), 2u);
  // Growing again needs indices for quads 2 and 3, which an atlas of two quads has no room for.
  // The draw below shows blue and white only if they were built anew.
  ASSERT_TRUE(atlas->resizeCapacity(4));
  const SPixel colours[] = {kRed, kGreen, kBlue, kWhite};
  for (unsigned int i = 0; i < 4; ++i) {
    ccV3F_C4B_T2F_Quad quad = Quad(i, colours[i]);
    atlas->updateQuad(&quad, i);
  }
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kRed, kGreen, kBlue, kWhite}));
  atlas->release();
}

TEST_F(TextureAtlasTest, ChangesOutsideTheDrawnRangeReachTheScreenOnALaterDraw) {
  CCTextureAtlas* atlas = NewAtlas(2);
  ccV3F_C4B_T2F_Quad left = Quad(0, kRed);
  ccV3F_C4B_T2F_Quad right = Quad(1, kRed);
  atlas->updateQuad(&left, 0);
  atlas->updateQuad(&right, 1);
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kRed, kRed, kNone, kNone}));

  right = Quad(1, kBlue);
  atlas->updateQuad(&right, 1);
  // Draws quad 0 alone, so the change to quad 1 stays pending and the atlas stays dirty until a
  // draw covers it.
  EXPECT_EQ(Draw(atlas, 1, 0), (std::vector<SPixel>{kRed, kNone, kNone, kNone}));
  EXPECT_TRUE(atlas->isDirty());
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kRed, kBlue, kNone, kNone}));
  EXPECT_FALSE(atlas->isDirty());

  // Written through the array: every quad counts as changed.
  atlas->getQuads()[0] = Quad(0, kGreen);
  // This draw covers quad 1 and leaves the new quad 0 waiting. The full draw after it has to bring
  // the green.
  EXPECT_EQ(Draw(atlas, 1, 1), (std::vector<SPixel>{kNone, kBlue, kNone, kNone}));
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kGreen, kBlue, kNone, kNone}));
  atlas->release();
}

TEST_F(TextureAtlasTest, ReturnsToTheForegroundRemakeBuffersWithoutLeaking) {
  CCTextureAtlas* atlas = NewAtlas(4);
  ccV3F_C4B_T2F_Quad quad = Quad(2, kGreen);
  atlas->updateQuad(&quad, 0);
  // One buffer for the vertices and one for the indices.
  EXPECT_EQ(CountLiveBuffers(), 2);
  // Repeated so that a leak adds up: two buffers lost each time would make 8 instead of 2.
  for (int i = 0; i < 3; ++i) {
    extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
  }
  EXPECT_EQ(CountLiveBuffers(), 2);
  // The new buffers hold none of the quads yet, so the array has to be sent again at the next
  // draw.
  EXPECT_TRUE(atlas->isDirty());
  EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kNone, kNone, kGreen, kNone}));
  atlas->release();
  EXPECT_EQ(CountLiveBuffers(), 0);
}

TEST_F(TextureAtlasTest, AReturnInANewContextLeavesThatContextsBuffersAlone) {
  CCTextureAtlas* atlas = NewAtlas(4);
  ccV3F_C4B_T2F_Quad quad = Quad(1, kBlue);
  atlas->updateQuad(&quad, 0);
  {
    // The old context's buffer numbers mean other buffers here.
    auto newContext = CHeadlessGL::Create(16, 16);
    ASSERT_NE(newContext, nullptr);
    GLuint others[2];
    glGenBuffers(2, others);
    for (GLuint name : others) {
      // Generating a name only reserves it. The first bind makes the buffer object, and without it
      // glIsBuffer would be false.
      glBindBuffer(GL_ARRAY_BUFFER, name);
      glBufferData(GL_ARRAY_BUFFER, 4, nullptr, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
    EXPECT_TRUE(glIsBuffer(others[0]) && glIsBuffer(others[1]));
    // The two buffers made here and the two the atlas has made anew.
    EXPECT_EQ(CountLiveBuffers(), 4);
    // Programs and textures are per context too.
    ccGLInvalidateStateCache();
    CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
    const uint8_t white[] = {255, 255, 255, 255};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    atlas->setTexture(texture);
    // The atlas holds its own reference by now, so it alone keeps the texture alive.
    texture->release();
    EXPECT_EQ(DrawAll(atlas), (std::vector<SPixel>{kNone, kBlue, kNone, kNone}));
    atlas->release();
    // The atlas takes its two buffers along, and the other two remain.
    EXPECT_EQ(CountLiveBuffers(), 2);
  }
  // The second context ended with the block. The fixture's own has to be current again before
  // TearDown releases what belongs to it.
  ASSERT_TRUE(m_gl->MakeCurrent());
  // The programs were reloaded in the context that is gone, so a later user has to build them
  // again.
  CCShaderCache::purgeSharedShaderCache();
  ccGLInvalidateStateCache();
}

TEST_F(TextureAtlasTest, InitWithFileTakesTheTextureFromTheCache) {
  const uint8_t pixel[] = {255, 255, 255, 255};
  std::string error;
  ASSERT_TRUE(platform::CImageEncoder::WritePng(PathOf("tile.png"), 1, 1, 4, pixel, &error)) << error;
  CCTextureAtlas* atlas = new CCTextureAtlas();
  ASSERT_TRUE(atlas->initWithFile("tile.png", 2));
  // The same pointer shows that the atlas uses the cached texture and has not loaded its own.
  EXPECT_EQ(atlas->getTexture(), CCTextureCache::sharedTextureCache()->addImage("tile.png"));
  atlas->release();

  CCTextureAtlas* missing = new CCTextureAtlas();
  EXPECT_FALSE(missing->initWithFile("missing.png", 2));
  EXPECT_EQ(missing->getTexture(), nullptr);
  missing->release();
}

}  // namespace
