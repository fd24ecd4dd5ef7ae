/*
 * Checks how a nine-slice sprite cuts its picture and lays the pieces out, both through getters
 * and by reading pixels of a drawn frame. FromPicture writes a picture file and builds the sprite
 * from it, Slice reaches one piece through the batch node, and Draw renders the sprite in a scene
 * of its own. A new size reaches the slices only in a visit, so the tests call Draw or visit()
 * before they read scales and positions. Sprites passed to Draw are retained in m_kept until
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using sprite_test::PixelAt;

namespace {

// The colours expected from the NineBlocks cells. They all differ, so one sampled pixel tells
// which slice covers it. The four corner values are also written out in the picture text of
// TheCapsExactlyShowOnlyTheCorners and have to change together with it.
const SPixel kTopLeft{200, 0, 0, 255};
const SPixel kTop{0, 200, 0, 255};
const SPixel kTopRight{200, 200, 0, 255};
const SPixel kCentre{200, 0, 200, 255};
const SPixel kRight{100, 100, 100, 255};
const SPixel kBottomLeft{250, 150, 0, 255};
const SPixel kBottomRight{150, 50, 250, 255};
// What a pixel shows where no slice was drawn.
const SPixel kBlue{0, 0, 255, 255};

class Scale9SpriteTest : public sprite_test::SpriteGLTest {
 protected:
  void TearDown() override {
    // Gives back the references Draw took before the base fixture tears down, so that they do not
    // outlast it.
    for (CCScale9Sprite* sprite : m_kept) sprite->release();
    m_kept.clear();
    SpriteGLTest::TearDown();
  }
  // The nine-slice of a picture written from the description.
  CCScale9Sprite* FromPicture(const char* description, const CCRect& capInsets = CCRect()) {
    picture_fixture::WritePicture(PathOf("slices.png"), description);
    // The empty second rectangle selects the whole picture: a 30 x 30 picture gives an original
    // size of 30 x 30.
    return CCScale9Sprite::create("slices.png", CCRect(), capInsets);
  }
  CCSprite* Slice(CCScale9Sprite* sprite, int tag) {
    // The batch node is null when the picture did not load, so callers check the sprite first.
    // Look a slice up again after changing an inset, since that builds new slices.
    return static_cast<CCSprite*>(sprite->getBatchNode()->getChildByTag(tag));
  }
  // One frame of the nine-slice with its lower-left corner at the origin;
  // the nine-slice outlives the frame's scene.
  std::vector<uint8_t> Draw(CCScale9Sprite* sprite, unsigned int* draws = nullptr) {
    // Tests read the slices after the frame, so the sprite needs a reference besides the scene's.
    sprite->retain();
    m_kept.push_back(sprite);
    // With anchor and position both at zero, a point of the sprite has the same coordinates in the
    // frame.
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(0, 0));
    CCScene* scene = CCScene::create();
    scene->addChild(sprite);
    return DrawFrame(m_gl.get(), scene, draws);
  }

  std::vector<CCScale9Sprite*> m_kept;
};

TEST_F(Scale9SpriteTest, ZeroInsetsCutTheMiddleThirdAndOnlyTheCentreAndEdgesStretch) {
  // Larger than the 100 x 40 sprite, which leaves background to sample to its right and above it.
  UseWindow(120, 60);
  CCScale9Sprite* sprite = FromPicture(picture_fixture::NineBlocks());
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getBatchNode(), nullptr);
  EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(10, 10, 10, 10)));
  EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(30, 30)));
  // Relies on the tags being consecutive from the centre to the bottom left.
  for (int tag = kScale9Centre; tag <= kScale9BottomLeft; ++tag) {
    EXPECT_TRUE(Slice(sprite, tag)->getContentSize().equals(CCSize(10, 10))) << "slice " << tag;
  }

  sprite->setContentSize(CCSize(100, 40));
  unsigned int draws = 0;
  const std::vector<uint8_t> frame = Draw(sprite, &draws);
  EXPECT_EQ(draws, 1u) << "one batch node, one draw call";
  // The corners keep their 10 units, so the centre spans 100 - 10 - 10 = 80 by 40 - 10 - 10 = 20.
  // Over a 10 x 10 slice that is a scale of 8 and 2.
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Centre)->getScaleX(), 8.0f);
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Centre)->getScaleY(), 2.0f);
  // The left column's 10 plus the stretched 80 put the right column at 90; likewise 10 + 20 puts
  // the top row at 30.
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Right)->getPositionX(), 90.0f);
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9TopLeft)->getPositionY(), 30.0f);
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Top)->getScaleX(), 8.0f);
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Left)->getScaleY(), 2.0f);

  const struct {
    int x, y;
    SPixel colour;
  } cases[] = {
      {5, 5, kBottomLeft},   {5, 35, kTopLeft},  {95, 35, kTopRight}, {95, 5, kBottomRight},
      {50, 20, kCentre},     {50, 35, kTop},     {95, 20, kRight},    {105, 20, kBlue},  // right of the sprite
      {50, 45, kBlue},                                                                      // above it
  };
  for (const auto& c : cases) EXPECT_EQ(PixelAt(frame, 120, c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(Scale9SpriteTest, TheCapsExactlyShowOnlyTheCorners) {
  UseWindow(40, 24);
  // Picture rows count from the top, so the rectangle at 0 0 is the top left corner. Everything
  // outside the four corners is grey, which makes any leftover of an edge or the centre visible.
  CCScale9Sprite* sprite = FromPicture(
      "size 30 30\n"
      "fill 128 128 128 255\n"
      "rect 0 0 12 8 200 0 0 255\n"
      "rect 18 0 12 8 200 200 0 255\n"
      "rect 0 22 12 8 250 150 0 255\n"
      "rect 18 22 12 8 150 50 250 255\n",
      CCRect(12, 8, 6, 14));
  ASSERT_NE(sprite, nullptr);
  // Insets (12, 8, 6, 14) cut 30 x 30 into columns of 12, 6, 12 and rows of 8, 14, 8.
  const CCSize corner = Slice(sprite, kScale9TopLeft)->getContentSize();
  EXPECT_TRUE(corner.equals(CCSize(12, 8)));
  EXPECT_TRUE(Slice(sprite, kScale9BottomRight)->getContentSize().equals(CCSize(12, 8)));
  EXPECT_TRUE(Slice(sprite, kScale9Top)->getContentSize().equals(CCSize(6, 8)));
  EXPECT_TRUE(Slice(sprite, kScale9Left)->getContentSize().equals(CCSize(12, 14)));

  // Exactly two corners each way: 24 - 12 - 12 = 0 and 16 - 8 - 8 = 0 are left for the centre.
  sprite->setContentSize(CCSize(24, 16));
  const std::vector<uint8_t> frame = Draw(sprite);
  EXPECT_EQ(Slice(sprite, kScale9Centre)->getScaleX(), 0.0f);
  EXPECT_EQ(Slice(sprite, kScale9Centre)->getScaleY(), 0.0f);
  EXPECT_EQ(PixelAt(frame, 40, 3, 3), kBottomLeft);
  EXPECT_EQ(PixelAt(frame, 40, 20, 3), kBottomRight);
  EXPECT_EQ(PixelAt(frame, 40, 3, 12), kTopLeft);
  EXPECT_EQ(PixelAt(frame, 40, 20, 12), kTopRight);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      ASSERT_NE(PixelAt(frame, 40, x, y), (SPixel{128, 128, 128, 255})) << x << ", " << y;
    }
  }
}

TEST_F(Scale9SpriteTest, InsetsCutTheCentreFromTheirEdges) {
  CCScale9Sprite* sprite = FromPicture(picture_fixture::NineBlocks());
  ASSERT_NE(sprite, nullptr);
  sprite->setContentSize(CCSize(100, 40));
  sprite->setColor(ccColor3B{10, 20, 30});
  sprite->setInsetLeft(5);
  // One inset that is not zero ends the middle-third rule: the other three count as real zeros,
  // giving a width of 30 - 5 = 25 and the full height of 30.
  EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(5, 0, 25, 30)));
  EXPECT_TRUE(sprite->getContentSize().equals(CCSize(100, 40))) << "the size stays";
  // Unlike the content size, the preferred size falls back to that of the picture.
  EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(30, 30)));
  EXPECT_EQ(sprite->getColor().g, 20);
  EXPECT_EQ(Slice(sprite, kScale9Centre)->getColor().g, 255) << "new slices show the sprite defaults";

  sprite->setInsetLeft(0);
  EXPECT_TRUE(sprite->getInternalCapInsets().equals(CCRect(10, 10, 10, 10))) << "back to the middle third";
}

TEST_F(Scale9SpriteTest, SizeChangesLayTheSlicesOutOnceAtTheNextVisit) {
  CCScale9Sprite* sprite = FromPicture(picture_fixture::NineBlocks());
  ASSERT_NE(sprite, nullptr);
  // Clears the flag set by creation, so that the later check sees only what the size setters did.
  sprite->visit();
  EXPECT_FALSE(sprite->isPositionsDirty());
  const float right = Slice(sprite, kScale9Right)->getPositionX();
  // Overwritten before any visit. Had this size been used, the right column would stand at 40
  // instead of 90.
  sprite->setContentSize(CCSize(50, 50));
  sprite->setPreferredSize(CCSize(100, 40));
  EXPECT_TRUE(sprite->isPositionsDirty());
  EXPECT_EQ(Slice(sprite, kScale9Right)->getPositionX(), right) << "nothing moves before the visit";
  sprite->visit();
  EXPECT_FALSE(sprite->isPositionsDirty());
  EXPECT_FLOAT_EQ(Slice(sprite, kScale9Right)->getPositionX(), 90.0f);
  EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(100, 40)));
}

TEST_F(Scale9SpriteTest, ACentreWithNoWidthScalesThatAxisByZero) {
  // The right column becomes 30 - 10 - 0 = 20 wide, so 100 - 10 - 20 = 70 would have to be spread
  // over a centre of width 0. The scale is 0 instead of an infinite quotient, and the right column
  // lands at 10 + 0 = 10.
  CCScale9Sprite* sprite = FromPicture(picture_fixture::NineBlocks(), CCRect(10, 10, 0, 10));
  ASSERT_NE(sprite, nullptr);
  sprite->setContentSize(CCSize(100, 40));
  sprite->visit();
  CCSprite* centre = Slice(sprite, kScale9Centre);
  EXPECT_EQ(centre->getScaleX(), 0.0f);
  EXPECT_FLOAT_EQ(centre->getScaleY(), 2.0f);
  EXPECT_TRUE(std::isfinite(Slice(sprite, kScale9Right)->getPositionX()));
  EXPECT_EQ(Slice(sprite, kScale9Right)->getPositionX(), 10.0f) << "the right column follows the left one";
}

TEST_F(Scale9SpriteTest, APictureThatCannotLoadIsLoggedAndDrawsNothing) {
  testing::internal::CaptureStdout();
  CCScale9Sprite* sprite = CCScale9Sprite::create("missing.png", CCRect(), CCRect());
  const std::string logged = testing::internal::GetCapturedStdout();
  EXPECT_NE(logged.find("cannot load the picture \"missing.png\""), std::string::npos) << logged;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getBatchNode(), nullptr);
  // None of these calls has slices to work on; getting through them without a crash is part of the
  // check.
  sprite->setContentSize(CCSize(40, 40));
  sprite->setColor(ccColor3B{1, 2, 3});
  sprite->setOpacity(10);
  sprite->setOpacityModifyRGB(true);
  sprite->setInsetLeft(3);
  sprite->setSpriteFrame(nullptr);
  unsigned int draws = 0;
  const std::vector<uint8_t> frame = Draw(sprite, &draws);
  EXPECT_EQ(draws, 0u);
  // UseWindow is not called here, so 16 has to match the width the fixture starts with.
  EXPECT_EQ(PixelAt(frame, 16, 8, 8), kBlue);
}

}  // namespace
