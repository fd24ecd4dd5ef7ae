/*
 * Checks single sprites in two ways: by the quad they compute (corners, texture coordinates,
 * colours) and by the pixels they leave in a frame drawn through the director. Tables of cases
 * drive the geometry and colour tests, while the drawing tests build a scene from small one-colour
 * pictures and also count draw calls. The content scale is shared director state and is set before
 * the frames and sprites that depend on it are created. Sprites in the drawing tests are placed
 * far apart, so each sampled pixel belongs to one sprite or to the background.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

// The initialisers in the case table are positional, so the order bottom left, bottom right, top
// left, top right must stay.
struct STexCoords {
  ccTex2F bl, br, tl, tr;
};

// One frame as given in pixels, followed by the quad and offset the sprite should derive from it.
struct SGeometryCase {
  const char* name;
  unsigned int textureWide, textureHigh;
  float contentScale;
  CCRect rectInPixels;
  bool rotated;
  CCPoint offsetInPixels;
  CCSize originalSizeInPixels;
  bool flipX;
  // Expected, in points and texture units.
  CCPoint offsetPosition;
  // Two opposite corners are enough, since the quad is an upright rectangle and the other two mix
  // their coordinates.
  ccVertex2F bottomLeft, topRight;
  STexCoords texCoords;
};

const float k256 = 256.0f;

// Texture v grows downwards, so bottom corners carry the larger v. A rotated 30 x 40 frame lies in
// the texture as 40 x 30: from (10, 20) it covers u 10 to 50 and v 20 to 50. A trimmed frame is
// centred and then shifted: (100 - 50) / 2 + 5 = 30 and (100 - 40) / 2 - 3 = 27. Flipping mirrors
// the shift as well, 25 - 5 = 20.
const SGeometryCase kGeometryCases[] = {
    {"whole texture", 128, 64, 1, CCRect(0, 0, 128, 64), false, CCPoint(0, 0), CCSize(128, 64), false,
     CCPoint(0, 0), {0, 0}, {128, 64}, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
    {"whole texture flipped", 128, 64, 1, CCRect(0, 0, 128, 64), false, CCPoint(0, 0), CCSize(128, 64), true,
     CCPoint(0, 0), {0, 0}, {128, 64}, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
    {"rotated", 256, 256, 1, CCRect(10, 20, 30, 40), true, CCPoint(0, 0), CCSize(30, 40), false,
     CCPoint(0, 0), {0, 0}, {30, 40},
     {{10 / k256, 20 / k256}, {10 / k256, 50 / k256}, {50 / k256, 20 / k256}, {50 / k256, 50 / k256}}},
    {"rotated flipped", 256, 256, 1, CCRect(10, 20, 30, 40), true, CCPoint(0, 0), CCSize(30, 40), true,
     CCPoint(0, 0), {0, 0}, {30, 40},
     {{10 / k256, 50 / k256}, {10 / k256, 20 / k256}, {50 / k256, 50 / k256}, {50 / k256, 20 / k256}}},
    {"trimmed", 256, 256, 1, CCRect(0, 0, 50, 40), false, CCPoint(5, -3), CCSize(100, 100), false,
     CCPoint(30, 27), {30, 27}, {80, 67}, {{0, 40 / k256}, {50 / k256, 40 / k256}, {0, 0}, {50 / k256, 0}}},
    {"trimmed flipped", 256, 256, 1, CCRect(0, 0, 50, 40), false, CCPoint(5, -3), CCSize(100, 100), true,
     CCPoint(20, 27), {20, 27}, {70, 67}, {{50 / k256, 40 / k256}, {0, 40 / k256}, {50 / k256, 0}, {0, 0}}},
    // Points are half the pixels; texture coordinates still divide pixels.
    {"content scale 2", 256, 256, 2, CCRect(20, 40, 60, 80), false, CCPoint(0, 0), CCSize(60, 80), false,
     CCPoint(0, 0), {0, 0}, {30, 40},
     {{20 / k256, 120 / k256}, {80 / k256, 120 / k256}, {20 / k256, 40 / k256}, {80 / k256, 40 / k256}}},
};

// Compares one corner; the trace names it, because the same checks run for all four.
void ExpectVertex(const ccV3F_C4B_T2F& v, float x, float y, const ccTex2F& uv, const char* corner) {
  SCOPED_TRACE(corner);
  EXPECT_FLOAT_EQ(v.vertices.x, x);
  EXPECT_FLOAT_EQ(v.vertices.y, y);
  EXPECT_FLOAT_EQ(v.vertices.z, 0.0f);
  EXPECT_FLOAT_EQ(v.texCoords.u, uv.u);
  EXPECT_FLOAT_EQ(v.texCoords.v, uv.v);
}

class SpriteTest : public sprite_test::SpriteGLTest {};

TEST_F(SpriteTest, FramesGiveTheirQuadsAndOffsets) {
  for (const SGeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(c.name);
    // Comes first, since frame and sprite convert pixels to points with it.
    CCDirector::sharedDirector()->setContentScaleFactor(c.contentScale);
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(Blank(c.textureWide, c.textureHigh), c.rectInPixels,
                                                            c.rotated, c.offsetInPixels, c.originalSizeInPixels);
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // Flipping after creation requires the sprite to work out its offset and quad anew, which the
    // flipped cases rely on.
    sprite->setFlipX(c.flipX);

    const float scale = c.contentScale;
    // The content size is the untrimmed size: the trimmed case reports 100 x 100 although its quad
    // is only 50 x 40.
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.originalSizeInPixels.width / scale);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, c.originalSizeInPixels.height / scale);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, c.offsetPosition.x);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, c.offsetPosition.y);
    const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
    ExpectVertex(quad.bl, c.bottomLeft.x, c.bottomLeft.y, c.texCoords.bl, "bottom left");
    ExpectVertex(quad.br, c.topRight.x, c.bottomLeft.y, c.texCoords.br, "bottom right");
    ExpectVertex(quad.tl, c.bottomLeft.x, c.topRight.y, c.texCoords.tl, "top left");
    ExpectVertex(quad.tr, c.topRight.x, c.topRight.y, c.texCoords.tr, "top right");
  }
}

TEST_F(SpriteTest, ATextureSpriteStartsCentredWhiteAndSelfRendering) {
  CCSprite* sprite = CCSprite::createWithTexture(Blank(128, 64));
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.5f);
  EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(0, 0, 128, 64)));
  // The program has to be the cache's own object, not merely an equal one.
  EXPECT_EQ(sprite->getShaderProgram(),
            CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  EXPECT_EQ(sprite->getBatchNode(), nullptr);
  // Without a batch node there is no atlas slot, and the index says so with a reserved value.
  EXPECT_EQ(sprite->getAtlasIndex(), CCSpriteIndexNotInitialized);
  EXPECT_TRUE(sprite->isBindTexture());
  const ccColor4B c = sprite->getQuad().tr.colors;
  EXPECT_EQ((SPixel{c.r, c.g, c.b, c.a}), (SPixel{255, 255, 255, 255}));

  // Creation reports a missing texture or file by returning null, so no half-built sprite reaches
  // the caller.
  EXPECT_EQ(CCSprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(CCSprite::create("missing.png"), nullptr);
  EXPECT_NE(CCSprite::create(), nullptr);  // blank, without a texture
}

// Keeps the colour written to the vertices (drawn) apart from the one getColor returns (reported):
// scaling by opacity must not show in the getter.
struct SColourCase {
  const char* name;
  bool premultiplied;
  ccColor3B colour;
  GLubyte opacity;
  ccColor4B drawn;
  ccColor3B reported;
  ccBlendFunc blend;
};

// Premultiplied colours are scaled by opacity / 255: 200 x 128 / 255 = 100.4 is stored as 100, 100
// gives 50 and 50 gives 25. The source factor is then GL_ONE, because the alpha is already in the
// colour. Straight alpha keeps the colour and leaves the multiplication to GL_SRC_ALPHA.
const SColourCase kColourCases[] = {
    {"premultiplied white", true, {255, 255, 255}, 128, {128, 128, 128, 128}, {255, 255, 255},
     {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
    {"premultiplied colour", true, {200, 100, 50}, 128, {100, 50, 25, 128}, {200, 100, 50},
     {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
    {"straight alpha", false, {200, 100, 50}, 128, {200, 100, 50, 128}, {200, 100, 50},
     {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
};

TEST_F(SpriteTest, OpacityScalesTheColourOnlyForPremultipliedTextures) {
  for (const SColourCase& c : kColourCases) {
    SCOPED_TRACE(c.name);
    // A picture loaded from a file has premultiplied alpha and a blank texture has not; the
    // assertion below guards that assumption.
    CCTexture2D* texture = c.premultiplied ? SolidPicture("pic.png", 2, 2, SPixel{255, 0, 0, 255}) : Blank(2, 2);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->hasPremultipliedAlpha(), c.premultiplied);
    // Both orders of setting give the same result.
    for (bool opacityFirst : {false, true}) {
      // A fresh sprite for each order, so nothing carries over from the previous pass.
      CCSprite* sprite = CCSprite::createWithTexture(texture);
      if (opacityFirst) sprite->setOpacity(c.opacity);
      sprite->setColor(c.colour);
      if (!opacityFirst) sprite->setOpacity(c.opacity);
      // All four corners are checked, as each vertex holds its own copy of the colour.
      for (const ccV3F_C4B_T2F* v : {&sprite->getQuad().bl, &sprite->getQuad().br, &sprite->getQuad().tl,
                                     &sprite->getQuad().tr}) {
        EXPECT_EQ((SPixel{v->colors.r, v->colors.g, v->colors.b, v->colors.a}),
                  (SPixel{c.drawn.r, c.drawn.g, c.drawn.b, c.drawn.a}));
      }
      const ccColor3B reported = sprite->getColor();
      // If the colour were read back from the scaled vertices, 200 would come out as 100 here.
      EXPECT_TRUE(ccc3BEqual(reported, c.reported));
      EXPECT_EQ(sprite->getBlendFunc().src, c.blend.src);
      EXPECT_EQ(sprite->getBlendFunc().dst, c.blend.dst);
      // Sprites take this flag from their texture, as they do the blend function.
      EXPECT_EQ(sprite->isOpacityModifyRGB(), c.premultiplied);
    }
  }
}

TEST_F(SpriteTest, ShownFramesAreRecognisedAndReproduced) {
  CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
  CCTexture2D* texture = Blank(64, 64);
  CCSpriteFrame* trimmed =
      CCSpriteFrame::createWithTexture(texture, CCRect(8, 8, 20, 10), true, CCPoint(4, -2), CCSize(40, 40));
  CCSprite* sprite = CCSprite::createWithTexture(texture);
  // Same texture, but the sprite still shows all of it, so comparing textures alone would not be
  // enough.
  EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
  sprite->setDisplayFrame(trimmed);
  EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
  EXPECT_TRUE(sprite->isTextureRectRotated());

  // The frame is rebuilt from the sprite's state in points, so every value must survive halving
  // and doubling: the 20 x 10 pixel rectangle passes through 10 x 5 points.
  CCSpriteFrame* copy = sprite->displayFrame();
  EXPECT_TRUE(copy->getRectInPixels().equals(trimmed->getRectInPixels()));
  EXPECT_TRUE(copy->getOffsetInPixels().equals(trimmed->getOffsetInPixels()));
  EXPECT_TRUE(copy->getOriginalSizeInPixels().equals(trimmed->getOriginalSizeInPixels()));
  EXPECT_TRUE(copy->isRotated());
  EXPECT_EQ(copy->getTexture(), texture);

  // Showing the frame on a fresh sprite gives the same picture back.
  CCSprite* other = CCSprite::createWithSpriteFrame(copy);
  EXPECT_TRUE(other->isFrameDisplayed(trimmed));
  // A byte comparison also covers the colours, which match because neither sprite was tinted.
  EXPECT_EQ(std::memcmp(&other->getQuad(), &sprite->getQuad(), sizeof(ccV3F_C4B_T2F_Quad)), 0);
}

TEST_F(SpriteTest, AnEmptyTextureLeavesTheTextureCoordinatesFinite) {
  // Texture coordinates are pixels divided by the texture size, which would be 0 / 0 or 10 / 0
  // here.
  CCSprite* sprite = CCSprite::createWithTexture(Blank(0, 0), CCRect(0, 0, 10, 10));
  ASSERT_NE(sprite, nullptr);
  const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
  // Two opposite corners hold both u and both v values of the quad.
  for (float f : {quad.bl.texCoords.u, quad.bl.texCoords.v, quad.tr.texCoords.u, quad.tr.texCoords.v}) {
    EXPECT_TRUE(std::isfinite(f));
  }
}

// One frame through the director: an opaque sprite, a half-transparent one
// on a premultiplied texture, and one that leaves the texture binding to the
// sprite drawn before it.
TEST_F(SpriteTest, SpritesDrawThemselvesThroughTheDirector) {
  // The frame is indexed with this width below, so the two have to agree.
  UseWindow(200, 200);
  ASSERT_NE(SolidPicture("red.png", 4, 4, SPixel{255, 0, 0, 255}), nullptr);
  ASSERT_NE(SolidPicture("green.png", 4, 4, SPixel{0, 255, 0, 255}), nullptr);

  CCScene* scene = CCScene::create();
  CCSprite* opaque = CCSprite::create("red.png");
  opaque->setScale(25.0f);  // 100 x 100
  opaque->setPosition(100, 100);
  scene->addChild(opaque);
  CCSprite* faded = CCSprite::create("red.png");
  faded->setScale(10.0f);
  faded->setPosition(170, 170);
  faded->setOpacity(128);
  scene->addChild(faded);
  CCSprite* unbound = CCSprite::create("red.png");
  unbound->setScale(10.0f);
  unbound->setPosition(30, 170);
  // This sprite loads the red picture but must come out green: it samples whatever texture the
  // previous draw left bound.
  unbound->setBindTexture(false);
  // Order -1 places it right after the binder at -2 and before the red sprites at 0. Any sprite
  // drawn in between could bind another texture.
  scene->addChild(unbound, -1);
  CCSprite* binder = CCSprite::create("green.png");
  binder->setScale(10.0f);
  binder->setPosition(30, 100);
  scene->addChild(binder, -2);  // drawn first: binds the green texture

  unsigned int draws = 0;
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);

  using sprite_test::PixelAt;
  // One call for each of the four sprites, as none of them is in a batch node.
  EXPECT_EQ(draws, 4u);
  EXPECT_EQ(PixelAt(frame, 200, 100, 100), (SPixel{255, 0, 0, 255}));
  // The opaque sprite spans 50 to 150, so 52 lies just inside its edge and 47 just outside.
  EXPECT_EQ(PixelAt(frame, 200, 52, 52), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 1, 1), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 47, 47), (SPixel{0, 0, 255, 255}));
  // Colour (128, 128, 128) and alpha 128 over blue with (ONE, ONE_MINUS_SRC_ALPHA).
  const SPixel blended = PixelAt(frame, 200, 170, 170);
  // Red is 128 + 0 and blue is 255 x (255 - 128) / 255 = 127; the tolerance of 1 allows for
  // rounding in the blend.
  EXPECT_NEAR(blended.r, 128, 1);
  EXPECT_EQ(blended.g, 0);
  EXPECT_NEAR(blended.b, 127, 1);
  EXPECT_EQ(PixelAt(frame, 200, 30, 100), (SPixel{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 30, 170), (SPixel{0, 255, 0, 255}));
}

TEST_F(SpriteTest, OnlyQuadsThatCannotChangeAPixelAreSpared) {
  UseWindow(200, 200);
  ASSERT_NE(SolidPicture("red.png", 4, 4, SPixel{255, 0, 0, 255}), nullptr);
  CCScene* scene = CCScene::create();
  // Each sprite is 40 x 40 around its centre, so the four positions do not overlap.
  auto add = [&](float x, float y) {
    CCSprite* sprite = CCSprite::create("red.png");
    sprite->setScale(10.0f);
    sprite->setPosition(x, y);
    scene->addChild(sprite);
    return sprite;
  };
  add(30, 30)->setOpacity(0);  // faded out: spared
  add(100, 30)->setTextureRect(CCRect(0, 0, 0, 0));  // no area: spared
  // Transparent but not black under an additive blend: it still adds red.
  CCSprite* additive = add(170, 30);
  // With colour scaling off, red stays at 255 although the alpha is 0. The blend function (ONE,
  // ONE) ignores alpha and adds that red to the blue background, giving (255, 0, 255).
  additive->setOpacityModifyRGB(false);
  additive->setOpacity(0);
  additive->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
  // The smallest opacity above zero still counts as visible, so this quad has to be drawn.
  add(100, 170)->setOpacity(1);

  unsigned int draws = 0;
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);

  using sprite_test::PixelAt;
  // The additive sprite and the one with opacity 1. A higher count means an invisible quad was
  // submitted, a lower one that a visible quad was dropped.
  EXPECT_EQ(draws, 2u);
  EXPECT_EQ(PixelAt(frame, 200, 30, 30), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 100, 30), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 170, 30), (SPixel{255, 0, 255, 255}));
}

}  // namespace
