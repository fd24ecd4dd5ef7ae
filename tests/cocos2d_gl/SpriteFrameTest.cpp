/*
 * Checks sprite frames and the cache that finds them by name: the conversion between pixels and
 * points, who holds the texture, and what lookups return. A frame gets its texture either
 * directly, and then retains it, or by file name, and then looks it up on request. The ownership
 * tests compare retain counts with a value read beforehand, so they do not depend on how many
 * references the fixture holds.
 */
#include <gtest/gtest.h>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/sprites/CCSpriteFrameCache.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

class SpriteFrameTest : public sprite_test::SpriteGLTest {};

TEST_F(SpriteFrameTest, PointValuesArePixelsOverTheContentScale) {
  // Set before the frame is made, because the rectangle is given in points here and converted with
  // the factor: 10 x 2 = 20.
  CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
  CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(Blank(4, 4), CCRect(10, 20, 30, 40));
  EXPECT_TRUE(frame->getRectInPixels().equals(CCRect(20, 40, 60, 80)));
  EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(CCSize(60, 80)));
  EXPECT_TRUE(frame->getRect().equals(CCRect(10, 20, 30, 40)));
  EXPECT_TRUE(frame->getOriginalSize().equals(CCSize(30, 40)));
  EXPECT_FALSE(frame->isRotated());

  // This overload takes pixels, so the getters halve them: offset (-2, 6) becomes (-1, 3). No
  // texture is needed for the arithmetic.
  CCSpriteFrame* trimmed =
      CCSpriteFrame::createWithTexture(nullptr, CCRect(2, 4, 6, 8), true, CCPoint(-2, 6), CCSize(10, 12));
  EXPECT_TRUE(trimmed->getOffset().equals(CCPoint(-1, 3)));
  EXPECT_TRUE(trimmed->getRect().equals(CCRect(1, 2, 3, 4)));
  EXPECT_TRUE(trimmed->isRotated());
}

TEST_F(SpriteFrameTest, ACopyHoldsTheSameTextureAndIsIndependent) {
  CCTexture2D* texture = Blank(4, 4);
  CCSpriteFrame* frame =
      CCSpriteFrame::createWithTexture(texture, CCRect(1, 2, 3, 4), true, CCPoint(1, 1), CCSize(5, 6));
  // Read after the frame took its own reference, so the copy accounts for exactly one more.
  const unsigned int before = texture->retainCount();
  // The copy comes back with a count of 1 that belongs to the caller, hence the release at the
  // end.
  CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
  EXPECT_EQ(copy->retainCount(), 1u);
  EXPECT_EQ(copy->getTexture(), texture);
  EXPECT_EQ(texture->retainCount(), before + 1);
  EXPECT_TRUE(copy->getRectInPixels().equals(frame->getRectInPixels()));
  EXPECT_TRUE(copy->isRotated());
  EXPECT_TRUE(copy->getOffsetInPixels().equals(CCPoint(1, 1)));

  // Replacing the texture drops the copy's reference to the old one and leaves the original frame
  // alone.
  copy->setTexture(Blank(2, 2));
  EXPECT_EQ(frame->getTexture(), texture);
  EXPECT_EQ(texture->retainCount(), before);
  copy->release();
}

TEST_F(SpriteFrameTest, AFileFrameAsksTheTextureCacheEachTime) {
  CCTexture2D* cached = SolidPicture("pic.png", 2, 2, SPixel{1, 2, 3, 255});
  ASSERT_NE(cached, nullptr);
  const unsigned int before = cached->retainCount();
  CCSpriteFrame* frame = new CCSpriteFrame();
  frame->initWithTextureFilename("pic.png", CCRect(0, 0, 2, 2), false, CCPoint(0, 0), CCSize(2, 2));
  EXPECT_EQ(frame->getTexture(), cached);
  EXPECT_EQ(frame->getTexture(), cached);
  // The frame hands the cached texture out without keeping a reference to it.
  EXPECT_EQ(cached->retainCount(), before);
  frame->release();

  CCSpriteFrame* nothing = new CCSpriteFrame();
  nothing->initWithTextureFilename("", CCRect(0, 0, 2, 2), false, CCPoint(0, 0), CCSize(2, 2));
  EXPECT_EQ(nothing->getTexture(), nullptr);
  nothing->release();
}

TEST_F(SpriteFrameTest, TheCacheFindsOnlyWhatWasAdded) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  EXPECT_EQ(cache->spriteFrameByName("icon.png"), nullptr);
  EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);
  CCSprite* unnamed = new CCSprite();
  EXPECT_FALSE(unnamed->initWithSpriteFrameName("icon.png"));
  // A failed init does not free the object; it still belongs to the caller.
  unnamed->release();

  CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(Blank(16, 16), CCRect(4, 4, 8, 8));
  cache->addSpriteFrame(frame, "icon.png");
  EXPECT_EQ(cache->spriteFrameByName("icon.png"), frame);
  CCSprite* named = new CCSprite();
  ASSERT_TRUE(named->initWithSpriteFrameName("icon.png"));
  EXPECT_TRUE(named->isFrameDisplayed(frame));
  named->release();

  // The next call for the shared cache has to start with an empty one, so the name is unknown
  // again.
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("icon.png"), nullptr);
}

}  // namespace
