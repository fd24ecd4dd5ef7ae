#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

class SpriteBatchNodeTest : public sprite_test::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    m_texture = Blank(64, 64);
    m_batch = CCSpriteBatchNode::createWithTexture(m_texture, 0);
    ASSERT_NE(m_batch, nullptr);
  }

  // A sprite of its own 1 x 1 texel, so each quad can be told apart.
  CCSprite* Sprite(int texel) {
    return CCSprite::createWithTexture(m_texture, CCRect(static_cast<float>(texel), 0, 1, 1));
  }

  // Every descendant sits at its own atlas index and the atlas holds its quad
  // there.
  void ExpectAtlasConsistent() {
    CCArray* descendants = m_batch->getDescendants();
    CCTextureAtlas* atlas = m_batch->getTextureAtlas();
    ASSERT_EQ(atlas->getTotalQuads(), descendants->count());
    for (unsigned int i = 0; i < descendants->count(); ++i) {
      SCOPED_TRACE(i);
      CCSprite* sprite = static_cast<CCSprite*>(descendants->objectAtIndex(i));
      EXPECT_EQ(sprite->getAtlasIndex(), i);
      EXPECT_EQ(sprite->getBatchNode(), m_batch);
      EXPECT_EQ(std::memcmp(&atlas->getQuads()[i], &sprite->getQuad(), sizeof(ccV3F_C4B_T2F_Quad)), 0);
    }
  }

  // What the batch node's visit does, drawn into the test's context.
  void Visit() { m_batch->visit(); }

  CCTexture2D* m_texture = nullptr;
  CCSpriteBatchNode* m_batch = nullptr;
};

TEST_F(SpriteBatchNodeTest, TheAtlasGrowsByAThirdWhenFull) {
  const struct {
    unsigned int sprites;
    unsigned int capacity;
  } kSteps[] = {{1, 29}, {29, 29}, {30, 40}, {40, 40}, {41, 54}};
  unsigned int added = 0;
  for (const auto& step : kSteps) {
    while (added < step.sprites) m_batch->addChild(Sprite(static_cast<int>(added++)));
    EXPECT_EQ(m_batch->getTextureAtlas()->getCapacity(), step.capacity) << step.sprites << " sprites";
  }
  ExpectAtlasConsistent();
}

TEST_F(SpriteBatchNodeTest, AfterAVisitTheAtlasFollowsTheDrawOrder) {
  CCSprite* parent = Sprite(0);
  CCSprite* behind = Sprite(1);
  CCSprite* front = Sprite(2);
  CCSprite* later = Sprite(3);
  m_batch->addChild(parent);
  parent->addChild(front, 1);
  parent->addChild(behind, -1);
  m_batch->addChild(later);
  // Appending puts each sprite last.
  EXPECT_EQ(parent->getAtlasIndex(), 0u);
  EXPECT_EQ(front->getAtlasIndex(), 1u);
  EXPECT_EQ(behind->getAtlasIndex(), 2u);
  EXPECT_EQ(later->getAtlasIndex(), 3u);

  Visit();
  EXPECT_EQ(behind->getAtlasIndex(), 0u);
  EXPECT_EQ(parent->getAtlasIndex(), 1u);
  EXPECT_EQ(front->getAtlasIndex(), 2u);
  EXPECT_EQ(later->getAtlasIndex(), 3u);
  ExpectAtlasConsistent();

  // Reordering moves the sprite's subtree at the next visit.
  m_batch->reorderChild(later, -5);
  Visit();
  EXPECT_EQ(later->getAtlasIndex(), 0u);
  EXPECT_EQ(behind->getAtlasIndex(), 1u);
  ExpectAtlasConsistent();
}

TEST_F(SpriteBatchNodeTest, RemovingSpritesKeepsTheIndicesConsistent) {
  CCSprite* first = Sprite(0);
  CCSprite* second = Sprite(1);
  CCSprite* third = Sprite(2);
  CCSprite* child = Sprite(3);
  for (CCSprite* sprite : {first, second, third}) m_batch->addChild(sprite);
  second->addChild(child);
  first->retain();

  m_batch->removeChild(first, true);
  EXPECT_EQ(second->getAtlasIndex(), 0u);
  EXPECT_EQ(child->getAtlasIndex(), 2u);
  EXPECT_EQ(third->getAtlasIndex(), 1u);
  ExpectAtlasConsistent();
  // The removed sprite draws itself again, from its own quad.
  EXPECT_EQ(first->getBatchNode(), nullptr);
  EXPECT_EQ(first->getAtlasIndex(), CCSpriteIndexNotInitialized);
  EXPECT_FLOAT_EQ(first->getQuad().tr.vertices.x, 1.0f);
  EXPECT_FLOAT_EQ(first->getQuad().tr.vertices.y, 1.0f);

  // A sprite that is not the batch node's child takes nobody's slot away.
  m_batch->removeChild(first, true);
  m_batch->removeChild(child, true);
  ExpectAtlasConsistent();
  EXPECT_EQ(m_batch->getDescendants()->count(), 3u);

  // A sprite leaves with its children.
  m_batch->removeChild(second, true);
  EXPECT_EQ(m_batch->getDescendants()->count(), 1u);
  EXPECT_EQ(child->getBatchNode(), nullptr);
  ExpectAtlasConsistent();
  first->release();
}

TEST_F(SpriteBatchNodeTest, ASpriteOutlivingItsBatchNodeDrawsItselfAgain) {
  CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(m_texture, 0);
  batch->retain();
  CCSprite* sprite = Sprite(0);
  sprite->retain();
  batch->addChild(sprite);
  DrainPool();
  batch->release();

  EXPECT_EQ(sprite->getBatchNode(), nullptr);
  EXPECT_EQ(sprite->getTextureAtlas(), nullptr);
  EXPECT_EQ(sprite->getParent(), nullptr);
  sprite->setOpacity(10);  // would write into the freed atlas
  sprite->setPosition(5, 5);
  EXPECT_EQ(sprite->getQuad().tl.colors.a, 10);
  sprite->release();
}

TEST_F(SpriteBatchNodeTest, QuadsFollowTheTransformToTheBatchNode) {
  CCSprite* parent = CCSprite::createWithTexture(m_texture, CCRect(0, 0, 20, 20));
  CCSprite* child = CCSprite::createWithTexture(m_texture, CCRect(0, 0, 10, 10));
  m_batch->addChild(parent);
  parent->addChild(child);
  parent->setPosition(100, 100);
  Visit();
  ExpectAtlasConsistent();
  // The parent's corner is at (90, 90); the child is centred on it.
  EXPECT_FLOAT_EQ(parent->getQuad().bl.vertices.x, 90.0f);
  EXPECT_FLOAT_EQ(parent->getQuad().tr.vertices.y, 110.0f);
  EXPECT_FLOAT_EQ(child->getQuad().bl.vertices.x, 85.0f);
  EXPECT_FLOAT_EQ(child->getQuad().tr.vertices.y, 95.0f);

  // Hiding the parent hides the child's quad too; showing brings both back.
  parent->setVisible(false);
  Visit();
  EXPECT_FLOAT_EQ(child->getQuad().tr.vertices.x, 0.0f);
  EXPECT_FLOAT_EQ(parent->getQuad().tr.vertices.x, 0.0f);
  ExpectAtlasConsistent();
  parent->setVisible(true);
  Visit();
  EXPECT_FLOAT_EQ(child->getQuad().bl.vertices.x, 85.0f);

  // Colours go into the atlas at once, without waiting for a draw.
  child->setOpacity(128);
  EXPECT_EQ(m_batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()].tl.colors.a, 128);

  // The texture of a batched sprite is the batch node's.
  CCTexture2D* other = Blank(8, 8);
  child->setTexture(other);
  EXPECT_EQ(child->getTexture(), m_texture);
}

class SpriteBatchNodeDrawTest : public sprite_test::SpriteGLTest {};

TEST_F(SpriteBatchNodeDrawTest, ThirtySpritesDrawInOneCall) {
  UseWindow(200, 200);
  CCTexture2D* red = SolidPicture("red.png", 4, 4, SPixel{255, 0, 0, 255});
  ASSERT_NE(red, nullptr);
  CCSpriteBatchNode* batch = CCSpriteBatchNode::create("red.png", 0);
  ASSERT_NE(batch, nullptr);
  for (int i = 0; i < 30; ++i) {
    CCSprite* sprite = CCSprite::createWithTexture(red);
    sprite->setScale(3.0f);  // 12 x 12, on a 6 x 5 grid 30 apart
    sprite->setPosition(20.0f + 30.0f * static_cast<float>(i % 6), 20.0f + 30.0f * static_cast<float>(i / 6));
    batch->addChild(sprite);
  }
  CCSpriteBatchNode* empty = CCSpriteBatchNode::createWithTexture(red, 4);
  CCScene* scene = CCScene::create();
  scene->addChild(batch);
  scene->addChild(empty);

  unsigned int draws = 0;
  const std::vector<uint8_t> frame = DrawFrame(m_gl.get(), scene, &draws);
  EXPECT_EQ(draws, 1u);
  using sprite_test::PixelAt;
  for (int i : {0, 17, 29}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PixelAt(frame, 200, 20 + 30 * (i % 6), 20 + 30 * (i / 6)), (SPixel{255, 0, 0, 255}));
  }
  EXPECT_EQ(PixelAt(frame, 200, 35, 35), (SPixel{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 200, 199, 199), (SPixel{0, 0, 255, 255}));
}

}  // namespace
