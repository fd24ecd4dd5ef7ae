/*
 * Checks when a layer receives touches, how layers and scenes take their size and place their
 * corner, and how a colour layer keeps its vertex data in step with its colour, opacity and size.
 * The fixture pushes an autorelease pool before each test and pops it afterwards, so layers made
 * by create functions need no explicit release. Touches come from a script object that feeds the
 * dispatcher of the shared director; that dispatcher is shared between tests and is therefore
 * emptied in the teardown.
 */
#include <gtest/gtest.h>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;

namespace {

// A layer that counts the touch batches it is handed.
class CountingLayer : public CCLayer {
 public:
  static CountingLayer* create() {
    CountingLayer* layer = new CountingLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  void ccTouchesBegan(CCSet*, CCEvent*) override { ++began; }
  int began = 0;
};

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    m_script.setFrameSize(480, 320);
    m_script.setTouchDelegate(CCDirector::sharedDirector()->getTouchDispatcher());
  }
  void TearDown() override {
    // Delegates go before the pool is popped, so a layer that a failed test left registered gets
    // no touches from the next test.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
    CCPoolManager::sharedPoolManager()->pop();
  }
  TouchScript m_script;
};

TEST_F(LayerTest, TouchRegistrationFollowsTheRunningState) {
  CountingLayer* layer = CountingLayer::create();
  layer->setTouchEnabled(true);
  // The repeated call must not lead to a second registration, which would make the count after
  // onEnter 2 instead of 1.
  layer->setTouchEnabled(true);
  m_script.tap(1);
  EXPECT_EQ(layer->began, 0) << "not running: only the flag is stored";

  layer->onEnter();
  m_script.tap(1);
  EXPECT_EQ(layer->began, 1) << "registered once on enter";

  layer->setTouchEnabled(false);
  m_script.tap(1);
  EXPECT_EQ(layer->began, 1) << "disabling while running unregisters at once";

  layer->setTouchEnabled(true);
  m_script.tap(1);
  EXPECT_EQ(layer->began, 2);

  layer->onExit();
  m_script.tap(1);
  EXPECT_EQ(layer->began, 2) << "leaving the stage unregisters";
}

TEST_F(LayerTest, LayersAndScenesTakeTheWindowSizeAndPlaceTheirCorner) {
  CCSize window = CCDirector::sharedDirector()->getWinSize();
  CCLayer* layer = CCLayer::create();
  CCScene* scene = CCScene::create();
  for (CCNode* node : {static_cast<CCNode*>(layer), static_cast<CCNode*>(scene)}) {
    EXPECT_TRUE(node->getContentSize().equals(window));
    EXPECT_EQ(node->getAnchorPoint().x, 0.5f);
    node->setContentSize(CCSize(100, 40));
    node->setPosition(10, 20);
    // With anchor 0.5 and size 100 x 40, a node that placed its anchor at (10, 20) would have its
    // corner at (-40, 0). Getting (10, 20) shows that the position places the corner.
    CCPoint corner = CCPointApplyAffineTransform(CCPoint(0, 0), node->nodeToParentTransform());
    EXPECT_EQ(corner.x, 10.0f);
    EXPECT_EQ(corner.y, 20.0f);
  }
  EXPECT_TRUE(layer->ccTouchBegan(nullptr, nullptr)) << "a plain layer claims every touch";
}

TEST_F(LayerTest, ColourLayerVerticesFollowItsColourOpacityAndSize) {
  CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 50, 30);
  ASSERT_NE(layer, nullptr);
  // The pointer is fetched once and read again after the setters, so the test needs the colours to
  // be updated in place.
  const ccColor4F* colours = layer->getSquareColors();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(colours[i].r, 1.0f);
    EXPECT_FLOAT_EQ(colours[i].g, 0.0f);
    // Bytes map to floats by dividing by 255: 128 / 255 is 0.50196, and the 51 used below gives
    // 0.2.
    EXPECT_NEAR(colours[i].a, 0.50196f, 1e-5);
  }
  layer->setOpacity(255);
  layer->setColor(ccc3(0, 51, 0));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(colours[i].a, 1.0f);
    EXPECT_FLOAT_EQ(colours[i].g, 0.2f);
  }
  layer->setContentSize(CCSize(200, 100));
  const ccVertex2F* v = layer->getSquareVertices();
  // The corners run lower left, lower right, upper left, upper right, which is the order a
  // triangle strip needs.
  const float expected[4][2] = {{0, 0}, {200, 0}, {0, 100}, {200, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, expected[i][0]);
    EXPECT_EQ(v[i].y, expected[i][1]);
  }
  ccBlendFunc blend = layer->getBlendFunc();
  EXPECT_EQ(blend.src, static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(blend.dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
}

}  // namespace
