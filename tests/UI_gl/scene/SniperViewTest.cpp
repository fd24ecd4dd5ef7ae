// The sniper scope on a 1024 x 768 window (4:3) with the built content's
// pictures: the ring, the bars and the reticule of each way of showing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "UI/src/effects/CGameUI_SniperView.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "support/DemoTables.h"
#include "tests/support/CHeadlessGL.h"

namespace {

// Checks the layout of the sniper scope by calling Show and then examining the child sprites it
// leaves: their number, z-order, bounding boxes and textures. No pixels are read. The fixture sets
// up the GL context, content root and window size before it creates the view, because the view
// takes its size from the director. Teardown goes the other way, dropping the sprites before the
// texture and shader caches they use.
float MidX(const cocos2d::CCRect& r) { return r.origin.x + r.size.width / 2; }
float MidY(const cocos2d::CCRect& r) { return r.origin.y + r.size.height / 2; }

using cocos2d::CCRect;
using cocos2d::CCSprite;

constexpr float kW = 1024.0f;
constexpr float kH = 768.0f;

class SniperViewTest : public ::testing::Test {
 protected:
  // The demo tables name the icons' pictures.
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }
  void SetUp() override {
    // A small surface is enough, as nothing is read back from it; the layout size comes from the
    // view given to the director below.
    m_gl = CHeadlessGL::Create(32, 32);
    ASSERT_NE(m_gl, nullptr);
    // The state cache skips GL calls it believes were already made. What it remembers from an
    // earlier context would be wrong for this new one.
    cocos2d::ccGLInvalidateStateCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(new gl_test::SizedView(kW, kH));
    m_view = CGameUI_SniperView::create();
    ASSERT_NE(m_view, nullptr);
    m_view->retain();
    // Show looks up icon ids in these tables, so they must be set before a test asks for a
    // reticule by id.
    SetRecordTables(CDemoTables::Get());
  }
  void TearDown() override {
    SetRecordTables(nullptr);
    if (m_view != nullptr) m_view->release();
    // Autoreleased sprites still hold their textures, so the pool is emptied before the caches are
    // purged. The GL context is a member and lives until after TearDown, so the textures and
    // shaders are deleted while it still exists.
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(nullptr);
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    cocos2d::ccGLInvalidateStateCache();
  }

  unsigned int Children() const { return m_view->getChildrenCount(); }
  CCSprite* Child(unsigned int i) const {
    return static_cast<CCSprite*>(m_view->getChildren()->objectAtIndex(i));
  }

  // The texture the picture of the name loads into.
  static cocos2d::CCTexture2D* Texture(const char* name) {
    // The cache returns the same object for a picture already loaded, so comparing pointers tells
    // which picture a sprite shows.
    return cocos2d::CCTextureCache::sharedTextureCache()->addImage(name);
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  CGameUI_SniperView* m_view = nullptr;
};

// The ring is a square of the window's height in the middle: (1024 - 768) / 2 = 128, so it runs
// from 128 to 896. The side bars are 640 wide and reach past the window, the left one from -512 to
// 128 and the right one from 896 to 1536.
TEST_F(SniperViewTest, WithFrameTheRingIsTheHeightAndTheSideBarsCoverTheRest) {
  EXPECT_FLOAT_EQ(m_view->getContentSize().width, kW);
  EXPECT_FLOAT_EQ(m_view->getContentSize().height, kH);
  m_view->Show(true, -1);
  EXPECT_TRUE(m_view->isVisible());
  EXPECT_EQ(m_view->GetReticuleId(), -1);
  // Four quarters, two side bars, top and bottom, the reticule.
  ASSERT_EQ(Children(), 9u);
  CCRect ring;
  int quarters = 0;
  int sideBars = 0;
  for (unsigned int i = 0; i < Children(); ++i) {
    CCSprite* piece = Child(i);
    const CCRect box = piece->boundingBox();
    if (piece->getZOrder() == 3) {
      // The first quarter replaces the empty rectangle. Joined with that one, the ring would reach
      // to x = 0 and miss its left edge at 128.
      if (quarters++ == 0) ring = box;
      const float minX = std::min(ring.getMinX(), box.getMinX());
      const float minY = std::min(ring.getMinY(), box.getMinY());
      const float maxX = std::max(ring.getMaxX(), box.getMaxX());
      const float maxY = std::max(ring.getMaxY(), box.getMaxY());
      ring = CCRect(minX, minY, maxX - minX, maxY - minY);
      EXPECT_NEAR(box.size.width, kH / 2, 1e-2f);
    } else if (piece->getZOrder() == 1 && box.size.height > kH - 1) {
      // Only pieces about as tall as the window are counted, which leaves the top and bottom
      // pieces out.
      ++sideBars;
      EXPECT_NEAR(box.size.width, 640.0f, 1e-2f);
      // One ends where the ring starts, the other starts where it ends.
      if (box.getMinX() < 0) {
        EXPECT_NEAR(box.getMaxX(), 128.0f, 1e-2f);
      } else {
        EXPECT_NEAR(box.getMinX(), 896.0f, 1e-2f);
      }
    }
  }
  EXPECT_EQ(quarters, 4);
  EXPECT_EQ(sideBars, 2);
  EXPECT_NEAR(ring.getMinX(), 128.0f, 1e-2f);
  EXPECT_NEAR(ring.getMaxX(), 896.0f, 1e-2f);
  EXPECT_NEAR(ring.getMinY(), 0.0f, 1e-2f);
  EXPECT_NEAR(ring.getMaxY(), kH, 1e-2f);
  // The default reticule, 170 points square at the centre.
  CCSprite* reticule = m_view->GetReticule();
  ASSERT_NE(reticule, nullptr);
  EXPECT_EQ(reticule->getZOrder(), 5);
  EXPECT_EQ(reticule->getTexture(), Texture("sniper_reticule_normal.png"));
  EXPECT_NEAR(MidX(reticule->boundingBox()), kW / 2, 1e-2f);
  EXPECT_NEAR(MidY(reticule->boundingBox()), kH / 2, 1e-2f);
  EXPECT_NEAR(reticule->boundingBox().size.width, 170.0f, 1e-2f);
}

// The first Show builds the framed scope, so the later calls also prove that old pieces are taken
// away: nine children become one, then none.
TEST_F(SniperViewTest, WithoutFrameOnlyTheIconReticuleShowsAndWithoutAnIdTheLayerEmptiesAndHides) {
  m_view->Show(true, -1);
  m_view->Show(false, 12);
  EXPECT_TRUE(m_view->isVisible());
  EXPECT_EQ(m_view->GetReticuleId(), 12);
  ASSERT_EQ(Children(), 1u);
  EXPECT_EQ(Child(0), m_view->GetReticule());
  // Icon 12's picture, from the icon table.
  ASSERT_NE(Texture("sniper_reticule_scope.png"), nullptr);
  EXPECT_EQ(m_view->GetReticule()->getTexture(), Texture("sniper_reticule_scope.png"));
  EXPECT_NEAR(MidX(m_view->GetReticule()->boundingBox()), kW / 2, 1e-2f);
  EXPECT_NEAR(m_view->GetReticule()->boundingBox().size.height, 170.0f, 1e-2f);

  m_view->Show(false, -1);
  EXPECT_FALSE(m_view->isVisible());
  EXPECT_EQ(Children(), 0u);
  // The reticule pointer must be cleared along with the children, or it would point to a sprite
  // the layer has given up.
  EXPECT_EQ(m_view->GetReticule(), nullptr);
  EXPECT_EQ(m_view->GetReticuleId(), -1);
}

}  // namespace
